// Hermite polynomials in the physicists' normalisation by the upward
// recurrence
//
//   H_0 = 1,  H_1 = 2x,  H_{k+1} = 2x H_k - 2k H_{k-1}.
//
// 2x is formed once (as x + x, exact) and 2k in 64 bits, so nothing wraps for
// any 32-bit degree. A value that overflows becomes ±infinity and a few steps
// later NaN (infinity minus infinity); from there the result stays NaN, so the
// loop stops. See also laguerre.hpp.
#ifndef MIREL_POLYNOMIALS_HERMITE_HPP
#define MIREL_POLYNOMIALS_HERMITE_HPP

#include <cmath>
#include <cstdint>

namespace mirel::math::detail {

template <class T>
inline T hermite_imp(unsigned n, T x) {
  if (n == 0) return T(1);
  const T two_x = x + x;
  T prev = 1;
  T cur = two_x;
  for (std::uint64_t k = 1; k < n; ++k) {
    const T next = two_x * cur - static_cast<T>(2 * k) * prev;
    prev = cur;
    cur = next;
    if (std::isnan(cur)) break;
  }
  return cur;
}

}  // namespace mirel::math::detail

#endif
