// Error reports. Each detected failure goes to the report of its kind; the
// policy decides at compile time whether the report sets errno, throws, or
// passes silently. Under the errno actions a report stores its errno value and
// returns the value evaluation continues with:
//
//   kind        errno   value returned
//   domain      EDOM    quiet NaN
//   pole        EDOM    quiet NaN (a pole across which the function has no value)
//   infinite    ERANGE  +infinity: a pole where the function tends to one
//   pole                infinity (call sites negate it for -infinity)
//   overflow    ERANGE  +infinity (call sites negate it for a negative result)
//   underflow   ERANGE  +0
//   denormal    ERANGE  the value itself
//   evaluation  EDOM    the value reached so far
//   rounding    ERANGE  the extreme value of the target type with the sign of
//                       the argument (the lowest one for NaN)
//
// Under a throwing action the report raises the standard exception of its kind
// (std::domain_error for domain, pole and evaluation failures,
// std::overflow_error, std::underflow_error, rounding_error) with a text
// naming the function and the value; see exceptions.hpp.
//
// errno is only ever stored to, never read or cleared. Every store is mirrored
// in a per-thread slot so that the call frame of an exported function can tell
// a report of ours from errno written by the C library (see call_frame.hpp);
// the slot also marks an infinite pole, which the frame signals as a division
// by zero rather than an overflow.
#ifndef MIREL_POLICIES_ERROR_HANDLING_HPP
#define MIREL_POLICIES_ERROR_HANDLING_HPP

#include <cerrno>
#include <limits>
#include <stdexcept>
#include <type_traits>

#include "policies/exceptions.hpp"
#include "policies/policy.hpp"

namespace mirel::math::policies {

namespace detail {

// errno value of the last report made inside the current exported call, or 0,
// with infinite_pole_mark added for an infinite pole.
// Initial-exec TLS keeps the access to one segment-relative load or store.
inline thread_local int reported_errno __attribute__((tls_model("initial-exec"))) = 0;

inline constexpr int infinite_pole_mark = 0x10000;
inline constexpr int errno_of_report = 0xffff;

inline void report_errno(int value, int mark = 0) noexcept {
  errno = value;
  reported_errno = value | mark;
}

// The shape every report shares: under a throwing action raise E (with the
// offending value when there is one); under the errno action store
// errno_value; then hand back the value evaluation continues with.
template <class E, error_policy_type Action, class T, class R>
inline R report(int errno_value, const char* function, const char* message, const T* val,
                R result, int mark = 0) {
  if constexpr (Action == throw_on_error) {
    if (val != nullptr) raise_error<E, T>(function, message, *val);
    raise_error<E, T>(function, message);
  } else {
    if constexpr (Action == errno_on_error) report_errno(errno_value, mark);
    return result;
  }
}

}  // namespace detail

template <class T, class Policy>
inline T raise_domain_error(const char* function, const char* message, const T& val,
                            const Policy&) {
  return detail::report<std::domain_error, Policy::domain_error>(
      EDOM, function, message, &val, std::numeric_limits<T>::quiet_NaN());
}

// A pole is reported exactly as a domain error.
template <class T, class Policy>
inline T raise_pole_error(const char* function, const char* message, const T& val,
                          const Policy&) {
  return detail::report<std::domain_error, Policy::pole_error>(
      EDOM, function, message, &val, std::numeric_limits<T>::quiet_NaN());
}

template <class T, class Policy>
inline T raise_overflow_error(const char* function, const char* message, const Policy&) {
  return detail::report<std::overflow_error, Policy::overflow_error>(
      ERANGE, function, message, static_cast<const T*>(nullptr),
      std::numeric_limits<T>::infinity());
}

// A pole where the function tends to one infinity (Ei(0), K(1), Y_0(0)): the
// limit with ERANGE, as an overflow is reported, but marked as a pole.
template <class T, class Policy>
inline T raise_infinite_pole_error(const char* function, const char* message, const Policy&) {
  return detail::report<std::overflow_error, Policy::overflow_error>(
      ERANGE, function, message, static_cast<const T*>(nullptr),
      std::numeric_limits<T>::infinity(), detail::infinite_pole_mark);
}

template <class T, class Policy>
inline T raise_underflow_error(const char* function, const char* message, const Policy&) {
  return detail::report<std::underflow_error, Policy::underflow_error>(
      ERANGE, function, message, static_cast<const T*>(nullptr), T(0));
}

template <class T, class Policy>
inline T raise_denormal_error(const char* function, const char* message, const T& val,
                              const Policy&) {
  return detail::report<std::underflow_error, Policy::denormal_error>(ERANGE, function, message,
                                                                      &val, val);
}

// val is the value the iteration reached; the caller goes on with it.
template <class T, class Policy>
inline T raise_evaluation_error(const char* function, const char* message, const T& val,
                                const Policy&) {
  return detail::report<std::domain_error, Policy::evaluation_error>(EDOM, function, message,
                                                                     &val, val);
}

// A floating value val that cannot be converted to the type R: saturate to the
// extreme of R on the side of val (the lowest one for NaN).
template <class R, class T, class Policy>
inline R raise_rounding_error(const char* function, const char* message, const T& val,
                              const Policy&) {
  constexpr R lowest =
      std::numeric_limits<R>::is_integer ? std::numeric_limits<R>::min() : -std::numeric_limits<R>::max();
  return detail::report<mirel::math::rounding_error, Policy::rounding_error>(
      ERANGE, function, message, &val, val > 0 ? std::numeric_limits<R>::max() : lowest);
}

}  // namespace mirel::math::policies

#endif
