// mirel_betaf: B(a, b), beta_imp of beta.hpp in double with lanczos13m53.
#include "gamma/beta.hpp"
#include "gamma/beta_accurate.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_betaf(float a, float b) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(a, b)) return policies::first_nan(a, b);
  // The first evaluation where its bound decides the float (a normal float,
  // no report; nothing in it writes errno, so it runs before the frame);
  // where it leaves two floats of the normal range, the double-double value
  // rounded once; beta_imp with its reports everywhere else (declined
  // arguments, results at or beyond the edges of the float range).
  const tools::bounded_double first = detail::beta_first_for_float(a, b);
  if (tools::rounds_to_one_float(first)) return static_cast<float>(first.value);
  constexpr double smallest_normal = 0x1p-125;
  constexpr double largest = 0x1p127;
  if (first.relative_error < 0x1p-30 && first.value >= smallest_normal && first.value <= largest) {
    return policies::with_errno_frame([&] {
      return tools::round_double_double<float>(
          detail::beta_accurate(static_cast<double>(a), static_cast<double>(b)).value);
    });
  }
  return policies::with_errno_frame([&] {
    const double r = detail::beta_imp(static_cast<double>(a), static_cast<double>(b), lanczos::lanczos13m53(),
                                      policies::errno_policy_np());
    return policies::narrow_result<float>(r, "mirel_betaf(float, float)", policies::errno_policy_np());
  });
}
