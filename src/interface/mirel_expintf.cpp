// mirel_expintf: Ei(x), the rational approximations of expint_i.hpp in double.
#include <cmath>

#include "expint/expint_i.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_expintf(float x) noexcept {
  using namespace mirel::math;
  if (std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    return policies::narrow_result<float>(
        detail::expint_i_imp(static_cast<double>(x), pol, detail::expint_precision_53()),
        "mirel_expintf(float)", pol);
  });
}
