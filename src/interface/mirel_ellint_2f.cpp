// mirel_ellint_2f: E(phi, k) by quadrant reduction, RF and RD, the RD in
// double where that decides the float, else in long double (incomplete.hpp).
#include <cmath>

#include "ellint/incomplete.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_ellint_2f(float k, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: E(+-0, k) = +-0 for every k the function takes (a NaN too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, phi)) return policies::first_nan(k, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return policies::narrow_result<float>(detail::ellint_e_for_float(phi, k, pol),
                                          "mirel_ellint_2f(float, float)", pol);
  });
}
