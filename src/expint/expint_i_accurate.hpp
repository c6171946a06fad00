// Ei(x) in double-double, the accurate path behind the rounding test of
// mirel_expintf (policies/narrow_correctly.hpp). The rational forms of
// expint_i.hpp decide the float of all but about one argument in 10^6; this
// path decides the rest, to a relative error near 2^-95, far below the
// distance of any Ei(float) from a midpoint between two floats (the nearest
// ones found by the exhaustive sweep lie 3·10^-9 float ulps away, 2^-53
// relative).
//
//   -4 <= x < 0, x > 0:  the power series
//                          Ei(x) = gamma + ln|x| + sum_{n>=1} x^n / (n·n!),
//                        summed until a term falls below 2^-110 of the sum
//                        once n > |x|. For x > 0 the terms are positive (up
//                        to 93.3, where Ei leaves the float range, about 300
//                        of them); next to the zero x0 = 0.3725... the sum
//                        cancels gamma + ln x down to |Ei| > 4.8e-8 at the
//                        floats there, 24 bits. For negative x the
//                        alternating terms reach e^4 against
//                        |Ei(-4)| > 3.7e-3: 14 bits of cancellation.
//   x < -4:              Ei(x) = -E1(z), z = -x, by the continued fraction
//                          E1(z) = e^-z / (z + 1 - 1/(z + 3 - 4/(z + 5 - ...))),
//                        evaluated upward from the depth N = 40 + 600/z,
//                        where its truncation error, about e^(-4 sqrt(N z)),
//                        is below 2^-140 (checked against mpmath by the tests
//                        down to z = 4).
// x = 0, infinite and NaN arguments never come here: the double path decides
// them.
#ifndef MIREL_EXPINT_EXPINT_I_ACCURATE_HPP
#define MIREL_EXPINT_EXPINT_I_ACCURATE_HPP

#include <cmath>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

// The bound on the relative error of expint_i_imp (expint_i.hpp) that the
// rounding test of mirel_expintf takes: against mpmath at 3.5·10^4 random
// floats over every interval the error is at most 14 units of 2^-53 (next to
// x = 6), 3.4 next to the zero x0, where d = x - x0 is formed without
// cancellation; 2^-46 keeps a factor of nine over it.
inline constexpr double expint_i_relative_error_bound = 0x1p-46;

inline tools::double_double expint_i_series_accurate(double x) {
  using tools::double_double;
  static constexpr double_double euler_gamma = {0x1.2788cfc6fb619p-1, -0x1.6cb90701fbfabp-58};
  const double ax = std::fabs(x);
  double_double power_over_factorial = {1, 0};  // x^n / n!
  double_double sum = {0, 0};
  for (int n = 1; n < 1000; ++n) {
    power_over_factorial = power_over_factorial * x / static_cast<double>(n);
    const double_double term = power_over_factorial / static_cast<double>(n);
    sum = sum + term;
    if (n > ax && std::fabs(term.hi) < 0x1p-110 * std::fabs(sum.hi)) break;
  }
  return (euler_gamma + tools::dd_log(ax)) + sum;
}

// E1(z) for z > 4.
inline tools::double_double expint_1_fraction_accurate(double z) {
  using tools::double_double;
  const int depth = 40 + static_cast<int>(600 / z);
  // f_n = z + 2n + 1 - (n + 1)^2 / f_(n+1), from f_depth = z + 2 depth + 1
  // down to f_0, the denominator of e^-z.
  double_double f = {z + (2 * depth + 1), 0};
  for (int n = depth - 1; n >= 0; --n) {
    const double m = static_cast<double>(n + 1);
    f = tools::two_sum(z, 2 * n + 1) - double_double{m * m, 0} / f;
  }
  return tools::dd_exp(-z) / f;
}

inline tools::double_double expint_i_accurate(double x) {
  if (x >= -4) return expint_i_series_accurate(x);
  return -expint_1_fraction_accurate(-x);
}

}  // namespace mirel::math::detail

#endif
