// mirel_ellint_1f: F(phi, k) by quadrant reduction and RF (incomplete.hpp)
// in double with a bound on its error, narrowed by the rounding test of
// narrow_correctly with the double-double F of ellint_3_accurate.hpp behind
// it (and, for angles beyond pi/2, before that the narrower bound of
// Pi(0, phi, k) = F(phi, k) about the reduced angle, ellint_3.hpp).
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

namespace {

// Where the first bound leaves two floats: the bound narrowed to the reduced
// angle, then the double-double F. Out of line, as the path is taken about
// once in 5 10^4 calls and its reduction and sines would crowd the common one.
[[gnu::noinline]] mirel::math::tools::double_double ellint_f_decided(float k, float phi, double value) {
  using namespace mirel::math;
  const double narrowed = detail::ellint_pi_error_bound(0, phi, k, value, true);
  if (tools::interval_rounds_to_one<float>(value, narrowed + std::fabs(value) * 0x1p-52)) return {value, 0};
  return detail::ellint_f_accurate(k, phi);
}

}  // namespace

MIREL_EXPORT float mirel_ellint_1f(float k, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: F(+-0, k) = +-0 for every k the function takes (a NaN too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, phi)) return policies::first_nan(k, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const double value = detail::ellint_f_imp(phi, k, pol);
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{value, detail::ellint_f_error_bound(phi, value)},
        [&] { return ellint_f_decided(k, phi, value); }, "mirel_ellint_1f(float, float)", pol);
  });
}
