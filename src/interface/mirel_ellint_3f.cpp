// mirel_ellint_3f: Pi(nu, phi, k) (ellint_3.hpp). 1 - nu is formed in float,
// so it carries the argument's own rounding.
#include <cmath>

#include "ellint/ellint_3.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_ellint_3f(float k, float nu, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: Pi(nu, +-0, k) = +-0 for every nu and every k the
  // function takes (NaNs too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, nu, phi)) return policies::first_nan(k, nu, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const float nuc = 1.0f - nu;
    return policies::narrow_result<float>(detail::ellint_pi_imp(nu, phi, k, nuc, pol),
                                          "mirel_ellint_3f(float, float, float)", pol);
  });
}
