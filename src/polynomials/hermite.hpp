// Hermite polynomials in the physicists' normalisation by the upward
// recurrence
//
//   H_0 = 1,  H_1 = 2x,  H_{k+1} = 2x H_k - 2k H_{k-1}.
//
// 2x is formed once (as x + x, exact) and 2k in 64 bits, so nothing wraps for
// any 32-bit degree. Values beyond the range of T are carried with a binary
// exponent (scaled_recurrence.hpp), so a result beyond it is +-infinity with
// the sign of H_n(x), and one within it is exact to the recurrence's own
// rounding. At x = +-inf H_n is infinite with the sign of its leading term
// 2^n x^n, and so it is wherever |x| >= sqrt(2n + 1), beyond every zero of
// H_n and of the lower degrees (all lie inside (-sqrt(2n + 1), sqrt(2n + 1))):
// there |H_k(x)| grows with k, so the recurrence stops once it leaves the
// range. Inside, the sign of a result beyond the range takes the whole
// recurrence, n - 1 steps. A NaN x gives NaN for n >= 1 at once.
// See also laguerre.hpp.
#ifndef MIREL_POLYNOMIALS_HERMITE_HPP
#define MIREL_POLYNOMIALS_HERMITE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "polynomials/scaled_recurrence.hpp"

namespace mirel::math::detail {

template <class T>
inline T hermite_imp(unsigned n, T x) {
  if (n == 0) return T(1);
  if (std::isnan(x)) return x;
  const T inf = std::numeric_limits<T>::infinity();
  const T limit = x < 0 && (n & 1) ? -inf : inf;
  if (std::isinf(x)) return limit;
  // x^2 >= 2n + 1, exact for a float x (and only needed with a margin: the
  // largest zero lies well inside).
  const bool beyond_the_zeros = x * x >= 2 * static_cast<T>(n) + 1;
  const T two_x = x + x;
  const scaled_value<T> h = upward_recurrence_scaled<T>(
      1, n, 1, two_x,
      [two_x](std::uint64_t k, T prev, T cur) {
        return two_x * cur - static_cast<T>(2 * k) * prev;
      },
      0, beyond_the_zeros ? once_beyond_range::stop : once_beyond_range::go_on);
  if (beyond_the_zeros && h.exponent > 0) return limit;
  return scale_back(h);
}

}  // namespace mirel::math::detail

#endif
