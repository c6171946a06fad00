// mirel_hermitef: H_n(x), correctly rounded: up to degree 4096 the recurrence
// over every other degree where its estimate decides the float, else
// hermite_float (both in hermite.hpp).
#include <cmath>
#include <limits>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"
#include "polynomials/hermite.hpp"
#include "tools/float_rounding.hpp"

namespace {

constexpr const char* name = "mirel_hermitef(unsigned, float)";

// The full evaluation, inside the errno frame; kept out of line (as the
// narrowing below), so that the first recurrence runs without the frame's
// set-up.
[[gnu::noinline]] float hermite_full(unsigned n, float x) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame(
      [&] { return detail::hermite_float(n, x, name, policies::errno_policy()); });
}

// A decided value that may report (beyond the float range, or next to its
// bottom), narrowed inside the frame.
[[gnu::noinline]] float narrowed(double value) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame(
      [&] { return policies::narrow_result<float>(value, name, policies::errno_policy()); });
}

}  // namespace

MIREL_EXPORT float mirel_hermitef(unsigned n, float x) noexcept {
  using namespace mirel::math;
  if (n != 0 && std::isnan(x)) return policies::first_nan(x);
  if (x == 0 && (n & 1u) != 0) return x;  // H_n is odd for odd n
  // The recurrence over every other degree, where its estimate decides the
  // float: a normal float well inside the range narrows without a report,
  // so it is the result without the call frame; the others (above all the
  // values beyond the float range from degree 40 or so) are narrowed with
  // their reports.
  if (detail::takes_two_step(n)) {
    const detail::two_step_estimate t = detail::hermite_two_step(n, x);
    const detail::estimated<double>& e = t.estimate;
    if (t.exponent == 0 && e.finite && tools::rounds_to_one_float(e.value, e.error)) {
      if (tools::rounds_to_one_normal_float(e.value, e.error)) return static_cast<float>(e.value);
      return narrowed(e.value);
    }
    if (detail::beyond_float_range(t)) {
      return narrowed(std::copysign(std::numeric_limits<double>::infinity(), e.value));
    }
  }
  return hermite_full(n, x);
}
