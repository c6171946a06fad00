// Legendre polynomials, associated Legendre functions and real spherical
// harmonics, all by upward three-term recurrences in the degree, which are
// stable for -1 <= x <= 1.
//
//   P_l(x), legendre_p:
//     P_0 = 1,  P_1 = x,  k P_k = (2k - 1) x P_{k-1} - (k - 1) P_{k-2}.
//     A float x runs in double, a double x in long double (the promotion of
//     the public entry point); the result is narrowed to the argument's type.
//   P_l^m(x), legendre_p_imp, with the Condon-Shortley phase (-1)^m:
//     m = 0: P_l(x) in long double.
//     0 < m <= l: from P_m^m = (-1)^m (2m - 1)!! (1 - x^2)^(m/2), the factor
//       (1 - x^2)^(m/2) supplied by the caller, and P_{m+1}^m = (2m + 1) x P_m^m,
//       (n + 1 - m) P_{n+1}^m = (2n + 1) x P_n^m - (n + m) P_{n-1}^m.
//     m > l: 0.
//     m < 0: P_l^m = (-1)^m (l - |m|)!/(l + |m|)! P_l^|m|, the factorial ratio
//       in long double; |m| > l has no such ratio: domain error (NaN).
//   Re Y_n^m(theta, phi), spherical_harmonic_r:
//     sqrt((2n + 1)/(4 pi) (n - |m|)!/(n + |m|)!) P_n^|m|(cos theta) cos(|m| phi),
//     with P_n^|m| from |sin theta|^|m| and the sign of sin(theta)^|m| restored
//     for odd |m|, so theta outside [0, pi] continues the harmonic through the
//     poles; a negative odd m negates. The ratio (n - |m|)!/(n + |m|)! comes in
//     long double; the normalisation is formed in double, or in long double
//     where the ratio lies below the normal double range. Orders above 150,
//     degrees where P_n^|m| overflows and |sin theta|^|m| below the double
//     range take the recurrence of the normalised functions in long double
//     (normalised_legendre_p), which cannot overflow.
//
// Negative degrees are mapped by P_{-l-1}^m = P_l^m (l = -1 is degree 0).
// Arguments outside [-1, 1] are a domain error (NaN), even for degree 0; a NaN
// x passes the test and gives NaN for every degree above 0. Degrees and orders
// are held in 64 bits, so -l - 1, -m, 2m - 1, n + m, l + |m| + 1 and the rest
// are exact for every 32-bit value.
//
// Degrees from 1000 on (the exported functions), instead of as many steps as
// the degree: next to the poles the series in sin^2(theta/2)
// (legendre_pole.hpp); Stieltjes' series where n sin theta is large against
// the order; inside the turning point in the order the recurrence in the
// order from orders 0 and 1 (legendre_order_recurrence.hpp); for orders above
// 4096 the Liouville-Green form anchored at the equator, and beyond the
// turning point its size (legendre_uniform.hpp). The recurrence in the
// degree is left next to the turning point, and where no bound decides.
//
// Accuracy: the forward error of the recurrences grows about linearly with
// the degree, and relative accuracy is lost only next to the zeros in x: the
// float results of P_l, P_l^m and the spherical function come from rounding
// tests with accurate paths behind them (legendre_p_float_rounding,
// assoc_legendre_rounding.hpp, sph_legendre_rounding), correctly rounded. P_l^m overflows
// double once (2m - 1)!! does, from m = 151 on, whatever the factor
// (1 - x^2)^(m/2) would make of it (+-infinity); the spherical harmonic,
// which has no such growth, then takes the normalised recurrence instead.
//
// Underflow: inside (-1, 1) the factor (1 - x^2)^(m/2) is positive, so a zero
// factor is one lost below the range of T, and so is a zero product of
// P_l^|m| with the ratio of a negative order or of the harmonic with its
// normalisation: each is reported (ERANGE, 0). The exported associated
// function avoids the lost factor where it can: where (1 - x^2)^(m/2) is
// below the normal double range (next to x = +-1 from m = 90 on) it
// evaluates in long double.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "gamma/gamma_ratio.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "polynomials/assoc_legendre_rounding.hpp"
#include "polynomials/legendre_order_recurrence.hpp"
#include "polynomials/legendre_pole.hpp"
#include "polynomials/legendre_stieltjes.hpp"
#include "polynomials/legendre_turning_point.hpp"
#include "polynomials/legendre_uniform.hpp"
#include "polynomials/rounding_check.hpp"
#include "polynomials/scaled_recurrence.hpp"
#include "tools/double_double.hpp"

namespace mirel::math {

namespace detail {

// P_l(x) in the working type T.
template <class T>
inline T legendre_p_degree_imp(std::int64_t l, T x) {
  if (l < 0) l = -l - 1;
  if (l == 0) return T(1);
  T prev = 1;
  T cur = x;
  T c = 1;  // k - 1, carried as a floating counter
  for (std::int64_t k = 2; k <= l; ++k) {
    T next = (static_cast<T>(2 * k - 1) * x) * cur - c * prev;
    next = next / static_cast<T>(k);
    prev = cur;
    cur = next;
    c = c + 1;
    // NaN stays NaN through the recurrence: stopping changes only the time.
    if (std::isnan(cur)) break;
  }
  return cur;
}

// Large degrees away from x = +-1: Stieltjes' series. With x = cos theta,
// 0 < theta < pi, and P_n^m without the Condon-Shortley phase, through the
// Gegenbauer polynomial C_{n-m}^{(m+1/2)} and its series (Szego 8.21.11),
//   P_n^m(cos theta) = 2^(m+1) (n + m)! sin^m theta / (sqrt(pi) Gamma(n + 3/2))
//                      * S,
//   S = sum_k c_k cos(alpha_k) / (2 sin theta)^(k + m + 1/2),
//   c_0 = 1, c_{k+1} = c_k (k + m + 1/2)(k - m + 1/2) / ((k + 1)(n + k + 3/2)),
//   alpha_k = (n + k + 1/2) theta - (k + m + 1/2) pi/2.
// The terms fall by about (k + m)^2 / (2 n sin theta) a step, at first;
// the series is asymptotic, its terms rise again from k of about
// 2 n sin theta on, and it is used where n sin theta >= max(35, (m + 1)^2/2)
// and up to 64 terms fall below 2^-80 of the largest (else the caller takes
// another path). For m = 0 its remainder is below twice the first term left
// out (Szego 8.21.14), and the estimate takes four times that for every m:
// against the series about the pole at high precision, for orders up to 60
// and n sin theta from the reach to 2.5 times it, the true error stayed
// below a tenth of the estimate on 392 random cases (the table
// sph_legendre_stieltjes_reach of tools/reference/legendre.py holds such
// arguments). The
// angles alpha_k come from alpha_0 by rotations through theta - pi/2 (by
// cos and sin theta), alpha_0 from (n + 1/2) theta in double-double,
// reduced against pi/2 in three parts. Everything runs in double-double, so
// that next to a zero of the function the sum keeps 2^-100 of its largest
// term; the estimate says how much of that is left. The reach of order 0
// meets the series about the pole, which reaches n theta of about 40; so
// does that of the orders up to 11. The sum itself, and the accurate path
// where this first evaluation leaves two floats, are in
// legendre_stieltjes.hpp.

// Gamma(n + 1)/Gamma(n + 3/2) for n >= 1000 (watson_gamma_ratio at n + 1/2).
inline long double gamma_ratio_half(std::int64_t n) {
  return watson_gamma_ratio(static_cast<long double>(n) + 0.5L);
}

// S of the series above for theta in (0, pi) given with its cosine and sine
// in double-double, and an estimate of its error; false where the series
// does not apply (n sin theta below the reach for m, or terms that stop
// falling before they are negligible).
inline bool stieltjes_sum(std::int64_t n, std::int64_t m, tools::double_double theta,
                          tools::double_double cosine, tools::double_double sine,
                          tools::double_double& sum, double& error) {
  using tools::double_double;
  if (!stieltjes_reaches(n, m, sine.hi)) return false;
  // alpha_0 = (n + 1/2) theta - (m + 1/2) pi/2, reduced: k quarter turns off.
  constexpr double half_pi_1 = 0x1.921fb54442d18p+0;
  constexpr double half_pi_2 = 0x1.1a62633145c07p-54;
  constexpr double half_pi_3 = -0x1.f1976b7ed8fbcp-110;
  const double nu = static_cast<double>(n) + 0.5;
  const double_double angle = tools::two_prod(nu, theta.hi) + double_double{nu * theta.lo, 0};
  const double turns = std::nearbyint(angle.hi / half_pi_1);
  const double_double reduced = ((angle - tools::two_prod(turns, half_pi_1)) -
                                 tools::two_prod(turns, half_pi_2)) -
                                double_double{turns * half_pi_3, 0};
  const tools::double_double_sin_cos sc = tools::dd_sin_cos(reduced);
  // alpha_0 = reduced + (turns - m) pi/2 - pi/4: the quarter turns first.
  const auto quadrant =
      static_cast<int>((static_cast<std::int64_t>(std::fmod(turns, 4.0)) + 4 - (m % 4)) % 4);
  double_double c = sc.cos;
  double_double s = sc.sin;
  for (int q = 0; q < quadrant; ++q) {  // cos(a + pi/2) = -sin a, sin(a + pi/2) = cos a
    const double_double t = c;
    c = -s;
    s = t;
  }
  // and pi/4: cos(a - pi/4) = (cos a + sin a)/sqrt 2, sin(a - pi/4) = (sin a - cos a)/sqrt 2.
  const double_double inverse_root_two{0x1.6a09e667f3bcdp-1, -0x1.bdd3413b26456p-55};
  const double_double c0 = (c + s) * inverse_root_two;
  const double_double s0 = (s - c) * inverse_root_two;
  // The phase carries (n + 1/2) times the error of theta (the float theta
  // folded into [0, pi], and arccos x, each within about 2^-104 of
  // themselves: 2^-102 theta), its own rounding and the reduction's.
  const double phase_error =
      nu * (0x1p-102 * theta.hi + 0x1p-106) + 0x1p-104 * std::fabs(angle.hi) + 0x1p-104;
  return stieltjes_series(n, m, c0, s0, cosine, sine, false, phase_error, sum, error);
}

// theta = arccos x in double-double for a float x in (-1, 1): the double
// arccos and one Newton step on cos theta - x, with cos theta in
// double-double. Next to the poles the step is taken on the angle from the
// nearer pole, t = arccos |x|, whose double is within 2^-53 of itself, with
// cos t - |x| = (1 - |x|) - 2 sin^2(t/2) free of cancellation (1 - |x| is
// exact there); theta = pi - t next to -1. So theta is known to about
// 2^-104 of itself (not 2^-106/sin theta), and the phase (n + 1/2) theta of
// Stieltjes' series to n 2^-104 theta.
inline tools::double_double arccos_accurate(double x) {
  using tools::double_double;
  constexpr double half_pi_1 = 0x1.921fb54442d18p+0;
  constexpr double half_pi_2 = 0x1.1a62633145c07p-54;
  if (std::fabs(x) >= 0.5) {
    const double a = std::fabs(x);
    const double t = std::acos(a);
    const double_double h = tools::dd_sin_cos({t / 2, 0}).sin;
    const double_double difference = double_double{1 - a, 0} - (h * h) * 2.0;
    const double_double near = tools::two_sum(t, difference.hi / std::sin(t));
    if (x > 0) return near;
    return (tools::two_sum(2 * half_pi_1, -near.hi) + double_double{2 * half_pi_2, 0}) -
           double_double{near.lo, 0};
  }
  // theta - pi/2 in double-double, |.| <= pi/6: cos theta = -sin(theta - pi/2).
  const double theta = std::acos(x);
  const double_double r = (double_double{theta, 0} - double_double{half_pi_1, 0}) -
                          double_double{half_pi_2, 0};
  const double_double difference = -tools::dd_sin_cos(r).sin - double_double{x, 0};
  return tools::two_sum(theta, difference.hi / std::sin(theta));
}

// P_n(x) for a float x in (-1, 1) and n >= 1000 by the series above, as a
// long double with an error estimate; false where the series does not apply.
inline bool legendre_p_large_degree(std::int64_t n, double x, long double& value,
                                    long double& error) {
  using tools::double_double;
  if (n < 1000 || !(std::fabs(x) < 1)) return false;
  if (std::fabs(x) * static_cast<double>(n) < 0x1p-32) {
    // Next to x = 0, where an odd P_n vanishes and the series would keep
    // only 2^-100 of its terms: P_n(x) = P_n(0) + P_n'(0) x + O(n^2 x^2) of
    // the larger, with P_{2k}(0) = (-1)^k Gamma(k + 1/2)/(sqrt(pi) k!) and
    // P_{2k+1}'(0) = (2k + 1) P_{2k}(0).
    constexpr long double inverse_root_pi = 0.564189583547756286948079451560772586L;
    const std::int64_t k = n / 2;
    const long double p0 = ((k & 1) ? -inverse_root_pi : inverse_root_pi) /
                           ((static_cast<long double>(k) + 0.5L) * gamma_ratio_half(k));
    value = (n & 1) ? static_cast<long double>(n) * p0 * static_cast<long double>(x) : p0;
    error = std::fabs(value) * 0x1p-60L;
    return true;
  }
  const double_double theta = arccos_accurate(x);
  const double_double one_minus_square = double_double{1, 0} - tools::two_prod(x, x);
  const double_double sine = tools::dd_sqrt(one_minus_square);
  double_double sum{0, 0};
  double sum_error = 0;
  if (!stieltjes_sum(n, 0, theta, double_double{x, 0}, sine, sum, sum_error)) return false;
  constexpr long double two_over_root_pi = 1.12837916709551257389615890312154517L;
  const long double factor = two_over_root_pi * gamma_ratio_half(n);
  value = factor * (static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo));
  error = factor * static_cast<long double>(sum_error) + std::fabs(value) * 0x1p-60L;
  return true;
}

// P_n^k(x) (no Condon-Shortley phase, 0 <= k <= n, n >= 1000) next to
// x = 0, n |x| < 2^-32, by the two leading terms of the Taylor series
// there, to within (n x)^4 < 2^-128: with a = floor((n - k)/2), b = a + k,
//   P_n^k(0)  = (-1)^a 2^k Gamma(b + 1/2)/(sqrt(pi) a!)      (n + k even),
//   P_n^k'(0) = (-1)^a 2^(k+1) Gamma(b + 3/2)/(sqrt(pi) a!)  (n + k odd),
// Gamma(b + 1/2)/a! = prod_{j=1..k} (a + j) Gamma(b + 1/2)/Gamma(b + 1),
// and from the differential equation at 0 the factors
// 1 - (n (n + 1) - k^2) x^2/2 and x (1 - (n (n + 1) - k^2 - 2) x^2/6).
// In double-double with a binary exponent, within (4k + 16) 2^-104 of the
// value.
inline scaled_double_double legendre_near_zero_accurate(std::int64_t n, std::int64_t k, double x) {
  using tools::double_double;
  const double_double inverse_root_pi{0x1.20dd750429b6dp-1, 0x1.1ae3a914fed80p-57};
  const double dn = static_cast<double>(n);
  const std::int64_t a = (n - k) / 2;
  const std::int64_t b = a + k;
  const bool odd = ((n + k) & 1) != 0;
  const double dk = static_cast<double>(k);
  const double lambda = dn * (dn + 1) - dk * dk;
  double_double start = inverse_root_pi / gamma_ratio_half_accurate(b);
  if (!odd) start = start / (static_cast<double>(b) + 0.5);
  const double correction = odd ? (lambda - 2) * x * x / 6 : lambda * x * x / 2;
  start = start * tools::two_sum(1, -correction);
  if (odd) start = start * (2 * x);
  scaled_double_double value = normalised((a & 1) ? -start : start, k);
  for (std::int64_t j = 1; j <= k; ++j) {
    value = normalised(value.v * static_cast<double>(a + j), value.exponent);
  }
  return value;
}

// P_n(x) for a float x in (-1, 1) and n >= 1000, accurately, for the floats
// that legendre_p_large_degree leaves undecided: next to x = 0 (n |x| <
// 2^-32) legendre_near_zero_accurate, elsewhere the accurate path of
// Stieltjes' series (legendre_stieltjes.hpp). A value with a bound on its
// error; false where neither applies (next to +-1 below n sin theta = 35).
inline bool legendre_p_large_degree_accurate(std::int64_t n, double x, tools::double_double& value,
                                             double& error) {
  using tools::double_double;
  if (n < 1000 || !(std::fabs(x) < 1)) return false;
  const double dn = static_cast<double>(n);
  if (std::fabs(x) * dn < 0x1p-32) {
    const scaled_double_double near_zero = legendre_near_zero_accurate(n, 0, x);
    const int e = static_cast<int>(near_zero.exponent);
    value = {std::ldexp(near_zero.v.hi, e), std::ldexp(near_zero.v.lo, e)};
    error = std::fabs(value.hi) * 0x1p-100;
    return true;
  }
  const double_double sine = tools::dd_sqrt(tools::two_sum(1, -(x * x)));
  if (!stieltjes_reaches(n, 0, sine.hi)) return false;
  const tools::double_double_sin_cos phase = stieltjes_phase_of_x(n, 0, x);
  double_double sum{0, 0};
  double sum_error = 0;
  if (!stieltjes_series(n, 0, phase.cos, phase.sin, double_double{x, 0}, sine, true, 0, sum,
                        sum_error)) {
    return false;
  }
  const double_double two_over_root_pi{0x1.20dd750429b6dp+0, 0x1.1ae3a914fed80p-56};
  const double_double factor = two_over_root_pi * gamma_ratio_half_accurate(n);
  value = factor * sum;
  error = std::fabs(factor.hi) * sum_error * (1 + 0x1p-50) + std::fabs(value.hi) * 0x1p-100;
  return true;
}

// P_l(x), l >= 2, by the double recurrence (the same steps as
// legendre_p_degree_imp) with its error estimate.
inline estimated<double> legendre_estimated(std::int64_t l, double x) {
  // The phase advances by theta = arccos x a step: the amplification is
  // 1/sin(theta), and at most l + 1 next to x = +-1.
  const double steps = static_cast<double>(l);
  const double sine = std::sqrt((1 - x) * (1 + x));
  const double amplification = sine * (steps + 1) > 1 ? 1 / sine : steps + 1;
  if (static_cast<std::uint64_t>(l) > largest_accurate_recurrence) {
    // No accurate rerun behind it: the steps of legendre_p_degree_imp, whose
    // result stands where the estimate does not decide.
    return upward_recurrence_estimated<double>(
        2, static_cast<std::uint64_t>(l) + 1, 1, x, amplification,
        [x](std::uint64_t k, double prev, double cur) {
          const double t1 = (static_cast<double>(2 * k - 1) * x) * cur;
          const double t2 = static_cast<double>(k - 1) * prev;
          const double c = static_cast<double>(k);
          return step_with_size<double>{(t1 - t2) / c, std::fabs(t1) + std::fabs(t2), c};
        });
  }
  // P_k = (2 - 1/k) x P_{k-1} - (1 - 1/k) P_{k-2}: the division by k leaves
  // the chain of dependent operations (a product and a difference a step),
  // for two more roundings of the coefficients, inside the allowance of
  // the estimate.
  return upward_recurrence_estimated<double>(
      2, static_cast<std::uint64_t>(l) + 1, 1, x, amplification, [x](std::uint64_t k, double prev, double cur) {
        const double r = 1 / static_cast<double>(k);
        const double t1 = ((2 - r) * x) * cur;
        const double t2 = (1 - r) * prev;
        return step_with_size<double>{t1 - t2, std::fabs(t1) + std::fabs(t2), 1};
      });
}

// P_l(x) for a float x, l >= 2, as a double that rounds to the float nearest
// to P_l(x): the estimated double recurrence, and where that leaves two
// floats possible the recurrence in double-double, whose coefficients
// (2k - 1) x are exact.
inline double legendre_p_float_rounding(std::int64_t l, double x) {
  // P_l(1) = 1 and P_l(-1) = (-1)^l, known at once.
  if (std::fabs(x) == 1) return x > 0 || (l & 1) == 0 ? 1.0 : -1.0;
  // Next to +-1 from degree 1000 on: the series about the pole
  // (legendre_pole.hpp), instead of as many steps as the degree.
  double near_pole = 0;
  if (l >= 1000 && legendre_near_pole(l, x, near_pole)) return near_pole;
  long double wide = 0;
  long double wide_error = 0;
  if (legendre_p_large_degree(l, x, wide, wide_error) && rounds_to_one_float(wide, wide_error)) {
    const double hi = static_cast<double>(wide);
    return rounding_to_float_as({hi, static_cast<double>(wide - hi)});
  }
  // From degree 1000 on, where the first evaluation leaves two floats: its
  // accurate path, instead of as many steps as the degree (next to +-1,
  // the series about the pole in fixed point, legendre_pole.hpp).
  if (l >= 1000) {
    tools::double_double accurate{0, 0};
    double accurate_error = 0;
    if ((legendre_near_pole_accurate(l, x, accurate, accurate_error) ||
         legendre_p_large_degree_accurate(l, x, accurate, accurate_error)) &&
        accurate_value_stands(accurate, accurate_error)) {
      return rounding_to_float_as(accurate);
    }
  }
  const estimated<double> e = legendre_estimated(l, x);
  // At x = +-0 an odd degree is an exact zero with the sign of x.
  if (rounds_to_one_float(e.value, e.error) || (x == 0 && (l & 1)) ||
      static_cast<std::uint64_t>(l) > largest_accurate_recurrence) {
    return e.value;
  }
  tools::double_double prev{1, 0};
  tools::double_double cur{x, 0};
  for (std::int64_t k = 2; k <= l; ++k) {
    const tools::double_double next =
        (cur * tools::two_prod(static_cast<double>(2 * k - 1), x) -
         prev * static_cast<double>(k - 1)) /
        static_cast<double>(k);
    prev = cur;
    cur = next;
  }
  if (l > static_cast<std::int64_t>(largest_degree_with_exact_factorial)) {
    return rounding_to_float_as(cur);
  }
  // k! P_k(x) = (2k - 1) x (k - 1)! P_{k-1}(x) - (k - 1)^2 (k - 2)! P_{k-2}(x),
  // without division: exact while it fits, for an exact midpoint.
  tools::double_double scaled_prev{1, 0};
  tools::double_double scaled{x, 0};
  for (std::int64_t k = 2; k <= l; ++k) {
    const tools::double_double next =
        scaled * tools::two_prod(static_cast<double>(2 * k - 1), x) -
        scaled_prev * static_cast<double>((k - 1) * (k - 1));
    scaled_prev = scaled;
    scaled = next;
  }
  return rounding_to_float_with_ties(cur, static_cast<unsigned>(l), &scaled);
}

}  // namespace detail

// P_l(x) for a float or double x, evaluated in the type the policy promotes
// x to and narrowed back; a float result is correctly rounded.
template <class T, class Policy>
inline T legendre_p(std::int64_t l, T x, const Policy& pol) {
  static const char* const function = "mirel::math::legendre_p<%1%>(int, %1%)";
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<T>(
        function, "The Legendre polynomial is defined for -1 <= x <= 1, got x = %1%.", x, pol);
  }
  using working = policies::evaluation_type_t<T, Policy>;
  if constexpr (std::is_same_v<T, float> && std::is_same_v<working, double>) {
    const std::int64_t degree = l < 0 ? -l - 1 : l;
    if (degree >= 2 && !std::isnan(x)) {
      return policies::narrow_result<T>(
          detail::legendre_p_float_rounding(degree, static_cast<double>(x)), function, pol);
    }
  }
  return policies::narrow_result<T>(
      detail::legendre_p_degree_imp<working>(l, static_cast<working>(x)), function, pol);
}

namespace detail {

// Orders whose (2m - 1)!! is finite in T: 299!! ~ 3.8e306 and
// 3209!! ~ 1.1e4931 in long double.
template <class T>
inline constexpr std::int64_t largest_order_with_double_factorial =
    std::numeric_limits<T>::max_exponent > 1024 ? 1605 : 150;

// (2m - 1)!! s for m >= 1 and s > 0 (itself a value * 2^exponent, the
// exponent 0 unless s is below the range of T), as value * 2^exponent: the
// plain product while (2m - 1)!! is finite in T; beyond that its largest
// finite value times the remaining odd factors, scaled down by a power of two
// before a factor whenever the product is above 2^recurrence_shift (each
// factor is below 2^33), and s enters by its
// significand and exponent. Each factor adds one rounding, far below a float
// ulp for the orders that run in reasonable time.
template <class T, class Policy>
inline scaled_value<T> double_factorial_times(std::int64_t m, scaled_value<T> s, const Policy& pol) {
  constexpr std::int64_t finite = largest_order_with_double_factorial<T>;
  if (m <= finite) {
    const T product = double_factorial<T>(static_cast<unsigned>(2 * m - 1), pol) * s.value;
    if (s.exponent == 0) return {product, 0};
    // A product of about (2m - 1)!! itself: its significand, so that the
    // first steps of the recurrence stay in range.
    int product_exponent = 0;
    const T significand = std::frexp(product, &product_exponent);
    return {significand, s.exponent + product_exponent};
  }
  constexpr int shift = recurrence_shift<T>;
  const T limit = std::ldexp(T(1), shift);
  int s_exponent = 0;
  const T s_significand = std::frexp(s.value, &s_exponent);
  scaled_value<T> r{double_factorial<T>(static_cast<unsigned>(2 * finite - 1), pol), s_exponent + s.exponent};
  for (std::int64_t k = finite + 1; k <= m; ++k) {
    if (r.value > limit) {
      r.value = std::ldexp(r.value, -shift);
      r.exponent += shift;
    }
    r.value = r.value * static_cast<T>(2 * k - 1);
  }
  r.value = r.value * s_significand;
  return r;
}

// P_l^m(x) for 0 < m <= l, |x| <= 1 and s = (1 - x^2)^(m/2) > 0 (or 0 at
// x = +-1) as value * 2^exponent, with the Condon-Shortley phase, as
// value * 2^exponent.
template <class T, class Policy>
inline scaled_value<T> legendre_p_positive_order(std::int64_t l, std::int64_t m, T x, scaled_value<T> s,
                                                 const Policy& pol) {
  scaled_value<T> start = double_factorial_times(m, s, pol);
  if (m & 1) start.value = -start.value;
  if (m == l) return start;
  const T p1 = (static_cast<T>(2 * m + 1) * x) * start.value;
  return upward_recurrence_scaled<T>(
      static_cast<std::uint64_t>(m + 1), static_cast<std::uint64_t>(l), start.value, p1,
      [x, m](std::uint64_t n, T prev, T cur) {
        const auto k = static_cast<std::int64_t>(n);
        return ((static_cast<T>(2 * k + 1) * x) * cur - static_cast<T>(k + m) * prev) /
               static_cast<T>(k + 1 - m);
      },
      start.exponent);
}

// (l - m)!/(l + m)! for 0 < m <= l as value * 2^exponent, by its 2m factors,
// scaled up by a power of two whenever the product falls below
// 2^-recurrence_shift: for the orders whose ratio is lost below the normal
// range of T while P_l^m is beyond it.
template <class T>
inline scaled_value<T> factorial_ratio_scaled(std::int64_t l, std::int64_t m) {
  constexpr int shift = recurrence_shift<T>;
  const T limit = std::ldexp(T(1), -shift);
  scaled_value<T> r{1, 0};
  for (std::int64_t k = l - m + 1; k <= l + m; ++k) {
    if (r.value < limit) {
      r.value = std::ldexp(r.value, shift);
      r.exponent -= shift;
    }
    r.value = r.value / static_cast<T>(k);
  }
  return r;
}

// (1 - x^2)^(m/2) for |x| < 1 as value * 2^exponent, for the orders where it
// lies below the range of T: with 1 - x^2 = f 2^e (1/2 <= f < 1) it is
// 2^(m/2 log2 f + (e m mod 2)/2) 2^floor(e m/2), the first power split into
// its integer part and a fraction in [0, 1). Its relative error is about
// m 2^-64 in long double (that of m/2 log2 f), below a float ulp for every
// order up to 2^32.
template <class T>
inline scaled_value<T> legendre_factor_scaled(T x, std::int64_t m) {
  int e = 0;
  const T f = std::frexp(1 - x * x, &e);
  const std::int64_t em = static_cast<std::int64_t>(e) * m;
  const std::int64_t half = em >= 0 ? em / 2 : -((1 - em) / 2);  // floor(e m/2)
  const T t = (static_cast<T>(m) / 2) * std::log2(f) + static_cast<T>(em - 2 * half) / 2;
  const T whole = std::floor(t);
  return {std::exp2(t - whole), static_cast<long>(half + static_cast<std::int64_t>(whole))};
}

// P_l^m(x) with the Condon-Shortley phase; s is (1 - x^2)^(|m|/2), as
// value * 2^exponent where it lies below the range of T.
template <class T, class Policy>
inline T legendre_p_imp(std::int64_t l, std::int64_t m, T x, scaled_value<T> s, const Policy& pol) {
  static const char* const function = "mirel::math::legendre_p<%1%>(int, int, %1%)";
  if (x < -1 || x > 1) {
    return policies::raise_domain_error<T>(
        function, "The associated Legendre function is defined for -1 <= x <= 1, got x = %1%.",
        x, pol);
  }
  if (l < 0) return legendre_p_imp(-l - 1, m, x, s, pol);
  if (m < 0) {
    const T sign = (m & 1) ? T(-1) : T(1);
    // (l - |m|)!/(l + |m|)!; when |m| > l the first argument is not positive
    // and the ratio is a domain error, so the result is NaN.
    const T ratio = tgamma_ratio(static_cast<T>(l + m + 1), static_cast<T>(l + 1 - m), pol);
    const T p = legendre_p_imp(l, -m, x, s, pol);
    T result = p * (ratio * sign);
    if (!std::isfinite(p) && !std::isnan(ratio) && !std::isnan(x)) {
      // P_l^|m| beyond the range of T: its product with the ratio is formed
      // from both as value * 2^exponent, the ratio by its factors where it
      // lies below the normal range itself.
      const scaled_value<T> q = legendre_p_positive_order(l, -m, x, s, pol);
      const scaled_value<T> r = ratio >= std::numeric_limits<T>::min()
                                    ? scaled_value<T>{ratio, 0}
                                    : factorial_ratio_scaled<T>(l, -m);
      result = scale_back<T>({q.value * (r.value * sign), q.exponent + r.exponent});
    }
    // Both factors nonzero, their product below the range: P_l^-|m|
    // underflows.
    if (result == 0 && p != 0 && (ratio != 0 || !std::isfinite(p))) {
      return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
    }
    return result;
  }
  if (m > l) return T(0);
  if (m == 0) return legendre_p(l, x, pol);
  if (std::isnan(x)) return x;
  // Inside (-1, 1) the factor s is positive; a zero is a factor lost below
  // the range of T, and with it P_l^m.
  if (s.value == 0 && std::fabs(x) < 1) {
    return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  }
  const scaled_value<T> p = legendre_p_positive_order(l, m, x, s, pol);
  const T result = scale_back(p);
  // A factor carried by its exponent brings values below the range of T
  // too; their loss is an underflow, not a zero of P_l^m.
  if (result == 0 && p.value != 0) {
    return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  }
  return result;
}

// The same with s itself in the range of T.
template <class T, class Policy>
inline T legendre_p_imp(std::int64_t l, std::int64_t m, T x, T s, const Policy& pol) {
  return legendre_p_imp(l, m, x, scaled_value<T>{s, 0}, pol);
}

// legendre_p_imp(l, m, +-1, 0) for 1 <= |m| <= l, at once: an exact zero,
// whose sign the recurrence in the degree passes on from its start
// (-1)^|m| 0. The difference a x p_n - b p_(n-1) of two zeros (a, b > 0) is
// -0 only where x p_n is -0 and p_(n-1) is +0, so the signs of two
// consecutive values follow a rule of their own, and each of their four
// states lies on a cycle of length 1 to 4 from the fourth step on: the
// sign after N steps is that after 4 + (N - 4) mod 12. A negative order
// multiplies by the positive ratio (l - |m|)!/(l + |m|)! and (-1)^|m|.
inline double assoc_legendre_zero_at_pole(std::int64_t l, std::int64_t m, double x) {
  const std::int64_t k = m < 0 ? -m : m;
  const double odd = (k & 1) ? -1.0 : 1.0;
  double prev = odd * 0.0;
  double cur = prev;
  if (l > k) {
    cur = x * prev;
    std::int64_t steps = l - k - 1;
    if (steps > 16) steps = 4 + (steps - 4) % 12;
    for (std::int64_t i = 0; i < steps; ++i) {
      const double next = x * cur - prev;
      prev = cur;
      cur = next;
    }
  }
  return m < 0 ? cur * odd : cur;
}

// True where the ratio (l - k)!/(l + k)! of a negative order m = -k lies
// below the normal double range: its product with an exact zero of P_l^k
// has always come out as +0 (taken for a value lost to underflow), and
// stays so, without that report.
inline bool negative_order_ratio_below_double(std::int64_t l, std::int64_t m) {
  if (m >= 0) return false;
  const std::int64_t k = -m;
  const double log2_ratio = log2_factorial(static_cast<double>(l - k)) -
                            log2_factorial(static_cast<double>(l + k));
  if (log2_ratio < -1023) return true;
  if (log2_ratio > -1021) return false;
  long exponent = 0;
  const long double ratio = product_scaled(2 * k, exponent, [&](std::int64_t j) {
    return 1 / static_cast<long double>(l - k + j);
  });
  return std::ldexp(ratio, static_cast<int>(exponent)) < 0x1p-1022L;
}

// sqrt((2n + 1)/(4 pi) (n - m)!/(n + m)!) P_n^m(x), Condon-Shortley phase
// included, for 0 <= m <= n and s1 = sqrt(1 - x^2), by the recurrence of the
// normalised functions themselves:
//   Q_m^m     = (-1)^m sqrt((2m + 1)/(4 pi)) sqrt(prod_k (2k - 1)/(2k)) s1^m,
//   Q_{m+1}^m = sqrt(2m + 3) x Q_m^m,
//   Q_k^m     = alpha_k (x Q_{k-1}^m - Q_{k-2}^m / alpha_{k-1}),
//               alpha_k = sqrt((2k - 1)(2k + 1) / ((k - m)(k + m))).
// Its values stay below sqrt((2n + 1)/(4 pi)) in magnitude, so no factorial
// or double factorial ever overflows on the way. Q_m^m itself, about
// sin(theta)^m, falls below the range of T for high orders (0.6^m already
// does beyond m of about 22000 in long double) while the recurrence in the
// degree brings the function back to any size: Q_m^m is then carried as
// value * 2^exponent, scaled up whenever it drops below 2^-recurrence_shift,
// and the recurrence scales back down whenever its value passes
// 2^recurrence_shift while the exponent is negative. Powers of two scale
// exactly, so where nothing leaves the range the digits are those of the
// plain recurrence.
template <class T>
inline T normalised_legendre_p(std::int64_t n, std::int64_t m, T x, T s1) {
  const T four_pi = static_cast<T>(12.5663706143591729538505735331180115L);
  constexpr int shift = recurrence_shift<T>;
  const T small = std::ldexp(T(1), -shift);
  const T large = std::ldexp(T(1), shift);
  long exponent = 0;
  T p0 = 1 / std::sqrt(four_pi);
  for (std::int64_t k = 1; k <= m; ++k) {
    if (std::fabs(p0) < small && p0 != 0) {
      p0 = std::ldexp(p0, shift);
      exponent -= shift;
    }
    p0 = -(p0 * (std::sqrt(static_cast<T>(2 * k - 1) / static_cast<T>(2 * k)) * s1));
  }
  p0 = p0 * std::sqrt(static_cast<T>(2 * m + 1));
  if (n == m) return scale_back<T>({p0, exponent});
  T alpha_prev = std::sqrt(static_cast<T>(2 * m + 3));
  T p1 = alpha_prev * (x * p0);
  for (std::int64_t k = m + 2; k <= n; ++k) {
    if (exponent < 0 && std::fabs(p1) > large) {
      p0 = std::ldexp(p0, -shift);
      p1 = std::ldexp(p1, -shift);
      exponent += shift;
    }
    const T alpha = std::sqrt((static_cast<T>(2 * k - 1) * static_cast<T>(2 * k + 1)) /
                              (static_cast<T>(k - m) * static_cast<T>(k + m)));
    const T next = alpha * (x * p1 - p0 / alpha_prev);
    p0 = p1;
    p1 = next;
    alpha_prev = alpha;
    if (std::isnan(p1)) break;
  }
  return scale_back<T>({p1, exponent});
}

// Re Y_n^m(theta, phi) for a degree n >= 0.
//
// The product of P_n^m(cos theta) and its normalisation is formed as such
// while each factor is a double. Where one is not (an order above 150, whose
// (2m - 1)!! overflows; a degree so high that P_n^m itself overflows; or
// |sin theta|^m lost below the double range) the harmonic, which is never
// larger than sqrt((2n + 1)/(4 pi)), is computed by the normalised
// recurrence in long double instead.
template <class T, class Policy>
inline T spherical_harmonic_r(std::int64_t n, std::int64_t m, T theta, T phi, const Policy& pol) {
  static const char* const function =
      "mirel::math::spherical_harmonic_r<%1%>(unsigned, int, %1%, %1%)";
  constexpr T pi = 3.141592653589793;
  constexpr T two_pi = 6.283185307179586;
  constexpr T four_pi = 12.566370614359172;
  constexpr long double four_pi_wide = 12.5663706143591729538505735331180115L;
  // An infinite theta is no angle (its sine and cosine are NaN): a domain
  // error for every degree and order.
  if (std::isinf(theta)) {
    return policies::raise_domain_error<T>(function, "Got theta = %1%, which is no angle.", theta,
                                           pol);
  }
  bool negate = m < 0 && (m & 1);
  const std::int64_t a = m < 0 ? -m : m;
  if (a & 1) {
    // The power below takes |sin theta|; for odd |m| the sign of
    // sin(theta)^|m| is that of sin theta, negative for theta mod 2 pi in
    // (pi, 2 pi).
    T t = std::fmod(theta, two_pi);
    if (t < 0) t = t + two_pi;
    if (t > pi) negate = !negate;
  }
  T p = 0;
  // Degree 0 is the constant sqrt(1/(4 pi)) and an order above the degree
  // 0 for every theta, a NaN one too; any other harmonic of a NaN theta is
  // NaN at once, before recurrences over as many as 2^32 degrees and orders.
  if (a <= n && n != 0 && std::isnan(theta)) return theta;
  if (a <= n) {
    const T sine = std::sin(theta);
    // Order 0 has the factor 1 for every theta, as pow(., 0) gives it.
    const T s = a == 0 ? T(1) : std::pow(std::fabs(sine), static_cast<T>(a));
    bool normalised = a > largest_order_with_double_factorial<T> || (s == 0 && sine != 0);
    if (!normalised) {
      const T legendre = legendre_p_imp(n, a, std::cos(theta), s, pol);
      normalised = !std::isfinite(legendre) && !std::isnan(theta);
      if (!normalised) {
        // (n - a)!/(n + a)!, in long double.
        const long double ratio = tgamma_delta_ratio(static_cast<long double>(n + 1 - a),
                                                     static_cast<long double>(2 * a), pol);
        if (ratio >= std::numeric_limits<T>::min()) {
          p = legendre * std::sqrt((static_cast<T>(2 * n + 1) / four_pi) * static_cast<T>(ratio));
        } else {
          // With a close to n and n + a above about 170 the ratio falls below
          // the normal range of T (1/172! already does), where rounding would
          // cost it its digits or all of them although the harmonic is of
          // order 1: the normalisation is then formed in long double.
          p = policies::narrow_result<T>(
              legendre * std::sqrt((static_cast<long double>(2 * n + 1) / four_pi_wide) * ratio),
              function, pol);
        }
      }
    }
    if (normalised) {
      p = policies::narrow_result<T>(
          normalised_legendre_p<long double>(n, a, std::cos(theta), std::fabs(sine)), function,
          pol);
    }
    // Off the poles the harmonic vanishes only at zeros of P_n^a(cos theta),
    // which no double cos theta hits: a zero here is a value lost below the
    // range (|sin theta|^a under the long double range in the normalised
    // recurrence, or the product with the normalisation under the double one).
    // The report's +0 takes the Condon-Shortley phase (-1)^a that every
    // value here carries, so that the phase-free exported function returns
    // +0 as for any other underflow; the sign of sin(theta)^a belongs to the
    // value, not to its loss.
    if (p == 0 && sine != 0) {
      const T zero = policies::raise_underflow_error<T>(function, "Result underflows.", pol);
      return (a & 1) ? -zero : zero;
    }
  }
  // cos(a phi) is exactly 1 at phi = 0, where the exported function calls.
  const T result = phi == 0 ? p : p * std::cos(static_cast<T>(a) * phi);
  return negate ? -result : result;
}

// The normalised function sqrt((2n + 1)/(4 pi) (n - a)!/(n + a)!) P_n^a
// (no Condon-Shortley phase) for n >= 1000 by Stieltjes' series (see
// stieltjes_sum),
//   sqrt((2n + 1)/(4 pi)) (2/sqrt(pi)) Gamma(n + 1)/Gamma(n + 3/2)
//     sqrt(prod_{j=1..a} (n + j)/(n + 1 - j)) S,
// at the angle theta in [0, pi] with its cosine and |sine|, with a bound on
// its error; false where the series does not apply.
inline bool sph_legendre_stieltjes_value(std::int64_t n, std::int64_t a, tools::double_double theta,
                                         tools::double_double cosine, tools::double_double sine,
                                         long double& value, long double& error) {
  tools::double_double sum{0, 0};
  double sum_error = 0;
  if (!stieltjes_sum(n, a, theta, cosine, sine, sum, sum_error)) return false;
  constexpr long double four_pi = 12.5663706143591729538505735331180115L;
  constexpr long double two_over_root_pi = 1.12837916709551257389615890312154517L;
  long double product = 1;
  for (std::int64_t j = 1; j <= a; ++j) {
    product *= static_cast<long double>(n + j) / static_cast<long double>(n + 1 - j);
  }
  const long double factor = std::sqrt(static_cast<long double>(2 * n + 1) / four_pi) *
                             two_over_root_pi * gamma_ratio_half(n) * std::sqrt(product);
  value = factor * (static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo));
  error = factor * static_cast<long double>(sum_error) +
          std::fabs(value) * (static_cast<long double>(a + 16) * 0x1p-63L);
  return true;
}

// The same, accurately (legendre_stieltjes.hpp), at a float theta for the
// orders up to order_recurrence_first, as a value with a bound on its
// error; false where the series does not reach.
inline bool sph_legendre_stieltjes_accurate(std::int64_t n, std::int64_t a, float theta,
                                            tools::double_double& value, double& error) {
  using tools::double_double;
  if (n < 1000 || a > order_recurrence_first || a > n) return false;
  double_double sine{0, 0};
  double_double cosine{0, 0};
  sin_cos_of_float(theta, sine, cosine);
  if (sine.hi < 0) sine = -sine;
  if (!stieltjes_reaches(n, a, sine.hi)) return false;
  const tools::double_double_sin_cos phase = stieltjes_phase_of_theta(n, a, theta);
  double_double sum{0, 0};
  double sum_error = 0;
  if (!stieltjes_series(n, a, phase.cos, phase.sin, cosine, sine, true, 0, sum, sum_error)) {
    return false;
  }
  const double_double inverse_four_pi{0x1.45f306dc9c883p-4, -0x1.6b01ec5417056p-58};
  const double_double two_over_root_pi{0x1.20dd750429b6dp+0, 0x1.1ae3a914fed80p-56};
  double_double product{1, 0};
  for (std::int64_t j = 1; j <= a; ++j) {
    product = product * static_cast<double>(n + j) / static_cast<double>(n + 1 - j);
  }
  const double_double factor =
      tools::dd_sqrt(inverse_four_pi * static_cast<double>(2 * n + 1)) * two_over_root_pi *
      gamma_ratio_half_accurate(n) * tools::dd_sqrt(product);
  value = factor * sum;
  error = std::fabs(factor.hi) * sum_error * (1 + 0x1p-50) +
          std::fabs(value.hi) * (static_cast<double>(2 * a + 16) * 0x1p-104);
  return true;
}

// The spherical function next to the poles, accurately
// (sph_legendre_pole_value with its series by pole_series_accurate and the
// factor in double-double with a binary exponent), for 0 <= a <= n and
// a <= largest_order_with_double_factorial<double>: the double that rounds
// to the float nearest to it where that stands (its bound decides, or lies
// below 2^-80 of the value); false elsewhere.
inline bool sph_legendre_near_pole_accurate(std::int64_t n, std::int64_t a, bool negate,
                                            float theta, double& result) {
  using tools::double_double;
  if (a > n || a > largest_order_with_double_factorial<double> || !std::isfinite(theta)) {
    return false;
  }
  const pole_angle angle = pole_angle_of_float(theta);
  double_double sum{0, 0};
  double sum_error = 0;
  if (angle.sine.hi == 0 || !pole_series_accurate(n, a, angle.sigma, sum, sum_error) ||
      sum.hi == 0) {
    return false;
  }
  // sqrt((2n + 1)/(4 pi)) prod_{j=1..a} sqrt((n + j)(n + 1 - j))/(2j) |sin theta|^a:
  // the square root of the product of the squares.
  const double_double inverse_four_pi{0x1.45f306dc9c883p-4, -0x1.6b01ec5417056p-58};
  const double_double sine_square = angle.sine * angle.sine;
  scaled_double_double square = normalised(inverse_four_pi * static_cast<double>(2 * n + 1), 0);
  for (std::int64_t j = 1; j <= a; ++j) {
    const double dj = static_cast<double>(j);
    square = normalised(square.v * static_cast<double>(n + j) * static_cast<double>(n + 1 - j) /
                            (4 * dj * dj) * sine_square,
                        square.exponent);
  }
  if (square.exponent & 1) square = {square.v * 2.0, square.exponent - 1};
  double_double magnitude = tools::dd_sqrt(square.v) * sum;
  const long half = square.exponent / 2;
  if (half < -1000 || half > 1000) return false;
  magnitude = {std::ldexp(magnitude.hi, static_cast<int>(half)),
               std::ldexp(magnitude.lo, static_cast<int>(half))};
  if (angle.far && ((n + a) & 1)) magnitude = -magnitude;
  const double relative = sum_error / std::fabs(sum.hi) + static_cast<double>(4 * a + 16) * 0x1p-104;
  if (!accurate_value_stands(magnitude, std::fabs(magnitude.hi) * relative)) return false;
  result = rounding_to_float_as(magnitude);
  if (negate) result = -result;
  return true;
}

// Y_0 or Y_1 (a = 0, 1) of the recurrence in the order
// (legendre_order_recurrence.hpp) at every degree n >= 1000: the series
// about the pole where it reaches, Stieltjes' series elsewhere (their
// reaches overlap for these orders); false where neither gives a value in
// the range.
inline bool legendre_order_start(std::int64_t n, std::int64_t a, const pole_angle& angle,
                                 tools::double_double theta, tools::double_double cosine,
                                 tools::double_double sine, long double& value, long double& error) {
  if (sph_legendre_pole_value(n, a, angle, value, error)) return error != 0;
  return sph_legendre_stieltjes_value(n, a, theta, cosine, sine, value, error);
}

// Y_m (normalised, no Condon-Shortley phase) for n >= 1000 and
// 2 <= m <= largest_order by the recurrence in the order, at theta in
// (0, pi) given with its cosine and |sine| and the angle of the series
// about the pole: upward inside the turning point, by Miller's algorithm
// beyond it (beyond_turning); false where it does not apply.
inline bool normalised_legendre_large_degree_by_order(
    std::int64_t n, std::int64_t m, const pole_angle& angle, tools::double_double theta,
    tools::double_double cosine, tools::double_double sine, long double& value, long double& error,
    bool beyond_turning = false, std::int64_t largest_order = largest_order_by_order_recurrence) {
  if (n < 1000 || m < 2 || m > largest_order || m > n || !(sine.hi > 0)) {
    return false;
  }
  long double y0 = 0, e0 = 0, y1 = 0, e1 = 0;
  if (!legendre_order_start(n, 0, angle, theta, cosine, sine, y0, e0) ||
      !legendre_order_start(n, 1, angle, theta, cosine, sine, y1, e1)) {
    return false;
  }
  const long double cotangent =
      (static_cast<long double>(cosine.hi) + static_cast<long double>(cosine.lo)) /
      (static_cast<long double>(sine.hi) + static_cast<long double>(sine.lo));
  if (beyond_turning) {
    return normalised_legendre_beyond_turning(n, m, cotangent, y0, e0, y1, e1, value, error,
                                              largest_order);
  }
  if (!normalised_legendre_by_order(n, m, cotangent, y0, e0, y1, e1, value, error)) return false;
  if (error <= 0x1p-30L * std::fabs(value)) return true;
  // Just inside the turning point: Miller's algorithm where it does better.
  long double miller = 0;
  long double miller_error = 0;
  if (normalised_legendre_beyond_turning(n, m, cotangent, y0, e0, y1, e1, miller, miller_error,
                                         largest_order) &&
      miller_error < error) {
    value = miller;
    error = miller_error;
  }
  return true;
}

// Y_n^m (normalised, no Condon-Shortley phase) for orders above
// order_recurrence_first by the uniform form
// (legendre_uniform.hpp) at theta in (0, pi) given by its cosine and
// |sine|, the far half by parity; for every order, a value far below the
// float range (beyond the turning point) comes as +-2^-200 with error 0.
// False where neither reaches.
inline bool normalised_legendre_large_order(std::int64_t n, std::int64_t m,
                                            tools::double_double cosine, tools::double_double sine,
                                            long double& value, long double& error) {
  const bool far = cosine.hi < 0;
  const tools::double_double c = far ? -cosine : cosine;
  const long double parity = far && ((n + m) & 1) ? -1.0L : 1.0L;
  // The Liouville-Green form, and next to the turning point, where its
  // bound leaves more than 2^-32 of the value, the Airy form
  // (legendre_turning_point.hpp): the one with the smaller bound.
  const bool green = m > order_recurrence_first && normalised_legendre_uniform(n, m, c, sine, value, error);
  long double airy_value = 0;
  long double airy_error = 0;
  if ((!green || error > 0x1p-32L * std::fabs(value)) &&
      normalised_legendre_airy(n, m, c, sine, airy_value, airy_error) &&
      (!green || airy_error < error)) {
    value = airy_value;
    error = airy_error;
    value *= parity;
    return true;
  }
  if (green) {
    value *= parity;
    return true;
  }
  double log2_size = 0;
  if (!normalised_legendre_uniform_log2_size(n, m, c.hi, sine.hi, log2_size) ||
      !(log2_size < -208)) {
    return false;
  }
  value = parity * 0x1p-200L;
  error = 0;
  return true;
}

// Y_n^m (normalised, no Condon-Shortley phase) for n >= 1000 and
// 2 <= m <= n where Stieltjes' series does not reach: within 2000 of the
// degree the recurrence downward from the highest order (and up to
// largest_steps_from_highest_order where the forms below do not decide);
// the recurrence in the order up to
// order_recurrence_first; the uniform form above it and the Airy form next
// to the turning point, or where they do not reach, the recurrence in the
// order up to largest_order_by_order_recurrence; the size beyond the
// turning point for values far below the float range (error 0), and next
// to it Miller's algorithm in the order. With accurate (the rerun where
// the first value left two floats), for orders above order_recurrence_first
// only the recurrences in the order, up to
// largest_order_by_accurate_recurrence.
inline bool normalised_legendre_large_degree_any_order(std::int64_t n, std::int64_t m,
                                                       const pole_angle& angle,
                                                       tools::double_double theta,
                                                       tools::double_double cosine,
                                                       tools::double_double sine,
                                                       long double& value, long double& error,
                                                       double* log2_below = nullptr,
                                                       bool accurate = false) {
  // Next to the degree, n - m steps down from the closed form of Y_n^n.
  const bool beside_degree = n - m <= largest_steps_from_highest_order && n - m < m;
  if (accurate) {
    // Where the asymptotic forms left two floats: beside the degree the
    // recurrence from the highest order, else the recurrences in the order
    // alone, to a higher order.
    if (beside_degree) return normalised_legendre_beside_degree(n, m, cosine, sine, value, error, log2_below);
    return m > order_recurrence_first &&
           (normalised_legendre_large_degree_by_order(n, m, angle, theta, cosine, sine, value, error,
                                                      false, largest_order_by_accurate_recurrence) ||
            normalised_legendre_large_degree_by_order(n, m, angle, theta, cosine, sine, value, error,
                                                      true, largest_order_by_accurate_recurrence));
  }
  if (beside_degree && n - m < uniform_least_degree_above_order &&
      normalised_legendre_beside_degree(n, m, cosine, sine, value, error, log2_below)) {
    return true;
  }
  if (m <= order_recurrence_first &&
      normalised_legendre_large_degree_by_order(n, m, angle, theta, cosine, sine, value, error)) {
    return true;
  }
  return normalised_legendre_large_order(n, m, cosine, sine, value, error) ||
         (beside_degree &&
          normalised_legendre_beside_degree(n, m, cosine, sine, value, error, log2_below)) ||
         (m > order_recurrence_first &&
          normalised_legendre_large_degree_by_order(n, m, angle, theta, cosine, sine, value, error)) ||
         normalised_legendre_large_degree_by_order(n, m, angle, theta, cosine, sine, value, error,
                                                   true);
}

// P_n^m(x) as assoc_legendre_large_degree gives it, for the orders
// |m| >= 2, from the normalised Y_|m| of
// normalised_legendre_large_degree_any_order (accurate: its rerun):
//   P_n^k    = Y_k sqrt(4 pi/(2n + 1) (n + k)!/(n - k)!),
//   P_n^(-k) = (-1)^k Y_k sqrt(4 pi/(2n + 1) (n - k)!/(n + k)!),
// the factorial ratio by its 2k factors in long double; values far beyond
// the float range, either way, by their size once the sign of Y_k is sure.
inline bool assoc_legendre_large_degree_by_order(std::int64_t n, std::int64_t m, double x,
                                                 tools::double_double theta,
                                                 tools::double_double sine, double& result,
                                                 bool accurate = false) {
  using tools::double_double;
  const std::int64_t k = m < 0 ? -m : m;
  const pole_angle angle{double_double{(1 - std::fabs(x)) / 2, 0}, sine, x < 0};
  const double dn = static_cast<double>(n);
  const double dk = static_cast<double>(k);
  const double half_log2_ratio = 0.5 * (log2_factorial(dn + dk) - log2_factorial(dn - dk));
  const double log2_size = 0.5 * std::log2(12.566370614359172 / (2 * dn + 1)) +
                           (m > 0 ? half_log2_ratio : -half_log2_ratio);
  long double y = 0;
  long double y_error = 0;
  double log2_y = std::numeric_limits<double>::quiet_NaN();
  if (!normalised_legendre_large_degree_any_order(n, k, angle, theta, double_double{x, 0}, sine, y,
                                                  y_error, &log2_y, accurate) ||
      y_error == 0) {
    // Beyond the turning point Y_k is positive on the near side and
    // (-1)^(n+k) times that on the far one, of the size the uniform form
    // gives (to within 8 in log2), or the recurrence from the highest order
    // beside the degree: values far outside the float range either way are
    // decided by it.
    if (std::isnan(log2_y) &&
        !normalised_legendre_uniform_log2_size(n, k, std::fabs(x), sine.hi, log2_y)) {
      return false;
    }
    const bool negative = (x < 0 && ((n + k) & 1)) != (m < 0 && (k & 1));
    if (log2_size + log2_y > 208) {
      result = negative ? -0x1p200 : 0x1p200;
    } else if (log2_size + log2_y < -208) {
      result = negative ? -0x1p-200 : 0x1p-200;
    } else {
      return false;
    }
    return true;
  }
  // Next to a zero of Y_k, where the bound leaves its sign open: once more
  // with the recurrences in the order.
  if (!(std::fabs(y) > y_error)) {
    return !accurate && assoc_legendre_large_degree_by_order(n, m, x, theta, sine, result, true);
  }
  const bool negative = (y < 0) != (m < 0 && (k & 1));
  // In long double: beyond the turning point Y_k may lie below the double range.
  const double low = log2_size + static_cast<double>(std::log2(std::fabs(y) - y_error));
  const double high = log2_size + static_cast<double>(std::log2(std::fabs(y) + y_error));
  if (high < -200) {
    result = negative ? -0x1p-200 : 0x1p-200;
    return true;
  }
  if (low > 200) {
    result = negative ? -0x1p200 : 0x1p200;
    return true;
  }
  constexpr long double four_pi = 12.5663706143591729538505735331180115L;
  const long double wide_n = static_cast<long double>(n);
  long exponent = 0;
  const long double square = product_scaled(k, exponent, [&](std::int64_t j) {
    const long double jl = static_cast<long double>(j);
    const long double f = (wide_n + jl) * (wide_n + 1 - jl);
    return m > 0 ? f : 1 / f;
  });
  const long double root = (exponent & 1) ? std::sqrt(2 * square) : std::sqrt(square);
  const long half = (exponent & 1) ? (exponent - 1) / 2 : exponent / 2;
  const long double magnitude =
      std::ldexp(std::sqrt(four_pi / (2 * wide_n + 1)) * root * std::fabs(y), static_cast<int>(half));
  const long double error = magnitude * (y_error / std::fabs(y) +
                                         (4 * static_cast<long double>(k) + 8) * 0x1p-64L);
  // Where two floats are left, once more with the recurrences in the order.
  return pole_value_rounding(negative ? -magnitude : magnitude, error, result) ||
         (!accurate && assoc_legendre_large_degree_by_order(n, m, x, theta, sine, result, true));
}

// P_n^m(x) without the Condon-Shortley phase for a float x in (-1, 1),
// 1 <= |m| <= n and n >= 1000 by Stieltjes' series (see stieltjes_sum),
//   (2/sqrt(pi)) Gamma(n + 1)/Gamma(n + 3/2) prod_{j=1..m} (n + j) S
// (the sin^m theta of P_n^m cancels against the (2 sin theta)^m of S),
// as a double that rounds to the float nearest to it, where the series
// applies and decides the float; false elsewhere.
inline bool assoc_legendre_large_degree(std::int64_t n, std::int64_t m, double x,
                                        double& result) {
  using tools::double_double;
  const std::int64_t k = m < 0 ? -m : m;
  if (n < 1000 || k < 1 || k > n || !(std::fabs(x) < 1)) return false;
  if (m > largest_order_with_double_factorial<double> &&
      std::fabs(x) * static_cast<double>(n) < 0x1p-32) {
    // Next to x = 0 the leading Taylor term of legendre_near_zero_accurate
    // gives the size at once (an odd P_n^m vanishes there, and Stieltjes'
    // sum, proportional to x, keeps too little of itself to tell it): with
    // a = floor((n - m)/2), b = a + m, it is 2^m Gamma(b + 1/2)/(sqrt(pi) a!)
    // for n + m even and 2^(m+1) Gamma(b + 3/2)/(sqrt(pi) a!) |x| for n + m
    // odd, beyond 2^800 from m = 151 on for every float x.
    constexpr double half_log2_pi = 0.82574806473616;
    const std::int64_t a = (n - m) / 2;
    const bool odd = ((n + m) & 1) != 0;
    const double b = static_cast<double>(a + m);
    const double log2_size = static_cast<double>(m) + (odd ? 1 + std::log2(std::fabs(x)) : 0) +
                             log2_factorial(b + (odd ? 0.5 : -0.5)) -
                             log2_factorial(static_cast<double>(a)) - half_log2_pi;
    if (log2_size > 208) {
      const bool negative = ((a & 1) != 0) != (odd && x < 0);
      result = negative ? -0x1p200 : 0x1p200;
      return true;
    }
  }
  const double_double theta = arccos_accurate(x);
  const double_double sine = tools::dd_sqrt(double_double{1, 0} - tools::two_prod(x, x));
  double_double sum{0, 0};
  double sum_error = 0;
  if (!stieltjes_sum(n, k, theta, double_double{x, 0}, sine, sum, sum_error)) {
    return assoc_legendre_large_degree_by_order(n, m, x, theta, sine, result);
  }
  constexpr long double two_over_root_pi = 1.12837916709551257389615890312154517L;
  long double factor = two_over_root_pi * gamma_ratio_half(n);
  if (m > largest_order_with_double_factorial<double>) {
    // prod_{j=1..m} (n + j) leaves the long double range before long: the
    // value is +-infinity once its size (beyond 2^200) and the sign of S are
    // sure, else the caller takes another path.
    const double dn = static_cast<double>(n);
    const double log2_size = std::log2(static_cast<double>(factor)) +
                             (log2_factorial(dn + static_cast<double>(m)) - log2_factorial(dn)) +
                             std::log2(std::fabs(sum.hi) - sum_error);
    if (!(log2_size > 200)) return false;
    result = sum.hi < 0 ? -0x1p200 : 0x1p200;
    return true;
  }
  // m = -k: (-1)^k (n - k)!/(n + k)! P_n^k, whose product of factors is
  // 1/prod_{j=0..k-1} (n - j).
  if (m > 0) {
    for (std::int64_t j = 1; j <= k; ++j) factor *= static_cast<long double>(n + j);
  } else {
    for (std::int64_t j = 0; j < k; ++j) factor /= static_cast<long double>(n - j);
    if (k & 1) factor = -factor;
  }
  const long double value =
      factor * (static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo));
  const long double error = std::fabs(factor) * static_cast<long double>(sum_error) +
                            std::fabs(value) * (static_cast<long double>(2 * k + 16) * 0x1p-63L);
  if (std::fabs(value) + error < 0x1p-150L) {
    // Below half the least subnormal (for a negative order at high degree,
    // also where the factor itself lies below the long double range): the
    // narrowing reports the underflow.
    result = value < 0 ? -0x1p-200 : 0x1p-200;
    return true;
  }
  if (!(std::fabs(value) >= 0x1p-150L) || !rounds_to_one_float(value, error)) return false;
  const double hi = static_cast<double>(value);
  result = std::isfinite(hi) ? rounding_to_float_as({hi, static_cast<double>(value - hi)}) : hi;
  return true;
}

// The double for the float narrowing of an accurate value * 2^exponent
// within relative of itself: +-2^200 or +-2^-200 beyond the float range
// either way (|v| in [1/2, 1)), else the double that rounds to the float
// nearest to it where that stands (accurate_value_stands); false elsewhere.
inline bool accurate_scaled_rounding(scaled_double_double value, double relative, double& result) {
  if (!(relative < 0.5)) return false;
  if (value.exponent > 130) {
    result = value.v.hi < 0 ? -0x1p200 : 0x1p200;
    return true;
  }
  if (value.exponent < -152 || value.v.hi == 0) {
    result = value.v.hi < 0 ? -0x1p-200 : 0x1p-200;
    return true;
  }
  const int e = static_cast<int>(value.exponent);
  const tools::double_double v{std::ldexp(value.v.hi, e), std::ldexp(value.v.lo, e)};
  if (!accurate_value_stands(v, std::fabs(v.hi) * relative)) return false;
  result = rounding_to_float_as(v);
  return true;
}

// assoc_legendre_large_degree, accurately (legendre_stieltjes.hpp), for the
// values inside the float range it leaves undecided (and next to x = 0 by
// legendre_near_zero_accurate): the factor
//   (2/sqrt(pi)) Gamma(n + 1)/Gamma(n + 3/2) prod_{j=1..m} (n + j)      (m > 0),
//   (-1)^k (2/sqrt(pi)) Gamma(n + 1)/Gamma(n + 3/2) / prod_{j=0..k-1} (n - j)
//                                                                   (m = -k)
// in double-double with a binary exponent. The double that rounds to the
// float nearest to the accurate value where that stands
// (accurate_value_stands); false elsewhere.
inline bool assoc_legendre_large_degree_accurate(std::int64_t n, std::int64_t m, double x,
                                                 double& result) {
  using tools::double_double;
  const std::int64_t k = m < 0 ? -m : m;
  if (n < 1000 || k < 1 || k > n || k > largest_order_with_double_factorial<double> ||
      !(std::fabs(x) < 1)) {
    return false;
  }
  const double dn = static_cast<double>(n);
  scaled_double_double value{{0, 0}, 0};
  double relative = 0;  // the bound relative to the value
  if (std::fabs(x) * dn < 0x1p-32) {
    // Next to x = 0 (legendre_near_zero_accurate); a negative order takes
    // (-1)^k (n - k)!/(n + k)! more.
    value = legendre_near_zero_accurate(n, k, x);
    if (m < 0) {
      if (k & 1) value.v = -value.v;
      for (std::int64_t j = n - k + 1; j <= n + k; ++j) {
        value = normalised(value.v / static_cast<double>(j), value.exponent);
      }
    }
    relative = static_cast<double>(4 * k + 16) * 0x1p-104;
  } else {
    const double_double sine = tools::dd_sqrt(tools::two_sum(1, -(x * x)));
    if (!stieltjes_reaches(n, k, sine.hi)) return false;
    const tools::double_double_sin_cos phase = stieltjes_phase_of_x(n, k, x);
    double_double sum{0, 0};
    double sum_error = 0;
    if (!stieltjes_series(n, k, phase.cos, phase.sin, double_double{x, 0}, sine, true, 0, sum,
                          sum_error)) {
      return false;
    }
    const double_double two_over_root_pi{0x1.20dd750429b6dp+0, 0x1.1ae3a914fed80p-56};
    scaled_double_double factor = normalised(two_over_root_pi * gamma_ratio_half_accurate(n), 0);
    for (std::int64_t j = 1; j <= k; ++j) {
      factor = m > 0 ? normalised(factor.v * static_cast<double>(n + j), factor.exponent)
                     : normalised(factor.v / static_cast<double>(n + 1 - j), factor.exponent);
    }
    if (m < 0 && (k & 1)) factor.v = -factor.v;
    value = factor * normalised(sum, 0);
    // The sum's bound, and a rounding a factor.
    relative = sum_error / std::fabs(sum.hi) + static_cast<double>(2 * k + 16) * 0x1p-104;
  }
  return accurate_scaled_rounding(value, relative, result);
}

// P_l^m(x) next to +-1 accurately (as assoc_legendre_near_pole, its series
// by pole_series_accurate and its factor in double-double with a binary
// exponent) for 1 <= |m| <= min(l, 150): the double that rounds to the
// float nearest to it where that stands; false elsewhere.
inline bool assoc_legendre_near_pole_accurate(std::int64_t l, std::int64_t m, double x,
                                              double& result) {
  using tools::double_double;
  const std::int64_t k = m < 0 ? -m : m;
  if (!(std::fabs(x) >= 0.5 && std::fabs(x) < 1) || k < 1 || k > l ||
      k > largest_order_with_double_factorial<double>) {
    return false;
  }
  double_double sum{0, 0};
  double sum_error = 0;
  if (!pole_series_accurate(l, k, {(1 - std::fabs(x)) / 2, 0}, sum, sum_error) || sum.hi == 0) {
    return false;
  }
  // prod_{j=1..k} (l + j)(l + 1 - j)/(2j) (1 - x^2)^(k/2) for m = k, and
  // (-1)^k (1 - x^2)^(k/2)/(k! 2^k) for m = -k.
  const double_double root = tools::dd_sqrt(tools::two_sum(1, -(x * x)));
  scaled_double_double value = normalised(sum, 0);
  for (std::int64_t j = 1; j <= k; ++j) {
    const double twice_j = 2 * static_cast<double>(j);
    value = m > 0 ? normalised(value.v * static_cast<double>(l + j) * static_cast<double>(l + 1 - j) /
                                   twice_j * root,
                               value.exponent)
                  : normalised(value.v * root / twice_j, value.exponent);
  }
  if ((m < 0 && (k & 1)) != (x < 0 && ((l + k) & 1))) value.v = -value.v;
  const double relative = sum_error / std::fabs(sum.hi) + static_cast<double>(4 * k + 16) * 0x1p-104;
  return accurate_scaled_rounding(value, relative, result);
}

// Y_n^a (normalised, no Condon-Shortley phase: the spherical function but
// for its sign rules) at a float theta for n >= 1000 by Stieltjes' series
// or normalised_legendre_large_degree_any_order, with a bound on its error
// (0 where the value is only known to lie below 2^-200); false where none
// applies.
inline bool normalised_legendre_large_degree(std::int64_t n, std::int64_t a, float theta,
                                             long double& value, long double& error,
                                             bool accurate = false) {
  using tools::double_double;
  double_double sine{0, 0};
  double_double cosine{0, 0};
  sin_cos_of_float(theta, sine, cosine);
  if (sine.hi < 0) sine = -sine;
  // theta' = theta folded into [0, pi]: |theta| below 1, else from the exact
  // reduction theta = q pi/2 + r (mod 2 pi).
  const double_double half_pi{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
  double_double folded{std::fabs(theta), 0};
  if (!(std::fabs(theta) < 1)) {
    const tools::reduced_argument reduced = tools::reduce_half_pi_multiple(theta, 0);
    folded = half_pi * static_cast<double>(reduced.quadrant) + reduced.r;
    if (folded.hi < 0) folded = -folded;
    if (folded.hi > 3.141592653589793) folded = half_pi * 4.0 - folded;
  }
  if (!accurate && sph_legendre_stieltjes_value(n, a, folded, cosine, sine, value, error)) {
    return true;
  }
  const pole_angle angle = pole_angle_of_float(theta);
  return normalised_legendre_large_degree_any_order(n, a, angle, folded, cosine, sine, value, error,
                                                    nullptr, accurate);
}

// The spherical function for n >= 1000 by normalised_legendre_large_degree,
// where it applies and decides the float.
inline bool sph_legendre_large_degree(std::int64_t n, std::int64_t a, bool negate, float theta,
                                      double& result) {
  long double value = 0;
  long double error = 0;
  if (!normalised_legendre_large_degree(n, a, theta, value, error)) return false;
  if (error == 0 || std::fabs(value) + error <= 0x1p-150L) {
    // Not above half the least subnormal: the narrowing reports the underflow.
    result = value < 0 ? -0x1p-200 : 0x1p-200;
    return true;
  }
  if (std::fabs(value) >= 0x1p-150L && !rounds_to_one_float(value, error) &&
      !normalised_legendre_large_degree(n, a, theta, value, error, true)) {
    return false;
  }
  if (!(std::fabs(value) >= 0x1p-150L) || !rounds_to_one_float(value, error)) return false;
  const double hi = static_cast<double>(value);
  result = rounding_to_float_as({hi, static_cast<double>(value - hi)});
  if (negate) result = -result;
  return true;
}

// The first pass of sph_legendre_rounding at cos theta = x and
// |sin theta| = s > 0, each known to within a relative error trig_error:
// the value (Condon-Shortley phase and sign rules aside) and an estimate of
// its error; false where it does not apply. The error of x acts as a change
// of each step's coefficient, which the estimate counts at 32 units of u a
// step; that of s^a as a relative one.
template <class T>
inline bool sph_legendre_first_pass(std::int64_t n, std::int64_t a, T x, T s, T trig_error,
                                    T& value, T& error) {
  constexpr T u = std::numeric_limits<T>::epsilon() / 2;
  const T four_pi = static_cast<T>(12.5663706143591729538505735331180115L);
  const T amplification = associated_legendre_amplification(n - a, s);
  // Starting values below this are left to the caller's other paths.
  const T smallest_start =
      static_cast<T>(std::numeric_limits<T>::max_exponent > 1024 ? 0x1p-16000L : 0x1p-960L);
  if (a <= largest_order_with_double_factorial<double>) {
    // s^a by squaring (powl costs some 450 ns; at most 2 log2(a) + 1
    // roundings here, inside the allowance of the error estimate below).
    T power = 1;
    T square = s;
    for (std::int64_t e = a; e > 0; e >>= 1) {
      if (e & 1) power *= square;
      square *= square;
    }
    if (!(power > smallest_start)) return false;
    // P_a^a = (2a - 1)!! s^a, P_{a+1}^a = (2a + 1) x P_a^a, then
    // (k + 1 - a) P_{k+1}^a = (2k + 1) x P_k^a - (k + a) P_{k-1}^a.
    T double_factorial_of_a = 1;
    for (std::int64_t j = 1; j <= a; ++j) {
      double_factorial_of_a *= static_cast<T>(2 * j - 1);
    }
    const T p0 = double_factorial_of_a * power;
    const estimated<T> e = associated_legendre_estimated<T>(n, a, x, p0, amplification);
    if (!e.finite) return false;
    // (n + a)!/(n - a)! by its 2a factors (below 2^9600 for a <= 150, inside
    // the T range), then one division.
    T inverse_ratio = 1;
    for (std::int64_t k = n - a + 1; k <= n + a; ++k) inverse_ratio *= static_cast<T>(k);
    if (!(inverse_ratio <= std::numeric_limits<T>::max())) return false;
    const T norm =
        std::sqrt((static_cast<T>(2 * n + 1) / four_pi) / inverse_ratio);
    value = e.value * norm;
    // The start, the ratio and the normalisation add a rounding a factor.
    error = e.error * norm * (1 + trig_error / (8 * u)) +
            std::fabs(value) * (static_cast<T>(4 * a + 64) * u +
                                static_cast<T>(a) * trig_error);
  } else {
    // Orders whose (2a - 1)!! overflows double: the normalised recurrence
    // (as normalised_legendre_p), Q_a^a scaled up by 2^512 whenever it
    // falls below 2^-512 and the result scaled back (powers of two: the
    // digits are those of the plain recurrence). The division by
    // alpha_(k-1) is a product with its reciprocal, formed with alpha_k out
    // of the chain of dependent operations; one more rounding a step,
    // inside the allowance of the estimate.
    const T tiny = std::ldexp(T(1), -512);
    int exponent = 0;
    T q0 = 1 / std::sqrt(four_pi);
    for (std::int64_t k = 1; k <= a; ++k) {
      q0 = q0 * (std::sqrt(static_cast<T>(2 * k - 1) / static_cast<T>(2 * k)) * s);
      if (q0 < tiny) {
        q0 = std::ldexp(q0, 512);
        exponent -= 512;
      }
    }
    q0 = q0 * std::sqrt(static_cast<T>(2 * a + 1));
    if (!(q0 > smallest_start)) return false;
    const T alpha_first = std::sqrt(static_cast<T>(2 * a + 3));
    T inverse_alpha_prev = 1 / alpha_first;
    const T q1 = alpha_first * (x * q0);
    const estimated<T> e =
        n == a ? estimated<T>{q0, 0, true}
               : upward_recurrence_estimated<T>(
                     static_cast<std::uint64_t>(a + 2), static_cast<std::uint64_t>(n) + 1, q0, q1,
                     amplification,
                     [x, a, &inverse_alpha_prev](std::uint64_t step, T prev, T cur) {
                       const auto k = static_cast<T>(step);
                       const T ad = static_cast<T>(a);
                       const T alpha =
                           std::sqrt(((2 * k - 1) * (2 * k + 1)) / ((k - ad) * (k + ad)));
                       const T t1 = x * cur;
                       const T t2 = prev * inverse_alpha_prev;
                       inverse_alpha_prev = 1 / alpha;
                       return step_with_size<T>{
                           alpha * (t1 - t2), alpha * (std::fabs(t1) + std::fabs(t2)), 1};
                     });
    if (!e.finite) return false;
    value = std::ldexp(e.value, exponent);
    error = std::ldexp(e.error, exponent) * (1 + trig_error / (8 * u)) +
            std::fabs(value) * (static_cast<T>(4 * a + 64) * u +
                                static_cast<T>(a) * trig_error);
  }
  return true;
}

// The spherical function of mirel_sph_legendref for 1 <= a = |m| <= n, a
// finite theta and sin theta != 0: the float nearest to
//   sign * sqrt((2n + 1)/(4 pi) (n - a)!/(n + a)!) P_n^a(cos theta),
// P_n^a without the Condon-Shortley phase and sign the sign rules of
// spherical_harmonic_r, handed back as a double that rounds to it; or false
// where this path does not apply (|sin theta|^a below the long double range),
// and the caller keeps spherical_harmonic_r.
//
// cos theta rounded to double would carry an error of 2^-53 relative into a
// recurrence that multiplies it by up to the degree over sin theta (9 float
// ulps at degree 74240 and theta = 7.4e-5): the first pass runs in long
// double from cosl and sinl of theta, with its error estimate
// (amplification min(n + 1, 1/sin theta)): up to order 150 the unnormalised
// recurrence and the factorial ratio from the product of its 2a factors, above
// it the normalised recurrence; where that does not decide the float, the
// normalised recurrence runs in double-double from the double-double sine
// and cosine.
inline bool sph_legendre_rounding(std::int64_t n, std::int64_t a, bool negate, double theta,
                                  double& result) {
  using tools::double_double;
  if (a > n || n < 1 || !std::isfinite(theta)) return false;
  if (n >= 1000 && (sph_legendre_near_pole(n, a, negate, static_cast<float>(theta), result) ||
                    sph_legendre_large_degree(n, a, negate, static_cast<float>(theta), result))) {
    return true;
  }
  // Where those leave two floats: the accurate paths of Stieltjes' series
  // and of the series about the pole, instead of as many recurrence steps
  // as the degree.
  tools::double_double accurate{0, 0};
  double accurate_error = 0;
  if (sph_legendre_stieltjes_accurate(n, a, static_cast<float>(theta), accurate, accurate_error) &&
      accurate_value_stands(accurate, accurate_error)) {
    result = rounding_to_float_as(accurate);
    if (negate) result = -result;
    return true;
  }
  // Next to the poles, the series about the pole in fixed point.
  if (n >= 1000 && sph_legendre_near_pole_accurate(n, a, negate, static_cast<float>(theta), result)) {
    return true;
  }
  constexpr long double u = std::numeric_limits<long double>::epsilon() / 2;
  constexpr long double four_pi = 12.5663706143591729538505735331180115L;
  const double s_double = std::fabs(std::sin(theta));
  const long double s = s_double;
  if (s == 0) {
    // theta = +-0, the pole: P_n(1) = 1, so order 0 is the normalisation
    // itself (and the recurrence would take n steps to find it); the factor
    // sin^a theta makes every other order 0 (the odd ones keep the sign of
    // theta, which the exported function returns at once).
    if (a != 0) {
      result = 0;
      return true;
    }
    const long double pole = std::sqrt(static_cast<long double>(2 * n + 1) / four_pi);
    if (!rounds_to_one_float(pole, 4 * u * pole)) return false;
    const double hi = static_cast<double>(pole);
    result = rounding_to_float_as({hi, static_cast<double>(pole - hi)});
    return true;
  }
  if (n == a && a >= 1000 && sph_legendre_highest_order(a, s_double, result)) return true;
  // First with the double sine and cosine (within an ulp: 2^-52 relative is
  // allowed), which decide all but a few results; then with cosl and sinl
  // (some 190 ns more).
  // The same in double, which decides most of the results at the smallest
  // cost, where its estimate (32 u (n + 1) min(n + 1, 1/sin theta) of the
  // largest value) can decide a float at all.
  const double reach = static_cast<double>(n - a + 1) * std::fmin(static_cast<double>(n - a + 1), 1 / s_double);
  if (reach < 0x1p20) {
    double value = 0;
    double error = 0;
    if (sph_legendre_first_pass<double>(n, a, std::cos(theta), s_double, 0x1p-52, value, error) &&
        std::fabs(value) >= 0x1p-150 && rounds_to_one_float(value, error)) {
      result = negate ? -value : value;
      return true;
    }
  }
  long double value = 0;
  long double error = 0;
  if (sph_legendre_first_pass<long double>(n, a, std::cos(theta), s_double, 0x1p-52L, value, error) &&
      std::fabs(value) >= 0x1p-150L && rounds_to_one_float(value, error)) {
    const double hi = static_cast<double>(value);
    result = rounding_to_float_as({hi, static_cast<double>(value - hi)});
    if (negate) result = -result;
    return true;
  }
  const long double tl = theta;
  if (!sph_legendre_first_pass<long double>(n, a, std::cos(tl), std::fabs(std::sin(tl)), 0, value,
                                            error)) {
    return false;
  }
  // A value that rounds to no float at all is an underflow, whose report and
  // +0 spherical_harmonic_r gives.
  if (std::fabs(value) < 0x1p-150L) return false;
  if (rounds_to_one_float(value, error) ||
      static_cast<std::uint64_t>(n) > largest_accurate_recurrence) {
    const double hi = static_cast<double>(value);
    result = rounding_to_float_as({hi, static_cast<double>(value - hi)});
    if (negate) result = -result;
    return true;
  }
  // The normalised recurrence in double-double:
  //   Q_a^a = sqrt((2a + 1)/(4 pi) prod_k (2k - 1)/(2k)) s^a,
  //   Q_{a+1}^a = sqrt(2a + 3) x Q_a^a,
  //   Q_k^a = alpha_k (x Q_{k-1}^a - Q_{k-2}^a / alpha_{k-1}),
  //   alpha_k = sqrt((4k^2 - 1) / (k^2 - a^2)).
  double_double sine{0, 0};
  double_double cosine{0, 0};
  sin_cos_of_float(static_cast<float>(theta), sine, cosine);
  const double_double sin_abs = sine.hi < 0 ? -sine : sine;
  const double_double inverse_four_pi{0x1.45f306dc9c883p-4, -0x1.6b01ec5417056p-58};
  double_double q0 = tools::dd_sqrt(inverse_four_pi);
  for (std::int64_t k = 1; k <= a; ++k) {
    const double_double factor =
        tools::dd_sqrt(double_double{static_cast<double>(2 * k - 1), 0} /
                    double_double{static_cast<double>(2 * k), 0});
    q0 = q0 * factor * sin_abs;
  }
  q0 = q0 * tools::dd_sqrt(double_double{static_cast<double>(2 * a + 1), 0});
  if (!(std::fabs(q0.hi) > 0x1p-900)) {
    const double hi = static_cast<double>(value);
    result = negate ? -hi : hi;
    return true;
  }
  double_double alpha_prev = tools::dd_sqrt(double_double{static_cast<double>(2 * a + 3), 0});
  double_double q1 = n == a ? q0 : alpha_prev * (cosine * q0);
  const double da = static_cast<double>(a);
  for (std::int64_t k = a + 2; k <= n; ++k) {
    const double dk = static_cast<double>(k);
    const double_double alpha = tools::dd_sqrt((tools::two_prod(2 * dk, 2 * dk) - double_double{1, 0}) /
                                            (tools::two_prod(dk, dk) - tools::two_prod(da, da)));
    const double_double next = alpha * (cosine * q1 - q0 / alpha_prev);
    q0 = q1;
    q1 = next;
    alpha_prev = alpha;
  }
  result = rounding_to_float_as(q1);
  if (negate) result = -result;
  return true;
}

// The exported associated function returns P_l^m without the Condon-Shortley
// phase: the worker's result r (double or long double), narrowed once, times
// (-1)^m. The product is taken in float, so the sign also reaches a zero that
// an underflow returns (odd m gives -0). The spherical function removes the
// phase before its narrowing instead, so that its underflows give +0.
template <class S, class Policy>
inline float without_condon_shortley_phase(unsigned m, S r, const char* function,
                                           const Policy& pol) {
  const float sign = (m & 1u) ? -1.0f : 1.0f;
  return sign * policies::narrow_result<float>(r, function, pol);
}

}  // namespace detail

}  // namespace mirel::math

#endif
