// sin(πx) and cos(πx) with exact argument reduction: the integer part of x
// is removed exactly (floor), its parity gives the sign, and only a remainder
// in [0, 1/2] is multiplied by π and handed to the C library's sin or cos, so
// the product never meets a large argument.
//
//   sin_pi_imp(x)  x < 0:        -sin_pi(-x); the double instance evaluates
//                                this in long double and rounds the result
//                                (in double for x <= -2^31)
//                  0 <= x < 1/2: sin(x·π)
//                  otherwise:    y = -x for x < 1 (so fl = -1 is odd and
//                                the remainder is 1 - x), else y = x;
//                                fl = floor(y), rem = y - fl folded to
//                                min(rem, 1 - rem); ±1 at rem = 1/2, else
//                                ±sin(rem·π), negative when the parity of fl
//                                differs from (x < 1)
//   cos_pi_imp(x)  |x| < 1/4:    cos(x·π)
//                  otherwise:    on |x|, fl = floor, rem = |x| - fl folded
//                                to rem' = min(rem, 1 - rem); +0 at
//                                rem' = 1/2, else sin((1/2 - rem')·π) for
//                                rem' > 1/4 or cos(rem'·π), negated when the
//                                parity of fl differs from (rem > 1/2)
//   cos_pi(x)      public form: cos_pi_imp in the policy's evaluation type,
//                  narrowed to the argument type
//
// The parity comes from itrunc(fl). Under the errno policies a NaN or
// infinite fl, or one outside the int range, sets ERANGE and continues with
// 2147483647 (odd) for fl > 0 or -2147483648 (even) otherwise; for a NaN or
// an infinity the result is NaN, for a finite |x| >= 2^31 with a fractional
// part only the sign is affected. Under throwing_policy those arguments raise
// rounding_error; the long double callers pass only finite arguments below
// 2^31, where nothing is raised. Both remainders y - fl and 1 - rem are
// exact, so the only roundings are those of rem·π and of sin or cos.
#ifndef MIREL_TOOLS_TRIG_HPP
#define MIREL_TOOLS_TRIG_HPP

#include <cmath>
#include <type_traits>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/rounding.hpp"

namespace mirel::math {

namespace detail {

// π rounded to the nearest value of T.
template <class T>
inline constexpr T pi_value = T(0);
template <>
inline constexpr double pi_value<double> = 3.141592653589793;
template <>
inline constexpr long double pi_value<long double> = 3.14159265358979323851L;

template <class T, class Policy>
inline T sin_pi_imp(T x, const Policy& pol) {
  static_assert(pi_value<T> != 0, "sin_pi is defined for double and long double");
  if (x < 0) {
    if constexpr (std::is_same_v<T, double>) {
      // Extended precision for negative arguments, rounded once to double.
      // Below -2^31 (or at -inf) the throwing conversion would raise into a
      // caller that expects errno reports; the double reduction reports
      // those arguments exactly as it does their positive counterparts.
      if (!(-x < 0x1p31)) return -sin_pi_imp(-x, pol);
      return -static_cast<double>(sin_pi_imp(-static_cast<long double>(x), policies::throwing_policy()));
    } else {
      return -sin_pi_imp(-x, pol);
    }
  }
  if (x < 0.5) return std::sin(x * pi_value<T>);
  // Reached by x >= 1/2 and by NaN.
  const bool invert = x < 1;
  const T y = invert ? -x : x;
  const T fl = std::floor(y);
  const int n = mirel::math::itrunc(fl, pol);
  T rem = y - fl;
  if (rem > 0.5) rem = 1 - rem;
  const bool negative = ((n & 1) != 0) != invert;
  if (rem == 0.5) return negative ? T(-1) : T(1);
  const T s = std::sin(rem * pi_value<T>);
  return negative ? -s : s;
}

template <class T, class Policy>
inline T cos_pi_imp(T x, const Policy& pol) {
  static_assert(pi_value<T> != 0, "cos_pi is defined for double and long double");
  if (std::fabs(x) < 0.25) return std::cos(x * pi_value<T>);
  x = std::fabs(x);
  const T fl = std::floor(x);
  const int n = mirel::math::itrunc(fl, pol);
  const T rem = x - fl;
  const bool upper_half = rem > 0.5;
  const T folded = upper_half ? 1 - rem : rem;
  if (folded == 0.5) return T(0);
  const T f = folded > 0.25 ? std::sin((0.5 - folded) * pi_value<T>) : std::cos(folded * pi_value<T>);
  return ((n & 1) != 0) != upper_half ? -f : f;
}

}  // namespace detail

template <class T, class Policy>
inline T cos_pi(T x, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::cos_pi_imp(static_cast<E>(x), typename Policy::no_promotion());
  return policies::narrow_result<T>(r, "mirel::math::cos_pi<%1%>(%1%)", pol);
}

}  // namespace mirel::math

#endif
