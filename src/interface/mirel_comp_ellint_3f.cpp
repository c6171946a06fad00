// mirel_comp_ellint_3f: Pi(nu, k) from RF and RJ (complete.hpp). 1 - nu is
// formed in float, so it carries the argument's own rounding.
#include "ellint/complete.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_comp_ellint_3f(float k, float nu) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(k, nu)) return policies::first_nan(k, nu);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const float nuc = 1.0f - nu;
    return policies::narrow_result<float>(detail::ellint_pi_imp<double>(nu, k, nuc, pol),
                                          "mirel_comp_ellint_3f(float, float)", pol);
  });
}
