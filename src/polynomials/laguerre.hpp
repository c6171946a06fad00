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
// float), and in double for m != 0. A recurrence whose value became NaN stays
// NaN, so the loop stops there: the result is the same, only sooner.
// See also hermite.hpp.
#ifndef MIREL_POLYNOMIALS_LAGUERRE_HPP
#define MIREL_POLYNOMIALS_LAGUERRE_HPP

#include <cmath>
#include <cstdint>

#include "policies/narrow_result.hpp"

namespace mirel::math::detail {

// L_n(x) in the working type T.
template <class T>
inline T laguerre_imp(unsigned n, T x) {
  if (n == 0) return T(1);
  T prev = 1;
  T cur = 1 - x;
  T c = 1;  // k - 1, carried as a floating counter
  for (std::uint64_t k = 2; k <= n; ++k) {
    const T next = ((static_cast<T>(2 * k - 1) - x) * cur - c * prev) / static_cast<T>(k);
    prev = cur;
    cur = next;
    c = c + 1;
    if (std::isnan(cur)) break;
  }
  return cur;
}

// L_n^m(x), m != 0, in the working type T.
template <class T>
inline T assoc_laguerre_imp(unsigned n, unsigned m, T x) {
  if (n == 0) return T(1);
  const std::uint64_t order = m;
  T prev = 1;
  T cur = static_cast<T>(order + 1) - x;
  for (std::uint64_t k = 2; k <= n; ++k) {
    const T next = ((static_cast<T>(2 * k + order - 1) - x) * cur -
                    static_cast<T>(k + order - 1) * prev) /
                   static_cast<T>(k);
    prev = cur;
    cur = next;
    if (std::isnan(cur)) break;
  }
  return cur;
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
