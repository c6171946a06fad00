// The accurate path of I_v(x) and K_v(x) at float arguments, in
// double-double (tools/double_double.hpp): what the rounding test of the
// exported functions (policies/narrow_correctly.hpp) falls back on where the
// error bound of the double evaluation (bessel_ik.hpp, bessel_kn.hpp,
// cyl_bessel_ik.hpp) leaves the float in doubt. It follows the double
// evaluation's method, with every step in double-double and the range kept
// by a separate binary exponent (bessel_dd_scaled):
//
//   u = |v| < 1000, n = u rounded to nearest, mu = u - n, |mu| <= 1/2:
//     K_mu, K_mu+1   x <= 2: Temme's series, with Gamma(1 +- mu) and Temme's
//                    gamma_1, gamma_2 from the Taylor series of 1/Gamma(1 + z)
//                    at |z| <= 1/2 (32 terms, tools/coefficients/
//                    reciprocal_gamma_taylor.py);
//                    x > 2: Steed's continued fraction CF2 with its sum S,
//                    giving e^x·K_mu and e^x·K_mu+1
//     K_u, K_u+1     the upward recurrence, n steps (positive terms: the
//                    relative error grows by a few 2^-106 a step)
//     I_u            CF1 (I_u+1/I_u, all partial denominators positive) and
//                    the Wronskian I_u·K_u+1 + I_u+1·K_u = 1/x
//   u >= 1000:       the uniform expansion of bessel_large_order.hpp with its
//                    exponent u·eta in double-double (from 2^50 on about the
//                    zero of eta, bessel_ik_huge_order.hpp) and the sum of
//                    U_k(p)/u^k as 1 + U_1(p)/u + U_2(p)/u^2 in double-double
//                    and the rest, below 0.1/u^3, in double
//   I_n, x^2/4 < n + 1: the power series (bessel_i_integer_series_dd), for
//                    the float midpoints it can meet exactly at small x
//   v < 0:           I_-u = I_u + (2/pi)·sin(u pi)·K_u, sin(mu pi) in
//                    double-double; the two terms cancel next to the zeros of
//                    I_-u, where the 106 bits still leave far more than a
//                    float needs (a float x comes within about 2^-24 of the
//                    zero relative to x, not 2^-70)
//   e^-x, e^x        2^-m·e^-r with r = x - m ln 2 in double-double
//
// Accuracy: below 2^-95 relative for u < 1000 (the recurrence and CF1 add
// their steps' roundings to Temme's or Steed's sums); for u >= 1000 about
// 2^-84 at the order 1000 (the double rest of the sum, falling as u^-3)
// and the exponent's error, a few units of 2^-104·u·(1 + z + |ln z|)
// absolute: about 2^-70 at u = 2^32, 2^-54 just below 2^50; from there the
// exponent about the zero of eta, within 2^-95. The tests hold it to 2^-90
// below the order 1000, 2^-83 + 2^-100·u up to 2^50 and 2^-88 from there,
// against mpmath.
#ifndef MIREL_BESSEL_BESSEL_IK_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_IK_ACCURATE_HPP

#include <cmath>
#include <cstdint>

#include "bessel/bessel_ik_huge_order.hpp"
#include "bessel/bessel_large_order.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// m·2^e: a double-double kept inside the double range by a separate exponent.
struct bessel_dd_scaled {
  tools::double_double m;
  std::int64_t e;
};

inline tools::double_double bessel_dd_ldexp(tools::double_double a, int e) {
  return {std::ldexp(a.hi, e), std::ldexp(a.lo, e)};
}

// a + b with the smaller brought to the exponent of the larger.
inline bessel_dd_scaled bessel_dd_scaled_add(bessel_dd_scaled a, bessel_dd_scaled b) {
  if (b.m.hi == 0) return a;
  if (a.m.hi == 0) return b;
  int ea = 0;
  int eb = 0;
  std::frexp(a.m.hi, &ea);
  std::frexp(b.m.hi, &eb);
  if (a.e + ea < b.e + eb) std::swap(a, b);
  const std::int64_t shift = b.e - a.e;
  if (shift < -2200) return a;  // below 2^-1100 of a
  return {a.m + bessel_dd_ldexp(b.m, static_cast<int>(shift)), a.e};
}

// e^y as m·2^e for any finite y: y = e·ln 2 + r, |r| <= ln 2/2, r in
// double-double from the exact product e·ln2_hi (e < 2^40). Beyond that e
// is held at +-2^40, a value far outside every range either way.
inline bessel_dd_scaled bessel_dd_exp_scaled(double y) {
  using tools::double_double;
  constexpr double_double ln2 = {0.6931471805599453, 2.3190468138462996e-17};
  constexpr double limit = 0x1p40;
  const double k = std::nearbyint(y / ln2.hi);
  if (!(std::fabs(k) < limit)) return {{1, 0}, static_cast<std::int64_t>(k > 0 ? limit : -limit)};
  const double_double r = (double_double{y, 0} - tools::two_prod(k, ln2.hi)) - double_double{k * ln2.lo, 0};
  return {tools::dd_exp(r), static_cast<std::int64_t>(k)};
}

// e^y for a double-double y of any size, as above.
inline bessel_dd_scaled bessel_dd_exp_scaled(tools::double_double y) {
  const bessel_dd_scaled e = bessel_dd_exp_scaled(y.hi);
  return {e.m * (tools::two_sum(1, y.lo) + tools::double_double{y.lo * y.lo / 2, 0}), e.e};
}

// 1/Gamma(1 + mu) and 1/Gamma(1 - mu) for |mu| <= 1/2, with Temme's
//   gamma_1 = (1/Gamma(1 - mu) - 1/Gamma(1 + mu))/(2 mu),
//   gamma_2 = (1/Gamma(1 - mu) + 1/Gamma(1 + mu))/2,
// from 1/Gamma(1 + z) = E(z^2) + z·O(z^2), the even and odd parts of its
// Taylor series: gamma_1 = -O(mu^2), gamma_2 = E(mu^2). The first term left
// out is below 7e-33 at |z| = 1/2.
struct bessel_temme_gammas {
  tools::double_double reciprocal_plus;   // 1/Gamma(1 + mu)
  tools::double_double reciprocal_minus;  // 1/Gamma(1 - mu)
  tools::double_double gamma1;
  tools::double_double gamma2;
};

inline bessel_temme_gammas bessel_temme_gammas_dd(double mu) {
  using tools::double_double;
  // tools/coefficients/reciprocal_gamma_taylor.py
  static constexpr double_double c[] = {
      {1.0, 0.0},
      {0.5772156649015329, -4.942915152430645e-18},
      {-0.6558780715202539, 2.137185197068536e-17},
      {-0.04200263503409524, 1.4920306285650505e-18},
      {0.16653861138229148, 1.0189144546842026e-17},
      {-0.04219773455554433, -3.3579992682480134e-18},
      {-0.009621971527876973, -5.300031368830263e-19},
      {0.0072189432466631, -3.6006537063394283e-19},
      {-0.0011651675918590652, 5.659947853880981e-20},
      {-0.00021524167411495098, 2.3758686180729364e-21},
      {0.0001280502823881162, -9.359124499198967e-21},
      {-2.013485478078824e-05, 3.0488773972037385e-23},
      {-1.2504934821426706e-06, -2.66214092271898e-23},
      {1.133027231981696e-06, -4.622235212104869e-23},
      {-2.056338416977607e-07, -3.0061601618645134e-24},
      {6.116095104481416e-09, -2.693458298171306e-25},
      {5.002007644469223e-09, -1.538123614056751e-26},
      {-1.18127457048702e-09, -1.0052356155716208e-25},
      {1.0434267116911005e-10, -2.9298419956825035e-27},
      {7.782263439905071e-12, 4.397255556595848e-28},
      {-3.696805618642206e-12, 2.7050034921703885e-28},
      {5.100370287454476e-13, 2.253001461085878e-29},
      {-2.0583260535665066e-14, -1.4747481491954336e-30},
      {-5.348122539423018e-15, -1.6208384686356568e-31},
      {1.2267786282382608e-15, -5.072915146023867e-32},
      {-1.1812593016974588e-16, 6.422257838149681e-33},
      {1.1866922547516004e-18, -4.2037265494226014e-35},
      {1.4123806553180319e-18, -7.576946701116294e-35},
      {-2.29874568443537e-19, 1.3335481917069145e-36},
      {1.7144063219273374e-20, 5.230715150426935e-38},
      {1.337351730493693e-22, 2.6434059649079228e-39},
      {-2.0542335517666728e-22, 3.6856892424568953e-39},
  };
  constexpr int terms = sizeof(c) / sizeof(c[0]);  // even
  const double_double mu2 = tools::two_prod(mu, mu);
  double_double even = c[terms - 2];
  double_double odd = c[terms - 1];
  for (int k = terms - 4; k >= 0; k -= 2) {
    even = even * mu2 + c[k];
    odd = odd * mu2 + c[k + 1];
  }
  const double_double mu_odd = odd * mu;
  return {even + mu_odd, even - mu_odd, -odd, even};
}

// K_mu(x), K_mu+1(x) (scaled = false) or e^x·K_mu(x), e^x·K_mu+1(x)
// (scaled = true).
struct bessel_k_pair_dd {
  tools::double_double k_mu;
  tools::double_double k_mu1;
  bool scaled;
};

// Temme's series, 0 < x <= 2 (as temme_ik of bessel_ik.hpp): sigma =
// -mu ln(x/2), p_0 = Gamma(1 + mu)·e^sigma/2, q_0 = Gamma(1 - mu)·e^-sigma/2,
// f_0 = Gamma(1 + mu)·Gamma(1 - mu)·(cosh(sigma)·gamma_1 + (sinh(sigma)/
// sigma)·ln(2/x)·gamma_2), where Gamma(1 + mu)·Gamma(1 - mu) = pi mu/
// sin(pi mu) needs no sine.
inline bessel_k_pair_dd bessel_temme_k_dd(double mu, double x) {
  using tools::double_double;
  const bessel_temme_gammas g = bessel_temme_gammas_dd(mu);
  const double_double one = {1, 0};
  const double_double gamma_plus = one / g.reciprocal_plus;
  const double_double gamma_minus = one / g.reciprocal_minus;
  const double_double log_half_x = tools::dd_log(x / 2);
  const double_double sigma = -(log_half_x * mu);
  const double_double e_sigma = tools::dd_exp(sigma);
  const double_double e_minus_sigma = one / e_sigma;
  const double_double cosh_sigma = (e_sigma + e_minus_sigma) * 0.5;
  double_double sinhc;  // sinh(sigma)/sigma
  if (std::fabs(sigma.hi) < 0.5) {
    const double_double s2 = sigma * sigma;
    double_double term = one;
    sinhc = one;
    for (int k = 1; k < 30; ++k) {
      term = term * s2 / static_cast<double>((2 * k) * (2 * k + 1));
      sinhc = sinhc + term;
      if (term.hi < 0x1p-112) break;
    }
  } else {
    sinhc = (e_sigma - e_minus_sigma) * 0.5 / sigma;
  }
  double_double f = (cosh_sigma * g.gamma1 - sinhc * log_half_x * g.gamma2) * gamma_plus * gamma_minus;
  double_double p = gamma_plus * e_sigma * 0.5;
  double_double q = gamma_minus * e_minus_sigma * 0.5;
  const double quarter_x2 = x * x * 0.25;  // exact for a float x
  const double_double mu2 = tools::two_prod(mu, mu);
  double_double coef = one;
  double_double sum = f;
  double_double sum1 = p;
  for (int k = 1; k < 1000; ++k) {
    const double kk = k;
    const double_double k_minus_mu = tools::two_sum(kk, -mu);
    const double_double k_plus_mu = tools::two_sum(kk, mu);
    f = (f * kk + p + q) / (double_double{kk * kk, 0} - mu2);
    coef = coef * quarter_x2 / kk;
    p = p / k_minus_mu;
    const double_double term = coef * f;
    const double_double term1 = coef * (p - f * kk);
    sum = sum + term;
    sum1 = sum1 + term1;
    if (std::fabs(term.hi) < 0x1p-110 * std::fabs(sum.hi) && std::fabs(term1.hi) < 0x1p-110 * std::fabs(sum1.hi)) {
      break;
    }
    q = q / k_plus_mu;
  }
  return {sum, sum1 * 2.0 / x, false};
}

// Steed's CF2 with its sum, x > 2 (as steed_ik of bessel_ik.hpp): e^x·K_mu
// = sqrt(pi/(2x))/S, K_mu+1 = K_mu·(mu + 1/2 + x + (mu^2 - 1/4)·f)/x. Every
// b_k = 2(x + k) is exact; a_k = mu^2 - 1/4 - k(k - 1) is carried in
// double-double (mu^2 is exact).
inline bessel_k_pair_dd bessel_steed_k_dd(double mu, double x) {
  using tools::double_double;
  constexpr double_double pi = {3.141592653589793, 1.2246467991473532e-16};
  const double_double one = {1, 0};
  const double_double a0 = tools::two_prod(mu, mu) - double_double{0.25, 0};
  double_double a = a0;
  double b = 2 * (x + 1);
  double_double D = one / b;
  double_double delta = D;
  double_double f = D;
  double_double prev = {0, 0};
  double_double current = one;
  double_double C = -a;
  double_double Q = C;
  double_double S = one + Q * delta;
  for (int k = 2; k < 100000; ++k) {
    a = a - double_double{2.0 * (k - 1), 0};
    b += 2;
    D = one / (double_double{b, 0} + a * D);
    delta = delta * (D * b - one);
    f = f + delta;
    const double_double q = (prev - current * (b - 2)) / a;
    prev = current;
    current = q;
    C = C * -a / static_cast<double>(k);
    Q = Q + C * q;
    const double_double step = Q * delta;
    S = S + step;
    if (std::fabs(step.hi) < 0x1p-110 * std::fabs(S.hi)) break;
    // Keeps q and C away from underflow and overflow; every sum stays as it is.
    if (q.hi < 0x1p-52) {
      C = C * q;
      prev = prev / q;
      current = current / q;
    }
  }
  const double_double k_mu = tools::dd_sqrt(pi / (2 * x)) / S;
  const double_double factor = (a0 * f + (tools::two_sum(mu, 0.5) + double_double{x, 0})) / x;
  return {k_mu, k_mu * factor, true};
}

// sin(u pi) for u >= 0, with the integer part removed exactly.
inline tools::double_double bessel_sin_pi_order_dd(double u) {
  using tools::double_double;
  constexpr double_double pi = {3.141592653589793, 1.2246467991473532e-16};
  const double n = std::nearbyint(u);
  const double mu = u - n;  // exact, |mu| <= 1/2
  const double sign = (std::fmod(n, 2.0) == 0) == (mu >= 0) ? 1.0 : -1.0;
  const double m = std::fabs(mu);
  // sin(m pi) = cos((1/2 - m) pi) above m = 1/4; 1/2 - m is exact.
  const double_double s = m <= 0.25 ? tools::dd_sin_cos(pi * m).sin : tools::dd_sin_cos(pi * (0.5 - m)).cos;
  return s * sign;
}

// I_u and K_u (u = |v| < 1000), each m·2^e, from the pair of K, the
// recurrence and CF1.
struct bessel_ik_pair_dd {
  bessel_dd_scaled i;
  bessel_dd_scaled k;
};

inline bessel_ik_pair_dd bessel_ik_recurrence_dd(double u, double x, bool want_i) {
  using tools::double_double;
  const double n = std::nearbyint(u);
  const double mu = u - n;
  const bessel_k_pair_dd start = x <= 2 ? bessel_temme_k_dd(mu, x) : bessel_steed_k_dd(mu, x);
  double_double prev = start.k_mu;
  double_double cur = start.k_mu1;
  std::int64_t e = 0;
  constexpr int rescale_bits = 600;
  for (double k = 1; k <= n; ++k) {
    if (cur.hi > 0x1p600) {
      prev = bessel_dd_ldexp(prev, -rescale_bits);
      cur = bessel_dd_ldexp(cur, -rescale_bits);
      e += rescale_bits;
    }
    const double_double fk = (tools::two_sum(k, mu) * 2.0) / x;
    const double_double next = fk * cur + prev;
    prev = cur;
    cur = next;
  }
  // The factor e^-x of Steed's pair, and e^x for I through the Wronskian.
  const bessel_dd_scaled e_x = start.scaled ? bessel_dd_exp_scaled(-x) : bessel_dd_scaled{{1, 0}, 0};
  const bessel_dd_scaled k_u = {prev * e_x.m, e + e_x.e};
  if (!want_i) return {{{0, 0}, 0}, k_u};
  // CF1: I_u+1/I_u = 1/(b_1 + 1/(b_2 + ...)), b_k = 2(u + k)/x, by the
  // modified Lentz method from f = 1/b_1, with C_1 = 2^600 for the infinite
  // C_1 = b_1 + 1/C_0 of b_0 = 0 (every C_k, D_k positive).
  const double_double b1 = (tools::two_sum(u, 1) * 2.0) / x;
  double_double ratio = double_double{1, 0} / b1;
  double_double C = {0x1p600, 0};
  double_double D = ratio;
  for (int k = 2; k < 100000; ++k) {
    const double_double b = (tools::two_sum(u, k) * 2.0) / x;
    C = b + double_double{1, 0} / C;
    D = double_double{1, 0} / (b + D);
    const double_double delta = C * D;
    ratio = ratio * delta;
    if (std::fabs(delta.hi - 1) + std::fabs(delta.lo) < 0x1p-104) break;
  }
  const double_double w = (ratio * prev + cur) * x;
  const bessel_dd_scaled i_u = {double_double{1, 0} / (w * e_x.m), -e - e_x.e};
  return {i_u, k_u};
}

// The same pair by the uniform expansion, u >= 1000 (see the top).
inline bessel_ik_pair_dd bessel_ik_uniform_dd(double u, double x, bool want_i) {
  using tools::double_double;
  constexpr double_double two_pi = {6.283185307179586, 2.4492935982947064e-16};
  constexpr double_double half_pi = {1.5707963267948966, 6.123233995736766e-17};
  const double_double one = {1, 0};
  const double_double z = double_double{x, 0} / u;
  const double_double root = tools::dd_sqrt(one + z * z);
  // From 2^50 on the exponent comes from the offset of x from its zero.
  const double_double exponent = u >= bessel_ik_huge_order_min
                                     ? bessel_ik_huge_exponent_dd(u, x)
                                     : (root + (tools::dd_log(z) - tools::dd_log(one + root))) * u;
  // sum_k w^k P_k(p^2), w = +-p/u: the first three terms in double-double,
  // with P_1(q) = (3 - 5q)/24 and P_2(q) = (81 - 462q + 385q^2)/1152
  // exactly; the rest, below 0.1/u^3, in double.
  const double_double p = one / root;
  const double_double q = p * p;
  const double_double first = (double_double{3, 0} - q * 5.0) / 24.0;
  const double_double second = (double_double{81, 0} + q * (q * 385.0 - double_double{462, 0})) / 1152.0;
  const auto sum = [&](double sign) {
    const double_double w = p * sign / u;
    double rest = 0;
    for (int k = debye_terms - 1; k >= 3; --k) rest = rest * w.hi + debye_polynomial(k, q.hi);
    return one + w * (first + w * (second + double_double{rest * w.hi, 0}));
  };
  const double_double factor_k = tools::dd_sqrt(half_pi / (root * u));
  const bessel_dd_scaled e_k = bessel_dd_exp_scaled(-exponent);
  const bessel_dd_scaled k_u = {e_k.m * factor_k * sum(-1), e_k.e};
  if (!want_i) return {{{0, 0}, 0}, k_u};
  const double_double factor_i = one / tools::dd_sqrt(two_pi * root * u);
  const bessel_dd_scaled e_i = bessel_dd_exp_scaled(exponent);
  return {{e_i.m * factor_i * sum(1), e_i.e}, k_u};
}

// I_n(x) for an integer order 0 <= n < 1000 where x^2/4 < n + 1, by its
// power series (x/2)^n/n!·sum_k (x^2/4)^k/(k!·(n + 1)_k) in double-double:
// positive terms that fall from the first. For a float x with few
// significant bits, (x/2)^n/n! can be a float midpoint exactly (I_2(x) =
// x^2/8·(1 + x^2/12 + ...) for an x of 13 bits), and the true value lies
// above it by x^2/(4(n + 1)) of it, down to 2^-110 and below: the prefix is
// then exact in double-double and 1 + x^2/(4(n + 1)) is held as hi + lo,
// so that the sign of lo decides.
inline tools::double_double bessel_i_integer_series_dd(double n, double x) {
  using tools::double_double;
  const double h = x / 2;  // exact
  double_double prefix = {1, 0};
  for (double k = 1; k <= n; ++k) prefix = prefix * h / k;
  const double_double q = tools::two_prod(h, h);
  double_double term = {1, 0};
  double_double sum = term;
  for (double k = 1; k < 1000; ++k) {
    term = term * q / (k * (k + n));
    sum = sum + term;
    if (term.hi < 0x1p-110 * sum.hi) break;
  }
  return prefix * sum;
}

// I_v(x) (first_kind) or K_v(x) for a finite float order v and a float
// x > 0 where the value is finite and not 0 in double (below the order 1000
// the recurrence, from it the uniform expansion).
inline tools::double_double bessel_ik_accurate(double v, double x, bool first_kind) {
  using tools::double_double;
  const double u = std::fabs(v);
  if (first_kind && std::floor(v) == v && u < bessel_large_order_min && x * x / 4 < u + 1) {
    return bessel_i_integer_series_dd(u, x);  // I_-n = I_n
  }
  const bool reflect = first_kind && v < 0 && std::floor(v) != v;
  const bessel_ik_pair_dd r = u < bessel_large_order_min ? bessel_ik_recurrence_dd(u, x, first_kind)
                                                         : bessel_ik_uniform_dd(u, x, first_kind);
  bessel_dd_scaled value = first_kind ? r.i : r.k;
  if (reflect) {
    constexpr double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
    const bessel_dd_scaled correction = {r.k.m * (bessel_sin_pi_order_dd(u) * two_over_pi), r.k.e};
    value = bessel_dd_scaled_add(value, correction);
  }
  // The value is a finite float or near one: its exponent is far inside the
  // double range, and so is m·2^e.
  int e = 0;
  std::frexp(value.m.hi, &e);
  if (value.e + e > 1100) return {HUGE_VAL, 0};
  if (value.e + e < -1100) return {0, 0};
  return bessel_dd_ldexp(value.m, static_cast<int>(value.e));
}

}  // namespace mirel::math::detail

#endif
