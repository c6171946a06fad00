// mirel_ellint_1f: F(phi, k) by quadrant reduction and RF (incomplete.hpp).
#include <cmath>

#include "ellint/incomplete.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_ellint_1f(float k, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: F(+-0, k) = +-0 for every k the function takes (a NaN too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, phi)) return policies::first_nan(k, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return policies::narrow_result<float>(detail::ellint_f_imp(phi, k, pol),
                                          "mirel_ellint_1f(float, float)", pol);
  });
}
