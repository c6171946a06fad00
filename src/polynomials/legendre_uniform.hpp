// Legendre functions of high degree and high order at once, where the order
// is beyond the reach of the recurrence in the order
// (legendre_order_recurrence.hpp) and of Stieltjes' series: the
// Liouville-Green (WKB) form of the equation in theta, anchored at the
// equator by parity, so that no connection through the turning point is
// needed.
//
// With nu = n + 1/2, mu^2 = m^2 - 1/4 and w(theta) = sqrt(sin theta) Y_n^m,
// Y the normalised function sqrt((2n + 1)/(4 pi) (n - m)!/(n + m)!) P_n^m
// (no Condon-Shortley phase), the equation is exactly
//   w'' + q w = 0,   q(theta) = nu^2 - mu^2 / sin^2 theta,
// oscillatory between the turning points sin theta_t = a = mu/nu. There
// w = C rho cos S with S' = 1/rho^2 and the slowly varying amplitude
//   S'^2 = q + rho''/rho,   S' = sqrt(q) + e/(2 sqrt(q)) + ...,
//   e = (5/16)(q'/q)^2 - (1/4) q''/q.
// rho is even about the equator theta = pi/2 and w is even or odd as
// n - m is, so S(pi/2) = (n - m) pi/2 and
//   Y = C (sin theta S')^(-1/2) cos((n - m) pi/2 - D(theta)),
//   D(theta) = int_theta^(pi/2) S' = D0 + D1,
// with, for c = cos theta, b^2 = 1 - a^2 and T = c/sqrt(b^2 - c^2),
//   D0 = nu atan(T) - mu atan(a T),
//   D1 = a^2 c/(4 nu (b^2 - c^2)^(3/2)) - (1/(8 nu)) (a^2 T^3/(3 b^2) - T + atan(a T)/a)
// (the second term of S' integrated in closed form). The constant C comes
// from the value (n - m even) or the slope (odd) of Y at the equator:
//   C^2 = (2n + 1)/(4 pi^2) R(p) R(q') S'(pi/2)          (n - m even),
//   C^2 = (2n + 1)/pi^2 / (R(p) R(q') S'(pi/2))          (n - m odd),
// p = (n + m)/2, q' = (n - m)/2, R(z) = Gamma(z + 1/2)/Gamma(z + 1) by
// Watson's series (watson_gamma_ratio).
//
// Error: with the expansion parameter
//   eps = a^2/(nu (b^2 - c^2)^(3/2)) + a/(nu (b^2 - c^2))
// (the sizes of the second terms of the phase and of q''/q^2; the distance
// from the turning point on the scale of the Airy function is about
// eps^(-2/3)), the error of Y is taken as 8 eps^3 + 2^-40 of the amplitude
// C (sin theta S')^(-1/2), used from eps <= 2^-10 (where the bound can
// decide a float) and orders above 4096; for eps up to 2^-6 and against
// the recurrence in the order at 200 bits from Stieltjes' series, on 240
// random degrees from 10^4 to 10^6, orders from 4097 to 2n/3 and angles
// from next to the turning point to the equator, the error stayed below
// 0.16 of 4 eps^3 + 2^-40 (uniform_error_check in
// tools/reference/legendre_uniform.py). (At orders below some hundred the
// form is less accurate than eps says; it is not used there.) Added: the
// roundings of the double-double phase (D reaches 2^33 at the largest
// degrees and is reduced against pi/2 in three parts) and of the long
// double amplitude.
//
// Beyond the turning point (|cos theta| > b) the function falls like
// exp(-int sqrt(-q)) from its size at the turning point: only its size is
// used there, for values far below the float range.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_UNIFORM_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_UNIFORM_HPP

#include <cmath>
#include <cstdint>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

// Gamma(y + 1/2)/Gamma(y + 1) for y >= 1000 by Watson's series
//   (Gamma(y + 1)/Gamma(y + 1/2))^2 = y + 1/4 + 1/(32y) - 1/(128y^2)
//     - 5/(2048y^3) + 23/(8192y^4) + 53/(65536y^5) - 593/(262144y^6) + ...
// (the next term is below 2^-70 of the sum there).
inline long double watson_gamma_ratio(long double y) {
  const long double z = 1 / y;
  const long double tail =
      z * (1.0L / 32 + z * (-1.0L / 128 + z * (-5.0L / 2048 +
                                               z * (23.0L / 8192 + z * (53.0L / 65536 + z * (-593.0L / 262144))))));
  return 1 / std::sqrt(y + (0.25L + tail));
}

// atan y for y >= 0 in double-double: the double atan and one correction
// atan y = t + atan((y cos t - sin t)/(cos t + y sin t)), whose argument is
// below 2^-52 (its cube is left out).
inline tools::double_double dd_atan(tools::double_double y) {
  using tools::double_double;
  const double t = std::atan(y.hi);
  const tools::double_double_sin_cos h = tools::dd_sin_cos({t / 2, 0});
  const double_double sine = (h.sin * h.cos) * 2.0;
  const double_double cosine = double_double{1, 0} - (h.sin * h.sin) * 2.0;
  const double_double correction = (y * cosine - sine) / (cosine + y * sine);
  return tools::two_sum(t, correction.hi) + double_double{correction.lo, 0};
}

// C^2 of the form above, from R((n + m)/2) R((n - m)/2) and S' at the
// equator with its second term.
inline long double legendre_uniform_constant_square(std::int64_t n, std::int64_t m) {
  using tools::double_double;
  const double dm = static_cast<double>(m);
  const double nu_d = static_cast<double>(n) + 0.5;
  const double_double mu = tools::dd_sqrt(tools::two_prod(dm, dm) - double_double{0.25, 0});
  const double_double a = mu / double_double{nu_d, 0};
  const double b2d = (double_double{1, 0} - a * a).hi;
  const double mu2 = mu.hi * mu.hi;
  const double q_equator = nu_d * nu_d * b2d;
  const long double slope_equator =
      std::sqrt(static_cast<long double>(q_equator)) + mu2 / (2 * q_equator) / (2 * std::sqrt(q_equator));
  constexpr long double pi = 3.14159265358979323846264338327950288L;
  const long double ratios = watson_gamma_ratio(static_cast<long double>(n + m) / 2) *
                             watson_gamma_ratio(static_cast<long double>(n - m) / 2);
  const long double two_n_plus_one = static_cast<long double>(2 * n + 1);
  const bool even = ((n - m) & 1) == 0;
  return even ? two_n_plus_one / (4 * pi * pi) * ratios * slope_equator
              : two_n_plus_one / (pi * pi) / (ratios * slope_equator);
}

// Least (n - m) and largest expansion parameter of the form above.
inline constexpr std::int64_t uniform_least_degree_above_order = 2000;
inline constexpr double uniform_largest_parameter = 0x1p-10;  // 8 eps^3 <= 2^-27

// Y_n^m for 1 <= m, n - m >= uniform_least_degree_above_order, at theta in
// (0, pi/2] given by c = cos theta >= 0 and s = sin theta > 0 in
// double-double, inside the turning point (c < b), as a value with a bound
// on its error; false where the expansion does not reach.
inline bool normalised_legendre_uniform(std::int64_t n, std::int64_t m, tools::double_double c,
                                        tools::double_double s, long double& value,
                                        long double& error) {
  using tools::double_double;
  if (m < 1 || n - m < uniform_least_degree_above_order || !(c.hi >= 0) || !(s.hi > 0)) {
    return false;
  }
  const double dm = static_cast<double>(m);
  const double nu_d = static_cast<double>(n) + 0.5;  // exact
  const double_double nu{nu_d, 0};
  const double_double mu = tools::dd_sqrt(tools::two_prod(dm, dm) - double_double{0.25, 0});
  const double_double a = mu / nu;
  const double_double b2 = double_double{1, 0} - a * a;
  const double_double gap = b2 - c * c;  // b^2 - c^2 = sin^2 theta - a^2
  if (!(gap.hi > 0)) return false;
  const double parameter =
      a.hi * (a.hi / (nu_d * gap.hi * std::sqrt(gap.hi)) + 1 / (nu_d * gap.hi));
  if (!(parameter <= uniform_largest_parameter)) return false;
  const double_double t = c / tools::dd_sqrt(gap);
  const double_double phase0 = nu * dd_atan(t) - mu * dd_atan(a * t);
  // The correction terms in double (each below 2^-6 nu^-1 ... of the phase).
  const double ad = a.hi;
  const double cd = c.hi;
  const double td = t.hi;
  const double b2d = b2.hi;
  const double phase1 =
      ad * ad * cd / (4 * nu_d * gap.hi * std::sqrt(gap.hi)) -
      (ad * ad * td * td * td / (3 * b2d) - td + std::atan(ad * td) / ad) / (8 * nu_d);
  // S' at theta and at the equator, with their second terms.
  const double sd = s.hi;
  const double mu2 = mu.hi * mu.hi;
  const double q = nu_d * nu_d * gap.hi / (sd * sd);
  const double dq = 2 * mu2 * cd / (sd * sd * sd);
  const double ddq = -2 * mu2 * (sd * sd + 3 * cd * cd) / (sd * sd * sd * sd);
  const double e = (5.0 / 16) * (dq / q) * (dq / q) - 0.25 * ddq / q;
  const long double slope = std::sqrt(static_cast<long double>(q)) + e / (2 * std::sqrt(q));
  const long double c_square = legendre_uniform_constant_square(n, m);
  const long double sine = static_cast<long double>(s.hi) + static_cast<long double>(s.lo);
  const long double amplitude = std::sqrt(c_square / (sine * slope));
  // cos((n - m) pi/2 - D): D = k pi/2 + r, |r| <= pi/4.
  constexpr double half_pi_1 = 0x1.921fb54442d18p+0;
  constexpr double half_pi_2 = 0x1.1a62633145c07p-54;
  constexpr double half_pi_3 = -0x1.f1976b7ed8fbcp-110;
  const double_double phase = phase0 + double_double{phase1, 0};
  const double turns = std::nearbyint(phase.hi / half_pi_1);
  const double_double r = ((phase - tools::two_prod(turns, half_pi_1)) -
                           tools::two_prod(turns, half_pi_2)) -
                          double_double{turns * half_pi_3, 0};
  const tools::double_double_sin_cos sc = tools::dd_sin_cos(r);
  // cos(j pi/2 - r), j = (n - m - turns) mod 4.
  const auto j = static_cast<int>(((static_cast<std::int64_t>((n - m) % 4) -
                                    static_cast<std::int64_t>(std::fmod(turns, 4.0))) % 4 + 4) % 4);
  const double_double wave = j == 0 ? sc.cos : j == 1 ? sc.sin : j == 2 ? -sc.cos : -sc.sin;
  value = amplitude * (static_cast<long double>(wave.hi) + static_cast<long double>(wave.lo));
  // The expansion, the phase (some 2^-100 of D) and the amplitude
  // (long double roundings, the series of R).
  const long double phase_error = static_cast<long double>(std::fabs(phase.hi)) * 0x1p-100L;
  error = amplitude * (8 * static_cast<long double>(parameter) * parameter * parameter +
                       0x1p-40L + phase_error) +
          std::fabs(value) * 0x1p-56L;
  return true;
}

// log2 |Y_n^m| beyond the turning point (c = cos theta > b, theta in
// (0, pi/2)) for the same n, m, to within 8 (false where it is not known
// so): the decaying solution of the Liouville-Green form,
//   |Y| = (C/2) (sin theta sqrt(-q))^(-1/2) exp(-L),
//   L = int_theta^theta_t sqrt(-q) = mu acoth(a c/sqrt(c^2 - b^2)) - nu acosh(c/b),
// used where L >= 64, far from the turning point on the scale of the Airy
// function, where the form is accurate to a small fraction of its
// exponent. Only values far outside the float range are decided by it.
inline bool normalised_legendre_uniform_log2_size(std::int64_t n, std::int64_t m, double c,
                                                  double s, double& log2_size) {
  if (m < 1 || n - m < uniform_least_degree_above_order || !(s > 0)) return false;
  const double dm = static_cast<double>(m);
  const double nu = static_cast<double>(n) + 0.5;
  const double mu = std::sqrt(dm * dm - 0.25);
  const double a = mu / nu;
  const double b2 = (1 - a) * (1 + a);
  const double excess = c * c - b2;
  if (!(excess > 0)) return false;
  const double root = std::sqrt(excess);
  const double v = a * c / root;
  const double exponent = mu * 0.5 * std::log1p(2 / (v - 1)) - nu * std::acosh(c / std::sqrt(b2));
  if (!(exponent >= 64)) return false;
  constexpr double log2_e = 1.4426950408889634;
  constexpr double pi = 3.141592653589793;
  // log2 C, both parities alike to within 1: C^2 = nu/pi^2 (1 + O(1/n)).
  const double log2_c = 0.5 * std::log2(nu) - std::log2(pi);
  log2_size = log2_c - 1 - 0.5 * std::log2(nu * root) - exponent * log2_e;
  return true;
}

}  // namespace mirel::math::detail

#endif
