// The sums P and Q of Hankel's expansion in double-double, shared by the
// accurate paths of the orders 0 and 1 (bessel_jy_fixed_accurate.hpp) and of
// general order (bessel_jy_accurate.hpp):
//
//   J_u(x) = sqrt(2/(pi x)) (P cos chi - Q sin chi),
//   Y_u(x) = sqrt(2/(pi x)) (P sin chi + Q cos chi),  chi = x - (u/2 + 1/4) pi,
//   P = c_0 - c_2 + c_4 - ..., Q = c_1 - c_3 + ...,
//   c_0 = 1, c_j = c_j-1 (4u^2 - (2j - 1)^2)/(8 j x).
//
// The series is asymptotic: its terms grow while (2j)^2 < 4u^2 - 8jx, then
// fall until j is about 2x, then grow for good. Summed until a term falls
// below 2^-110 of c_0, each term leaving a few units of 2^-106 of itself.
#ifndef MIREL_BESSEL_BESSEL_HANKEL_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_HANKEL_ACCURATE_HPP

#include <cmath>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

// P and Q at order u for x >= 1, with 4u^2 exact (u a float, or a float less
// an integer) and 8x exact. False (and nothing written) when the terms grow
// past 2^30 first (cancellation would eat the precision); where they turn to
// grow again before 2^-110, the sum ends at the smallest term when
// to_smallest_term is set (its error is about that term), else false.
inline bool bessel_hankel_pq_accurate(double u, double x, bool to_smallest_term, tools::double_double* p_out,
                                      tools::double_double* q_out) {
  using tools::double_double;
  constexpr double largest_term = 0x1p30;
  const double mu4 = 4 * u * u;
  const double eight_x = 8.0 * x;
  double_double c = {1, 0};
  double_double p = c;
  double_double q = {0, 0};
  double previous = 1;
  bool falling = false;
  for (int j = 1;; ++j) {
    if (j > 4000) return false;
    const double odd = 2.0 * j - 1;
    c = c * (mu4 - odd * odd) / (eight_x * j);
    const double size = std::fabs(c.hi);
    if (size < 0x1p-110) break;
    if (size > largest_term) return false;
    if (falling && size > previous) {
      if (!to_smallest_term) return false;
      break;
    }
    falling = falling || size < previous;
    previous = size;
    const bool negative = (j / 2) % 2 == 1;  // signs +, +, -, -, +, + of c_0, c_1, ...
    if (j % 2 == 0) {
      p = negative ? p - c : p + c;
    } else {
      q = negative ? q - c : q + c;
    }
  }
  *p_out = p;
  *q_out = q;
  return true;
}

}  // namespace mirel::math::detail

#endif
