// The accurate paths of K0 and K1 at a float argument, in double-double
// (tools/double_double.hpp): what the rounding test of the integer-order
// entry point (cyl_bessel_ik.hpp, policies/narrow_correctly.hpp) falls back
// on when the double result of bessel_ik_fixed.hpp cannot decide the float.
//
// Method, by region (h = x/2, q = h², n = 0 or 1, x > 0):
//   x <= 2   the power series, with t_k = q^k h^n/(k! (k + n)!) and the
//            harmonic numbers H_k:
//              K_0 = -(ln h + γ) Σ t_k + Σ_{k>=1} H_k t_k
//              K_1 = 1/x + (ln h + γ) Σ t_k - (1/2) Σ (H_k + H_{k+1}) t_k
//            (the sums of I_0 and I_1 and their companions); the terms are
//            at most about 20 times the result (x = 2), so the relative error
//            stays near 2^-100.
//   x > 2    Steed's continued fraction CF2 with its companion sum S, as
//            for every order (bessel_steed_k_dd, bessel_ik_accurate.hpp):
//              K_0 = √(π/(2x))·e^-x/S,  K_1 = K_0·(1/2 + x - f/4)/x,
//            f = z1/z0 the fraction. Every a_k, b_k of the fraction is an
//            exact double (x is a float), and the terms of the sum fall
//            geometrically; the result is within about 2^-98 of the value.
// K0 and K1 have no zeros, so the relative accuracy holds everywhere; at
// x = 105 both are below half the least subnormal float, and the callers
// never come here beyond (the bound alone decides the zero).
#ifndef MIREL_BESSEL_BESSEL_IK_FIXED_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_IK_FIXED_ACCURATE_HPP

#include <cmath>

#include "bessel/bessel_ik_accurate.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// Below this the power series, above it the continued fraction.
inline constexpr double bessel_k01_series_limit = 2;

inline tools::double_double bessel_k01_series(int n, double x) {
  using tools::double_double;
  constexpr double_double euler = {0.5772156649015329, -4.942915152430645e-18};
  const double h = x / 2;
  const double_double q = tools::two_prod(h, h);
  double_double term = {n == 0 ? 1.0 : h, 0};
  double_double sum = term;
  double_double harmonic = {0, 0};       // H_k
  double_double next_harmonic = {1, 0};  // H_{k+1}
  double_double weighted = n == 1 ? term : double_double{0, 0};  // Σ H_k t_k, or Σ (H_k + H_{k+1}) t_k
  for (int k = 1; k < 100; ++k) {
    term = term * q / static_cast<double>(k * (k + n));
    harmonic = next_harmonic;
    next_harmonic = next_harmonic + double_double{1, 0} / static_cast<double>(k + 1);
    sum = sum + term;
    weighted = weighted + term * (n == 0 ? harmonic : harmonic + next_harmonic);
    if (term.hi * next_harmonic.hi < 0x1p-112 * sum.hi) break;
  }
  const double_double log_term = tools::dd_log(h) + euler;
  if (n == 0) return weighted - log_term * sum;
  return double_double{1, 0} / x + log_term * sum - double_double{weighted.hi / 2, weighted.lo / 2};
}

// Steed's CF2 at mu = 0 (bessel_steed_k_dd of bessel_ik_accurate.hpp), which
// gives e^x·K_0 and e^x·K_1.
inline tools::double_double bessel_k01_fraction(int n, double x) {
  const bessel_k_pair_dd scaled = bessel_steed_k_dd(0, x);
  return (n == 0 ? scaled.k_mu : scaled.k_mu1) * tools::dd_exp(-x);
}

// K_n(x) for n = 0, 1 and a float x > 0.
inline tools::double_double bessel_k01_accurate(int n, float x) {
  if (x <= bessel_k01_series_limit) return bessel_k01_series(n, x);
  return bessel_k01_fraction(n, x);
}

}  // namespace mirel::math::detail

#endif
