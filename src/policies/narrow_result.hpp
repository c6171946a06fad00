// narrow_result: the range-testing conversion of a result of type S to type T.
//
// The tests run in this order, comparisons made in S, with c = v converted to T:
//   1. |v| > max(T)            overflow report, return c (±inf, or ±max when v
//                              lies within half an ulp above max)
//   2. v != 0 and c == 0       underflow report, return +0
//   3. |v| < min_normal(T),    denormal report, return c (the test is on |v|,
//      c != 0                  so a value rounded up to min_normal reports too)
//   4. otherwise               return c
// NaN fails every comparison and passes silently; zeros pass unchanged. With
// S = T only tests 1 (infinity) and 3 (non-zero subnormal) can fire. An
// infinity that a pole report gave keeps the pole's mark (call_frame.hpp).
#ifndef MIREL_POLICIES_NARROW_RESULT_HPP
#define MIREL_POLICIES_NARROW_RESULT_HPP

#include <cmath>
#include <limits>

#include "policies/error_handling.hpp"

namespace mirel::math::policies {

// The tests on v with c as the converted value: narrow_result itself, and
// the correctly rounded narrowing (narrow_correctly.hpp), whose c is v's
// exact value rounded once.
template <class T, class S, class Policy>
inline T narrow_result_as(S v, T c, const char* function, const Policy& pol) {
  constexpr S largest = static_cast<S>(std::numeric_limits<T>::max());
  constexpr S smallest_normal = static_cast<S>(std::numeric_limits<T>::min());
  const S magnitude = std::fabs(v);
  if (magnitude > largest) {
    // An infinity that a pole gave stays the outcome of that pole.
    const int pole = std::isinf(v) ? detail::reported_errno & detail::infinite_pole_mark : 0;
    raise_overflow_error<T>(function, "Value exceeds the range of the target type.", pol);
    detail::reported_errno |= pole;
    return c;
  }
  if (v != 0 && c == 0) {
    return raise_underflow_error<T>(function, "Value underflows the target type.", pol);
  }
  if (magnitude < smallest_normal && c != 0) {
    return raise_denormal_error<T>(function, "Value is subnormal in the target type.", c, pol);
  }
  return c;
}

template <class T, class S, class Policy>
inline T narrow_result(S v, const char* function, const Policy& pol) {
  return narrow_result_as<T>(v, static_cast<T>(v), function, pol);
}

}  // namespace mirel::math::policies

#endif
