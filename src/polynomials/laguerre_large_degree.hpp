// Laguerre polynomials L_n^m(x) of large degree, without the recurrence over
// every degree (laguerre.hpp calls these at x = 0 for every degree, the
// power series from degree 256 on, the rest from degree 1024 on).
//
// Branches, for n >= 1 and a finite float x:
//
//   x = 0            L_n^m(0) = C(n + m, n), exact in 128-bit integers and
//                    rounded once (+inf with ERANGE beyond the float range).
//   x < 0, or        the power series
//   n x <= m + 1       L_n^m(x) = C(n + m, n) sum_k (-n)_k x^k / ((m + 1)_k k!),
//                    every term positive for x < 0 (the sum stops as soon as
//                    it is certainly beyond the float range); for x > 0 its
//                    terms fall at once and cancel by at most a factor e^2.
//   0 < x, m small,  Tricomi's expansion in Bessel functions, convergent for
//   x <~ 10 k^(1/3)  every x and fast where x^3 is small against
//                      k = n + (m + 1)/2,  X = 2 sqrt(k x),  s = X / (4k):
//                    L_n^m(x) = (n + m)!/n! e^(x/2) (k x)^(-m/2)
//                               sum_j A_j s^j J_(m+j)(X),
//                    A_0 = 1, A_1 = 0, A_2 = (m + 1)/2,
//                    (j + 1) A_(j+1) = (j + m) A_(j-1) - 2k A_(j-2).
//                    It covers every x > 0 at which L_n^m of such a degree is
//                    a float (beyond x ~ 200 the value is beyond the range).
//   elsewhere        the value is beyond the float range, and only its sign
//                    is needed: the Liouville-Green (WKB) form of
//                    u = e^(-x/2) x^((m+1)/2) L_n^m(x), with Langer's m^2 in
//                    place of m^2 - 1, has its turning points
//                      x_-+ = 2k -+ sqrt(4k^2 - m^2),
//                    n zeros between them where the phase
//                    Phi(x) = int_(x_-)^x sqrt((x_+ - t)(t - x_-))/(2t) dt
//                    passes (j - 1/4) pi (Phi(x_+) = (n + 1/2) pi), and the
//                    envelope |u| ~ sqrt((n + m)!/(pi n!)) q^(-1/4). The
//                    result is +-inf with the sign (-1)^(zeros below x) where
//                    the envelope is beyond the range by a wide margin and x
//                    is not next to a zero; beyond x_+ the sign is (-1)^n.
//                    Next to a zero by the left turning point, orders up to
//                    1024 take the sign from Tricomi's expansion; next to a
//                    zero elsewhere the phase to second order of the
//                    Liouville-Green series places it to within
//                    0.5/phi_-^3 + 0.1/phi_+^3 (laguerre_phase_second_order);
//                    next to either turning point, where that is coarse,
//                    the differential equation is integrated through it
//                    (laguerre_turning_point.hpp, called by laguerre.hpp).
//
// Each value that is not infinite comes with a bound on its error (the
// rounding of every term, the error of the Bessel values, the first terms
// left out, with a factor of safety) and goes through the family's rounding
// test; where that leaves two floats possible the series runs again in
// double-double, and the Bessel expansion hands over to the double-double
// recurrence where the degree allows it (laguerre.hpp). What none of them
// decides is returned by the caller's recurrence.
#ifndef MIREL_POLYNOMIALS_LAGUERRE_LARGE_DEGREE_HPP
#define MIREL_POLYNOMIALS_LAGUERRE_LARGE_DEGREE_HPP

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "bessel/bessel_jy_fixed.hpp"
#include "polynomials/rounding_check.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

__extension__ typedef unsigned __int128 laguerre_binomial_word;  // a GNU extension, in g++ and clang

// C(n + m, n) exactly, or false when it reaches 2^128 (beyond the float
// range). Each step C(b + j, j) = C(b + j - 1, j - 1) (b + j) / j divides
// first by the common factor g of the running value and j, so that nothing
// but the result itself has to fit: j / g divides b + j.
inline bool laguerre_binomial_exact(std::uint64_t n, std::uint64_t m, laguerre_binomial_word* out) {
  const std::uint64_t small = n < m ? n : m;
  const std::uint64_t big = n < m ? m : n;
  laguerre_binomial_word c = 1;
  for (std::uint64_t j = 1; j <= small; ++j) {
    std::uint64_t a = static_cast<std::uint64_t>(c % j), b = j;
    while (a != 0) {
      const std::uint64_t t = b % a;
      b = a;
      a = t;
    }
    const std::uint64_t g = b;
    const laguerre_binomial_word factor = (big + j) / (j / g);
    if (__builtin_mul_overflow(c / g, factor, &c)) return false;
  }
  *out = c;
  return true;
}

// C(n + m, n) in double-double, to a few units of 2^-100 of relative error,
// or +inf once it passes 2^400 (the callers' results are then beyond the
// float range).
inline tools::double_double laguerre_binomial(std::uint64_t n, std::uint64_t m) {
  laguerre_binomial_word exact;
  if (laguerre_binomial_exact(n, m, &exact)) {
    const double hi = static_cast<double>(exact);
    const laguerre_binomial_word rest =
        exact >= static_cast<laguerre_binomial_word>(hi) ? exact - static_cast<laguerre_binomial_word>(hi)
                                                        : static_cast<laguerre_binomial_word>(hi) - exact;
    const double lo = static_cast<double>(rest);
    return {hi, exact >= static_cast<laguerre_binomial_word>(hi) ? lo : -lo};
  }
  const std::uint64_t small = n < m ? n : m;
  const std::uint64_t big = n < m ? m : n;
  tools::double_double c{1, 0};
  for (std::uint64_t j = 1; j <= small; ++j) {
    c = c * static_cast<double>(big + j) / static_cast<double>(j);
    if (c.hi > 0x1p400) return {std::numeric_limits<double>::infinity(), 0};
  }
  return c;
}

// L_n^m(0) = C(n + m, n) as the double whose float narrowing is the correctly
// rounded float (+inf beyond the range).
inline double laguerre_at_zero(unsigned n, unsigned m) {
  laguerre_binomial_word exact;
  if (!laguerre_binomial_exact(n, m, &exact)) return std::numeric_limits<double>::infinity();
  return static_cast<double>(static_cast<float>(exact));  // rounded once
}

// Where the power series serves: every x < 0, and x > 0 up to n x = m + 1.
inline bool laguerre_power_series_applies(unsigned n, unsigned m, double x) {
  return x < 0 || static_cast<double>(n) * x <= static_cast<double>(m) + 1;
}

// The power series in double with its error bound (term k + 1 is term k
// times -(n - k) x / ((k + 1)(m + k + 1))); for x < 0 a sum beyond
// 2^140 times the binomial stops there (finite = false, value +inf).
inline estimated<double> laguerre_power_series(unsigned n, unsigned m, double x) {
  constexpr double u = std::numeric_limits<double>::epsilon() / 2;
  const tools::double_double binomial = laguerre_binomial(n, m);
  double term = 1, sum = 1, weighted = 1;  // weighted: sum of |term| (k + 2)
  for (std::uint64_t k = 0; k < n; ++k) {
    term *= (static_cast<double>(n - k) * -x) /
            (static_cast<double>(k + 1) * static_cast<double>(std::uint64_t{m} + k + 1));
    sum += term;
    weighted += std::fabs(term) * static_cast<double>(4 * k + 8);
    if (x < 0 && !(sum * binomial.hi <= 0x1p140)) {
      return {std::numeric_limits<double>::infinity(), 0, false};
    }
    if (std::fabs(term) <= 0x1p-64 * std::fabs(sum)) break;
  }
  // The terms left out fall by more than half from one to the next (x < 0
  // stops only where they have begun to fall fast): at most twice the last.
  const double sum_error = u * weighted + 2 * std::fabs(term);
  const double value = binomial.hi * sum;
  if (!std::isfinite(value)) return {value, 0, false};
  return {value, recurrence_error_factor * (std::fabs(binomial.hi) * sum_error + 4 * u * std::fabs(value)),
          true};
}

// The same series in double-double, for the values the double one leaves
// undecided.
inline tools::double_double laguerre_power_series_accurate(unsigned n, unsigned m, double x) {
  using tools::double_double;
  double_double term{1, 0}, sum{1, 0};
  for (std::uint64_t k = 0; k < n; ++k) {
    const double_double num = tools::two_prod(static_cast<double>(n - k), -x);
    const double_double den =
        tools::two_prod(static_cast<double>(k + 1), static_cast<double>(std::uint64_t{m} + k + 1));
    term = term * num / den;
    sum = sum + term;
    if (std::fabs(term.hi) <= 0x1p-112 * std::fabs(sum.hi)) break;
  }
  return laguerre_binomial(n, m) * sum;
}

// ln Gamma(z) for z >= 1000 by Stirling's series to its z^-3 term (the rest
// is below 10^-15). The C library's lgamma writes the global signgam, which
// would make concurrent calls a data race.
inline long double log_gamma_large(long double z) {
  const long double half_log_two_pi = 0.918938533204672741780329736405617639861L;
  return (z - 0.5L) * std::log(z) - z + half_log_two_pi + 1 / (12 * z) - 1 / (360 * z * z * z);
}

// Tricomi's expansion (see the head of this file).
struct laguerre_bessel_result {
  bool applies;     // false: the expansion does not converge fast enough here
  double value;     // the value, or +-inf where it is beyond the range
  double error;     // bound on |value - L_n^m(x)| (0 for +-inf)
};

// Orders m up to this take the Bessel expansion for their values (the values
// of higher orders at such degrees are beyond the float range where it would
// serve); orders up to largest_bessel_sign_order for the sign of such a
// value where the Liouville-Green form leaves it open (next to the left
// turning point, where the expansion converges fast).
inline constexpr unsigned largest_bessel_expansion_order = 64;
inline constexpr unsigned largest_bessel_sign_order = 1024;
// Terms of the expansion at most (and Bessel orders m + j).
inline constexpr int bessel_expansion_terms = 400;

inline laguerre_bessel_result laguerre_bessel_expansion(unsigned n, unsigned m, double x) {
  constexpr double u = std::numeric_limits<double>::epsilon() / 2;
  const laguerre_bessel_result no{false, 0, 0};
  if (!(x > 0) || m > largest_bessel_sign_order || (m > largest_bessel_expansion_order && n < 1000)) {
    return no;
  }
  const double kappa = static_cast<double>(n) + 0.5 * (static_cast<double>(m) + 1);  // exact
  // X = 2 sqrt(k x) in double-double: its rounding to double would move the
  // phase of J by up to 2^-53 X.
  const tools::double_double half_x_big = tools::dd_sqrt(tools::two_prod(kappa, x));
  const double big_x = 2 * half_x_big.hi, big_x_lo = 2 * half_x_big.lo;
  const double s = big_x / (4 * kappa);
  // c_j = A_j s^j by c_(j+1) = ((j + m) s^2 c_(j-1) - 2k s^3 c_(j-2)) / (j + 1),
  // with a running bound e_j on their rounding errors.
  double c[bessel_expansion_terms + 3], e[bessel_expansion_terms + 3];
  const double s2 = s * s, s3 = 2 * kappa * s2 * s;
  c[0] = 1, c[1] = 0, c[2] = 0.5 * (static_cast<double>(m) + 1) * s2;
  e[0] = 0, e[1] = 0, e[2] = 2 * u * c[2];
  double largest = 1;
  int terms = 0;
  for (int j = 2; j < bessel_expansion_terms + 2; ++j) {
    const double t1 = (static_cast<double>(j + static_cast<int>(m)) * s2) * c[j - 1];
    const double t2 = s3 * c[j - 2];
    const double d = static_cast<double>(j + 1);
    c[j + 1] = (t1 - t2) / d;
    e[j + 1] = ((static_cast<double>(j + static_cast<int>(m)) * s2) * e[j - 1] + s3 * e[j - 2] +
                6 * u * (std::fabs(t1) + std::fabs(t2))) / d;
    largest = std::fmax(largest, std::fabs(c[j + 1]));
    if (std::fabs(c[j + 1]) + std::fabs(c[j]) + std::fabs(c[j - 1]) <= 0x1p-62 * largest) {
      terms = j + 2;
      break;
    }
  }
  // Not converged, or cancelling by more than 2^20.
  if (terms == 0 || largest > 0x1p20) return no;
  // J_0 .. J_(m + terms) at the double X: upward from J_0 and J_1 where the
  // orders stay well below X (there the recurrence neither grows nor
  // decays), else Miller's downward recurrence normalised by
  // J_0 + 2 (J_2 + J_4 + ...) = 1.
  const int top = static_cast<int>(m) + terms + 1;  // J_top is needed for the derivative
  double bessel[largest_bessel_sign_order + bessel_expansion_terms + 8];
  // The error of J_k: a multiple of u of the amplitude where k < X (J
  // oscillates), of |J_k| itself beyond (J falls with the order).
  double relative_error, amplitude_error;
  const double amplitude = std::fmin(1.0, std::sqrt(2 / (3.14159 * big_x)));
  if (big_x >= 2.0 * top + 20) {
    bessel[0] = bessel_j0(big_x);
    bessel[1] = bessel_j1(big_x);
    for (int k = 1; k < top; ++k) bessel[k + 1] = (2 * k / big_x) * bessel[k] - bessel[k - 1];
    // Measured against mpmath for X from 10^3 to 2·10^6 and orders up to
    // 470: at most 0.04 (top + 4) u of the amplitude sqrt(2/(pi X)).
    relative_error = 0, amplitude_error = (top + 4) * u * amplitude;
  } else {
    const int start = top + 40 + static_cast<int>(big_x + 10 * std::cbrt(big_x + 1));
    double next = 0, cur = 0x1p-900, norm = 0;
    for (int k = start; k >= 1; --k) {
      const double prev = (2 * k / big_x) * cur - next;  // J_(k-1)
      next = cur;
      cur = prev;
      if (k - 1 <= top) bessel[k - 1] = cur;
      if ((k - 1) % 2 == 0 && k - 1 > 0) norm += 2 * cur;
      if (std::fabs(cur) > 0x1p600) {  // rescale everything kept
        next *= 0x1p-600, cur *= 0x1p-600, norm *= 0x1p-600;
        for (int i = k - 1; i <= top; ++i) bessel[i] *= 0x1p-600;
      }
    }
    norm += cur;  // J_0
    for (int k = 0; k <= top; ++k) bessel[k] /= norm;
    relative_error = 2 * (start + 4) * u, amplitude_error = relative_error * amplitude;
  }
  const auto bessel_error = [&](int k) {
    return relative_error * std::fabs(bessel[k]) + (k < big_x ? amplitude_error : 0);
  };
  // sum_j c_j J_(m+j)(X + X_lo), J_k(X + d) = J_k(X) + d (J_(k-1) - J_(k+1)) / 2
  // + O(d^2 J_k'').
  double sum = 0, size = 0, coefficient_error = 0, function_error = 0, curvature = 0;
  for (int j = 0; j < terms; ++j) {
    const int k = static_cast<int>(m) + j;
    const double derivative = k == 0 ? -bessel[1] : 0.5 * (bessel[k - 1] - bessel[k + 1]);
    const double jk = bessel[k] + big_x_lo * derivative;
    const double t = c[j] * jk;
    sum += t;
    size += std::fabs(t);
    function_error += std::fabs(c[j]) * bessel_error(k);
    // |J_k''| <= (|J_(k-2)| + 2 |J_k| + |J_(k+2)|) / 4, J_(-k) = (-1)^k J_k.
    curvature += std::fabs(c[j]) * (std::fabs(bessel[std::abs(k - 2)]) + 2 * std::fabs(bessel[k]) +
                                    std::fabs(bessel[k + 2]) + 4 * bessel_error(k)) / 4;
    coefficient_error += e[j] * (std::fabs(jk) + bessel_error(k));
  }
  // The terms left out: their coefficients fall faster than geometrically,
  // and their J are at most 1, or at most the last one where that lies
  // beyond X (J falls with the order there).
  const int last = static_cast<int>(m) + terms - 1;
  const double tail_bessel = last >= big_x ? std::fabs(bessel[last]) + bessel_error(last) : 1;
  const double tail =
      3 * (std::fabs(c[terms - 1]) + std::fabs(c[terms - 2]) + std::fabs(c[terms - 3])) * tail_bessel;
  const double sum_error = function_error + coefficient_error + 2 * terms * u * size + tail +
                           big_x_lo * big_x_lo * curvature;
  const auto infinite_if_sure = [&](double log_factor) {
    // Beyond the double range: infinite where the sign of the sum is sure.
    if (std::fabs(sum) <= 4 * recurrence_error_factor * sum_error ||
        log_factor + std::log(std::fabs(sum)) < 100) {
      return no;
    }
    return laguerre_bessel_result{true, std::copysign(std::numeric_limits<double>::infinity(), sum), 0};
  };
  if (m > largest_bessel_expansion_order) {
    return infinite_if_sure(0.5 * x + static_cast<double>(log_gamma_large(static_cast<long double>(n) + m + 1) -
                                                          log_gamma_large(static_cast<long double>(n) + 1)) -
                            0.5 * m * std::log(kappa * x));
  }
  // The factor (n + m)!/n! (k x)^(-m/2) e^(x/2) as a product of m ratios
  // (n + i)/sqrt(k x), with e^(x/2), or by its logarithm where it would leave
  // the double range.
  double factor = 1, log_factor = 0.5 * x;
  for (unsigned i = 1; i <= m; ++i) {
    const double r = (static_cast<double>(n) + i) / half_x_big.hi;
    factor *= r;
    log_factor += std::log(r);
  }
  const double factor_error = (2.0 * m + 4) * u;
  if (log_factor < 700) {
    factor *= std::exp(0.5 * x);
    const double value = factor * sum;
    return {true, value,
            recurrence_error_factor * (std::fabs(factor) * sum_error + factor_error * std::fabs(value))};
  }
  return infinite_if_sure(log_factor);
}

// J_0 and J_1 at a double-double X >= 50 by Hankel's expansion,
//   J_v(X) = sqrt(2/(pi X)) (P cos chi - Q sin chi),  chi = X - (v/2 + 1/4) pi,
// P - i Q = sum_j i^-j t_j, t_j = t_(j-1) (4v^2 - (2j - 1)^2)/(8 j X),
// summed until its terms fall below 2^-110 (at X >= 50 the smallest term,
// about e^(-2X), lies far below that). X - v pi/2 is reduced by a multiple
// of pi/2 given to 160 bits (the products with the multiple exact), which
// leaves about 2^-104 of absolute error for X < 2^24, and
// cos chi = (cos theta + sin theta)/sqrt 2, sin chi = (sin theta - cos theta)/sqrt 2
// for theta = X - v pi/2.
inline tools::double_double laguerre_bessel_j01_hankel(int v, tools::double_double big_x) {
  using tools::double_double;
  constexpr double half_pi[3] = {1.5707963267948966, 6.123233995736766e-17, -1.4973849048591698e-33};
  constexpr double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
  constexpr double_double half_sqrt_two = {0.7071067811865476, -4.833646656726457e-17};
  const double_double inverse_8x = double_double{0.125, 0} / big_x;
  const double mu = 4.0 * v * v;
  double_double term = {1, 0}, p = term, q = {0, 0};
  for (int j = 1; j < 200; ++j) {
    const double odd = 2 * j - 1;
    term = term * inverse_8x * (mu - odd * odd) / static_cast<double>(j);
    if (std::fabs(term.hi) < 0x1p-110) break;
    switch (j % 4) {
      case 0: p = p + term; break;
      case 1: q = q + term; break;
      case 2: p = p - term; break;
      default: q = q - term; break;
    }
  }
  const double multiple = std::nearbyint(big_x.hi / half_pi[0]);
  const double_double theta = ((big_x - tools::two_prod(multiple, half_pi[0])) - tools::two_prod(multiple, half_pi[1])) -
                              double_double{multiple * half_pi[2], 0};
  const tools::double_double_sin_cos r = tools::dd_sin_cos(theta);
  const int quadrant = static_cast<int>(std::fmod(multiple, 4.0)) - v;  // theta's multiple of pi/2, less v
  const double_double cos_q[4] = {r.cos, -r.sin, -r.cos, r.sin};
  const double_double sin_q[4] = {r.sin, r.cos, -r.sin, -r.cos};
  const int k = (quadrant % 4 + 4) % 4;
  const double_double cos_chi = (cos_q[k] + sin_q[k]) * half_sqrt_two;
  const double_double sin_chi = (sin_q[k] - cos_q[k]) * half_sqrt_two;
  return tools::dd_sqrt(two_over_pi / big_x) * (p * cos_chi - q * sin_chi);
}

// Tricomi's expansion in double-double, for the values whose double
// evaluation (laguerre_bessel_expansion) leaves two floats possible, where
// it applies with m <= largest_bessel_expansion_order and a finite value:
// the coefficients c_j = A_j s^j and the sum to 2^-110 of their largest,
// J_(m+j)(X) at the double-double X upward from Hankel's J_0 and J_1 where
// the orders stay well below X (X >= 2 top + 20 and X >= 50), else by
// Miller's downward recurrence normalised by J_0 + 2 (J_2 + J_4 + ...) = 1.
// Each step carries a few units of 2^-104 of the amplitude, as the double
// evaluation does of 2^-53, but X itself is known to 2^-104 of its size
// only, which moves the phase of J by up to 2^-104 X (2^-80 at X = 2^24):
// the result is within bessel_expansion_accurate_gain of the double
// evaluation's error bound (the tail left out is below 2^-100 of the
// terms), which the rounding test of the caller uses.
inline constexpr double bessel_expansion_accurate_gain = 0x1p-24;
inline tools::double_double laguerre_bessel_expansion_accurate(unsigned n, unsigned m, double x) {
  using tools::double_double;
  constexpr int most_terms = 3 * bessel_expansion_terms / 2;
  const double kappa = static_cast<double>(n) + 0.5 * (static_cast<double>(m) + 1);
  const double_double half_x_big = tools::dd_sqrt(tools::two_prod(kappa, x));
  const double_double big_x = half_x_big * 2.0;
  const double_double s = big_x / (4 * kappa);
  const double_double s2 = s * s, s3 = s2 * s * (2 * kappa);
  double_double c[most_terms + 3];
  c[0] = {1, 0}, c[1] = {0, 0}, c[2] = s2 * (0.5 * (static_cast<double>(m) + 1));
  double largest = 1;
  int terms = 0;
  for (int j = 2; j < most_terms + 2; ++j) {
    c[j + 1] = (c[j - 1] * s2 * static_cast<double>(j + static_cast<int>(m)) - c[j - 2] * s3) /
               static_cast<double>(j + 1);
    largest = std::fmax(largest, std::fabs(c[j + 1].hi));
    if (std::fabs(c[j + 1].hi) + std::fabs(c[j].hi) + std::fabs(c[j - 1].hi) <= 0x1p-112 * largest) {
      terms = j + 2;
      break;
    }
  }
  if (terms == 0) terms = most_terms + 2;
  const int top = static_cast<int>(m) + terms + 1;
  double_double bessel[largest_bessel_expansion_order + most_terms + 8];
  if (big_x.hi >= 2.0 * top + 20 && big_x.hi >= 50) {
    bessel[0] = laguerre_bessel_j01_hankel(0, big_x);
    bessel[1] = laguerre_bessel_j01_hankel(1, big_x);
    const double_double inverse_x = double_double{2, 0} / big_x;  // 2/X
    for (int k = 1; k < top; ++k) bessel[k + 1] = inverse_x * static_cast<double>(k) * bessel[k] - bessel[k - 1];
  } else {
    const int start = top + 40 + static_cast<int>(big_x.hi + 10 * std::cbrt(big_x.hi + 1));
    const double_double inverse_x = double_double{2, 0} / big_x;
    double_double next = {0, 0}, cur = {0x1p-900, 0}, norm = {0, 0};
    for (int k = start; k >= 1; --k) {
      const double_double prev = inverse_x * static_cast<double>(k) * cur - next;  // J_(k-1)
      next = cur;
      cur = prev;
      if (k - 1 <= top) bessel[k - 1] = cur;
      if ((k - 1) % 2 == 0 && k - 1 > 0) norm = norm + cur * 2.0;
      if (std::fabs(cur.hi) > 0x1p600) {  // rescale everything kept
        next = next * 0x1p-600, cur = cur * 0x1p-600, norm = norm * 0x1p-600;
        for (int i = k - 1; i <= top; ++i) bessel[i] = bessel[i] * 0x1p-600;
      }
    }
    norm = norm + cur;  // J_0
    for (int k = 0; k <= top; ++k) bessel[k] = bessel[k] / norm;
  }
  double_double sum = {0, 0};
  for (int j = terms - 1; j >= 0; --j) sum = sum + c[j] * bessel[m + j];
  // (n + m)!/n! (k x)^(-m/2) e^(x/2): the m ratios (n + i)/sqrt(k x).
  double_double factor = tools::dd_exp(0.5 * x);
  for (unsigned i = 1; i <= m; ++i) factor = factor * (static_cast<double>(n) + i) / half_x_big;
  return factor * sum;
}

// ln FLT_MAX and a wide margin: an envelope beyond this is beyond the float
// range whatever the error of its asymptotic form.
inline constexpr long double laguerre_log_beyond_range = 88.8L + 30;

// The turning points x_-+ of the Liouville-Green form and the logarithm of
// its envelope (see the head of this file).
struct laguerre_envelope {
  long double kappa, right, left, width, log_norm;

  laguerre_envelope(unsigned n, unsigned m) {
    using ld = long double;
    const ld pi = 3.141592653589793238462643383279502884L;
    const ld order = m;
    kappa = static_cast<ld>(n) + 0.5L * (order + 1);
    // sqrt(4k^2 - m^2) = sqrt((2n + 1)(2n + 2m + 1)), without cancellation.
    const ld root = std::sqrt((2.0L * n + 1) * (2.0L * n + 2 * order + 1));
    right = 2 * kappa + root, left = order * order / right;  // x_+ and x_-
    width = right - left;
    log_norm = 0.5L * (log_gamma_large(static_cast<ld>(n) + order + 1) - log_gamma_large(static_cast<ld>(n) + 1) -
                       std::log(pi));
  }

  // ln |L| = x/2 - ((m + 1)/2) ln x + ln |u|, |u| ~ exp(log_norm) q^(-1/4) |sin|,
  // q = (x_+ - t)(t - x_-)/(4t^2), kept above its size one Airy length
  // inside either turning point (the envelope does not grow beyond that).
  long double log_magnitude(unsigned m, long double t, long double q) const {
    const long double airy_q = std::pow(width / (4 * right * right), 2.0L / 3);
    return 0.5L * t - 0.5L * (static_cast<long double>(m) + 1) * std::log(t) + log_norm - 0.25L * std::log(q + airy_q);
  }

  // Next to a turning point u is Ai(+-(x - x_t)/l), l = (4 x_t^2 / (x_+ - x_-))^(1/3).
  long double airy_length(long double t) const { return std::cbrt(4 * t * t / width); }

  // The phase Phi = int sqrt((x_+ - t)(t - x_-))/(2t) dt from x_- (or back
  // from x_+) to x, x_- < x < x_+, in forms without cancellation.
  long double phase_from_left(long double x) const {
    const long double r = std::sqrt((right - x) * (x - left)), geometric = std::sqrt(left * right);
    return 0.5L * (r + (left + right) * std::asin(std::sqrt((x - left) / width)) -
                   2 * geometric * std::asin(std::sqrt(right * (x - left) / (width * x))));
  }
  long double phase_from_right(long double x) const {
    const long double r = std::sqrt((right - x) * (x - left)), geometric = std::sqrt(left * right);
    return 0.5L * (-r + (left + right) * std::asin(std::sqrt((right - x) / width)) -
                   2 * geometric * std::asin(std::sqrt(left * (right - x) / (width * x))));
  }
};

// The sign of L_n^m(x) where the envelope of the Liouville-Green form puts
// it beyond the float range by a wide margin: +-1, or 0 where that does not
// settle it (next to a zero, or an envelope too close to the range).
inline int laguerre_sign_beyond_range(unsigned n, unsigned m, double xd) {
  using ld = long double;
  const ld pi = 3.141592653589793238462643383279502884L;
  const ld x = xd, order = m;
  const laguerre_envelope envelope(n, m);
  const ld kappa = envelope.kappa, right = envelope.right, left = envelope.left;
  const auto log_magnitude = [&](ld t, ld q) { return envelope.log_magnitude(m, t, q); };
  constexpr ld beyond = laguerre_log_beyond_range;
  // The first zero of Ai lies at 2.338 l inside: up to 2 l inside, no zero
  // is between x and the turning point.
  const auto airy_length = [&](ld t) { return envelope.airy_length(t); };
  if (x >= right - 2 * airy_length(right)) {
    // Beyond every zero: the sign of the leading term, and |L| grows with x.
    return log_magnitude(right, 0) > beyond ? ((n & 1) ? -1 : 1) : 0;
  }
  if (x <= left + 2 * airy_length(left)) {
    // Below every zero: positive, and |L| falls from C(n + m, n) toward x_-.
    return log_magnitude(left, 0) > beyond ? 1 : 0;
  }
  // Phi from the nearer turning point, in forms without cancellation. Zeros
  // lie where Phi passes (j - 1/4) pi, to within the first correction of
  // the phase, at most about 1/(8 phi) at a phase phi from the left end (as
  // for the zeros of J_m, Debye's (1/8 + 5/24 cot^2 b)/(nu tan b); taken as
  // 1/(4 phi)). Next to the right turning point the
  // uniform form in Ai has its zeros where the phase phi counted from there
  // is (2/3)|a_k|^(3/2) = (k - 1/4) pi + 5/(72 (k - 1/4) pi) + O(k^-3), k = 1, 2, ...
  // (Ai(-|a_k|) = 0), and Phi - (n + 1/2) pi + 5/(72 phi) counts those; the
  // uniform form is off by O(1/nu) beside that. The long double phase
  // itself is off by a few units of 2^-64 of the whole. A zero must be
  // farther than three times all that.
  const ld total = (static_cast<ld>(n) + 0.5L) * pi;  // Phi(x_+)
  ld phase, phase_error;
  if (x - left <= right - x) {
    phase = envelope.phase_from_left(x);
    phase_error = 0.25L / phase;
    if (m > largest_bessel_sign_order) {
      // At such orders x_- is a turning point of the Airy type (not the
      // Bessel type of small orders, at 0): the zeros lie where the phase
      // less 5/(72 phi) passes (j - 1/4) pi, to within 0.05/phi^3 next to
      // it and a uniform 0.06/min(n, m) (measured against the zeros of the
      // integration through the turning point, laguerre_turning_point.hpp,
      // at degrees 20 to 3·10^6, orders 1025 to 10^6 and phases up to 10^5:
      // at most 0.033/phi^3 and 0.027/min(n, m)), and never farther than the
      // bound above with the correction added.
      const ld airy = 5 / (72 * phase);
      const ld smaller = std::fmin(static_cast<ld>(n), order);
      phase_error = std::fmin(phase_error + airy, 0.05L / (phase * phase * phase) + 0.06L / smaller);
      phase -= airy;
    }
  } else {
    const ld from_right = envelope.phase_from_right(x);
    phase = total - (from_right - 5 / (72 * from_right));
    // Measured the same way: at most 0.038/phi^3 and 0.028/n, which the
    // 1/k of the uniform form does not cover where m is far above n
    // (L_1100^1000000(0x1.ebd1fep+19) came out with the wrong sign).
    phase_error = std::fmax(0.02L / (from_right * from_right * from_right) + 4 / (4 * kappa),
                            0.05L / (from_right * from_right * from_right) + 0.06L / n);
  }
  phase_error += 0x1p-60L * total;
  const ld count = phase / pi + 0.25L;  // zeros below x: its integer part
  const ld whole = std::floor(count);
  const ld distance = std::fmin(count - whole, whole + 1 - count);
  if (distance < 3 * phase_error / pi) return 0;
  const ld q = (right - x) * (x - left) / (4 * x * x);
  if (log_magnitude(x, q) + std::log(std::sin(pi * distance)) <= beyond) return 0;
  return std::fmod(whole, 2.0L) != 0 ? -1 : 1;
}

// The phase of u counted from the right turning point to second order, for
// the sign of values beyond the float range next to a zero in the
// oscillating interval, where the first-order phase of
// laguerre_sign_beyond_range is too coarse (its error about 1/(4 phi) at a
// phase phi from the left end). For u'' + Q u = 0 with the exact
//   Q = P(t)/(4 t^2),  P(t) = -t^2 + beta t + gamma = (r_+ - t)(t - r_-),
//   beta = 4k,  gamma = 1 - m^2,
// the phase of the solution that decays beyond r_+ is, to second order of
// the Liouville-Green series,
//   theta(x) = int_x^(r_+) sqrt(Q) dt + FP int_x^(r_+) c_2 dt,
//   c_2 = -Q''/(8 Q^(3/2)) + 5 Q'^2/(32 Q^(5/2))
//       = -(Q' Q^(-3/2))'/8 - Q'^2 Q^(-5/2)/32,
// FP the finite part at the turning point (the contour integral about it;
// for Q linear it gives Airy's -5/(72 phi)), and u is +-(amplitude)
// sin(theta + pi/4): the zeros lie where theta passes (j - 1/4) pi,
// j = 1 .. n counted from the right. In closed form, with
// K0 = int_x^(r_+) dt/sqrt(P) = 2 asin(sqrt((r_+ - x)/(r_+ - r_-))) and
// K1 = int_x^(r_+) dt/(t sqrt(P)),
//   int_x^(r_+) sqrt(Q) dt = (-sqrt(P(x)) + (beta/2) K0 + gamma K1)/2,
//   FP int_x^(r_+) c_2 dt = N(x)/(24 D P(x)^(3/2)) - K1/4,
//   N(x) = 4 beta x^3 - 12 (beta^2 + 2 gamma) x^2 + 3 beta^3 x - 2 beta^2 gamma - 16 gamma^2,
//   D = beta^2 + 4 gamma = (r_+ - r_-)^2
// (tools/reference/laguerre_large_degree.py evaluates the same phase from
// the antiderivative S(t)/P^(3/2) + 4 K1 of the integrand of the finite
// part, which gives N, and finds the zeros from it). K1 is an arcsine for
// m >= 2 (r_- > 0), algebraic for m = 1 (r_- = 0) and a logarithm for m = 0
// (r_- < 0). The terms left out are of third order in the inverse phases
// phi_-, phi_+ from the two turning points (of Langer's form,
// laguerre_envelope): measured at the zeros of degrees 300 to 20000, orders
// 0 to 10^7 (zeros from either end and across the interval), at most
// 0.17/phi_-^3 + 0.036/phi_+^3, taken as 0.5/phi_-^3 + 0.1/phi_+^3. The long double evaluation adds some
// units of 2^-64 of its largest terms, 2k pi and m pi (taken 2^-60).
struct laguerre_corrected_phase {
  long double phase;  // theta(x); NaN outside the oscillating interval
  long double error;  // bound on its error
};

// The sum of the magnitudes of the terms of N(x) (which cancel by up to
// 10^5 where m is far above n): its rounding is some units of 2^-64 of that.
inline long double laguerre_correction_size(long double beta, long double gamma, long double x) {
  const long double g = std::fabs(gamma);
  return ((4 * beta * x + 12 * (beta * beta + 2 * g)) * x + 3 * beta * beta * beta) * x + 2 * beta * beta * g +
         16 * g * g;
}

inline laguerre_corrected_phase laguerre_phase_second_order(unsigned n, unsigned m, long double x,
                                                            const laguerre_envelope& envelope) {
  using ld = long double;
  const ld pi = 3.141592653589793238462643383279502884L;
  const ld order = m, kappa = envelope.kappa, beta = 4 * kappa;
  const ld gamma = 1 - order * order;  // exact: m^2 < 2^64
  // r_+ - r_- = 2 sqrt(4k^2 - m^2 + 1) = 2 sqrt((2n + 1)(2n + 2m + 1) + 1).
  const ld root = std::sqrt((2.0L * n + 1) * (2.0L * n + 2 * order + 1) + 1);
  const ld right = 2 * kappa + root, left = -gamma / right, width = 2 * root;
  const ld p = (right - x) * (x - left);
  if (!(x > 0 && p > 0)) return {std::numeric_limits<ld>::quiet_NaN(), 0};
  const ld sqrt_p = std::sqrt(p);
  // The arcsines near 1 by their complements (they are ill-conditioned
  // there): asin sqrt(s) = pi/2 - asin sqrt(1 - s).
  const bool nearer_left = x - left < right - x;
  const ld k0 = nearer_left ? pi - 2 * std::asin(std::sqrt((x - left) / width))
                            : 2 * std::asin(std::sqrt((right - x) / width));
  ld k1, gamma_k1;
  if (m >= 2) {
    const ld geometric = std::sqrt(-gamma);  // sqrt(r_- r_+)
    const ld angle = nearer_left ? pi - 2 * std::asin(std::sqrt(right * (x - left) / (width * x)))
                                 : 2 * std::asin(std::sqrt(left * (right - x) / (width * x)));
    k1 = angle / geometric, gamma_k1 = -geometric * angle;
  } else if (m == 1) {
    k1 = 2 / beta * std::sqrt((beta - x) / x), gamma_k1 = 0;
  } else {
    k1 = std::log(right * (2 + beta * x + 2 * sqrt_p) / (x * (2 + beta * right))), gamma_k1 = k1;
  }
  const ld first = 0.5L * (-sqrt_p + 0.5L * beta * k0 + gamma_k1);
  const ld numerator = ((4 * beta * x - 12 * (beta * beta + 2 * gamma)) * x + 3 * beta * beta * beta) * x -
                       2 * beta * beta * gamma - 16 * gamma * gamma;
  const ld denominator = 24 * width * width * p * sqrt_p;
  const ld second = numerator / denominator - 0.25L * k1;
  const ld from_left = envelope.phase_from_left(x), from_right = envelope.phase_from_right(x);
  const ld error = 0.5L / (from_left * from_left * from_left) + 0.1L / (from_right * from_right * from_right) +
                   0x1p-60L * ((2 * kappa + order) * pi + laguerre_correction_size(beta, gamma, x) / denominator);
  return {first + second, error};
}

// The same phase with its first-order part in double-double and the
// correction in long double, for the x that the long double phase leaves too
// close to a zero (at large degrees its rounding, some 2^-64 of 2k pi + m pi,
// is what leaves them): rounding some 2^-100 of that (taken 2^-96), and
// 2^-60 of the size of the correction's terms. The arcsines are arctangents of
// square roots of the cancellation-free factors,
//   K0 = 2 atan2(sqrt(r_+ - x), sqrt(x - r_-)),
//   asin sqrt(r_- (r_+ - x)/((r_+ - r_-) x)) = atan2(sqrt(r_- (r_+ - x)), sqrt(r_+ (x - r_-))).
struct laguerre_accurate_phase {
  tools::double_double phase;
  double error;
};

inline laguerre_accurate_phase laguerre_phase_second_order_accurate(unsigned n, unsigned m, double x,
                                                                    const laguerre_envelope& envelope) {
  using tools::double_double;
  constexpr double pi = 3.141592653589793;
  const double order = m, kappa = static_cast<double>(n) + 0.5 * (order + 1);  // exact
  const double beta = 4 * kappa;
  // (2n + 1)(2n + 2m + 1) + 1 and m^2 - 1 exactly (the products below 2^68).
  const double_double root = tools::dd_sqrt(
      tools::two_prod(2.0 * n + 1, 2.0 * n + 2 * order + 1) + double_double{1, 0});
  const double_double order_squared_less_one = tools::two_prod(order, order) - double_double{1, 0};
  const double_double right = root + double_double{2 * kappa, 0}, left = order_squared_less_one / right;
  const double_double width = root * 2.0;
  const double_double above = right - double_double{x, 0}, below = double_double{x, 0} - left;
  const double_double p = above * below;
  const double_double sqrt_p = tools::dd_sqrt(p);
  const double_double k0 = tools::dd_atan2(tools::dd_sqrt(above), tools::dd_sqrt(below)) * 2.0;
  const auto wide = [](double_double v) { return static_cast<long double>(v.hi) + v.lo; };
  double_double gamma_k1{0, 0};
  long double k1;
  if (m >= 2) {
    const double_double geometric = tools::dd_sqrt(order_squared_less_one);
    const double_double angle =
        tools::dd_atan2(tools::dd_sqrt(left * above), tools::dd_sqrt(right * below)) * 2.0;
    gamma_k1 = -(geometric * angle), k1 = wide(angle) / wide(geometric);
  } else if (m == 1) {
    k1 = 2 / static_cast<long double>(beta) * std::sqrt((beta - static_cast<long double>(x)) / x);
  } else {
    // K1 = ln(r_+ (2 + beta x + 2 sqrt(P)) / (x (2 + beta r_+))).
    const double_double beta_x = tools::two_prod(beta, x);
    gamma_k1 = tools::dd_log(right * (beta_x + double_double{2, 0} + sqrt_p * 2.0) /
                             (right * beta_x + double_double{2 * x, 0}));
    k1 = wide(gamma_k1);
  }
  const double_double first = (k0 * (0.5 * beta) - sqrt_p + gamma_k1) * 0.5;
  using ld = long double;
  const ld b = beta, t = x, gamma = 1 - static_cast<ld>(order) * order;  // exact
  const ld numerator = ((4 * b * t - 12 * (b * b + 2 * gamma)) * t + 3 * b * b * b) * t - 2 * b * b * gamma -
                       16 * gamma * gamma;
  const ld w = wide(width), denominator = 24 * w * w * wide(p) * wide(sqrt_p);
  const ld correction = numerator / denominator - 0.25L * k1;
  const ld from_left = envelope.phase_from_left(x), from_right = envelope.phase_from_right(x);
  const ld asymptotic = 0.5L / (from_left * from_left * from_left) + 0.1L / (from_right * from_right * from_right);
  const ld correction_error = 0x1p-60L * (laguerre_correction_size(b, gamma, t) / denominator + 0.25L * std::fabs(k1));
  const double correction_hi = static_cast<double>(correction);
  return {first + double_double{correction_hi, static_cast<double>(correction - correction_hi)},
          static_cast<double>(asymptotic + correction_error) + 0x1p-96 * (2 * kappa + order) * pi};
}

// The sign of L_n^m(x) from the second-order phase, where the value is beyond
// the float range by the margin of laguerre_sign_beyond_range and x is
// farther from a zero than twice the phase's error bound (in long double,
// else in double-double); else 0.
inline int laguerre_sign_by_corrected_phase(unsigned n, unsigned m, double xd) {
  using ld = long double;
  const ld pi = 3.141592653589793238462643383279502884L;
  const ld x = xd;
  const laguerre_envelope envelope(n, m);
  if (!(x > envelope.left && x < envelope.right)) return 0;
  const laguerre_corrected_phase theta = laguerre_phase_second_order(n, m, x, envelope);
  if (!(theta.phase > 0)) return 0;
  const ld count = theta.phase / pi + 0.25L;  // zeros above x: its integer part
  ld whole = std::floor(count);
  ld distance = std::fmin(count - whole, whole + 1 - count);
  if (!(distance * pi > 2 * theta.error)) {
    // Again with the rounding of double-double: the count as the sum of
    // its whole part and a double fraction.
    constexpr tools::double_double inverse_pi = {0.3183098861837907, -1.9678676675182486e-17};
    const laguerre_accurate_phase accurate = laguerre_phase_second_order_accurate(n, m, xd, envelope);
    const tools::double_double turns = accurate.phase * inverse_pi + tools::double_double{0.25, 0};
    double whole_turns = std::floor(turns.hi);
    double fraction = (turns.hi - whole_turns) + turns.lo;  // hi - whole is exact
    if (fraction < 0) whole_turns -= 1, fraction += 1;
    whole = whole_turns;
    distance = std::fmin(fraction, 1 - fraction);
    if (!(distance * pi > 2 * accurate.error)) return 0;
  }
  if (whole > n) return 0;
  const ld q = (envelope.right - x) * (x - envelope.left) / (4 * x * x);
  if (envelope.log_magnitude(m, x, q) + std::log(std::sin(pi * distance)) <= laguerre_log_beyond_range) return 0;
  // Beyond x_+ the sign is (-1)^n, and each zero above x turns it.
  return std::fmod(whole + n, 2.0L) != 0 ? -1 : 1;
}

}  // namespace mirel::math::detail

#endif
