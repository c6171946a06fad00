// mirel_ellint_3f: Pi(nu, phi, k) (ellint_3.hpp). 1 - nu is formed in float,
// so it carries the argument's own rounding.
#include "ellint/ellint_3.hpp"
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_ellint_3f(float k, float nu, float phi) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const float nuc = 1.0f - nu;
    return policies::narrow_result<float>(detail::ellint_pi_imp(nu, phi, k, nuc, pol),
                                          "mirel_ellint_3f(float, float, float)", pol);
  });
}
