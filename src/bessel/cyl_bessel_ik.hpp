// Entry points of the modified Bessel functions I_v(x) and K_v(x) of real
// order, in double: the sign and domain rules, x = 0 and x = inf, the orders
// with a shorter path, and the rest by the general-order worker bessel_ik
// (bessel_ik.hpp).
//
// I_v(x), cyl_bessel_i_imp:
//   x < 0          integer v: I_v(-x) = (-1)^v I_v(x); otherwise EDOM, NaN
//   x = 0          1 for v = 0; EDOM, NaN for a negative non-integer v,
//                  where I_v has a pole (I_-1/2(0) = +inf, as J_v(0)); 0
//                  for every other order; NaN for a NaN order
//   x = +inf       +inf with ERANGE (EDOM and NaN for an infinite order)
//   v = 1/2        sqrt(2/(pi x))·sinh(x), from 709 on h/sqrt(2 pi x)·h with
//                  h = e^(x/2)
//   v = 0, 1       I0, I1 (bessel_ik_fixed.hpp)
//   v > 0, x/v < 1/4   the power series bessel_i_small_z_series
//   otherwise      bessel_ik
// K_v(x), cyl_bessel_k_imp:
//   v an integer inside the int range: K_n by the recurrence bessel_kn
//     (bessel_kn.hpp), which also takes x = 0, +inf and NaN and the orders
//     far beyond x
//   otherwise (including NaN, +-inf and integers beyond the int range):
//     x <= 0 gives EDOM, NaN (+inf with ERANGE at x = 0 for an integer
//     order, as for K_n), the rest bessel_ik: K_v(+inf) = +0 for every
//     finite order, an infinite order +inf with ERANGE
// The float of I_{+-1}(x) below 2^-125, where it is subnormal, comes from
// cyl_bessel_i1_subnormal: x/2 is exact in double but may lie halfway
// between two subnormal floats, and the next term x^3/16 (of the sign of x)
// tells on which side of that midpoint I_1(x) lies.
// K_0(x) and K_{+-1}(x) below x = 105 (beyond, every float is 0) come from
// bessel_k01_rounded: the fits of bessel_ik_fixed.hpp with a bound on their
// error through the rounding test, and the double-double paths of
// bessel_ik_fixed_accurate.hpp where it leaves the float in doubt.
// The parity of an integer order is exact (fmod), also beyond the int range,
// where every double is even from 2^53 on. A non-zero value that comes out
// as 0 reports the underflow (ERANGE, +0), wherever it arose.
#ifndef MIREL_BESSEL_CYL_BESSEL_IK_HPP
#define MIREL_BESSEL_CYL_BESSEL_IK_HPP

#include <cmath>
#include <limits>

#include "bessel/bessel_ik.hpp"
#include "bessel/bessel_ik_fixed.hpp"
#include "bessel/bessel_ik_fixed_accurate.hpp"
#include "bessel/bessel_kn.hpp"
#include "bessel/bessel_large_order.hpp"
#include "bessel/bessel_tags.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_correctly.hpp"
#include "policies/policy.hpp"
#include "tools/float_rounding.hpp"
#include "tools/rounding.hpp"
#include "tools/trig.hpp"

namespace mirel::math::detail {

template <class T, class Policy>
T cyl_bessel_i_imp(T v, T x, const Policy& pol) {
  static const char* const function = "mirel::math::cyl_bessel_i<%1%>(%1%,%1%)";
  if (x < 0) {
    if (std::floor(v) != v) {
      return policies::raise_domain_error(function, "Got x = %1%, but we need x >= 0 for a non-integer order", x, pol);
    }
    const T r = cyl_bessel_i_imp(v, T(-x), pol);
    return bessel_order_is_odd(v) ? -r : r;
  }
  if (x == 0) {
    if (v == 0) return T(1);
    if (std::isnan(v)) return v;
    if (v < 0 && std::floor(v) != v) {
      return policies::raise_pole_error(function, "Pole of I_v(0) for the negative order %1%", v, pol);
    }
    return T(0);
  }
  if (std::isinf(x) || std::isinf(v)) {
    T I;
    T K;
    bessel_ik(v, x, &I, &K, kind_i, pol);
    return I;
  }
  if (v == T(0.5)) {
    // I_1/2(x) = sqrt(2/(pi x))·sinh(x); from 709 on sinh overflows before
    // the product does.
    if (x >= 709) {
      const T h = std::exp(x / 2);
      return h / std::sqrt((x + x) * pi_value<T>) * h;
    }
    return std::sqrt(2 / (x * pi_value<T>)) * std::sinh(x);
  }
  if (v == 0) return bessel_i0_imp(x, bessel_precision_53());
  if (v == 1) return bessel_i1_imp(x, bessel_precision_53());
  if (v > 0 && x / v < T(0.25)) {
    // The prefix (x/2)^v/Gamma(v + 1) is 0 once it leaves the double range;
    // I_v(x) itself is not.
    const T r = bessel_i_small_z_series(v, x, pol);
    if (r == 0) return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
    return r;
  }
  T I;
  T K;
  bessel_ik(v, x, &I, &K, kind_i, pol);
  return I;
}

// I_{+-1}(x) rounded to the float F for 0 < |x| < 2^-125: I_1(x) = x/2 +
// x^3/16 + ..., the double x/2 exact, the rest far below its last bit (and
// I_-1 = I_1).
inline constexpr float bessel_i1_subnormal_limit = 0x1p-125f;

template <class F, class Policy>
F cyl_bessel_i1_subnormal(double x, const char* function, const Policy& pol) {
  const double half = x / 2;
  const double cubic = x * x * x / 16;
  return policies::narrow_correctly<F>(policies::bounded_result<double>{half, 2 * std::fabs(cubic)},
                                       [&] { return tools::double_double{half, cubic}; }, function, pol);
}

// K0 and K1 as bessel_ik_fixed.hpp evaluates them, for 0 < x < 105: within
// 2.4 double ulps of the value on every region measured (K has no zeros, so
// the error stays relative); the bound 2^-44 of the value is a hundred times
// that. At x = 105 both are below half the least subnormal float, so every
// larger x rounds to 0 whatever the bound, and keeps the path of bessel_kn.
inline constexpr double bessel_k01_relative_bound = 0x1p-44;
inline constexpr double bessel_k01_rounded_limit = 105;

// K_n(x) rounded to the float F for the exported function: n = 0, +-1 at
// 0 < x < 105 through the rounding test (K_-1 = K_1), every other case
// narrowed as bessel_kn returns it.
template <class F, class Policy>
F bessel_kn_rounded(int n, double x, const char* function, const Policy& pol) {
  if (n < -1 || n > 1 || !(x > 0 && x < bessel_k01_rounded_limit)) {
    return policies::narrow_result<F>(bessel_kn(n, x, pol), function, pol);
  }
  const bessel_precision_53 tag;
  const double value = n == 0 ? bessel_k0_imp(x, tag) : bessel_k1_imp(x, tag);
  return policies::narrow_correctly<F>(policies::bounded_result<double>{value, bessel_k01_relative_bound * value},
                                       [&] { return bessel_k01_accurate(n, static_cast<float>(x)); }, function,
                                       pol);
}

// The float of value ± spread where the interval decides it, with the
// reports the full path would make: true and the float in *out, or false.
template <class F, class Policy>
bool bessel_ik_first_decided(double value, double spread, F* out, const char* function, const Policy& pol) {
  const double magnitude = std::fabs(value);
  const double low = magnitude - spread;
  const double high = magnitude + spread;
  const bool one_float = static_cast<F>(low) == static_cast<F>(high);
  const bool normal = one_float && low >= 0x1p-125 && high <= 0x1p127;
  const bool subnormal = one_float && low > 0 && high < std::numeric_limits<F>::min();
  if (normal || subnormal || low > 0x1p128 || (low > 0 && high < 0x1p-150)) {
    *out = policies::narrow_result<F>(value, function, pol);
    return true;
  }
  return false;
}

// Orders from 30 to 1000: a first evaluation by the uniform expansion for
// large orders in double (the terms of bessel_large_order.hpp),
//   I_u(uz) = e^(u eta)/sqrt(2 pi u w)·sum_k U_k(p)/u^k,
//   K_u(uz) = e^(-u eta)·sqrt(pi/(2 u w))·sum_k (-1)^k U_k(p)/u^k,
//   w = sqrt(1 + z^2), p = 1/w, eta = w + ln(z/(1 + w)),
// whose fixed cost replaces the Temme or continued-fraction start, the
// recurrence over the orders and CF1. Its error: the first term left out,
// U_10(p)/u^10, is below 2.1e-15 for every p in (0, 1] from u = 30 on (the
// largest |U_10| is 1.24); the exponent u·eta, a sum of terms of the size
// u·(w + |ln(z/(1 + w))|), carries a few double roundings of that size; the
// rest a few roundings of the result. The bound 2^-44 + 2^-49·u·(w + |ln|)
// covers each many times over. Where that bound decides the float (both ends
// round to one float, normal, or subnormal with the report of a subnormal
// result; or the whole interval lies beyond the range or below half the
// least subnormal, with the overflow or underflow report), it is the result.
// Elsewhere, and for a non-integer negative order of I (whose reflection can
// cancel), the caller takes the full path, so a float already correctly
// rounded never changes.
inline constexpr double bessel_ik_uniform_first_min = 30;
inline constexpr int bessel_ik_uniform_first_terms = 10;  // U_0 .. U_9

template <class F, class Policy>
bool bessel_ik_uniform_first(double v, double x, bool first_kind, F* out, const char* function,
                             const Policy& pol) {
  constexpr double two_pi = 6.283185307179586;
  constexpr double half_pi = 1.5707963267948966;
  const double u = std::fabs(v);
  if (!(u >= bessel_ik_uniform_first_min && u < bessel_large_order_min && x > 0 && x < HUGE_VAL)) return false;
  if (first_kind && v < 0 && std::floor(v) != v) return false;
  const double z = x / u;
  const double w = std::sqrt(1 + z * z);
  const double log_term = std::log(z / (1 + w));
  const double exponent = first_kind ? u * (w + log_term) : -u * (w + log_term);
  const double bound = 0x1p-44 + 0x1p-49 * u * (w + std::fabs(log_term));
  // Far beyond the range either way (e^100 > 2^144, e^-110 < 2^-158).
  if (exponent > 100 || exponent < -110) {
    *out = policies::narrow_result<F>(exponent > 0 ? HUGE_VAL : 0x1p-1074, function, pol);
    return true;
  }
  const double p = 1 / w;
  const double q = p * p;
  const double t = first_kind ? p / u : -p / u;
  double sum = 0;
  for (int k = bessel_ik_uniform_first_terms - 1; k >= 0; --k) sum = sum * t + debye_polynomial(k, q);
  const double value = first_kind ? std::exp(exponent) / std::sqrt(two_pi * u * w) * sum
                                  : std::exp(exponent) * std::sqrt(half_pi / (u * w)) * sum;
  return bessel_ik_first_decided(value, value * bound, out, function, pol);
}

// Orders below 150 at 0 < x <= 12: a first evaluation of I by its power
// series (bessel_i_small_z_series in double, with its own bound),
//   I_v(x) = (x/2)^v/Gamma(v + 1)·sum_k t_k,  t_0 = 1,
//   t_k = t_(k-1)·((x²/4)/k)/(k + v),
// for negative non-integer orders too (then the first terms alternate in
// sign, as 1/Gamma(k + v + 1) does, and I_v is what the reflection
// I_v = I_-v + (2/pi)·sin(-v pi)·K_-v gives); an integer order takes |v|.
// x² is exact for a float x, and so is k + v, so each term carries three
// roundings more than the one before: after N terms the sum is within
// 2^-53·(4N)·sum_k |t_k| of its value, and the tail left out is below twice
// the last term (the terms fall at least by half from there on). The prefix,
// pow and Gamma (within about 30 double ulps, the latter with its
// recurrence below 0), is given 2^-44 of the value. The decision is that of
// bessel_ik_uniform_first; a cancelling sum (next to a zero of I_v at a
// negative order) only widens the bound, and the full path takes over.
inline constexpr double bessel_i_series_first_max_x = 12;
inline constexpr double bessel_i_series_first_max_order = 150;

template <class F, class Policy>
bool bessel_i_series_first(double v, double x, F* out, const char* function, const Policy& pol) {
  if (!(x > 0 && x <= bessel_i_series_first_max_x && std::fabs(v) < bessel_i_series_first_max_order)) return false;
  const double order = std::floor(v) == v ? std::fabs(v) : v;
  const lanczos::lanczos13m53 l;
  const double prefix = std::pow(x / 2, order) / gamma_imp(order + 1, pol, l);
  if (!(std::fabs(prefix) > 0x1p-1000 && std::fabs(prefix) < 0x1p1000)) return false;
  const double quarter_x2 = x * x * 0.25;
  double term = 1;
  double sum = 1;
  double magnitude = 1;
  int k = 1;
  for (; k < 200; ++k) {
    const double ratio = (quarter_x2 / k) / (k + order);
    term = term * ratio;
    sum += term;
    magnitude += std::fabs(term);
    if (std::fabs(term) < 0x1p-60 * magnitude && std::fabs(ratio) < 0.5) break;
  }
  if (k == 200) return false;
  const double value = prefix * sum;
  const double spread = std::fabs(prefix) * (0x1p-51 * 4 * (k + 1) * magnitude + 2 * std::fabs(term)) +
                        0x1p-44 * std::fabs(value);
  return bessel_ik_first_decided(value, spread, out, function, pol);
}

// sin(pi·v) in double for a non-integer v, with its relative error below
// 2^-51: v - n (n the nearest integer) is exact, so only the product
// pi·(v - n), |v - n| <= 1/2, and the sine round.
inline double bessel_sin_pi_of_order(double v) {
  constexpr double pi = 3.141592653589793;
  const double n = std::nearbyint(v);
  const double s = std::sin(pi * (v - n));
  return std::fmod(n, 2.0) == 0 ? s : -s;
}

// Non-integer orders below 30 in magnitude at 0 < x <= 2: a first
// evaluation of K by the two power series of I_-v and I_v,
//   K_v(x) = (pi/2)·(I_-v(x) - I_v(x))/sin(v pi)
//          = Gamma(1 + v)·h^-v/(2v)·S_-  -  pi·h^v/(2 sin(v pi)·Gamma(1 + v))·S_+,
// h = x/2, S_+- = sum_k q^k/(k!·(1 +- v)_k), q = h², which uses
// Gamma(1 - v)·Gamma(1 + v) = pi v/sin(v pi) for the second Gamma value.
// The terms of S_+- come from t_k = t_(k-1)·q/(k·(k +- v)), the product
// k·(k +- v) exact; the sums are bounded as in bessel_i_series_first, and
// Gamma, pow and the sine are given 2^-44 of the two parts. The parts cancel
// where v is near an integer (and as x grows): the bound grows with
// |A| + |B| and the full path takes over. K_-v = K_v.
inline constexpr double bessel_k_series_first_max_x = 2;
inline constexpr double bessel_k_first_max_order = 30;

// sum_k t_k with t_0 = 1, t_k = t_(k-1)·q/(k·(k + a)), and the bound
// 2^-51·4(N + 1)·sum |t_k| + 2|t_N| on its error after N terms (0 when it
// does not settle within 100 terms, which the callers take as failure).
struct bessel_series_sum {
  double sum;
  double error;
};

inline bessel_series_sum bessel_i_type_series(double q, double a) {
  double term = 1;
  double sum = 1;
  double magnitude = 1;
  for (int k = 1; k < 100; ++k) {
    const double ratio = q / (k * (k + a));
    term *= ratio;
    sum += term;
    magnitude += std::fabs(term);
    if (std::fabs(term) < 0x1p-60 * magnitude && std::fabs(ratio) < 0.5) {
      return {sum, 0x1p-51 * 4 * (k + 1) * magnitude + 2 * std::fabs(term)};
    }
  }
  return {sum, 0};
}

template <class F, class Policy>
bool bessel_k_series_first(double v, double x, F* out, const char* function, const Policy& pol) {
  constexpr double pi = 3.141592653589793;
  const double u = std::fabs(v);
  if (!(x > 0 && x <= bessel_k_series_first_max_x && u < bessel_k_first_max_order && std::floor(u) != u)) {
    return false;
  }
  const lanczos::lanczos13m53 l;
  const double h = x / 2;
  const double q = h * h;
  const double gamma = gamma_imp(1 + u, pol, l);
  const double power = std::pow(h, u);
  const double sine = bessel_sin_pi_of_order(u);
  const bessel_series_sum minus = bessel_i_type_series(q, -u);
  const bessel_series_sum plus = bessel_i_type_series(q, u);
  if (minus.error == 0 || plus.error == 0) return false;
  const double a_factor = gamma / power / (2 * u);
  const double b_factor = pi * power / (2 * sine * gamma);
  const double a = a_factor * minus.sum;
  const double b = b_factor * plus.sum;
  const double value = a - b;
  const double spread = 0x1p-44 * (std::fabs(a) + std::fabs(b)) + std::fabs(a_factor) * minus.error +
                        std::fabs(b_factor) * plus.error;
  return bessel_ik_first_decided(value, spread, out, function, pol);
}

// Non-integer orders below 30 in magnitude from x = 16 on: Hankel's
// expansion
//   K_v(x) = sqrt(pi/(2x))·e^-x·sum_k c_k,  c_0 = 1,
//   c_k = c_(k-1)·(4v² - (2k - 1)²)/(8kx),
// summed while its terms fall; for real v and x > 0 the remainder after
// the terms up to c_(N-1), N >= v - 1/2, lies between 0 and the first term
// left out, c_N. That, a few roundings per term and 2^-50 for the
// exponential and the square root make the bound.
inline constexpr double bessel_k_hankel_first_min_x = 16;

template <class F, class Policy>
bool bessel_k_hankel_first(double v, double x, F* out, const char* function, const Policy& pol) {
  constexpr double half_pi = 1.5707963267948966;
  const double u = std::fabs(v);
  if (!(x >= bessel_k_hankel_first_min_x && x < HUGE_VAL && u < bessel_k_first_max_order && std::floor(u) != u)) {
    return false;
  }
  const double mu = 4 * u * u;
  double term = 1;
  double sum = 1;
  double magnitude = 1;
  int k = 1;
  for (; k < 200; ++k) {
    const double odd = 2 * k - 1;
    const double next = term * ((mu - odd * odd) / (8 * k * x));
    if (k >= u && std::fabs(next) >= std::fabs(term)) return false;
    term = next;
    if (std::fabs(term) < 0x1p-60 * std::fabs(sum) && k >= u) break;
    sum += term;
    magnitude += std::fabs(term);
  }
  if (k == 200) return false;
  const double value = std::sqrt(half_pi / x) * std::exp(-x) * sum;
  const double relative = 0x1p-50 + (0x1p-51 * 4 * (k + 1) * magnitude + std::fabs(term)) / std::fabs(sum);
  return bessel_ik_first_decided(value, std::fabs(value) * relative, out, function, pol);
}

template <class T, class Policy>
T cyl_bessel_k_imp(T v, T x, const bessel_maybe_int_tag&, const Policy& pol) {
  static const char* const function = "mirel::math::cyl_bessel_k<%1%>(%1%,%1%)";
  const bool integer_order = std::floor(v) == v;
  if (integer_order && v >= -2147483648.0 && v <= 2147483647.0) {
    return bessel_kn(mirel::math::itrunc(v, pol), x, pol);
  }
  if (!(x > 0) && !std::isnan(x)) {
    if (x == 0 && integer_order) return policies::raise_infinite_pole_error<T>(function, nullptr, pol);
    return policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
  }
  T I;
  T K;
  bessel_ik(v, x, &I, &K, kind_k, pol);
  return K;
}

}  // namespace mirel::math::detail

#endif
