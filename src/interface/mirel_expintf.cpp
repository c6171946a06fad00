// mirel_expintf: Ei(x), the rational approximations of expint_i.hpp in
// double, rounded correctly to float by the rounding test of
// narrow_correctly with the double-double path of expint_i_accurate.hpp
// behind it.
#include <cmath>

#include "expint/expint_i.hpp"
#include "expint/expint_i_accurate.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"

MIREL_EXPORT float mirel_expintf(float x) noexcept {
  using namespace mirel::math;
  if (std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const double v = detail::expint_i_imp(static_cast<double>(x), pol, detail::expint_precision_53());
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{v, std::fabs(v) * detail::expint_i_relative_error_bound},
        [x] { return detail::expint_i_accurate(x); }, "mirel_expintf(float)", pol);
  });
}
