// mirel_ellint_2f: E(phi, k) by quadrant reduction, RF and a long double RD
// (incomplete.hpp).
#include "ellint/incomplete.hpp"
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_ellint_2f(float k, float phi) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return policies::narrow_result<float>(detail::ellint_e_imp(phi, k, pol),
                                          "mirel_ellint_2f(float, float)", pol);
  });
}
