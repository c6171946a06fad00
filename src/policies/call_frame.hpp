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
// Exception flags. Intermediate steps overflow, underflow and divide by zero
// on purpose (exp of a large argument, a quotient that is used only when
// finite), so the flags raised inside say nothing about the result. The frame
// reads the flags on entry and, when the call raised any of FE_INVALID,
// FE_DIVBYZERO, FE_OVERFLOW or FE_UNDERFLOW or made a report, leaves exactly
// the caller's flags plus the one flag of the outcome:
//   EDOM                          FE_INVALID
//   ERANGE, infinite pole         FE_DIVBYZERO
//   ERANGE, zero or subnormal     FE_UNDERFLOW (also FLT_MIN rounded up to)
//   ERANGE, otherwise             FE_OVERFLOW
// FE_INEXACT is left as the evaluation leaves it. On x86-64 the flags live in
// the x87 status word and in MXCSR (the same bit for each flag in both); the
// frame reads both and, when it must lower a flag, clears the x87 word and
// keeps everything in MXCSR, which is where fetestexcept finds it too.
//
// Cost on the path that reports nothing and raises none of the four flags:
// two errno accesses, one TLS store and load, and two reads of the flags.
#ifndef MIREL_POLICIES_CALL_FRAME_HPP
#define MIREL_POLICIES_CALL_FRAME_HPP

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "policies/error_handling.hpp"

namespace mirel::math::policies {

namespace detail {

// The four flags the frame accounts for; FE_INEXACT is not among them.
inline constexpr unsigned accounted_flags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW | FE_UNDERFLOW;

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

inline unsigned raised_flags() noexcept {
  unsigned short x87_status;
  unsigned mxcsr;
  __asm__ __volatile__("fnstsw %0" : "=am"(x87_status)::"memory");
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr)::"memory");
  return (x87_status | mxcsr) & FE_ALL_EXCEPT;
}

// Leaves of the accounted flags exactly `wanted` raised; FE_INEXACT stays.
inline void leave_flags(unsigned wanted) noexcept {
  unsigned short x87_status;
  unsigned mxcsr;
  __asm__ __volatile__("fnstsw %0" : "=am"(x87_status)::"memory");
  __asm__ __volatile__("stmxcsr %0" : "=m"(mxcsr)::"memory");
  unsigned inexact = 0;
  if (x87_status & accounted_flags) {
    __asm__ __volatile__("fnclex" ::: "memory");
    inexact = x87_status & FE_INEXACT;
  }
  mxcsr = (mxcsr & ~accounted_flags) | wanted | inexact;
  __asm__ __volatile__("ldmxcsr %0" ::"m"(mxcsr) : "memory");
}

#else

inline unsigned raised_flags() noexcept {
  return static_cast<unsigned>(std::fetestexcept(FE_ALL_EXCEPT));
}

inline void leave_flags(unsigned wanted) noexcept {
  const unsigned raised = raised_flags();
  std::feclearexcept(static_cast<int>(raised & accounted_flags & ~wanted));
  std::feraiseexcept(static_cast<int>(wanted & ~raised));
}

#endif

// The flag of an outcome: errno_value and pole from the last report, result
// as returned.
template <class R>
inline unsigned outcome_flag(int errno_value, bool infinite_pole, R result) noexcept {
  if (errno_value == EDOM) return FE_INVALID;
  if (errno_value != ERANGE) return 0;
  if (infinite_pole) return FE_DIVBYZERO;
  return std::fabs(result) <= std::numeric_limits<R>::min() ? FE_UNDERFLOW : FE_OVERFLOW;
}

// Makes the evaluation of `value` complete here: the compiler may not move
// the arithmetic that produces it past the flag test that follows.
template <class R>
inline void finished(R& value) noexcept {
  if constexpr (std::is_same_v<R, float> || std::is_same_v<R, double>) {
    __asm__ __volatile__("" : "+x"(value)::"memory");
  } else {
    __asm__ __volatile__("" : "+m"(value)::"memory");
  }
}

}  // namespace detail

// Runs one exported evaluation inside the frame.
template <class F>
inline auto with_errno_frame(F&& evaluate) noexcept {
  const int saved_errno = errno;
  const unsigned flags_before = detail::raised_flags();
  detail::reported_errno = 0;
  auto result = evaluate();
  detail::finished(result);
  const int reported = detail::reported_errno;
  const unsigned raised = detail::raised_flags() & ~flags_before & detail::accounted_flags;
  if (reported == 0) {
    errno = saved_errno;
    if (raised != 0) detail::leave_flags(flags_before & detail::accounted_flags);
    return result;
  }
  const int errno_value = reported & detail::errno_of_report;
  errno = errno_value;
  if (errno_value == ERANGE && result == 0) result = 0;
  const unsigned wanted = detail::outcome_flag(
      errno_value, (reported & detail::infinite_pole_mark) != 0, result);
  const unsigned kept = flags_before & detail::accounted_flags;
  if (raised != (wanted & ~kept)) detail::leave_flags(kept | wanted);
  return result;
}

}  // namespace mirel::math::policies

// Marks the definitions of the exported C functions; everything else in the
// library has hidden visibility.
#define MIREL_EXPORT extern "C" __attribute__((visibility("default")))

#endif
