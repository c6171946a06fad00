// mirel_ellint_3f: Pi(nu, phi, k) (ellint_3.hpp) in double with a bound on
// its error, narrowed by the rounding test of narrow_correctly with the
// double-double evaluation of ellint_3_accurate.hpp behind it (and, for
// angles beyond pi/2, the narrower bound of the reduced angle before it).
// 1 - nu is formed in double, exactly for 2^-29 <= |nu| < 2^53: in float it
// would lose nu's low bits (beyond |nu| = 2^24, and for small nu), and next
// to the pole nu sin^2 phi = 1 those are the leading digits of
// 1 - nu sin^2 phi.
#include <cmath>

#include "ellint/ellint_3.hpp"
#include "ellint/ellint_3_accurate.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"
#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"

MIREL_EXPORT float mirel_ellint_3f(float k, float nu, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: Pi(nu, +-0, k) = +-0 for every nu and every k the
  // function takes (NaNs too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, nu, phi)) return policies::first_nan(k, nu, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const double nuc = 1.0 - static_cast<double>(nu);
    const double value = detail::ellint_pi_imp(nu, phi, k, nuc, pol);
    const auto accurate = [&] {
      // Where the first bound leaves two floats, the bound narrowed to the
      // reduced angle first, then the double-double evaluation.
      const double narrowed = detail::ellint_pi_error_bound(nu, phi, k, value, true);
      if (tools::interval_rounds_to_one<float>(value, narrowed + std::fabs(value) * 0x1p-52)) {
        return tools::double_double{value, 0};
      }
      return detail::ellint_pi_accurate(k, nu, phi);
    };
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{value, detail::ellint_pi_error_bound(nu, phi, k, value)}, accurate,
        "mirel_ellint_3f(float, float, float)", pol);
  });
}
