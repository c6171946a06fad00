// Modified Bessel functions I_v(x) and K_v(x) of real order v for x > 0, in
// double, by Temme's method. The entry points cyl_bessel_i_imp and
// cyl_bessel_k_imp (cyl_bessel_ik.hpp) dispose of x <= 0 and of the orders
// they evaluate otherwise, and come here for the rest.
//
// With u = |v|, n = u rounded to the nearest integer and mu = u - n
// (|mu| <= 1/2):
//   K_mu, K_mu+1   x <= 2:  Temme's series (temme_ik)
//                  x > 2:   Steed's continued fraction CF2 (CF2_ik)
//   K_u, K_u+1     the upward recurrence K_k+1 = (2k/x)·K_k + K_k-1, n
//                  steps; K grows with the order, so it is stable upward
//   I_u            x > 100 and ((4u^2 + 10)/(8x))^4/24 < 10 eps: the
//                  asymptotic series e^x/sqrt(2 pi x)·(1 - (m-1)/(8x) + ...),
//                  m = 4u^2 (only reached where e^x has overflowed)
//                  x/u < 1/4: the power series bessel_i_small_z_series
//                  otherwise: f = I_u+1/I_u from the continued fraction CF1
//                  and the Wronskian I_u·K_u+1 + I_u+1·K_u = 1/x
//   v < 0          I_-u = I_u + (2/pi)·sin(u pi)·K_u, K_-u = K_u
// K is always computed: the Wronskian and the reflection need it.
//
// Range. K grows without bound in the order and I decays, so the pair of the
// recurrence is rescaled by a power of two whenever the next value would
// overflow; the binary exponent is kept apart (in 64 bits) and applied once
// at the end, together with any e^-x below, by bessel_k_unscale of the
// integer-order recurrence (bessel_kn.hpp), which splits e^-x into a power of
// two and e^-r so that no factor leaves the range on its own. Above x = 700 the continued fraction gives e^x·K_mu and e^x·K_mu+1
// instead, since K_mu itself leaves the normal double range at about 704.5
// while K_u and the I of the Wronskian can still be of any size (I_1200(795)
// is about 0.0062, K_1100.5(746) about 2e-15). An output that overflows is
// +-inf with ERANGE, one that underflows +0 with ERANGE, when it was
// requested; an output not requested is 0 in both cases.
//
// Orders that are far beyond the argument (or the argument far beyond the
// order) give results outside the double range that are known at once from
// the uniform asymptotic expansion for large orders
//   I_u(uz) ~ e^(u eta)/(sqrt(2 pi u)·w^(1/2))·(1 + u1(1/w)/u),
//   K_u(uz) ~ e^(-u eta)·sqrt(pi/(2u))/w^(1/2)·(1 - u1(1/w)/u + ...),
//   w = sqrt(1 + z^2), eta = w + ln(z/(1 + w)), u1(p) = (3p - 5p^3)/24,
// taken to U_11 (bessel_large_order.hpp). From u = 64 on, when its
// logarithms put every requested output beyond the double range by a wide
// margin, that is the result, and the n recurrence steps are not taken; from
// u = 1000 on it is the result everywhere (its relative error is below 1e-18
// besides the exponent's, about 2^-64 u; a reflected non-integer order takes
// sin(u pi) with the integer part removed in double). From u = 2^50 on, where
// that error passes a float ulp, the exponent is taken about its zero at
// x = 0.6627·u from the offset of x in double-double, and results beyond
// every range are known from that offset (bessel_ik_huge_order.hpp). An
// infinite order gives the limits I = +0 and K = +inf (ERANGE when
// requested).
//
// NaN. A NaN order or argument gives NaN in both outputs with EDOM at once:
// left to themselves, the continued fractions would run to their limit and
// report the same.
//
// Accuracy (against mpmath, in double ulps, orders -50 to 200 and up to
// 3000 above x = 700; see tests/test_bessel_ik_general.cpp): K within 34 by
// Temme's series and 42 by CF2, 7 where the exponential scale is applied;
// I within 15 (Temme and CF1), 28 (CF2 and CF1) and 10 above x = 700. The
// power series of I loses up to 1400 ulps from v = 120 on, in its prefix
// (x/2)^v/Gamma(v + 1) formed at an exponent of several hundred, and the
// reflection up to about 100 next to the zeros of I_-u. Each output comes
// with a bound on its error when the caller asks for it (bessel_ik_error,
// below): the rounding test of the exported functions (cyl_bessel_ik.hpp)
// takes the double-double path of bessel_ik_accurate.hpp where the bound
// leaves the float in doubt.
#ifndef MIREL_BESSEL_BESSEL_IK_HPP
#define MIREL_BESSEL_BESSEL_IK_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "bessel/bessel_ik_huge_order.hpp"
#include "bessel/bessel_kn.hpp"
#include "bessel/bessel_large_order.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/rounding.hpp"
#include "tools/series.hpp"
#include "tools/trig.hpp"

namespace mirel::math::detail {

// Request bits of bessel_ik.
inline constexpr int kind_i = 1;
inline constexpr int kind_k = 2;

inline constexpr const char* bessel_ik_function = "mirel::math::bessel_ik<%1%>(%1%,%1%)";

// Bounds on the error of the outputs of bessel_ik, for the rounding test of
// the exported functions (cyl_bessel_ik.hpp): |true value - output| <= the
// bound, for the double instance. By region:
//   K_mu, K_mu+1 from Temme's series or CF2   2^-43 of the value (measured
//                                             within 42 double ulps, 2^-47.6)
//   each step of the recurrence of K           2^-50 more: counted, twice the
//                                             three roundings of (2(k + mu)/x)
//                                             ·cur + prev (k + mu is exact), as
//                                             a sum of positive terms carries
//                                             the larger relative error of its
//                                             two and adds its own roundings
//   e^-x applied at the end (x > 700)          2^-50 more: counted, exp(-r) and
//                                             one product (r in long double,
//                                             the power of two exact)
//   I by CF1 and the Wronskian                 K's bound and 2^-50 a step of
//                                             CF1 (its roundings, 2^-52 the
//                                             truncation)
//   I by the power series                      bessel_i_series_relative_bound
//   the expansion for large orders             bessel_ik_uniform_relative_bound,
//                                             from 2^50 on
//                                             bessel_ik_huge_order_relative_bound
//                                             (counted)
//   the reflection I_u + (2/pi) sin(u pi) K_u  each term's bound, the sine's
//                                             2^-52 and the sum's rounding:
//                                             not relative to the result, which
//                                             can be far smaller than either term
// Exact outputs (0, +-inf, NaN) have the bound 0.
struct bessel_ik_error {
  double i = 0;
  double k = 0;
};

inline constexpr double bessel_ik_start_relative_bound = 0x1p-43;
inline constexpr double bessel_ik_step_relative_bound = 0x1p-50;

// The power series of I_v(x), v > 0: its prefix (x/2)^v/Gamma(v + 1) is a
// power and a Gamma value (or the exponential of a difference of
// logarithms) of the size e^(v·|ln(x/2)| + lnGamma(v + 1)), whose rounding
// grows with that exponent (measured 1400 double ulps at v = 120, x = 29,
// where the bound is 2^-36.8); the sum itself, terms of one sign, adds a
// few roundings.
inline double bessel_i_series_relative_bound(double v, double x) {
  return 0x1p-46 + 0x1p-48 * v * (bessel_log_size(x / 2) + bessel_log_size(v + 1));
}


// sin(pi·y) from the long double pi-scaled sine, rounded to double. The
// callers pass |y| <= 3/2; anything else (which would make the throwing
// conversion inside raise) goes to the double instance, which reports
// through errno.
template <class T, class Policy>
inline T bessel_sin_pi(T y, const Policy& pol) {
  if (std::fabs(y) <= 1.5) {
    return static_cast<T>(sin_pi_imp(static_cast<long double>(y), policies::throwing_policy()));
  }
  return sin_pi_imp(y, pol);
}

// sin(u pi) for u >= 0 with the integer part removed exactly: sin(pi·(mu +
// (n mod 2))), mu = u - n, n = u rounded to nearest (as a double, so that it
// also serves orders beyond the int range).
template <class T, class Policy>
inline T bessel_ik_reflection_sine(T u, const Policy& pol) {
  const T n = mirel::math::round(u, pol);
  return bessel_sin_pi(T(u - n + std::fmod(n, T(2))), pol);
}

// One output of bessel_ik. r is the value, in long double where it comes
// from the expansion for large orders; an overflow is reported as +-inf
// (with the sign of r) and an underflow as +0 when the output was requested,
// and either is 0 otherwise. Neither I nor K is 0 at a finite x > 0, so a 0
// is always an underflow (in double, or already in the long double r of a
// far-out order).
template <class T, class Policy>
inline T bessel_ik_output(long double r, bool requested, const Policy& pol) {
  if (std::fabs(r) > static_cast<long double>(std::numeric_limits<T>::max())) {
    if (!requested) return T(0);
    const T inf = policies::raise_overflow_error<T>(bessel_ik_function, nullptr, pol);
    return r < 0 ? -inf : inf;
  }
  const T c = static_cast<T>(r);
  if (c == 0 && requested) {
    return policies::raise_underflow_error<T>(bessel_ik_function, nullptr, pol);
  }
  return c;
}

// Power series of I_v(x) for v >= 0:
//   (x/2)^v/Gamma(v + 1)·sum_k (x^2/4)^k/(k!·(v + 1)_k),
// the prefix by lnGamma once Gamma(v + 1) leaves the double range (v >= 170).
template <class T, class Policy>
T bessel_i_small_z_series(T v, T x, const Policy& pol) {
  static const char* const function = "mirel::math::bessel_i_small_z_series<%1%>(%1%,%1%)";
  const lanczos::lanczos13m53 l;
  const T h = x / 2;
  // Gamma(v + 1) is beyond the double range from v = 170.62 on.
  constexpr T gamma_limit = 170;
  T prefix;
  if (v < gamma_limit) {
    prefix = std::pow(h, v) /
             policies::narrow_result<T>(gamma_imp(T(v + 1), pol, l), function, pol);
  } else {
    prefix = std::exp(v * std::log(h) -
                      policies::narrow_result<T>(lgamma_imp(T(v + 1), pol, l), function, pol));
  }
  if (prefix == 0) return prefix;
  const T quarter_x2 = x * x * T(0.25);
  T k = 0;
  T term = 1;
  auto next = [&] {
    const T t = term;
    k += 1;
    term = term * (quarter_x2 / k) / (k + v);
    return t;
  };
  return prefix * tools::series_sum_checked(next, tools::series_epsilon<T>, T(0), function, pol);
}

// K_mu(x) and K_mu+1(x) by Temme's series, |mu| <= 1/2, 0 < x <= 2 (N. M.
// Temme, J. Comput. Phys. 19 (1975) 324): the sums of f_k and of p_k - k f_k
// with the coefficients (x^2/4)^k/k!, where f_0 comes from Gamma(1 +- mu)
// through gamma1 and gamma2, and p_k, q_k are the shifted Gamma ratios.
template <class T, class Policy>
int temme_ik(T v, T x, T* K, T* K1, const Policy& pol) {
  constexpr T eps = std::numeric_limits<T>::epsilon();
  constexpr T euler = 0.5772156649015329;
  const lanczos::lanczos13m53 l;
  const T gp = policies::narrow_result<T>(tgammap1m1_imp(v, pol, l), bessel_ik_function, pol);
  const T gm = policies::narrow_result<T>(tgammap1m1_imp(T(-v), pol, l), bessel_ik_function, pol);
  const T a = std::log(x / 2);
  const T b = std::exp(v * a);  // (x/2)^mu
  const T sigma = -a * v;
  const T c = std::fabs(v) < eps ? T(1) : bessel_sin_pi(v, pol) / (v * pi_value<T>);
  const T d = std::fabs(sigma) < eps ? T(1) : std::sinh(sigma) / sigma;
  const T gamma1 = std::fabs(v) < eps ? -euler : (gp - gm) * (T(0.5) / v) * c;
  const T gamma2 = (2 + gp + gm) * c / 2;

  T p = (gp + 1) / (2 * b);
  T q = (1 + gm) * b / 2;
  T f = (std::cosh(sigma) * gamma1 + d * (-a) * gamma2) / c;
  T coef = 1;
  T sum = f;
  T sum1 = p;
  constexpr std::uintmax_t limit = Policy::max_series_iterations;
  std::uintmax_t k = 1;
  for (; k < limit; ++k) {
    const T kk = static_cast<T>(k);
    f = (kk * f + p + q) / (kk * kk - v * v);
    coef = coef * (x * x) / (4 * kk);
    p = p / (kk - v);
    sum = sum + coef * f;
    sum1 = sum1 + coef * (p - kk * f);
    if (std::fabs(sum) * eps > std::fabs(f * coef)) break;
    q = q / (kk + v);
  }
  if (k >= limit) {
    policies::raise_evaluation_error(bessel_ik_function, "Temme's series did not converge; sum %1%.", sum, pol);
  }
  *K = sum;
  *K1 = 2 * sum1 / x;
  return 0;
}

// Steed's method for K (Temme's form, J. Comput. Phys. 21 (1976) 343):
// the continued fraction f = z1/z0 of the confluent hypergeometric U together
// with the sum S = 1 + sum_n Q_n·(f_n - f_n-1), Q_n = sum_k<=n C_k z_k/z_0,
// for |mu| <= 1/2 and x > 2. Then
//   e^x·K_mu = sqrt(pi/(2x))/S,
//   K_mu+1   = K_mu·(mu + 1/2 + x + (mu^2 - 1/4)·f)/x.
// With a_k = mu^2 - 1/4 - k(k - 1) and b_k = 2(x + k), the fraction is
// 1/(b_1 + a_2/(b_2 + a_3/(b_3 + ...))), and the steps are taken without a
// division that the next step waits for (that chain of divisions was most
// of the cost):
//   f_n - f_n-1 = P_n/(B_n-1·B_n),   P_n = prod_2..n (-a_k),
//   B_n = b_n·B_n-1 + a_n·B_n-2 (the denominators of the convergents,
//   B_0 = 1, B_1 = b_1), kept in range by exact powers of two;
//   C_n z_n/z_0 = sigma_n/n!,   sigma_n = a_n-1·sigma_n-2 + b_n-1·sigma_n-1,
//   sigma_0 = 0, sigma_1 = -a_1 (from z_n = (z_n-2 - b_n-1 z_n-1)/a_n and
//   C_n = C_n-1·(-a_n/n), the a_n cancelling in their product).
// It converges within 80 steps for every x > 2 (77 at x = 2, fewer as x
// grows); the table of 1/n! ends at 127, beyond which the fraction is
// reported as not converged.
template <class T>
struct steed_ik_result {
  T S;  // the sum S
  T f;  // the fraction z1/z0
};

// 1/n! for n < 128, each the double nearest to the long double quotient of
// the one before by n (within 2^-53 of 1/n! and a few units of 2^-64).
struct steed_reciprocal_factorials {
  double value[128];
  constexpr steed_reciprocal_factorials() : value() {
    long double r = 1;
    value[0] = 1;
    for (int n = 1; n < 128; ++n) {
      r /= n;
      value[n] = static_cast<double>(r);
    }
  }
};

template <class T, class Policy>
steed_ik_result<T> steed_ik(T v, T x, const Policy& pol) {
  static constexpr steed_reciprocal_factorials reciprocal_factorial;
  constexpr int steps = sizeof(reciprocal_factorial.value) / sizeof(reciprocal_factorial.value[0]);
  constexpr T eps = std::numeric_limits<T>::epsilon();
  T a = v * v - T(0.25);  // a_1
  T b = 2 * (x + 1);      // b_1
  T B_prev = 1;           // B_0
  T B = b;                // B_1
  T P = 1;
  T delta = 1 / b;
  T f = delta;
  T a_prev = a;
  T sigma_prev = 0;
  T sigma = -a;
  T Q = sigma;
  T S = 1 + Q * delta;
  int k = 2;
  for (; k < steps; ++k) {
    a -= 2 * (k - 1);
    const T b_prev = b;
    b += 2;
    const T B_next = b * B + a * B_prev;
    const T sigma_next = a_prev * sigma_prev + b_prev * sigma;
    P *= -a;
    B_prev = B;
    B = B_next;
    sigma_prev = sigma;
    sigma = sigma_next;
    a_prev = a;
    delta = P / (B_prev * B);
    f += delta;
    Q += sigma * static_cast<T>(reciprocal_factorial.value[k]);
    S += Q * delta;
    if (std::fabs(S) * eps > std::fabs(Q * delta)) break;
    // b_k < 2^130, so B stays below 2^530 and B_prev·B below 2^930.
    if (B > T(0x1p400)) {
      B *= T(0x1p-400);
      B_prev *= T(0x1p-400);
      P *= T(0x1p-800);
    }
  }
  if (k >= steps) {
    policies::raise_evaluation_error(bessel_ik_function, "Steed's continued fraction did not converge; sum %1%.", S, pol);
  }
  return {S, f};
}

template <class T>
inline T steed_ik_next(T v, T x, const steed_ik_result<T>& r, T K) {
  const T a0 = v * v - T(0.25);
  return (a0 * r.f + (v + T(0.5) + x)) * K / x;
}

// K_mu(x) and K_mu+1(x) for x > 2. From about 704.5 on K_mu is no longer a
// normal number; bessel_ik takes CF2_ik_scaled from 700 on.
template <class T, class Policy>
int CF2_ik(T v, T x, T* K, T* K1, const Policy& pol) {
  const steed_ik_result<T> r = steed_ik(v, x, pol);
  const T K_mu = std::sqrt(pi_value<T> / (2 * x)) * std::exp(-x) / r.S;
  *K = K_mu;
  *K1 = steed_ik_next(v, x, r, K_mu);
  return 0;
}

// e^x·K_mu(x) and e^x·K_mu+1(x) for x > 2: normal numbers for every x.
template <class T, class Policy>
int CF2_ik_scaled(T v, T x, T* K, T* K1, const Policy& pol) {
  const steed_ik_result<T> r = steed_ik(v, x, pol);
  const T K_mu = std::sqrt(pi_value<T> / (2 * x)) / r.S;
  *K = K_mu;
  *K1 = steed_ik_next(v, x, r, K_mu);
  return 0;
}

// From u = 64 on the outputs of bessel_ik are decided by the expansion alone
// when each requested one lies beyond these logarithms: the double range ends
// at about 709.8 above and, for a rounding to zero, 745.1 below, and the
// expansion's error is far below the margin.
inline constexpr double bessel_ik_uniform_order = 64;
inline constexpr double bessel_ik_log_overflow = 720;
inline constexpr double bessel_ik_log_underflow = -760;

// I and K from the uniform expansion: for orders beyond the int range, where
// it is the result (exact = true), or, for large orders inside it, when every
// requested output is outside the double range (exact = false; returns false
// and stores nothing otherwise).
template <class T, class Policy>
bool bessel_ik_uniform(T v, T x, T* I, T* K, int kind, bool exact, const Policy& pol,
                       bessel_ik_error* error = nullptr) {
  const T u = std::fabs(v);
  // From 2^50 on the exponent is taken about its zero (bessel_ik_huge_order.hpp).
  const bool huge = u >= bessel_ik_huge_order_min;
  const bessel_ik_large_order_terms<T> e = huge ? bessel_ik_huge_order_terms(u, x) : bessel_ik_large_order(u, x);
  const auto decided = [exact](long double log_value) {
    return exact || log_value > bessel_ik_log_overflow || log_value < bessel_ik_log_underflow;
  };
  const auto value = [](long double log_value, T sum) { return static_cast<long double>(sum) * std::exp(log_value); };
  const long double k_u = value(e.log_k, e.sum_k);
  long double i = value(e.log_i, e.sum_i);
  bool i_decided = decided(e.log_i);
  const double relative = huge ? bessel_ik_huge_order_relative_bound(e) : bessel_ik_uniform_relative_bound(u, x);
  long double i_error = relative * std::fabs(i);
  if (v < 0) {
    // I_-u = I_u + (2/pi)·sin(u pi)·K_u: one of the two terms dominates by
    // far wherever either is outside the double range.
    const T sp = bessel_ik_reflection_sine(u, pol);
    if (sp != 0) {
      const long double log_z = e.log_k + std::log(std::fabs(sp) * T(0.6366197723675814));
      i_decided = exact || log_z > bessel_ik_log_overflow || (i_decided && log_z < bessel_ik_log_underflow);
      const long double z = sp * T(0.6366197723675814) * k_u;
      i += z;
      i_error += (relative + 0x1p-51) * std::fabs(z) + 0x1p-53 * std::fabs(i);
    }
  }
  const bool want_i = (kind & kind_i) != 0;
  const bool want_k = (kind & kind_k) != 0;
  if (!exact && ((want_i && !i_decided) || (want_k && !decided(e.log_k)))) return false;
  *I = want_i ? bessel_ik_output<T>(i, true, pol) : std::numeric_limits<T>::quiet_NaN();
  *K = bessel_ik_output<T>(k_u, want_k, pol);
  if (error != nullptr) {
    // An output that left the range, or was not requested, is exact as it is.
    error->i = std::isfinite(*I) && *I != 0 ? static_cast<double>(i_error) : 0;
    error->k = std::isfinite(*K) && *K != 0 ? relative * std::fabs(*K) : 0;
  }
  return true;
}

// I_v(x) and K_v(x) for x > 0; kind says which are wanted (kind_i, kind_k).
// Both outputs always receive a value (NaN for an I not computed); error,
// when given, the bounds on their errors (bessel_ik_error).
template <class T, class Policy>
int bessel_ik(T v, T x, T* I, T* K, int kind, const Policy& pol, bessel_ik_error* error = nullptr) {
  constexpr T eps = std::numeric_limits<T>::epsilon();
  constexpr T nan = std::numeric_limits<T>::quiet_NaN();
  const bool want_i = (kind & kind_i) != 0;
  const bool want_k = (kind & kind_k) != 0;
  bessel_ik_error ignored;
  bessel_ik_error& bound = error != nullptr ? *error : ignored;
  bound = {};

  if (std::isnan(v) || std::isnan(x)) {
    *I = *K = policies::raise_domain_error(bessel_ik_function, "NaN argument %1%.", nan, pol);
    return 1;
  }
  if (x < 0) {
    *I = *K = policies::raise_domain_error(bessel_ik_function, "Got x = %1%, but we need x >= 0", x, pol);
    return 1;
  }
  const T u = std::fabs(v);
  if (std::isinf(u) && std::isinf(x)) {
    // Neither limit exists when the order and the argument grow together.
    *I = *K = policies::raise_domain_error(bessel_ik_function, "Infinite order and argument %1%.", x, pol);
    return 1;
  }
  if (std::isinf(u)) {
    // The limits over the orders: I -> +0, K -> +inf.
    *I = want_i ? T(0) : nan;
    *K = want_k ? policies::raise_overflow_error<T>(bessel_ik_function, nullptr, pol) : T(0);
    return 0;
  }
  if (std::isinf(x)) {
    // K decays like e^-x and I grows like e^x at every order; for v < 0 the
    // reflection adds a multiple of K_u(inf) = 0.
    *I = want_i ? policies::raise_overflow_error<T>(bessel_ik_function, nullptr, pol) : nan;
    *K = 0;
    return 0;
  }
  if (u >= bessel_large_order_min) {
    bessel_ik_uniform(v, x, I, K, kind, true, pol, &bound);
    return 0;
  }
  if (u >= bessel_ik_uniform_order && bessel_ik_uniform(v, x, I, K, kind, false, pol)) return 0;

  const int n = mirel::math::round_to_int(u, pol);
  const T mu = u - n;

  // K_mu, K_mu+1, and from 700 on e^x·K_mu, e^x·K_mu+1; exp_x is then x,
  // the exponent of the factor e^-x still to be applied to K (and e^x to I).
  const bool exp_scaled = x > 700;
  const T exp_x = exp_scaled ? x : T(0);
  T prev;
  T cur;
  if (x <= 2) {
    temme_ik(mu, x, &prev, &cur, pol);
  } else if (exp_scaled) {
    CF2_ik_scaled(mu, x, &prev, &cur, pol);
  } else {
    CF2_ik(mu, x, &prev, &cur, pol);
  }

  // Upward to K_u, K_u+1 (times 2^-e2). A power of two keeps the pair in
  // range without a rounding, whatever the number of rescales.
  std::int64_t e2 = 0;
  for (std::int64_t k = 1; k <= n; ++k) {
    const T fk = 2 * (static_cast<T>(k) + mu) / x;
    if (recurrence_step_may_overflow(cur, prev, fk)) {
      const int e = std::ilogb(cur);
      prev = std::ldexp(prev, -e);
      cur = std::ldexp(cur, -e);
      e2 += e;
    }
    const T next = fk * cur + prev;
    prev = cur;
    cur = next;
  }
  const T k_u = prev;
  const T k_u1 = cur;
  const double k_relative = bessel_ik_start_relative_bound + bessel_ik_step_relative_bound * (n + (exp_scaled ? 1 : 0));

  T result_i = nan;
  if (want_i) {
    T i_u;
    double i_relative;
    const T lim = (4 * u * u + 10) / (8 * x);
    if (x > 100 && lim * lim * lim * lim / 24 < 10 * eps) {
      const T m = 4 * u * u;
      const T t = 8 * x;
      const T s = 1 - (m - 1) / t + (m - 1) * (m - 9) / (2 * t * t) -
                  (m - 1) * (m - 9) * (m - 25) / (6 * t * t * t);
      const T h = std::exp(x / 2);
      T r = s * h / std::sqrt((x + x) * pi_value<T>) * h;
      if (std::isnan(r) || std::isinf(r)) {
        r = policies::raise_overflow_error<T>(bessel_ik_function, nullptr, pol);
      }
      i_u = r;
      i_relative = 0;  // beyond the range: +inf
    } else if (u > 0 && x / u < T(0.25)) {
      i_u = bessel_i_small_z_series(u, x, pol);
      i_relative = bessel_i_series_relative_bound(u, x);
    } else {
      // CF1: I_u+1/I_u = 1/(b_1 + 1/(b_2 + ...)), b_k = 2(u + k)/x.
      T k = 0;
      auto next = [&] {
        k += 1;
        return std::pair<T, T>(T(1), 2 * (u + k) / x);
      };
      const tools::fraction_result<T> f = tools::lentz_fraction(next, T(0), tools::lentz_tolerance<T>,
                                                               Policy::max_series_iterations, bessel_ik_function,
                                                               pol, tools::lentz_stop::at_or_below);
      i_u = bessel_k_unscale(T((1 / x) / (f.value * k_u + k_u1)), -e2, T(-exp_x));
      i_relative = k_relative + bessel_ik_step_relative_bound * static_cast<double>(f.steps + 4);
    }
    double i_error = i_relative * std::fabs(i_u);
    if (v < 0) {
      // The correction (2/pi)·sin(u pi)·K_u, exactly 0 at integer orders.
      const T z = bessel_ik_reflection_sine(u, pol) * k_u * T(0.6366197723675814);
      if (z != 0) {
        const T correction = bessel_k_unscale(z, e2, exp_x);
        i_u += correction;
        i_error += (k_relative + 0x1p-50) * std::fabs(correction) + 0x1p-53 * std::fabs(i_u);
      }
    }
    result_i = bessel_ik_output<T>(i_u, true, pol);
    bound.i = std::isfinite(result_i) && result_i != 0 ? i_error : 0;
  }
  *I = result_i;
  *K = bessel_ik_output<T>(bessel_k_unscale(k_u, e2, exp_x), want_k, pol);
  bound.k = std::isfinite(*K) && *K != 0 ? k_relative * std::fabs(*K) : 0;
  return 0;
}

}  // namespace mirel::math::detail

#endif
