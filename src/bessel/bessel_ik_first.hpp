// First evaluations of I_v(x) and K_v(x) at float arguments, each a double
// value with a bound on its error, for the exported functions: where the
// bound decides the float (bessel_ik_first_decided), that is the result, at
// a fraction of the cost of the general worker; elsewhere the caller takes
// the full path of cyl_bessel_ik.hpp with its own rounding test
// (cyl_bessel_i_rounded, cyl_bessel_k_rounded), so that a float already
// correctly rounded never changes (only a misrounded one can become right).
//
// Estimate, by order u = |v| and x > 0 (v = 0, +-1 keep the fits of I0, I1,
// K0 and K1, and the other integer orders of K their recurrence below 30):
//   30 <= u < 1000         the uniform expansion for large orders, I and K
//                          (bessel_ik_uniform_estimate); not for I of a
//                          negative non-integer order
//   u < 150, x <= 40       I: its power series, for negative non-integer
//                          orders too, up to x = 64 (bessel_i_series_estimate),
//                          and where it cancels for those, the same sum in
//                          double-double (bessel_i_series_dd_estimate)
//   u < 30 non-integer:
//     x <= 6               K: the power series of I_-u and I_u
//                          (bessel_k_series_estimate)
//     x >= 9               K: Hankel's expansion (bessel_k_hankel_estimate),
//                          at every x for half-integer orders, where it ends
//   u < 64, x > 90         I: beyond the float range, from the estimate of
//                          I_30 or I_64 (bessel_i_overflow_estimate_below)
// An estimate that does not apply, or whose evaluation does not settle, has
// a negative error.
//
// The bounds are stated at each estimate; the tests hold every estimate to
// its bound against mpmath (tests/test_bessel_ik_first.cpp). Where the parts
// of a form cancel (I_-v next to its zeros, K_v for v near an integer) the
// bound widens with them, and the full path takes over.
#ifndef MIREL_BESSEL_BESSEL_IK_FIRST_HPP
#define MIREL_BESSEL_BESSEL_IK_FIRST_HPP

#include <cmath>
#include <limits>

#include "bessel/bessel_large_order.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// |true value - value| <= error; error < 0 when there is no estimate.
struct bessel_ik_estimate {
  double value;
  double error;
};

inline constexpr bessel_ik_estimate bessel_ik_no_estimate = {0, -1};

// The float of e.value where the interval e.value +- e.error decides it,
// with the reports the full path makes there: true and the float in *out,
// or false. Decided are an interval that rounds to one normal float (well
// inside the range) or to one subnormal float (reported as subnormal), one
// wholly beyond the range (overflow, +-inf) and one wholly below half the
// least subnormal (underflow, +0).
template <class F, class Policy>
bool bessel_ik_first_decided(bessel_ik_estimate e, F* out, const char* function, const Policy& pol) {
  if (!(e.error >= 0)) return false;
  const double magnitude = std::fabs(e.value);
  const double low = magnitude - e.error;
  const double high = magnitude + e.error;
  const bool one_float = static_cast<F>(low) == static_cast<F>(high);
  const bool normal = one_float && low >= 0x1p-125 && high <= 0x1p127;
  const bool subnormal = one_float && low > 0 && high < std::numeric_limits<F>::min();
  if (normal || subnormal || low > 0x1p128 || (low > 0 && high < 0x1p-150)) {
    *out = policies::narrow_result<F>(e.value, function, pol);
    return true;
  }
  return false;
}

// The uniform expansion in double, 30 <= u < 1000 (the terms of
// bessel_large_order.hpp, which takes the orders from 1000 on):
//   I_u(uz) = e^(u eta)/sqrt(2 pi u w)·sum_k U_k(p)/u^k,
//   K_u(uz) = e^(-u eta)·sqrt(pi/(2 u w))·sum_k (-1)^k U_k(p)/u^k,
//   w = sqrt(1 + z^2), p = 1/w, eta = w + ln(z/(1 + w)).
// Its error: the first term left out, U_10(p)/u^10, is below 2.1e-15 for
// every p in (0, 1] from u = 30 on (the largest |U_10| is 1.24); the
// exponent u·eta, a sum of terms of the size u·(w + |ln(z/(1 + w))|),
// carries a few double roundings of that size; the rest a few roundings of
// the result. The bound is 2^-44 + 2^-49·u·(w + |ln|) of the value. Beyond
// e^100 and below e^-110 the value is only the side of the range it lies on:
// the factor before e^(+-u eta) lies between 0.006 and 0.3 there, so the
// result is above 2^137 or below 2^-160.
inline constexpr double bessel_ik_uniform_first_min = 30;
inline constexpr int bessel_ik_uniform_first_terms = 10;  // U_0 .. U_9

inline bessel_ik_estimate bessel_ik_uniform_estimate(double v, double x, bool first_kind) {
  constexpr double two_pi = 6.283185307179586;
  constexpr double half_pi = 1.5707963267948966;
  const double u = std::fabs(v);
  if (!(u >= bessel_ik_uniform_first_min && u < bessel_large_order_min && x > 0 && x < HUGE_VAL)) {
    return bessel_ik_no_estimate;
  }
  if (first_kind && v < 0 && std::floor(v) != v) return bessel_ik_no_estimate;
  const double z = x / u;
  const double w = std::sqrt(1 + z * z);
  const double log_term = std::log(z / (1 + w));
  const double exponent = first_kind ? u * (w + log_term) : -u * (w + log_term);
  if (exponent > 100) return {HUGE_VAL, 0};
  if (exponent < -110) return {0x1p-1074, 0};
  const double p = 1 / w;
  const double q = p * p;
  const double t = first_kind ? p / u : -p / u;
  double sum = 0;
  for (int k = bessel_ik_uniform_first_terms - 1; k >= 0; --k) sum = sum * t + debye_polynomial(k, q);
  const double value = first_kind ? std::exp(exponent) / std::sqrt(two_pi * u * w) * sum
                                  : std::exp(exponent) * std::sqrt(half_pi / (u * w)) * sum;
  return {value, value * (0x1p-44 + 0x1p-49 * u * (w + std::fabs(log_term)))};
}

// sum_k t_k with t_0 = 1, t_k = t_(k-1)·q/(k·(k + a)), where q and k·(k + a)
// are exact (q = x²/4 of a float x, a a float order, k < 200), so each term
// carries two roundings more than the one before: after N terms the sum is
// within 2^-53·3N·sum |t_k| of its value (the bound takes 2^-49·(N + 1)),
// and the tail is below twice the last term (from there on the terms fall
// at least by half). A sum that does not settle within 200 terms has a
// negative error.
inline bessel_ik_estimate bessel_i_type_series(double q, double a) {
  double term = 1;
  double sum = 1;
  double magnitude = 1;
  for (int k = 1; k < 200; ++k) {
    const double ratio = q / (k * (k + a));
    term *= ratio;
    sum += term;
    magnitude += std::fabs(term);
    if (std::fabs(term) < 0x1p-60 * magnitude && std::fabs(ratio) < 0.5) {
      return {sum, 0x1p-49 * (k + 1) * magnitude + 2 * std::fabs(term)};
    }
  }
  return bessel_ik_no_estimate;
}

// I_v(x) = (x/2)^v/Gamma(v + 1)·sum_k (x²/4)^k/(k!·(v + 1)_k), u < 150 and
// x <= 40 (at most about 70 terms; 64 for a negative non-integer order,
// whose other paths cost more), an integer order as |v|. For a negative non-integer order the
// first terms alternate in sign, as 1/Gamma(k + v + 1) does; the bound
// follows their magnitudes. The prefix (pow, and Gamma within about 30
// double ulps with its recurrence below 0) is given 2^-44 of the value.
inline constexpr double bessel_i_series_first_max_x = 40;
inline constexpr double bessel_i_series_dd_max_x = 64;  // negative non-integer orders
inline constexpr double bessel_i_series_first_max_order = 150;

inline bessel_ik_estimate bessel_i_series_estimate(double v, double x) {
  const bool reflected = v < 0 && std::floor(v) != v;
  const double max_x = reflected ? bessel_i_series_dd_max_x : bessel_i_series_first_max_x;
  if (!(x > 0 && x <= max_x && std::fabs(v) < bessel_i_series_first_max_order)) return bessel_ik_no_estimate;
  const double order = std::floor(v) == v ? std::fabs(v) : v;
  const lanczos::lanczos13m53 l;
  const double prefix = std::pow(x / 2, order) / gamma_imp(order + 1, policies::errno_policy_np(), l);
  if (!(std::fabs(prefix) > 0x1p-1000 && std::fabs(prefix) < 0x1p1000)) return bessel_ik_no_estimate;
  const bessel_ik_estimate s = bessel_i_type_series(x * x * 0.25, order);
  if (s.error < 0) return s;
  const double value = prefix * s.value;
  return {value, std::fabs(prefix) * s.error + 0x1p-44 * std::fabs(value)};
}

// The same series with its sum in double-double, for a negative
// non-integer order where the double sum cancels (next to a zero of I_v,
// where I_-v and (2/pi)·sin(-v pi)·K_-v nearly cancel): each term carries
// two double-double roundings more than the one before, so after N terms
// the sum is within 2^-104·3N·sum |t_k| of its value (the bound takes
// 2^-100·(N + 1)); the prefix keeps its 2^-44. The rounding can then be
// decided while the terms are up to about 2^56 times the result.
inline bessel_ik_estimate bessel_i_series_dd_estimate(double v, double x) {
  using tools::double_double;
  if (!(x > 0 && x <= bessel_i_series_dd_max_x && v < 0 && v > -bessel_i_series_first_max_order &&
        std::floor(v) != v)) {
    return bessel_ik_no_estimate;
  }
  const lanczos::lanczos13m53 l;
  const double prefix = std::pow(x / 2, v) / gamma_imp(v + 1, policies::errno_policy_np(), l);
  if (!(std::fabs(prefix) > 0x1p-1000 && std::fabs(prefix) < 0x1p1000)) return bessel_ik_no_estimate;
  const double q = x * x * 0.25;
  double_double term = {1, 0};
  double_double sum = {1, 0};
  double magnitude = 1;
  for (int k = 1; k < 200; ++k) {
    const double divisor = k * (k + v);
    term = term * q / divisor;
    sum = sum + term;
    magnitude += std::fabs(term.hi);
    if (std::fabs(term.hi) < 0x1p-110 * magnitude && std::fabs(q / divisor) < 0.5) {
      const double value = prefix * sum.hi + prefix * sum.lo;
      const double error = std::fabs(prefix) * (0x1p-100 * (k + 1) * magnitude + 2 * std::fabs(term.hi));
      return {value, error + 0x1p-44 * std::fabs(value)};
    }
  }
  return bessel_ik_no_estimate;
}

// sin(pi·v) for a non-integer v, relative error below 2^-51: v - n (n the
// nearest integer) is exact, so only pi·(v - n), |v - n| <= 1/2, and the
// sine round.
inline double bessel_sin_pi_of_order(double v) {
  constexpr double pi = 3.141592653589793;
  const double n = std::nearbyint(v);
  const double s = std::sin(pi * (v - n));
  return std::fmod(n, 2.0) == 0 ? s : -s;
}

// K_v(x) = (pi/2)·(I_-v(x) - I_v(x))/sin(v pi), u < 30 non-integer and
// x <= 2, with Gamma(1 - u)·Gamma(1 + u) = pi u/sin(u pi) for the second
// Gamma value and h = x/2, q = h²:
//   K_u = Gamma(1 + u)·h^-u/(2u)·S_-  -  pi·h^u/(2 sin(u pi)·Gamma(1 + u))·S_+,
//   S_+- = sum_k q^k/(k!·(1 +- u)_k).
// The sums are bounded as above; Gamma, pow and the sine are given 2^-44 of
// the two parts, which cancel where u is near an integer, and as x grows
// (they are of the size e^x where K is of the size e^-x: at x = 6 the bound
// is about 2^-27 of K, which still decides most floats). K_-v = K_v.
inline constexpr double bessel_k_series_first_max_x = 6;
inline constexpr double bessel_k_first_max_order = 30;

inline bessel_ik_estimate bessel_k_series_estimate(double v, double x) {
  constexpr double pi = 3.141592653589793;
  const double u = std::fabs(v);
  if (!(x > 0 && x <= bessel_k_series_first_max_x && u < bessel_k_first_max_order && std::floor(u) != u)) {
    return bessel_ik_no_estimate;
  }
  const lanczos::lanczos13m53 l;
  const double h = x / 2;
  const double q = h * h;
  const double gamma = gamma_imp(1 + u, policies::errno_policy_np(), l);
  const double power = std::pow(h, u);
  const bessel_ik_estimate minus = bessel_i_type_series(q, -u);
  const bessel_ik_estimate plus = bessel_i_type_series(q, u);
  if (minus.error < 0 || plus.error < 0) return bessel_ik_no_estimate;
  const double a_factor = gamma / power / (2 * u);
  const double b_factor = pi * power / (2 * bessel_sin_pi_of_order(u) * gamma);
  const double a = a_factor * minus.value;
  const double b = b_factor * plus.value;
  return {a - b, 0x1p-44 * (std::fabs(a) + std::fabs(b)) + std::fabs(a_factor) * minus.error +
                     std::fabs(b_factor) * plus.error};
}

// K_v(x) = sqrt(pi/(2x))·e^-x·sum_k c_k, c_0 = 1,
// c_k = c_(k-1)·(4u² - (2k - 1)²)/(8kx), u < 30 non-integer and x >= 9,
// summed while its terms fall (or until they fall below 2^-60 of the sum).
// For real u and x > 0 the remainder after the terms up to c_(N-1),
// N >= u - 1/2, lies between 0 and the first term left out, c_N; the
// smallest term is about e^-2x, 2^-26 of the value at x = 9. At a
// half-integer order the sum ends (c_(u+1/2) = 0) with terms of one sign:
// there it is exact up to its roundings at every x > 0. That, the roundings of the sum (2^-49·(N + 1) of the sum of
// magnitudes, as above) and 2^-50 for the exponential and the square root
// make the bound.
inline constexpr double bessel_k_hankel_first_min_x = 9;

inline bessel_ik_estimate bessel_k_hankel_estimate(double v, double x) {
  constexpr double half_pi = 1.5707963267948966;
  const double u = std::fabs(v);
  const bool half_integer = u - std::floor(u) == 0.5;
  if (!((x >= bessel_k_hankel_first_min_x || (half_integer && x > 0)) && x < HUGE_VAL &&
        u < bessel_k_first_max_order && std::floor(u) != u)) {
    return bessel_ik_no_estimate;
  }
  const double mu = 4 * u * u;
  double term = 1;
  double sum = 1;
  double magnitude = 1;
  double left_out = 0;  // c_N, the first term not summed
  int k = 1;
  for (; k < 200; ++k) {
    const double odd = 2 * k - 1;
    const double next = term * ((mu - odd * odd) / (8 * k * x));
    const bool growing = !half_integer && std::fabs(next) >= std::fabs(term);
    if (k >= u - 0.5 && (growing || std::fabs(next) < 0x1p-60 * std::fabs(sum))) {
      left_out = next;
      break;
    }
    term = next;
    sum += term;
    magnitude += std::fabs(term);
  }
  if (k == 200) return bessel_ik_no_estimate;
  const double value = std::sqrt(half_pi / x) * std::exp(-x) * sum;
  const double relative = 0x1p-50 + (0x1p-49 * (k + 1) * magnitude + std::fabs(left_out)) / std::fabs(sum);
  return {value, std::fabs(value) * relative};
}

// I_v(x) beyond the float range for |v| < w and x > 90, w = 30 or 64:
// I_u(x) decreases in the order u >= 0, so I_u(x) >= I_w(x), whose estimate
// by the uniform expansion lies above 2^128 from x = 100 (w = 30) or 120
// (w = 64) on; a negative order adds (2/pi)·sin(u pi)·K_u(x), below
// K_w(x) < 1 there. The estimate is then only the side of the range, with
// the overflow report. From the order 64 on bessel_ik decides such values
// at once by the same expansion; between 30 and 64, a negative non-integer
// order would otherwise take CF1, whose steps grow like sqrt(x) until the
// asymptotic form of I takes over at about 1000·u^2 (60 us at
// I_-52.9(2.9e6)).
inline constexpr double bessel_i_overflow_first_min_x = 90;
inline constexpr double bessel_i_overflow_first_max_order = 64;

inline bessel_ik_estimate bessel_i_overflow_estimate_below(double w, double v, double x) {
  if (!(std::fabs(v) < w && x > bessel_i_overflow_first_min_x)) return bessel_ik_no_estimate;
  const bessel_ik_estimate iw = bessel_ik_uniform_estimate(w, x, true);
  if (iw.error >= 0 && iw.value - iw.error > 0x1p128) return {HUGE_VAL, 0};
  return bessel_ik_no_estimate;
}

inline bessel_ik_estimate bessel_i_overflow_estimate(double v, double x) {
  return bessel_i_overflow_estimate_below(bessel_k_first_max_order, v, x);
}

// The first evaluations of the exported functions in turn (x > 0 finite or
// not, any order: each takes only its own region).
template <class F, class Policy>
bool bessel_i_first(double v, double x, F* out, const char* function, const Policy& pol) {
  // I0 and I1 keep their fits, correctly rounded on every float as they are.
  if (v == 0 || std::fabs(v) == 1) return false;
  if (bessel_ik_first_decided(bessel_ik_uniform_estimate(v, x, true), out, function, pol)) return true;
  const bessel_ik_estimate series = bessel_i_series_estimate(v, x);
  if (bessel_ik_first_decided(series, out, function, pol)) return true;
  // The double sum ran but cancelled: the same sum in double-double.
  if (series.error >= 0) return bessel_ik_first_decided(bessel_i_series_dd_estimate(v, x), out, function, pol);
  return bessel_ik_first_decided(bessel_i_overflow_estimate(v, x), out, function, pol) ||
         bessel_ik_first_decided(bessel_i_overflow_estimate_below(bessel_i_overflow_first_max_order, v, x), out,
                                 function, pol);
}

template <class F, class Policy>
bool bessel_k_first(double v, double x, F* out, const char* function, const Policy& pol) {
  return bessel_ik_first_decided(bessel_ik_uniform_estimate(v, x, false), out, function, pol) ||
         bessel_ik_first_decided(bessel_k_hankel_estimate(v, x), out, function, pol) ||
         bessel_ik_first_decided(bessel_k_series_estimate(v, x), out, function, pol);
}

}  // namespace mirel::math::detail

#endif
