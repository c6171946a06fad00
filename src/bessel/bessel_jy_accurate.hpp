// The accurate paths of J_v(x) and Y_v(x) of general order, in double-double
// (tools/double_double.hpp), for the rounding tests of the exported
// functions (cyl_bessel_jy.hpp, bessel_jn_yn.hpp, policies/
// narrow_correctly.hpp): the algorithms of bessel_jy (bessel_jy.hpp) with
// every step carried to about 2^-104. With u = |v| = n + mu, n = round(u),
// |mu| <= 1/2, for u <= 1000 and every float x > 0:
//
//   x > 2   Steed's method, bessel_jy_steed_accurate:
//     CF1   J_u+1/J_u by the modified Lentz method, to 2^-104; the sign of
//           J_u from the signs of its denominators (about max(1, x - u)
//           steps)
//     down  J_mu+k-1 = (2(mu + k)/x) J_mu+k - J_mu+k+1 from order u to mu
//           (n steps; the minimal solution, so stable)
//     CF2   p + iq = (J'_mu + i Y'_mu)/(J_mu + i Y_mu), complex Lentz, to 2^-104
//     then  the Wronskian gives J_mu, Y_mu = gamma J_mu, and Y runs upward to
//           order u (the dominant solution, stable).
//           Up to x = 400 and up to 500 beyond the order.
//   x > 50  Hankel's expansion at the order, bessel_jy_hankel_accurate,
//           where its terms fall soon enough (tried first from x = 50 on;
//           reaches every x with u^2 <= 32 x)
//   x > 400 and x > u + 500 with u^2 > 32 x: Hankel's expansion at the
//           orders mu and mu + 1, then J and Y both upward to order u
//           (every order far below x, where neither dominates),
//           bessel_jy_upward_from_hankel_accurate
//   x <= 2  Temme's series for Y_mu and Y_mu+1 (bessel_y_temme_accurate,
//           as temme_jy), the coefficients 1/Gamma(1 +- mu) from the Taylor
//           series of 1/Gamma(1 + z) (bessel_ik_accurate.hpp); Y upward to
//           order u; J_u from CF1 and
//           the Wronskian J_u+1 Y_u - J_u Y_u+1 = 2/(pi x).
//   v < 0   J_-u = cos(u pi) J_u - sin(u pi) Y_u, Y_-u = sin(u pi) J_u +
//           cos(u pi) Y_u, with u reduced exactly against 2 before the sine
//           and cosine (bessel_jy_order_accurate).
//
// Each step leaves a few units of 2^-106 of the values it combines: J and Y
// within about 2^-90 of the larger of |J_u|, |Y_u| (and of the modulus
// sqrt(J^2 + Y^2) where they oscillate), 2^66 times nearer than any float
// result needs next to a zero (the closest a float result comes to a
// midpoint is about 2^-24 of itself). The values stay inside the double
// range wherever the float result is finite and not far below the
// subnormals: |J_mu/J_u| and |Y_u| below about 2^300.
//
// Cost: CF1 takes about x - u steps where x > u (up to about 60 µs at
// x = 400), CF2 about 50 at x = 2 and fewer beyond, the recurrences n
// steps, Temme's series about 25 terms, Hankel's expansion at mu and mu + 1
// a few dozen terms (then 2n recurrence steps, about 35 µs at n = 1000).
#ifndef MIREL_BESSEL_BESSEL_JY_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_JY_ACCURATE_HPP

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "bessel/bessel_hankel_accurate.hpp"
#include "bessel/bessel_ik_accurate.hpp"
#include "policies/narrow_correctly.hpp"
#include "tools/float_rounding.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// x up to which the accurate paths run where J and Y oscillate (CF1 takes
// about x - u steps there), and the largest order (the recurrences take n).
inline constexpr double bessel_jy_accurate_x_limit = 400;
inline constexpr double bessel_jy_accurate_order_limit = 1000;

// The region of bessel_jy_steed_accurate where J and Y oscillate.
inline bool bessel_jy_steed_accurate_reaches(double u, double x) {
  return u >= 0 && x > 2 && x > u && x <= bessel_jy_accurate_x_limit;
}

// The region of bessel_jy_accurate and bessel_jy_order_accurate (u = |v|):
// every x up to 400 and up to 500 beyond the order (where CF1 takes at most
// about 500 steps), and every float x beyond: Hankel's expansion where it
// converges, u^2 <= 32 x (its terms then grow by at most about e^16 before
// they fall), elsewhere Hankel's expansion at the orders mu, mu + 1 and the
// recurrence upward (both reduce the float x exactly against pi/2).
inline constexpr double bessel_jy_accurate_cf1_reach = 500;

inline bool bessel_jy_accurate_reaches(double u, double x) {
  return u <= bessel_jy_accurate_order_limit && x > 0 && x < std::numeric_limits<double>::infinity() &&
         (x <= bessel_jy_accurate_x_limit || x <= u + bessel_jy_accurate_cf1_reach ||
          static_cast<double>(static_cast<float>(x)) == x);
}

struct bessel_jy_double_double {
  tools::double_double j;
  tools::double_double y;
};

inline constexpr tools::double_double bessel_dd_pi = {3.141592653589793, 1.2246467991473532e-16};
inline constexpr tools::double_double bessel_dd_two_over_pi = {0.6366197723675814, -3.935735335036497e-17};

// -J_u+1(x)/J_u(x) by CF1 in double-double; *negative tells that J_u has the
// sign opposite to the minimal solution where the fraction ended.
inline tools::double_double bessel_cf1_accurate(double u, double x, bool* negative) {
  using tools::double_double;
  constexpr double_double one = {1, 0};
  constexpr double tiny = 0x1p-500;  // Lentz's stand-in for a zero denominator
  constexpr double tolerance = 0x1p-104;
  // b_k = 2(u + k)/x = 2u/x + k (2/x): products, not a division a step.
  const double_double two_over_x = double_double{2, 0} / x;
  const double_double u_term = double_double{2 * u, 0} / x;
  double_double f = {tiny, 0};
  double_double C = f;
  double_double D = {0, 0};
  *negative = false;
  for (int k = 1; k < 100000; ++k) {
    const double_double b = u_term + two_over_x * static_cast<double>(k);
    C = b - one / C;
    if (C.hi == 0) C = {tiny, 0};
    D = b - D;
    if (D.hi == 0) D = {tiny, 0};
    D = one / D;
    if (D.hi < 0) *negative = !*negative;
    const double_double delta = C * D;
    f = f * delta;
    if (std::fabs((delta - one).hi) < tolerance) break;
  }
  return f;
}

// C_mu+k+1 = (2(mu + k)/x) C_mu+k - C_mu+k-1 for k = 1 .. n, from
// (y, y1) = (C_mu, C_mu+1) to (C_u, C_u+1): stable for Y (dominant), and for
// J too where every order stays below x (both oscillate).
inline void bessel_upward_accurate(double mu, double x, int n, tools::double_double& y,
                                     tools::double_double& y1) {
  using tools::double_double;
  const double_double two_over_x = double_double{2, 0} / x;
  const double_double mu_term = double_double{2 * mu, 0} / x;
  for (int k = 1; k <= n; ++k) {
    const double_double next = (mu_term + two_over_x * static_cast<double>(k)) * y1 - y;
    y = y1;
    y1 = next;
  }
}

inline bessel_jy_double_double bessel_jy_steed_accurate(double u, double x) {
  using tools::double_double;
  constexpr double_double one = {1, 0};
  constexpr double tolerance = 0x1p-104;
  const int n = static_cast<int>(std::floor(u + 0.5));
  const double mu = u - n;  // exact

  bool negative = false;
  const double_double f = bessel_cf1_accurate(u, x, &negative);
  const double_double two_over_x = double_double{2, 0} / x;
  const double_double mu_term = double_double{2 * mu, 0} / x;
  const double_double start = {negative ? -1.0 : 1.0, 0};
  double_double above = -f * start;  // J_u+1, in units of J_u = start
  double_double current = start;
  for (int k = n; k >= 1; --k) {
    const double_double next = (mu_term + two_over_x * static_cast<double>(k)) * current - above;
    above = current;
    current = next;
  }
  const double_double ratio = start / current;  // J_u/J_mu
  const double_double fu = above / current;     // J_mu+1/J_mu
  // CF2, as CF2_jy in bessel_jy.hpp.
  double_double fr = double_double{-0.5, 0} / x;
  double_double fi = one;
  double_double a = (double_double{0.25, 0} - tools::two_prod(mu, mu)) / x;
  const double_double br = {2 * x, 0};
  double_double bi = {2, 0};
  double_double temp = fr * fr + one;
  double_double Cr = br + a / temp;
  double_double Ci = bi + a * fr / temp;
  double_double Dr = br;
  double_double Di = bi;
  const auto invert = [](double_double& re, double_double& im) {
    const double_double inverse_norm = double_double{1, 0} / (re * re + im * im);
    re = re * inverse_norm;
    im = -im * inverse_norm;
  };
  const auto multiply = [](double_double& re, double_double& im, double_double r2, double_double i2) {
    const double_double r = re * r2 - im * i2;
    im = re * i2 + im * r2;
    re = r;
  };
  invert(Dr, Di);
  double_double delta_r = Cr * Dr - Ci * Di;
  double_double delta_i = Cr * Di + Ci * Dr;
  multiply(fr, fi, delta_r, delta_i);
  for (int k = 2; k < 100000; ++k) {
    const double half_odd = k - 0.5;
    a = double_double{half_odd * half_odd, 0} - tools::two_prod(mu, mu);
    bi = bi + double_double{2, 0};
    const double_double a_over_norm = a / (Cr * Cr + Ci * Ci);
    Cr = br + a_over_norm * Cr;
    Ci = bi - a_over_norm * Ci;
    Dr = br + a * Dr;
    Di = bi + a * Di;
    invert(Dr, Di);
    delta_r = Cr * Dr - Ci * Di;
    delta_i = Cr * Di + Ci * Dr;
    multiply(fr, fi, delta_r, delta_i);
    if (std::fabs((delta_r - one).hi) + std::fabs(delta_i.hi) < tolerance) break;
  }
  const double_double& p = fr;
  const double_double& q = fi;

  // The Wronskian J_mu Y'_mu - J'_mu Y_mu = 2/(pi x).
  const double_double W = bessel_dd_two_over_pi / x;
  const double_double f_mu = double_double{mu, 0} / x - fu;  // J'_mu/J_mu
  const double_double gamma = (p - f_mu) / q;                // Y_mu/J_mu
  double_double j_mu = tools::dd_sqrt(W / ((p - f_mu) * gamma + q));
  if (current.hi < 0) j_mu = -j_mu;
  double_double y = gamma * j_mu;
  double_double y1 = y * (double_double{mu, 0} / x - p - q / gamma);
  bessel_upward_accurate(mu, x, n, y, y1);
  return {ratio * j_mu, y};
}

// sin(pi r) and cos(pi r) for a double r: r = q/2 + f exactly, |f| <= 1/4,
// then the Taylor series of dd_sin_cos at pi f and the quadrant q mod 4.
inline tools::double_double_sin_cos bessel_sin_cos_pi_accurate(double r) {
  const double q = std::nearbyint(2 * std::fmod(r, 2.0));  // fmod and the halving are exact
  const double f = std::fmod(r, 2.0) - q / 2;
  const tools::double_double_sin_cos a = tools::dd_sin_cos(bessel_dd_pi * f);
  const int quadrant = static_cast<int>(q) & 3;
  const tools::double_double cos_q[4] = {a.cos, -a.sin, -a.cos, a.sin};
  const tools::double_double sin_q[4] = {a.sin, a.cos, -a.sin, -a.cos};
  return {sin_q[quadrant], cos_q[quadrant]};
}

// sinh(s)/s and cosh(s): the series for |s| < 1, else from e^s.
inline void bessel_sinhc_cosh_accurate(tools::double_double s, tools::double_double* sinhc,
                                       tools::double_double* cosh) {
  using tools::double_double;
  if (std::fabs(s.hi) < 1) {
    const double_double s2 = s * s;
    double_double term = {1, 0};
    double_double odd = term;   // sum s^2k/(2k + 1)!
    double_double even = term;  // sum s^2k/(2k)!
    for (int k = 1; k < 30; ++k) {
      term = term * s2 / static_cast<double>(2 * k - 1);
      even = even + term / static_cast<double>(2 * k);
      term = term / static_cast<double>(2 * k);
      odd = odd + term / static_cast<double>(2 * k + 1);
      if (std::fabs(term.hi) < 0x1p-112) break;
    }
    *sinhc = odd;
    *cosh = even;
    return;
  }
  const double_double e = tools::dd_exp(s);
  const double_double inverse = double_double{1, 0} / e;
  *sinhc = (e - inverse) / (s * 2.0);
  *cosh = (e + inverse) * 0.5;
}

// Y_mu(x) and Y_mu+1(x) for |mu| <= 1/2 and 0 < x <= 2, Temme's series as
// temme_jy (bessel_jy.hpp) with g1 = (1/Gamma(1 - mu) - 1/Gamma(1 + mu))/(2 mu)
// and g2 = (1/Gamma(1 - mu) + 1/Gamma(1 + mu))/2 from the odd and even
// parts of the Taylor series of 1/Gamma(1 + z), free of the division by mu
// (bessel_temme_gammas_dd of bessel_ik_accurate.hpp, which K's Temme
// series takes too).
inline void bessel_y_temme_accurate(double mu, double x, tools::double_double* Y, tools::double_double* Y1) {
  using tools::double_double;
  constexpr double_double one = {1, 0};
  const double_double m = {mu, 0};
  const bessel_temme_gammas gammas = bessel_temme_gammas_dd(mu);
  const double_double& g1 = gammas.gamma1;
  const double_double& g2 = gammas.gamma2;
  const double_double& rg_plus = gammas.reciprocal_plus;    // 1/Gamma(1 + mu)
  const double_double& rg_minus = gammas.reciprocal_minus;  // 1/Gamma(1 - mu)
  const double_double a = tools::dd_log(x / 2);  // x/2 exact
  const double_double sigma = -(a * mu);
  double_double d;
  double_double cosh_sigma;
  bessel_sinhc_cosh_accurate(sigma, &d, &cosh_sigma);
  const double_double xp = tools::dd_exp(-sigma);  // (x/2)^mu
  const tools::double_double_sin_cos s1 = bessel_sin_cos_pi_accurate(mu);
  const tools::double_double_sin_cos s2 = bessel_sin_cos_pi_accurate(mu / 2);
  // e = 2 sin^2(pi mu/2)/mu and mu/sin(pi mu), their limits at mu = 0.
  const double_double e = mu == 0 ? double_double{0, 0} : s2.sin * s2.sin * 2.0 / mu;
  const double_double vspv = mu == 0 ? double_double{0.3183098861837907, -1.9678676675182486e-17} : m / s1.sin;

  double_double f = (g1 * cosh_sigma - a * g2 * d) * 2.0 * vspv;
  double_double p = vspv * rg_minus / xp;
  double_double q = xp * vspv * rg_plus;
  double_double coef = one;
  double_double sum = e * q + f;
  double_double sum1 = p;
  const double h = x / 2;
  const double_double step = -tools::two_prod(h, h);
  const double_double mu2 = tools::two_prod(mu, mu);
  for (int k = 1; k < 200; ++k) {
    const double kk = k;
    coef = coef * step / kk;
    f = (f * kk + p + q) / (double_double{kk * kk, 0} - mu2);
    p = p / (double_double{kk, 0} - m);
    q = q / (double_double{kk, 0} + m);
    const double_double term = e * q + f;
    sum = sum + coef * term;
    sum1 = sum1 + coef * (p - term * kk);
    if (std::fabs((coef * term).hi) < 0x1p-110 * std::fabs(sum.hi) &&
        std::fabs((coef * (p - term * kk)).hi) < 0x1p-110 * std::fabs(sum1.hi)) {
      break;
    }
  }
  *Y = -sum;
  *Y1 = -(sum1 * 2.0) / x;
}

// J_u(x) and Y_u(x) for 0 <= u <= 1000 and 0 < x <= 2, where CF2 would
// converge slowly: Temme's series, Y upward, J from CF1 and the Wronskian.
inline bessel_jy_double_double bessel_jy_temme_accurate(double u, double x) {
  using tools::double_double;
  const int n = static_cast<int>(std::floor(u + 0.5));
  const double mu = u - n;  // exact
  double_double y;
  double_double y1;
  bessel_y_temme_accurate(mu, x, &y, &y1);
  bessel_upward_accurate(mu, x, n, y, y1);
  bool negative = false;
  const double_double ratio = -bessel_cf1_accurate(u, x, &negative);  // J_u+1/J_u
  const double_double W = bessel_dd_two_over_pi / x;
  return {W / (ratio * y - y1), y};
}

// sin chi and cos chi for chi = x - (u/2 + 1/4) pi, with x reduced exactly
// against pi/2 (tools::reduce_half_pi_multiple) and (u/2 + 1/4) mod 2
// exactly.
inline tools::double_double_sin_cos bessel_hankel_phase_accurate(double u, float x) {
  const tools::reduced_argument w = tools::reduce_half_pi_multiple(x, 0);  // x = quadrant pi/2 + r
  const tools::double_double_sin_cos r = tools::dd_sin_cos(w.r);
  // chi = r - a pi, a = u/2 + 1/4 - quadrant/2 (exact).
  const tools::double_double_sin_cos a = bessel_sin_cos_pi_accurate(u * 0.5 + 0.25 - 0.5 * w.quadrant);
  return {r.sin * a.cos - r.cos * a.sin, r.cos * a.cos + r.sin * a.sin};
}

// J_u(x) and Y_u(x) by Hankel's expansion for a float x >= 1, u <= 1000
// (bessel_hankel_accurate.hpp); false where its terms grow past 2^30 or
// turn to grow again before they fall below 2^-110.
inline bool bessel_jy_hankel_accurate(double u, float x, bessel_jy_double_double* out) {
  using tools::double_double;
  double_double p;
  double_double q;
  if (!bessel_hankel_pq_accurate(u, x, false, &p, &q)) return false;
  const tools::double_double_sin_cos chi = bessel_hankel_phase_accurate(u, x);
  const double_double modulus = tools::dd_sqrt(bessel_dd_two_over_pi / static_cast<double>(x));
  *out = {modulus * (p * chi.cos - q * chi.sin), modulus * (p * chi.sin + q * chi.cos)};
  return true;
}

// J_u(x) and Y_u(x) for a float x > 400 more than 500 beyond the order
// u <= 1000, where Hankel's expansion at the order diverges (u^2 > 32 x)
// and CF1 would take about x steps: Hankel's expansion at the orders mu
// and mu + 1 (|mu| <= 1/2; at x > 400 its terms fall from the first),
// chi_mu+1 = chi_mu - pi/2, then J and Y both upward over the n orders to u.
// Every order on the way lies more than 500 below x, where J and Y both
// oscillate and neither dominates: an error made at order k reaches order
// n through the recurrence's Green's function (pi x/2)(J_k Y_n - Y_k J_n),
// at most (pi x/2) M_k M_n ~ x ((x^2 - k^2)(x^2 - n^2))^(-1/4) (M the
// modulus), below 1.2 here; n <= 1000 steps of a few units of 2^-106 each
// leave about 2^-92 of the modulus. Cost: 2n double-double steps, about
// 35 µs at n = 1000.
inline bessel_jy_double_double bessel_jy_upward_from_hankel_accurate(double u, float x) {
  using tools::double_double;
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  const int n = static_cast<int>(std::floor(u + 0.5));
  const double mu = u - n;  // exact
  double_double p0;
  double_double q0;
  double_double p1;
  double_double q1;
  if (!bessel_hankel_pq_accurate(mu, x, false, &p0, &q0) || !bessel_hankel_pq_accurate(mu + 1, x, false, &p1, &q1)) {
    return {{nan, nan}, {nan, nan}};
  }
  const tools::double_double_sin_cos chi = bessel_hankel_phase_accurate(mu, x);
  const double_double modulus = tools::dd_sqrt(bessel_dd_two_over_pi / static_cast<double>(x));
  double_double j = modulus * (p0 * chi.cos - q0 * chi.sin);
  double_double y = modulus * (p0 * chi.sin + q0 * chi.cos);
  // cos chi_mu+1 = sin chi_mu, sin chi_mu+1 = -cos chi_mu.
  double_double j1 = modulus * (p1 * chi.sin + q1 * chi.cos);
  double_double y1 = modulus * (q1 * chi.sin - p1 * chi.cos);
  bessel_upward_accurate(mu, x, n, j, j1);
  bessel_upward_accurate(mu, x, n, y, y1);
  return {j, y};
}

// x beyond which Hankel's expansion is tried before Steed's method, whose
// CF1 takes about x - u steps.
inline constexpr double bessel_jy_hankel_accurate_min = 50;

// J_u(x) and Y_u(x), 0 <= u <= 1000, x in the reach of bessel_jy_accurate_reaches.
// Where none of the paths reaches (not within bessel_jy_accurate_reaches),
// NaN.
inline bessel_jy_double_double bessel_jy_accurate(double u, double x) {
  if (x <= 2) return bessel_jy_temme_accurate(u, x);
  const bool float_x = static_cast<double>(static_cast<float>(x)) == x;
  const bool beyond_cf1 = x > bessel_jy_accurate_x_limit && x > u + bessel_jy_accurate_cf1_reach;
  // Where Hankel's terms at the order would grow by more than about e^16
  // (u^2 > 32 x), the recurrence from mu and mu + 1 keeps more digits.
  if (beyond_cf1 && float_x && u * u > 32 * x) return bessel_jy_upward_from_hankel_accurate(u, static_cast<float>(x));
  bessel_jy_double_double r;
  if (x > bessel_jy_hankel_accurate_min && float_x && bessel_jy_hankel_accurate(u, static_cast<float>(x), &r)) {
    return r;
  }
  if (beyond_cf1) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    return {{nan, nan}, {nan, nan}};
  }
  return bessel_jy_steed_accurate(u, x);
}

// J_-u and Y_-u from J_u and Y_u (r) by the reflection
//   J_-u = cos(u pi) J_u - sin(u pi) Y_u,  Y_-u = sin(u pi) J_u + cos(u pi) Y_u,
// with u pi reduced exactly; the large-order path shares it.
inline bessel_jy_double_double bessel_jy_reflect_accurate(double u, const bessel_jy_double_double& r) {
  const tools::double_double_sin_cos t = bessel_sin_cos_pi_accurate(u);
  return {t.cos * r.j - t.sin * r.y, t.sin * r.j + t.cos * r.y};
}

// J_v(x) and Y_v(x) of either sign of v, |v| <= 1000, x in the reach of
// bessel_jy_accurate_reaches.
inline bessel_jy_double_double bessel_jy_order_accurate(double v, double x) {
  const double u = std::fabs(v);
  const bessel_jy_double_double r = bessel_jy_accurate(u, x);
  return v >= 0 ? r : bessel_jy_reflect_accurate(u, r);
}

// The bounds of the double results that the rounding tests take where J
// and Y do not oscillate, x <= max(2, u), for u = |v| up to 1000 (measured
// against the paths above on 4·10^4 to 6·10^4 random float orders and
// arguments of each kind, 2000 to 4000 beyond x = 400 and for the
// reflection; largest errors in brackets):
//   J_v, Y_v, v >= 0   2^-40 of the value [2^-49.9 for u < 2, growing with
//                      the order to 2^-45.3 at u ~ 600: the series with the
//                      logarithmic prefix, the turning point]; for Y at
//                      x <= 2 also 2^-42 absolute, for the zero of Y_v
//                      below x = 2 when v < 0.9 [2^-48.4 of 1 + |Y|]
//   J_n downward       (5 <= x <= n <= x^2/4, bessel_jn's recurrence
//                      normalised by J0(x)) 2^-40 of the value times
//                      1 + 2^42 e0/|J0(x)|, e0 the bound of J0(x)
//                      (bessel_jy01_error_bound): next to a zero of J0 its
//                      error is J_n's [2^-44.4 of that]
// and for a negative non-integer order, the bound of J_u and Y_u applied
// to the two terms of the reflection (bessel_jy_reflected_error_bound),
// which next to the zeros of the combination is an absolute error [2^-7
// of it where J_u and Y_u are monotone, 2^-6.8 where they oscillate].
// Beyond x = 400, where they oscillate (orders up to 1000), four times the
// bound of bessel_jy_oscillating_error_bound [measured 2^-4.3 of the single
// bound: Steed's method at the turning point of orders near 900; 2^-7.5
// for the Hankel and modulus-phase forms of orders up to 60; 2^-4.3 for
// orders 150 to 1000 more than 500 beyond the order with u^2 > 32 x, on
// 4·10^4 random floats: Steed's method over up to 4000 CF1 steps, Debye's
// expansions from x = 4u, the recurrences from J0, J1, Y0, Y1].
inline double bessel_jy_monotone_error_bound(double value, double x, bool second_kind) {
  return 0x1p-40 * std::fabs(value) + (second_kind && x <= 2 ? 0x1p-42 : 0.0);
}

// Out of line: the rare accurate path, kept out of the callers' frames.
[[gnu::noinline]] inline tools::double_double bessel_jy_accurate_or(double value, double v, double x,
                                                                    bool second_kind, double sign) {
  if (!bessel_jy_accurate_reaches(std::fabs(v), x)) return tools::double_double{value, 0};
  const bessel_jy_double_double r = bessel_jy_order_accurate(v, x);
  const tools::double_double a = second_kind ? r.y : r.j;
  if (!std::isfinite(a.hi) || !std::isfinite(a.lo)) return tools::double_double{value, 0};
  return sign < 0 ? -a : a;
}

template <class T, class Policy>
[[gnu::noinline]] T bessel_jy_narrowed_accurately(double value, double error, double v, double x, bool second_kind,
                                                  double sign, const char* function, const Policy& pol) {
  const auto accurate = [&] { return bessel_jy_accurate_or(value, v, x, second_kind, sign); };
  return policies::narrow_correctly<T>(policies::bounded_result<double>{value, error}, accurate, function, pol);
}

// value (J_v(x) or Y_v(x), times sign) with the bound error through the
// rounding test, bessel_jy_order_accurate behind it where it reaches; a
// value that it cannot reach, or an accurate value that is not finite (far
// beyond the float range, where the interval test fails only at its edge),
// is narrowed as it stands. The test of policies::narrow_correctly comes
// first, inline (the callers' common case), the rest of it out of line.
template <class T, class Policy>
T bessel_jy_general_narrowed(double value, double error, double v, double x, bool second_kind, double sign,
                             const char* function, const Policy& pol) {
  const double reach = error + std::fabs(value) * std::numeric_limits<double>::epsilon();
  if (!std::isfinite(value) || tools::interval_rounds_to_one<T>(value, reach)) {
    return policies::narrow_result<T>(value, function, pol);
  }
  return bessel_jy_narrowed_accurately<T>(value, error, v, x, second_kind, sign, function, pol);
}

// 2^-floor(e/2) for x = m·2^e >= 1, 1 <= m < 2: at least 1/sqrt(x) and at
// most sqrt(2) times it, from the exponent bits without a square root.
inline double bessel_inverse_root_bound(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const std::uint64_t exponent = (bits >> 52) - 1023;
  const std::uint64_t bound_bits = (1023 - (exponent >> 1)) << 52;
  double bound;
  std::memcpy(&bound, &bound_bits, sizeof bound);
  return bound;
}

// The bound of the double results of J and Y that the rounding test takes
// where bessel_jy_steed_accurate reaches: 2^-42 of the value and 2^-40 of
// 1/sqrt(x) (through bessel_inverse_root_bound). Next to their zeros the
// double paths (Steed's method, the Hankel and modulus-phase forms, the
// recurrences from J0, J1, Y0, Y1 over at most 400 orders) keep their
// error below about 2^-45 of the modulus M = sqrt(J^2 + Y^2), and for
// x > u, M <= (2/x)^(1/3) (0.71 (2/u)^(1/3) at the turning point,
// decreasing beyond), below 4/sqrt(x) up to x = 1024.
inline double bessel_jy_oscillating_error_bound(double value, double x) {
  return 0x1p-42 * std::fabs(value) + 0x1p-40 * bessel_inverse_root_bound(x);
}

// The bound of a double J_u(x) or Y_u(x) of an order u >= 0 (or of a
// negative integer order, u = |n|) in the reach of bessel_jy_accurate:
// the oscillating region's bound for x > max(2, u), four times it beyond
// x = 400, the monotone region's below.
inline double bessel_jy_error_bound(double value, double u, double x, bool second_kind) {
  if (x > 2 && x > u) {
    const double bound = bessel_jy_oscillating_error_bound(value, x);
    return x <= bessel_jy_accurate_x_limit ? bound : 4 * bound;
  }
  return bessel_jy_monotone_error_bound(value, x, second_kind);
}

// The bound of J_-u = c J_u - s Y_u or Y_-u = s J_u + c Y_u (c = cos(u pi),
// s = sin(u pi), as bessel_jy_reflection holds them): each term's
// coefficient times the bound of J_u or Y_u above, and 2^-52 of the terms
// for the products and the sum. A Y_u left out (NaN) has coefficient 0.
inline double bessel_jy_reflected_error_bound(double cos_pi_u, double sin_pi_u, double j, double y, double u, double x,
                                              bool second_kind) {
  const double j_factor = std::fabs(second_kind ? sin_pi_u : cos_pi_u);
  const double y_factor = std::fabs(second_kind ? cos_pi_u : sin_pi_u);
  const double j_part = j_factor * (bessel_jy_error_bound(j, u, x, false) + 0x1p-52 * std::fabs(j));
  if (y_factor == 0) return j_part;
  return j_part + y_factor * (bessel_jy_error_bound(y, u, x, true) + 0x1p-52 * std::fabs(y));
}

}  // namespace mirel::math::detail

#endif
