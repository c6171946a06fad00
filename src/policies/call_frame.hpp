// The call frame of every exported function: the caller sees the outcome of
// the call, errno and floating-point exception flags alike, and nothing of how
// it was reached.
//
// errno. The C library's exp, pow, log and friends store ERANGE in errno on
// overflow and underflow, even where the library uses the resulting infinity
// or zero on purpose. The caller must see exactly the last report of the call,
// or the errno it had before the call when nothing was reported. The frame
// saves errno on entry, the reports record their value in a per-thread slot,
// and on exit errno is set to that slot (or back to the saved value when the
// slot is empty).
//
// Underflow. A nonzero value lost below the range is +0 whatever the sign of
// the value lost; a zero result with ERANGE is such a loss (an exact zero is
// never reported), so the frame returns it as +0 (a phase or parity applied
// after the loss cannot leave -0 behind).
//
// Exception flags. A call that reports raises the flag of its outcome, as C's
// math_errhandling & MATH_ERREXCEPT describes it:
//   EDOM                          FE_INVALID
//   ERANGE, infinite pole         FE_DIVBYZERO
//   ERANGE, zero or subnormal     FE_UNDERFLOW (also FLT_MIN rounded up to)
//   ERANGE, otherwise             FE_OVERFLOW
// The flags that intermediate steps raise on the way (exp of a large
// argument, a quotient used only when finite) are left as they are: taking
// them back needs the flags read on entry, and reading MXCSR and the x87
// status word costs about 25 ns a call on the development machine (five
// times the whole cost of a call that does no work), so no call pays it.
// The flag itself comes from the one operation that raises it in hardware
// (raise_outcome_flag), not from std::feraiseexcept, which costs about 85 ns
// a call there: most of the time of a call whose result is an infinity known
// at once. An overflowing or underflowing product raises FE_INEXACT with its
// flag, as IEEE 754 has it; the evaluation raises that flag on the way anyway.
//
// Cost on the path that reports nothing: two errno accesses and one TLS
// store and load.
#ifndef MIREL_POLICIES_CALL_FRAME_HPP
#define MIREL_POLICIES_CALL_FRAME_HPP

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <limits>

#include "policies/error_handling.hpp"

namespace mirel::math::policies {

namespace detail {

// The flag of an outcome: errno_value and pole from the last report, result
// as returned.
template <class R>
inline int outcome_flag(int errno_value, bool infinite_pole, R result) noexcept {
  if (errno_value == EDOM) return FE_INVALID;
  if (infinite_pole) return FE_DIVBYZERO;
  return std::fabs(result) <= std::numeric_limits<R>::min() ? FE_UNDERFLOW : FE_OVERFLOW;
}

// Raises FE_INVALID (0/0), FE_DIVBYZERO (1/0), FE_OVERFLOW (2^1000 squared)
// or FE_UNDERFLOW (2^-1000 squared) by that operation on volatile operands,
// which the compiler may neither fold nor drop.
inline void raise_outcome_flag(int flag) noexcept {
  volatile double operand;
  volatile double result;
  switch (flag) {
    case FE_INVALID:
      operand = 0.0;
      result = operand / operand;
      break;
    case FE_DIVBYZERO:
      operand = 0.0;
      result = 1.0 / operand;
      break;
    case FE_OVERFLOW:
      operand = 0x1p1000;
      result = operand * operand;
      break;
    default:
      operand = 0x1p-1000;
      result = operand * operand;
      break;
  }
  static_cast<void>(result);
}

}  // namespace detail

// Runs one exported evaluation inside the frame.
template <class F>
inline auto with_errno_frame(F&& evaluate) noexcept {
  const int saved_errno = errno;
  detail::reported_errno = 0;
  auto result = evaluate();
  const int reported = detail::reported_errno;
  if (reported == 0) {
    errno = saved_errno;
    return result;
  }
  const int errno_value = reported & detail::errno_of_report;
  errno = errno_value;
  if (errno_value == ERANGE && result == 0) result = 0;
  detail::raise_outcome_flag(
      detail::outcome_flag(errno_value, (reported & detail::infinite_pole_mark) != 0, result));
  return result;
}

// An outcome an exported function settles before any evaluation: a nonzero
// value known to lie below half the least subnormal float, +0 with ERANGE
// and FE_UNDERFLOW, as the frame reports such a loss.
inline float underflow_known_at_once() noexcept {
  errno = ERANGE;
  detail::raise_outcome_flag(FE_UNDERFLOW);
  return 0.0f;
}

// Likewise a result known to lie beyond the float range: the infinity
// given, with ERANGE and FE_OVERFLOW.
inline float overflow_known_at_once(float infinity) noexcept {
  errno = ERANGE;
  detail::raise_outcome_flag(FE_OVERFLOW);
  return infinity;
}

}  // namespace mirel::math::policies

// Marks the definitions of the exported C functions; everything else in the
// library has hidden visibility.
#define MIREL_EXPORT extern "C" __attribute__((visibility("default")))

#endif
