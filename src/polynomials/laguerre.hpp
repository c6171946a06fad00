// Laguerre and associated Laguerre polynomials by their upward three-term
// recurrences from degree 0.
//
//   L_0 = 1,  L_1 = 1 - x,
//   L_k = ((2k - 1 - x) L_{k-1} - (k - 1) L_{k-2}) / k
//
//   L_0^m = 1,  L_1^m = m + 1 - x,
//   L_k^m = ((2k + m - 1 - x) L_{k-1}^m - (k + m - 1) L_{k-2}^m) / k
//
// Every degree, order and argument is evaluated; nothing is rejected. The
// integer coefficients are formed in 64 bits, so they never wrap for any
// 32-bit n and m, and are exact in the working type (below 2^53).
// mirel_laguerref runs the plain recurrence in double; mirel_assoc_laguerref
// runs it in long double for m = 0 and narrows twice (long double -> double ->
// float), and in double for m != 0. Values beyond the range of the working
// type are carried with a binary exponent (scaled_recurrence.hpp), so a
// result beyond it is +-infinity with the sign of the polynomial, never a
// NaN. At x = +-inf the polynomials are infinite with the sign of their
// leading term (-x)^n/n!. All zeros lie in x > 0, and for x <= 0 every
// coefficient of L_k^m(x) in powers of -x is positive and grows with k, so
// there the recurrence stops as soon as it leaves the range: the result is
// +infinity. Where x > 0 a result beyond the range takes the whole
// recurrence for its sign. A NaN x gives NaN for n >= 1 at once.
// See also hermite.hpp.
#ifndef MIREL_POLYNOMIALS_LAGUERRE_HPP
#define MIREL_POLYNOMIALS_LAGUERRE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/narrow_result.hpp"
#include "polynomials/scaled_recurrence.hpp"

namespace mirel::math::detail {

// The limit of L_n^m(x), n >= 1, at an infinite x: that of its leading term
// (-x)^n/n!, negative only for x = +inf and odd n.
template <class T>
inline T laguerre_at_infinity(unsigned n, T x) {
  const T inf = std::numeric_limits<T>::infinity();
  return x > 0 && (n & 1) ? -inf : inf;
}

// The recurrence from L_0^m = 1 and L_1^m = first, step as given.
template <class T, class Step>
inline T laguerre_recurrence(unsigned n, T x, T first, Step step) {
  const bool positive_and_growing = x <= 0;
  const scaled_value<T> l = upward_recurrence_scaled<T>(
      2, std::uint64_t{n} + 1, 1, first, step, 0,
      positive_and_growing ? once_beyond_range::stop : once_beyond_range::go_on);
  if (positive_and_growing && l.exponent > 0) return std::numeric_limits<T>::infinity();
  return scale_back(l);
}

// L_n(x) in the working type T.
template <class T>
inline T laguerre_imp(unsigned n, T x) {
  if (n == 0) return T(1);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return laguerre_at_infinity(n, x);
  // k - 1 is exact in T for every 32-bit degree: the same value a floating
  // counter would hold.
  return laguerre_recurrence(n, x, 1 - x, [x](std::uint64_t step, T prev, T cur) {
    const auto k = static_cast<std::int64_t>(step);  // signed: a cheaper conversion
    return ((static_cast<T>(2 * k - 1) - x) * cur - static_cast<T>(k - 1) * prev) /
           static_cast<T>(k);
  });
}

// L_n^m(x), m != 0, in the working type T.
template <class T>
inline T assoc_laguerre_imp(unsigned n, unsigned m, T x) {
  if (n == 0) return T(1);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return laguerre_at_infinity(n, x);
  const std::uint64_t order = m;
  return laguerre_recurrence(
      n, x, static_cast<T>(order + 1) - x, [x, order](std::uint64_t k, T prev, T cur) {
        return ((static_cast<T>(2 * k + order - 1) - x) * cur -
                static_cast<T>(k + order - 1) * prev) /
               static_cast<T>(k);
      });
}

// The associated Laguerre polynomial for a float argument: m = 0 is evaluated
// in long double, any other order in double; the result is narrowed to float.
template <class Policy>
inline float laguerre(unsigned n, unsigned m, float x, const Policy& pol) {
  static const char* const function = "mirel::math::laguerre<%1%>(unsigned, unsigned, %1%)";
  if (m == 0) {
    const long double wide = laguerre_imp<long double>(n, x);
    const double value = policies::narrow_result<double>(wide, function, pol);
    return policies::narrow_result<float>(value, function, pol);
  }
  return policies::narrow_result<float>(assoc_laguerre_imp<double>(n, m, x), function, pol);
}

}  // namespace mirel::math::detail

#endif
