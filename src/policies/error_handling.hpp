// Error reports. Each detected failure goes to the report of its kind; the
// policy decides at compile time whether the report sets errno, throws, or
// passes silently. Under the errno actions a report stores its errno value and
// returns the value evaluation continues with:
//
//   kind        errno   value returned
//   domain      EDOM    quiet NaN
//   pole        EDOM    quiet NaN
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
// a report of ours from errno written by the C library (see call_frame.hpp).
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

// errno value of the last report made inside the current exported call, or 0.
// Initial-exec TLS keeps the access to one segment-relative load or store.
inline thread_local int reported_errno __attribute__((tls_model("initial-exec"))) = 0;

inline void report_errno(int value) noexcept {
  errno = value;
  reported_errno = value;
}

}  // namespace detail

template <class T, class Policy>
inline T raise_domain_error(const char* function, const char* message, const T& val,
                            const Policy&) {
  constexpr auto action = Policy::domain_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<std::domain_error, T>(function, message, val);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(EDOM);
    return std::numeric_limits<T>::quiet_NaN();
  }
}

template <class T, class Policy>
inline T raise_pole_error(const char* function, const char* message, const T& val,
                          const Policy&) {
  constexpr auto action = Policy::pole_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<std::domain_error, T>(function, message, val);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(EDOM);
    return std::numeric_limits<T>::quiet_NaN();
  }
}

template <class T, class Policy>
inline T raise_overflow_error(const char* function, const char* message, const Policy&) {
  constexpr auto action = Policy::overflow_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<std::overflow_error, T>(function, message);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(ERANGE);
    return std::numeric_limits<T>::infinity();
  }
}

template <class T, class Policy>
inline T raise_underflow_error(const char* function, const char* message, const Policy&) {
  constexpr auto action = Policy::underflow_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<std::underflow_error, T>(function, message);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(ERANGE);
    return T(0);
  }
}

template <class T, class Policy>
inline T raise_denormal_error(const char* function, const char* message, const T& val,
                              const Policy&) {
  constexpr auto action = Policy::denormal_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<std::underflow_error, T>(function, message, val);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(ERANGE);
    return val;
  }
}

template <class T, class Policy>
inline T raise_evaluation_error(const char* function, const char* message, const T& val,
                                const Policy&) {
  constexpr auto action = Policy::evaluation_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<std::domain_error, T>(function, message, val);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(EDOM);
    return val;
  }
}

// A floating value val that cannot be converted to the type R.
template <class R, class T, class Policy>
inline R raise_rounding_error(const char* function, const char* message, const T& val,
                              const Policy&) {
  constexpr auto action = Policy::rounding_error;
  if constexpr (action == throw_on_error) {
    detail::raise_error<mirel::math::rounding_error, T>(function, message, val);
  } else {
    if constexpr (action == errno_on_error) detail::report_errno(ERANGE);
    if constexpr (std::numeric_limits<R>::is_integer) {
      return val > 0 ? std::numeric_limits<R>::max() : std::numeric_limits<R>::min();
    } else {
      return val > 0 ? std::numeric_limits<R>::max() : -std::numeric_limits<R>::max();
    }
  }
}

}  // namespace mirel::math::policies

#endif
