// Conversions of a floating value to an integral value, each with a defined
// failure for a NaN, an infinity, or a result outside the range of int.
//
//   trunc(v)         toward zero: floor(v) for v >= 0, ceil(v) below; fails
//                    for NaN and infinities
//   itrunc(v)        trunc(v) as int; fails when trunc fails or the result
//                    lies outside [-2147483648, 2147483647]
//   round(v)         to nearest, halves away from zero (2.5 -> 3, -2.5 -> -3);
//                    fails for NaN and infinities
//   round_to_int(v)  round(v) as int; fails like itrunc
//
// A failure goes to the rounding report of the policy. Under the errno
// policies that sets ERANGE and evaluation goes on: the int conversions give
// 2147483647 for v > 0 and -2147483648 otherwise (NaN included), trunc gives
// the largest finite value with the sign of v (so the range test of itrunc
// fails as well), and round gives 0, the value its callers continue with.
// Under throwing_policy the report throws rounding_error whose text names the
// function and the value.
//
// Every test is written so that a NaN fails it: no NaN ever reaches a
// floating-to-int conversion, whose behaviour would be undefined.
#ifndef MIREL_TOOLS_ROUNDING_HPP
#define MIREL_TOOLS_ROUNDING_HPP

#include <cmath>

#include "policies/error_handling.hpp"

namespace mirel::math {

namespace detail {

inline constexpr const char* not_an_integer_message =
    "Value %1% can not be represented in the target integer type.";

// r is integral (or the failure value of a conversion that has already been
// reported); the test is false for NaN.
template <class T>
inline bool fits_int(T r) {
  return r <= static_cast<T>(2147483647) && r >= static_cast<T>(-2147483647 - 1);
}

}  // namespace detail

template <class T, class Policy>
inline T trunc(T v, const Policy& pol) {
  if (!std::isfinite(v)) {
    return policies::raise_rounding_error<T>("mirel::math::trunc<%1%>(%1%)",
                                             detail::not_an_integer_message, v, pol);
  }
  return v >= 0 ? std::floor(v) : std::ceil(v);
}

template <class T, class Policy>
inline int itrunc(T v, const Policy& pol) {
  const T r = mirel::math::trunc(v, pol);
  if (!detail::fits_int(r)) {
    return policies::raise_rounding_error<int>("mirel::math::itrunc<%1%>(%1%)",
                                               detail::not_an_integer_message, v, pol);
  }
  return static_cast<int>(r);
}

template <class T, class Policy>
inline T round(T v, const Policy& pol) {
  if (!std::isfinite(v)) {
    policies::raise_rounding_error<T>("mirel::math::round<%1%>(%1%)",
                                      detail::not_an_integer_message, v, pol);
    return T(0);
  }
  if (-0.5 < v && v < 0.5) return T(0);
  if (v > 0) {
    const T t = std::ceil(v);
    return t - v > 0.5 ? t - 1 : t;
  }
  const T t = std::floor(v);
  return v - t > 0.5 ? t + 1 : t;
}

template <class T, class Policy>
inline int round_to_int(T v, const Policy& pol) {
  const T r = mirel::math::round(v, pol);
  // round gives 0 for a NaN or an infinity, so test v itself as well.
  if (!(std::isfinite(v) && detail::fits_int(r))) {
    return policies::raise_rounding_error<int>("mirel::math::round_to_int<%1%>(%1%)",
                                               detail::not_an_integer_message, v, pol);
  }
  return static_cast<int>(r);
}

}  // namespace mirel::math

#endif
