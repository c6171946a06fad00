// mirel_comp_ellint_3f: Pi(nu, k) from RF and RJ (complete.hpp) in double
// with a bound on its error (ellint_3.hpp), narrowed by the rounding test of
// narrow_correctly with the double-double evaluation of
// ellint_3_accurate.hpp behind it. 1 - nu is formed in double, where it
// keeps nu's low bits (in float it would round for small nu, and
// RJ(0, 1 - k^2, 1, 1 - nu) would carry that rounding).
#include "ellint/complete.hpp"
#include "ellint/ellint_3.hpp"
#include "ellint/ellint_3_accurate.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"

MIREL_EXPORT float mirel_comp_ellint_3f(float k, float nu) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(k, nu)) return policies::first_nan(k, nu);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const double nuc = 1.0 - static_cast<double>(nu);
    const double value = detail::ellint_pi_imp<double>(nu, k, nuc, pol);
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{value, detail::ellint_pi_complete_error_bound(value)},
        [&] { return detail::ellint_pi_complete_accurate(k, nu); }, "mirel_comp_ellint_3f(float, float)", pol);
  });
}
