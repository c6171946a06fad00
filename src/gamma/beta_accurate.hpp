// B(a, b) in double-double, the accurate path of mirel_betaf behind the
// rounding test of its first evaluation (beta.hpp), for arguments where B is
// a normal float (then b <= a forces b below about 70: B(a, b) <= B(b, b) <
// 4^(1 - b)). With a >= b > 0 and c = a + b, all sums and products in
// double-double (tools/double_double.hpp):
//
//   a < 20     ln B = ln Γ(a) + ln Γ(b) − ln Γ(c), each ln Γ below
//   a >= 20    ln B = ln Γ(b) + D, D = ln Γ(a) − ln Γ(c) by the difference
//              of the two Stirling forms,
//                D = −b ln a − (c − ½) log1p(b/a) + b + S(a) − S(c),
//              where every term is of the size of b ln a, not of a ln a
//   ln Γ(x)    x shifted up to X = x + n >= 20 with the product
//              P = x(x + 1)···(x + n − 1), then
//              (X − ½) ln X − X + ½ ln 2π + S(X) − ln P
//   S(x)       Stirling's series Σ B_2k / (2k(2k − 1) x^(2k−1)), k = 1 ... 14;
//              the first omitted term is below 2^-105.9 for x >= 20
//
// The bound, relative: each double-double operation leaves a few units of
// 2^-106 of the size of its operands, so ln B is within 2^-100 times the sum
// of the magnitudes of the terms added (the scale carried along), plus
// 2^-100 for each ln Γ's products and series; e^(ln B) adds 2^-98. The
// bound, scale·2^-100 + 2^-96, is near 2^-88 for the largest scale of a
// normal float result (b ln a < 70·89) and near 2^-95 for moderate
// arguments.
#ifndef MIREL_GAMMA_BETA_ACCURATE_HPP
#define MIREL_GAMMA_BETA_ACCURATE_HPP

#include <cmath>
#include <utility>

#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"

namespace mirel::math::detail {

// A double-double sum with the sum of the magnitudes of its terms.
struct scaled_double_double {
  tools::double_double value;
  double scale;
};

// S(x) for x >= 20: the coefficients B_2k / (2k(2k − 1)) in double-double,
// by Horner's rule in 1/x².
inline tools::double_double stirling_correction_dd(tools::double_double x) {
  static constexpr tools::double_double coefficient[14] = {
      {0.08333333333333333, 4.625929269271485e-18},     {-0.002777777777777778, 1.0601087908747154e-19},
      {0.0007936507936507937, 6.883823317368282e-22},   {-0.0005952380952380953, 5.36938218754726e-20},
      {0.0008417508417508417, 3.6870174889237694e-20},  {-0.0019175269175269176, 1.0675702776872475e-19},
      {0.00641025641025641, 2.2240044563805217e-19},    {-0.029550653594771242, 4.861760957508855e-19},
      {0.17964437236883057, -6.401600482710946e-19},    {-1.3924322169059011, 1.5837056989230303e-17},
      {13.402864044168393, -6.154114101993966e-16},     {-156.84828462600203, 9.391823141715389e-15},
      {2193.1033333333335, -1.3339255626002948e-13},    {-36108.77125372499, 5.897583353514365e-13},
  };
  const tools::double_double y = tools::double_double{1, 0} / x;
  const tools::double_double y2 = y * y;
  tools::double_double sum = coefficient[13];
  for (int k = 12; k >= 0; --k) sum = sum * y2 + coefficient[k];
  return sum * y;
}

// ln Γ(x) for a double-double x > 0 (x.hi at least a float's 2^-149).
inline scaled_double_double log_gamma_dd(tools::double_double x) {
  using tools::double_double;
  constexpr double_double half_log_two_pi = {0.9189385332046728, -3.8782941580672414e-17};
  constexpr double shifted_at = 20;
  double_double product = {1, 0};
  bool shifted = false;
  for (; x.hi < shifted_at; x = x + double_double{1, 0}) {
    product = product * x;
    shifted = true;
  }
  const double_double log_x = tools::dd_log(x);
  const double_double main = (x - double_double{0.5, 0}) * log_x;
  double_double value = main - x + half_log_two_pi + stirling_correction_dd(x);
  double scale = std::fabs(main.hi) + x.hi + 2;
  if (shifted) {
    const double_double log_product = tools::dd_log(product);
    value = value - log_product;
    scale += std::fabs(log_product.hi);
  }
  return {value, scale};
}

// B(a, b) in double-double with its relative bound, for a, b > 0 with B(a, b)
// a normal float.
struct beta_double_double {
  tools::double_double value;
  double relative_error;
};

inline beta_double_double beta_accurate(double a, double b) {
  using tools::double_double;
  if (b > a) std::swap(a, b);
  const double_double c = tools::two_sum(a, b);
  const scaled_double_double log_gamma_b = log_gamma_dd({b, 0});
  double_double log_beta;
  double scale;
  if (a < 20) {
    const scaled_double_double log_gamma_a = log_gamma_dd({a, 0});
    const scaled_double_double log_gamma_c = log_gamma_dd(c);
    log_beta = log_gamma_a.value + log_gamma_b.value - log_gamma_c.value;
    scale = log_gamma_a.scale + log_gamma_b.scale + log_gamma_c.scale;
  } else {
    const double_double b_log_a = tools::dd_log(a) * b;
    const double_double log_ratio = tools::dd_log1p(double_double{b, 0} / a);
    const double_double c_term = (c - double_double{0.5, 0}) * log_ratio;
    const double_double difference = double_double{b, 0} - b_log_a - c_term +
                                     (stirling_correction_dd({a, 0}) - stirling_correction_dd(c));
    log_beta = log_gamma_b.value + difference;
    scale = log_gamma_b.scale + std::fabs(b_log_a.hi) + std::fabs(c_term.hi) + b + 2;
  }
  return {tools::dd_exp(log_beta), scale * 0x1p-100 + 0x1p-96};
}

}  // namespace mirel::math::detail

#endif
