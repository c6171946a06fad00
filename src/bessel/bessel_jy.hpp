// Bessel functions of the first and second kind, J_v(x) and Y_v(x), of any
// real order v and x >= 0, in double; J, Y or both on request (kind_j,
// kind_y). The integer orders of the exported functions take the
// recurrences of bessel_jn_yn.hpp instead; this is the general worker behind
// cyl_bessel_jy.hpp and the spherical functions.
//
// bessel_jy(v, x, J, Y, kind): u = |v| = n + mu, n = round(u), |mu| <= 1/2.
// A negative non-integer order needs J_u and Y_u both (reflection below).
//   x = 0                 J_0 = 1, J_u = 0 (v > 0 or an integer); a negative
//                         non-integer order, and every Y but Y_0 (-inf,
//                         ERANGE), are undefined: EDOM, NaN
//   x = +inf              J = Y = +0, the limit
//   NaN order             ERANGE (from the order's conversion), NaN
//   NaN x                 EDOM (an iteration could never converge), NaN
//   Y wanted, J_u and Y_u the limits at once: J_u = +0, Y_u = -inf (see
//   beyond the double     order_far_beyond_argument); this spares the
//   range                 u-step recurrences for orders far beyond x
//   u >= 2^31 - 1/2       the same limits where the bounds show them, else
//                         the expansions for large orders (below), with
//                         their phase reduced exactly for every float order
//                         (a double order from 2^245 on, where J and Y
//                         oscillate, is beyond it: EDOM, NaN)
// then the first branch that applies:
//   a. J only, x < 5 or u > x^2/4:   power series of J
//   b. x < 1, mu != 0, (x^2/4)^u/u^u < 2^-53: the power series of J and of
//      Y (Y = -J_-u/sin(u pi) + J_u cot(u pi), scaled)
//   c. x < 2^-52, integer u:          the leading terms of Y_n
//   u >= 1000, x <= 90.51 u: Debye's expansions and the uniform (Airy-type)
//      expansion about the turning point (bessel_large_order.hpp); also
//      for u >= 100 and 4u <= x <= 90.51 u, far from the turning point,
//      where CF1 would take about x steps; from u = 2^21 on for every x,
//      with the phase reduced exactly
//   d. x > 90.51 max(1, u):           modulus-phase asymptotic forms
//   e. x > 8, Hankel's expansion converges: P and Q of the Hankel forms
//   f. x <= 2:  Temme's series for Y_mu, Y_mu+1, Y upward to order u; J
//      from CF1 (J_u+1/J_u) and the Wronskian J_u+1 Y_u - J_u Y_u+1 = 2/(pi x)
//   g. x > 2:   Steed's method: CF1 at order u, J downward to order mu
//      (normalised later), CF2 = (J'_mu + i Y'_mu)/(J_mu + i Y_mu) and the
//      Wronskian fix J_mu and Y_mu; Y upward to order u
// Negative orders: J_-u = cos(u pi) J_u - sin(u pi) Y_u and
// Y_-u = sin(u pi) J_u + cos(u pi) Y_u, with cos(u pi), sin(u pi) reduced
// exactly (pi-scaled, on mu + (n mod 2)); for an integer sin(u pi) = 0 and
// J_-n = (-1)^n J_n without Y.
//
// Y of large order leaves the double range long before J_-u does, so Y is
// carried as a pair (y, s) standing for y/s: the small-x series set s, the
// upward recurrence rescales by it, and y/s is formed once at the end with an
// overflow test (ERANGE, +-inf by the signs of y and s). An output that was
// not asked for and overflows is 0, silently. A requested J or Y that comes
// out as an exact 0 at a finite x > 0 is a value lost below the double range
// (their zeros are transcendental, never a double): ERANGE, +0.
//
// Neighbouring orders are tied by the three-term recurrence
// C_u+1 = (2u/x) C_u - C_u-1: upward it is stable for Y (dominant), downward
// for J (minimal). Each costs n steps, n <= 1000: from u = 1000 on every x
// takes an earlier branch (the series, the expansions for large orders up to
// x = 90.51 u, the modulus-phase forms beyond), so no recurrence runs.
//
// Accuracy (against mpmath, orders -50 to 200): the float results of the
// exported functions are correctly rounded in every case measured, next to
// zeros included (Y there within 0.6 ulp). In double the error follows the
// condition of the functions: within about 25 ulps for x <= 8 away from the
// turning point (J of negative order and Y of small x lose to the
// cancellation of the reflection up to about 110), about x |J'/J| ulps for
// larger x (the rounding of x amplified; up to 2.5e4 next to zeros at
// x ~ 500), up to 300 at the turning point x ~ u, and up to 1200 for J from
// the series with the logarithmic prefix (u >= 170), whose exponent of
// several hundred carries its absolute rounding into the result.
#ifndef MIREL_BESSEL_BESSEL_JY_HPP
#define MIREL_BESSEL_BESSEL_JY_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "bessel/bessel_cf1.hpp"
#include "bessel/bessel_jn_yn.hpp"
#include "bessel/bessel_jy_series.hpp"
#include "bessel/bessel_large_order.hpp"
#include "bessel/bessel_tags.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "tools/rounding.hpp"
#include "tools/series.hpp"
#include "tools/trig.hpp"

namespace mirel::math::detail {

// Request bits of bessel_jy.
inline constexpr int kind_j = 1;
inline constexpr int kind_y = 2;

// Orders from which round_to_int fails: beyond the reach of any recurrence.
inline constexpr double bessel_jy_order_limit = 2147483647.5;

// Temme's series for Y_mu(x) and Y_mu+1(x), |mu| <= 1/2, 0 < x <= 2 (Temme,
// J. Comput. Phys. 21, 1976): Y_mu = -sum c_k h_k, with c_k = (-x^2/4)^k/k!
// and h_k = e q_k + f_k, where f_k, p_k, q_k follow from
//   f_k = (k f_k-1 + p_k-1 + q_k-1)/(k^2 - mu^2), p_k = p_k-1/(k - mu),
//   q_k = q_k-1/(k + mu),
// started from Gamma(1 +- mu) (through Gamma(1 +- mu) - 1, which keeps the
// difference quotients g1, g2 accurate for small mu) and (x/2)^+-mu.
// Y_mu+1 = -(2/x) sum c_k (p_k - k h_k). Always returns 0.
template <class T, class Policy>
int temme_jy(T mu, T x, T* Y, T* Y1, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the gamma and sine pieces are those of double");
  static const char* const function = "mirel::math::bessel_jy<%1%>(%1%,%1%) in temme_jy";
  constexpr T eps = std::numeric_limits<T>::epsilon();
  constexpr T pi = pi_value<T>;
  constexpr T euler = 0.5772156649015329;
  constexpr T one_over_pi = 0.3183098861837907;
  const lanczos::lanczos13m53 l;
  const auto checked = [&](T value) { return policies::narrow_result<T>(value, function, pol); };

  const T gp = checked(tgammap1m1_imp(mu, pol, l));
  const T gm = checked(tgammap1m1_imp(T(-mu), pol, l));
  const T spv = checked(sin_pi_imp(mu, pol));
  const T spv2 = checked(sin_pi_imp(T(mu / 2), pol));
  const T xp = std::pow(x / 2, mu);
  const T a = std::log(x / 2);
  const T sigma = -a * mu;
  const T d = std::fabs(a * mu) < eps ? T(1) : std::sinh(sigma) / sigma;
  const T e = std::fabs(mu) < eps ? mu * pi * pi * T(0.5) : (spv2 + spv2) * spv2 / mu;
  const T g1 = mu == 0 ? -euler : (gp - gm) / ((1 + gp) * (1 + gm) * 2 * mu);
  const T g2 = (2 + gp + gm) / ((1 + gp) * (1 + gm) * 2);
  const T vspv = std::fabs(mu) < eps ? one_over_pi : mu / spv;

  T f = (g1 * std::cosh(sigma) - a * g2 * d) * 2 * vspv;
  T p = vspv / ((1 + gm) * xp);
  T q = xp * vspv / (1 + gp);
  T coef = 1;
  T sum = e * q + f;
  T sum1 = p;
  const T step = -x * x / 4;
  constexpr std::uintmax_t limit = Policy::max_series_iterations;
  std::uintmax_t k = 1;
  for (; k < limit; ++k) {
    const T kk = static_cast<T>(k);
    coef = coef * step / kk;
    f = (kk * f + p + q) / (kk * kk - mu * mu);
    p = p / (kk - mu);
    q = q / (kk + mu);
    const T h = e * q + f;
    sum = sum + coef * h;
    sum1 = sum1 + coef * (p - kk * h);
    // Once c_k has underflowed every later term is 0. The sum itself can be
    // exactly 0: Y_-1/2 = J_1/2 ~ sqrt(x) is lost against its first terms
    // ~ 1/sqrt(x) for x near 2^-52, and the relative test never holds.
    if (coef == 0 || std::fabs(sum) * eps > std::fabs(coef * h)) break;
  }
  if (k >= limit) {
    policies::raise_evaluation_error(function, "Temme's series did not converge; sum %1%.", sum, pol);
  }
  *Y = -sum;
  *Y1 = -2 * sum1 / x;
  return 0;
}

// Steed's second continued fraction, for x > 2 and |mu| <= 1/2:
//   p + iq = (J'_mu + i Y'_mu)/(J_mu + i Y_mu)
//          = -1/(2x) + i + (i/x) (1/4 - mu^2)/(2(x + i) + ((3/2)^2 - mu^2)/(2(x + 2i) + ...)),
// by the modified Lentz method in complex arithmetic written out in real
// and imaginary parts. Always returns 0.
template <class T, class Policy>
int CF2_jy(T mu, T x, T* p, T* q, const Policy& pol) {
  static const char* const function = "mirel::math::bessel_jy<%1%>(%1%,%1%) in CF2_jy";
  constexpr T tiny = tools::lentz_tiny<T>;
  constexpr T tolerance = tools::lentz_tolerance<T>;
  const auto guard = [](T& re, T im) {
    if (std::fabs(re) + std::fabs(im) < tiny) re = tiny;
  };
  const auto invert = [](T& re, T& im) {  // z = conj(z)/|z|^2
    const T norm = re * re + im * im;
    re = re / norm;
    im = -im / norm;
  };
  const auto multiply = [](T& re, T& im, T br, T bi) {  // z = z (br + i bi)
    const T r = re * br - im * bi;
    im = re * bi + im * br;
    re = r;
  };

  T fr = -0.5 / x;
  T fi = 1;
  T a = (0.25 - mu * mu) / x;
  const T br = 2 * x;
  T bi = 2;
  T temp = fr * fr + 1;
  T Cr = br + a / temp;
  T Ci = bi + a * fr / temp;
  T Dr = br;
  T Di = bi;
  guard(Cr, Ci);
  guard(Dr, Di);
  invert(Dr, Di);
  T delta_r = Cr * Dr - Ci * Di;
  T delta_i = Cr * Di + Ci * Dr;
  multiply(fr, fi, delta_r, delta_i);

  constexpr std::uintmax_t limit = Policy::max_series_iterations;
  std::uintmax_t k = 2;
  for (; k < limit; ++k) {
    const T half_odd = static_cast<T>(k) - 0.5;
    a = half_odd * half_odd - mu * mu;
    bi = bi + 2;
    temp = Cr * Cr + Ci * Ci;
    Cr = br + a * Cr / temp;
    Ci = bi - a * Ci / temp;
    Dr = br + a * Dr;
    Di = bi + a * Di;
    guard(Cr, Ci);
    guard(Dr, Di);
    invert(Dr, Di);
    delta_r = Cr * Dr - Ci * Di;
    delta_i = Cr * Di + Ci * Dr;
    multiply(fr, fi, delta_r, delta_i);
    if (std::fabs(delta_r - 1) + std::fabs(delta_i) < tolerance) break;
  }
  if (k >= limit) {
    policies::raise_evaluation_error(function, "CF2 did not converge; value %1%.", fr, pol);
  }
  *p = fr;
  *q = fi;
  return 0;
}

// True when the order u is so far beyond x that J_u(x) lies below the double
// range (rounds to 0 even as a subnormal) and -Y_u(x) above it, so that both
// are known without computing either: Siegel's bound on J_u
// (log_bessel_j_upper_bound), and for Y the Wronskian
// J_u Y_u-1 - J_u-1 Y_u = 2/(pi x), which with Y_u-1, Y_u < 0 below the
// first zeros gives |Y_u| > 2/(pi x J_u-1(x)), with the same bound at order
// u - 1. The same tests as bessel_jn and bessel_yn make.
template <class T>
bool order_far_beyond_argument(T u, T x) {
  constexpr T log_underflow = -750;  // e^-750 rounds to 0 (e^-744.4 = 2^-1074)
  constexpr T log_overflow = 715;    // ln DBL_MAX = 709.78
  constexpr T pi = pi_value<T>;
  const T below = u - 1;
  return x < below && log_bessel_j_upper_bound(u, x) < log_underflow &&
         std::log(2 / (pi * x)) - log_bessel_j_upper_bound(below, x) > log_overflow;
}

// Y_mu+k+1 = (2(mu + k)/x) Y_mu+k - Y_mu+k-1 for k = 1 .. n, from
// (prev, cur) = (Y_mu, Y_mu+1); on return they hold Y_u·s and Y_u+1·s. When
// the next step could overflow, the pair is divided by cur and s with it.
// n <= 1000 (see the top of the file).
template <class T>
void bessel_y_recur_upward(T mu, T x, int n, T& prev, T& cur, T& s) {
  constexpr T largest = std::numeric_limits<T>::max();
  for (int k = 1; k <= n; ++k) {
    const T fk = 2 * (k + mu) / x;
    if (std::fabs(cur) > (largest - std::fabs(prev)) / fk) {
      prev = prev / cur;
      s = s / cur;
      cur = 1;
    }
    const T next = fk * cur - prev;
    prev = cur;
    cur = next;
  }
}

// value/scale of a scaled pair, or the overflow it stands for: ERANGE and
// +-inf by the signs of value and scale (the sign bit of scale, which stays
// meaningful should the scale have underflowed to zero) when requested,
// else a silent 0; *overflowed tells which.
template <class T, class Policy>
T bessel_unscale(T value, T scale, bool requested, bool* overflowed, const char* function, const Policy& pol) {
  *overflowed = std::fabs(value) > std::numeric_limits<T>::max() * std::fabs(scale);
  if (!*overflowed) return value / scale;
  if (!requested) return 0;
  const T inf = policies::raise_overflow_error<T>(function, "Result overflows.", pol);
  return std::signbit(value) != std::signbit(scale) ? -inf : inf;
}

// J and Y of an order beyond the recurrences (u >= 2^31 - 1/2, infinite
// included); x is neither 0 nor NaN nor +inf for a finite u. Every float
// order that large is an even integer. Where x is far enough below the order
// the values are the limits (J_u = +0, an underflow unless the order is
// infinite, where it is exact; Y_u = -inf; (-1)^n for negative integers);
// at or above the order, and for a negative non-integer order (a double
// caller's), nothing computes them: EDOM, NaN.
template <class T, class Policy>
void bessel_jy_beyond_int_order(T v, T u, T x, T* J, T* Y, int kind, const char* function,
                                const Policy& pol) {
  constexpr T nan = std::numeric_limits<T>::quiet_NaN();
  const bool integer = std::floor(u) == u;
  const bool limits = (v > 0 || integer) && (std::isinf(u) ? x < u : order_far_beyond_argument(u, x));
  if (!limits) {
    const T value = policies::raise_evaluation_error(
        function, "Order %1% is beyond the reach of the recurrences at this argument.", nan, pol);
    *J = value;
    *Y = value;
    return;
  }
  const bool odd = v < 0 && bessel_order_is_odd(u);
  *J = nan;
  *Y = nan;
  if (kind & kind_j) {
    *J = std::isinf(u) ? T(0) : policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  }
  if (kind & kind_y) {
    const T inf = policies::raise_overflow_error<T>(function, "Result overflows.", pol);
    *Y = odd ? inf : -inf;
  }
}

// J and Y of an order beyond the int range (u >= 2^31 - 1/2, finite) at an x
// that is not far below it, by the expansions for large orders. A double
// order from 2^245 on, where J and Y oscillate, is beyond the exact phase:
// NaN with EDOM (the value is not known). A negative
// order by the reflection, with cos(u pi), sin(u pi) from u mod 2 (exact).
// Every float order that large is an even integer, so the reflection only
// matters to double callers.
template <class T, class Policy>
void bessel_jy_large_order_outputs(T v, T u, T x, T* J, T* Y, int kind, const char* function, const Policy& pol) {
  const bessel_jy_values<T> r = bessel_jy_large_order(u, x);
  if (r.phase_lost) {
    // Not even the sign is known: NaN rather than a number of no meaning.
    *J = *Y = policies::raise_evaluation_error(
        function, "The phase at order %1% is not known.", std::numeric_limits<T>::quiet_NaN(), pol);
    return;
  }
  T j = r.j;
  T y = r.y;
  if (v < 0) {
    const T shifted = std::fmod(u, T(2));
    const T cp = mirel::math::cos_pi(shifted, pol);
    const T sp = policies::narrow_result<T>(sin_pi_imp(shifted, pol), function, pol);
    const T reflected_j = (cp == 0 ? T(0) : cp * j) - (sp == 0 ? T(0) : sp * y);
    y = (sp == 0 ? T(0) : sp * j) + (cp == 0 ? T(0) : cp * y);
    j = reflected_j;
  }
  // Each requested output: beyond the double range as +-inf with ERANGE,
  // lost below it as +0 with ERANGE.
  const auto output = [&](T value) {
    if (std::isinf(value)) {
      const T inf = policies::raise_overflow_error<T>(function, "Result overflows.", pol);
      return value < 0 ? -inf : inf;
    }
    return value == 0 ? policies::raise_underflow_error<T>(function, "Result underflows.", pol) : value;
  };
  *J = (kind & kind_j) ? output(j) : std::numeric_limits<T>::quiet_NaN();
  *Y = (kind & kind_y) ? output(y) : std::numeric_limits<T>::quiet_NaN();
}

// What the reflection of a negative non-integer order combines: cos(u pi),
// sin(u pi), J_u and Y_u (+-inf where Y_u is beyond the double range, NaN
// where its coefficient is 0 and the small-x branches left it out), for the
// error bounds of J_-u and Y_-u (bessel_jy_accurate.hpp).
template <class T>
struct bessel_jy_reflection {
  T cos_pi_u;
  T sin_pi_u;
  T j;
  T y;
};

// *reflection (when given) is written for a negative non-integer order at
// 0 < x < inf, and left alone otherwise.
template <class T, class Policy>
int bessel_jy(T v, T x, T* J, T* Y, int kind, const Policy& pol, bessel_jy_reflection<T>* reflection = nullptr) {
  static_assert(std::is_same_v<T, double>, "the constants and tolerances are those of double");
  static const char* const function = "mirel::math::bessel_jy<%1%>(%1%,%1%)";
  constexpr T nan = std::numeric_limits<T>::quiet_NaN();
  constexpr T inf = std::numeric_limits<T>::infinity();
  constexpr T eps = std::numeric_limits<T>::epsilon();
  constexpr T largest = std::numeric_limits<T>::max();
  constexpr T tiny = tools::lentz_tiny<T>;
  constexpr T pi = pi_value<T>;
  constexpr T ln_2_pow_minus_53 = -36.7368005696771;
  constexpr T large_x_factor = 0.011048543456039806;  // 2^-6.5, eps^(1/8)
  constexpr T root_pi = 1.772453850905516;
  constexpr T root_two = 1.4142135623730951;

  const T u = std::fabs(v);
  const bool reflect = v < 0;

  if (u >= bessel_jy_order_limit) {
    if (x == 0) {
      *J = (v > 0 || std::floor(u) == u) ? T(0)
                                          : policies::raise_domain_error<T>(function, "Order %1% at x = 0.", v, pol);
      *Y = (kind & kind_y) ? policies::raise_domain_error<T>(function, "Y of order %1% at x = 0.", v, pol) : nan;
    } else if (x == inf && !std::isinf(u)) {
      *J = 0;
      *Y = 0;
    } else if (std::isinf(u) || std::isnan(x) || order_far_beyond_argument(u, x)) {
      bessel_jy_beyond_int_order(v, u, x, J, Y, kind, function, pol);
    } else {
      bessel_jy_large_order_outputs(v, u, x, J, Y, kind, function, pol);
    }
    return 1;
  }

  // A NaN order gives n = -2147483648 with ERANGE; it is passed through below.
  const int n = mirel::math::round_to_int(u, pol);
  const T mu = u - n;

  int working_kind = kind;
  T cp = 0;
  T sp = 0;
  if (reflect) {
    const T shifted = mu + static_cast<T>(n & 1);
    cp = mirel::math::cos_pi(shifted, pol);
    sp = policies::narrow_result<T>(sin_pi_imp(shifted, pol), function, pol);
    if (mu != 0) working_kind = kind_j | kind_y;
  }
  const bool want_j = working_kind & kind_j;
  const bool want_y = working_kind & kind_y;

  if (x == 0) {
    if (u == 0) {
      *J = 1;
      *Y = (kind & kind_y) ? -policies::raise_infinite_pole_error<T>(function, "Y_0(0) is -inf.", pol) : nan;
    } else {
      *J = (mu == 0 || v > 0) ? T(0) : policies::raise_domain_error<T>(function, "Order %1% at x = 0.", v, pol);
      *Y = want_y ? policies::raise_domain_error<T>(function, "Y of order %1% at x = 0.", v, pol) : nan;
    }
    return 1;
  }
  if (std::isnan(x)) {
    const T value = policies::raise_evaluation_error(function, "No convergence at x = %1%.", x, pol);
    *J = value;
    *Y = value;
    return 1;
  }
  if (std::isnan(u)) {
    *J = nan;
    *Y = nan;
    return 1;
  }
  if (x == inf) {
    *J = 0;
    *Y = 0;
    return 1;
  }

  T j = nan;  // J_u
  T y = nan;  // Y_u·s
  T s = 1;
  // Y from the small-x series only where the reflection or the request uses it.
  const bool small_x_y = ((kind & kind_y) && (!reflect || cp != 0)) || ((kind & kind_j) && reflect && sp != 0);

  if (want_y && order_far_beyond_argument(u, x)) {
    // J_u below and |Y_u| above the double range: y/s = -DBL_MAX/2^-1074
    // stands for a magnitude past the range, which the final division and
    // every nonzero reflection factor turn into the overflow it is.
    j = 0;
    y = -largest;
    s = std::numeric_limits<T>::denorm_min();
  } else if (!want_y && (x < 5 || u > x * x * T(0.25))) {
    j = bessel_j_small_z_series(u, x, pol);
  } else if (x < 1 && mu != 0 && std::log((T(0.5) * x) * (T(0.5) * x) / u) * u < ln_2_pow_minus_53) {
    if (want_j) j = bessel_j_small_z_series(u, x, pol);
    if (small_x_y) y = bessel_y_small_z_series(u, x, &s, pol);
  } else if (x < eps && mu == 0) {
    if (want_j) j = bessel_j_small_z_series(u, x, pol);
    if (small_x_y) y = bessel_yn_small_z(n, x, &s, pol);
  } else if ((u >= bessel_large_order_min || (u >= bessel_debye_order_min && x >= 4 * u)) &&
             (u >= bessel_exact_phase_order || !(large_x_factor * x > u))) {
    const bessel_jy_values<T> r = bessel_jy_large_order(u, x);
    j = r.j;
    y = r.y;
  } else if (large_x_factor * x > std::fmax(T(1), u)) {
    if (want_y) y = asymptotic_bessel_y_large_x_2(u, x);
    if (want_j) j = asymptotic_bessel_j_large_x_2(u, x);
  } else {
    // Hankel's expansion: J = f (cos chi P - sin chi Q), Y = f (sin chi P +
    // cos chi Q), chi = x - (u/2 + 1/4) pi, f = sqrt(2/(pi x)), with
    // P ~ 1 - (mu4 - 1)(mu4 - 9)/(2! (8x)^2) + ..., Q ~ (mu4 - 1)/(8x) - ...,
    // mu4 = 4u^2; used while its terms still fall fast.
    bool hankel = false;
    if (x > 8) {
      const T mu4 = 4 * u * u;
      const T z8 = 8 * x;
      T P = 1;
      T Q = 0;
      T k = 1;
      T m = 1;
      T term = 1;
      T r = 0;
      do {
        term = term * (mu4 - m * m) / (k * z8);
        Q = Q + term;
        k = k + 1;
        m = m + 2;
        r = (m * m - mu4) / (k * z8);
        term = term * r;
        P = P + term;
        k = k + 1;
        m = m + 2;
      } while (std::fabs(term) > 2 * eps * P && std::fabs(r) < 0.5);
      if (std::fabs(r) < 0.5) {
        hankel = true;
        // chi's multiple of pi is reduced exactly: (u/2 + 1/4) mod 2, whose
        // sine and cosine come from the pi-scaled functions.
        const T chi0 = std::fmod(u * T(0.5) + T(0.25), T(2));
        T sx, cx;
        ::sincos(x, &sx, &cx);
        const long double chi0_ld = chi0;
        const T sw = static_cast<T>(sin_pi_imp(chi0_ld, policies::throwing_policy()));
        const T cw = static_cast<T>(cos_pi_imp(chi0_ld, policies::throwing_policy()));
        const T sin_chi = sx * cw - cx * sw;
        const T cos_chi = sx * sw + cx * cw;
        const T f = root_two / (std::sqrt(x) * root_pi);
        y = f * (sin_chi * P + cos_chi * Q);
        j = f * (cos_chi * P - sin_chi * Q);
      }
    }
    if (!hankel) {
      const T W = 2 / (pi * x);
      if (x <= 2) {
        T y1 = 0;
        temme_jy(mu, x, &y, &y1, pol);
        bessel_y_recur_upward(mu, x, n, y, y1, s);
        if (want_j) {
          const T ratio = CF1_jy(u, x, static_cast<int*>(nullptr), pol);
          j = W * s / (ratio * y - y1);
        }
      } else {
        int sign = 1;
        const T r = CF1_jy(u, x, &sign, pol);
        const T start = sign * tiny;
        // J_mu+k-1 = (2(mu + k)/x) J_mu+k - J_mu+k+1 from (J_u+1, J_u) down
        // to (J_mu+1, J_mu), up to a common factor. From order 170 on the
        // values may outgrow the double range: once the next one would, J_u
        // is negligible against J_mu and is taken as 0.
        T above = r * start;
        T current = start;
        bool lost = false;
        for (int k = n; k >= 1; --k) {
          const T fk = 2 * (mu + k) / x;
          if (u >= 170 && fk > 1 && current > largest / fk) {
            lost = true;
            break;
          }
          const T next = fk * current - above;
          above = current;
          current = next;
        }
        T ratio = 1;  // J_u/J_mu
        T fu = r;     // J_mu+1/J_mu
        if (lost) {
          ratio = 0;
          fu = 1;
        } else if (n > 0) {
          ratio = start / current;
          fu = above / current;
        }
        T p = 0;
        T q = 0;
        CF2_jy(mu, x, &p, &q, pol);
        const T f_mu = mu / x - fu;  // J'_mu/J_mu
        T gamma = (p - f_mu) / q;    // Y_mu/J_mu
        if (gamma == 0) gamma = eps * mu / x;
        const T sgn = current > 0 ? T(1) : (current < 0 ? T(-1) : T(0));
        const T j_mu = sgn * std::sqrt(W / ((p - f_mu) * gamma + q));
        j = ratio * j_mu;
        if (want_y) {
          y = gamma * j_mu;
          T y1 = y * (mu / x - p - q / gamma);
          bessel_y_recur_upward(mu, x, n, y, y1, s);
        }
      }
    }
  }

  bool overflowed = false;
  if (reflect && mu != 0 && reflection) {
    const T y_u = std::fabs(y) > largest * std::fabs(s) ? (std::signbit(y) != std::signbit(s) ? -inf : inf) : y / s;
    *reflection = {cp, sp, j, y_u};
  }
  if (reflect) {
    // A Y_u term beyond the double range decides the result alone; each term
    // with a zero coefficient is left out (y may be unavailable then).
    if (sp == 0) {
      *J = cp * j;
    } else {
      const T from_y = bessel_unscale(T(-(sp * y)), s, (kind & kind_j) != 0, &overflowed, function, pol);
      *J = overflowed ? from_y : cp * j + from_y;
    }
    const T from_y = cp == 0 ? T(0) : bessel_unscale(T(cp * y), s, (kind & kind_y) != 0, &overflowed, function, pol);
    *Y = overflowed ? from_y : (sp == 0 ? T(0) : sp * j) + from_y;
  } else {
    *J = j;
    *Y = want_y ? bessel_unscale(y, s, (kind & kind_y) != 0, &overflowed, function, pol) : nan;
  }

  if ((kind & kind_j) && *J == 0) *J = policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  if ((kind & kind_y) && *Y == 0) *Y = policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  return 0;
}

}  // namespace mirel::math::detail

#endif
