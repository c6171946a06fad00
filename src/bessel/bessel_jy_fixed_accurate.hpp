// The accurate paths of J0, J1, Y0, Y1 at a float argument, in double-double
// (tools/double_double.hpp): what the rounding test of the integer-order
// entry points (bessel_jn_yn.hpp, policies/narrow_correctly.hpp) falls back
// on when the double result of bessel_jy_fixed.hpp or the asymptotic form of
// bessel_jy_series.hpp cannot decide the float.
//
// Method, by region (h = x/2, q = h², n = 0 or 1, x > 0):
//   x <= 25   the power series, with t_k = (-q)^k h^n/(k! (k + n)!) and the
//             harmonic numbers H_k:
//               J_n = Σ t_k
//               Y_0 = (2/π)((ln h + γ) J_0 - Σ_{k>=1} H_k t_k)
//               Y_1 = (2/π)(ln h + γ) J_1 - 2/(πx) - (1/π) Σ (H_k + H_{k+1}) t_k
//             The largest term, about e^x/√(2πx), sets the absolute error:
//             2^-106 of it, 2^-77 at x = 25.
//   x > 25    Hankel's expansion with c_0 = 1, c_j = c_{j-1}(4n² - (2j-1)²)/(8jx)
//             (bessel_hankel_accurate.hpp):
//               P = c_0 - c_2 + c_4 - ...,  Q = c_1 - c_3 + ...,
//               J_n = √(2/(πx))(P cos ω - Q sin ω), Y_n = √(2/(πx))(P sin ω + Q cos ω),
//             ω = x - (2n + 1)π/4 reduced exactly against π/2 (every float);
//             summed to the smallest term, about e^-2x, or to 2^-110: 2^-72
//             of the modulus at x = 25, 2^-106 from x = 37 on.
// Next to a zero both keep the absolute error above, so the relative error
// there grows as the value shrinks; for every float it stays far below what
// deciding the rounding takes (the sweep confirms it, tools/sweep/).
#ifndef MIREL_BESSEL_BESSEL_JY_FIXED_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_JY_FIXED_ACCURATE_HPP

#include <cmath>

#include "bessel/bessel_hankel_accurate.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// Below this the power series, above it Hankel's expansion: where the two
// errors meet.
inline constexpr double bessel_jy01_series_limit = 25;

inline tools::double_double bessel_jy01_series(int n, bool second_kind, double x) {
  using tools::double_double;
  constexpr double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
  constexpr double_double one_over_pi = {0.3183098861837907, -1.9678676675182486e-17};
  constexpr double_double euler = {0.5772156649015329, -4.942915152430645e-18};
  const double h = x / 2;
  const double_double minus_q = -tools::two_prod(h, h);
  double_double term = {n == 0 ? 1.0 : h, 0};
  double_double j_sum = term;
  double_double harmonic = {0, 0};       // H_k
  double_double weighted = {0, 0};       // Σ H_k t_k (n = 0) or Σ (H_k + H_{k+1}) t_k (n = 1)
  double_double next_harmonic = {1, 0};  // H_{k+1}
  if (n == 1) weighted = term;           // k = 0: (H_0 + H_1) t_0
  double largest = std::fabs(term.hi);
  for (int k = 1; k < 200; ++k) {
    term = term * minus_q / static_cast<double>(k * (k + n));
    harmonic = next_harmonic;
    next_harmonic = next_harmonic + double_double{1, 0} / static_cast<double>(k + 1);
    j_sum = j_sum + term;
    weighted = weighted + term * (n == 0 ? harmonic : harmonic + next_harmonic);
    largest = std::fmax(largest, std::fabs(term.hi));
    if (k > h && std::fabs(term.hi) * next_harmonic.hi < 0x1p-112 * largest) break;
  }
  if (!second_kind) return j_sum;
  const double_double log_term = tools::dd_log(h) + euler;
  if (n == 0) return two_over_pi * (log_term * j_sum - weighted);
  return two_over_pi * (log_term * j_sum) - two_over_pi / x - one_over_pi * weighted;
}

inline tools::double_double bessel_jy01_hankel(int n, bool second_kind, float xf) {
  using tools::double_double;
  constexpr double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
  const double x = xf;
  // From x = 25 on the terms fall from the first: the sum always ends at
  // 2^-110 or at its smallest term, and p, q are written.
  double_double p = {1, 0};
  double_double q = {0, 0};
  bessel_hankel_pq_accurate(n, x, true, &p, &q);
  const tools::reduced_argument w = tools::reduce_half_pi_multiple(xf, 2 * n + 1);
  const tools::double_double_sin_cos r = tools::dd_sin_cos(w.r);
  const double_double cos_w[4] = {r.cos, -r.sin, -r.cos, r.sin};
  const double_double sin_w[4] = {r.sin, r.cos, -r.sin, -r.cos};
  const double_double cw = cos_w[w.quadrant];
  const double_double sw = sin_w[w.quadrant];
  const double_double modulus = tools::dd_sqrt(two_over_pi / x);
  return modulus * (second_kind ? p * sw + q * cw : p * cw - q * sw);
}

// J_n(x) (second_kind false) or Y_n(x) for n = 0, 1 and a float x > 0.
inline tools::double_double bessel_jy01_accurate(int n, bool second_kind, float x) {
  if (x <= bessel_jy01_series_limit) return bessel_jy01_series(n, second_kind, x);
  return bessel_jy01_hankel(n, second_kind, x);
}

}  // namespace mirel::math::detail

#endif
