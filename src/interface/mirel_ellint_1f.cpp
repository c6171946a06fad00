// mirel_ellint_1f: F(phi, k) by quadrant reduction and RF (incomplete.hpp)
// in double, with the bound of Pi(0, phi, k) = F(phi, k) on its error
// (ellint_3.hpp), narrowed by the rounding test of narrow_correctly with the
// double-double F of ellint_3_accurate.hpp behind it (and, for angles beyond
// pi/2, the narrower bound of the reduced angle before it).
#include <cmath>

#include "ellint/ellint_3.hpp"
#include "ellint/ellint_3_accurate.hpp"
#include "ellint/incomplete.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"
#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"

MIREL_EXPORT float mirel_ellint_1f(float k, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: F(+-0, k) = +-0 for every k the function takes (a NaN too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, phi)) return policies::first_nan(k, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const double value = detail::ellint_f_imp(phi, k, pol);
    const auto accurate = [&] {
      const double narrowed = detail::ellint_pi_error_bound(0, phi, k, value, true);
      if (tools::interval_rounds_to_one<float>(value, narrowed + std::fabs(value) * 0x1p-52)) {
        return tools::double_double{value, 0};
      }
      return detail::ellint_f_accurate(k, phi);
    };
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{value, detail::ellint_pi_error_bound(0, phi, k, value)}, accurate,
        "mirel_ellint_1f(float, float)", pol);
  });
}
