// The accurate path of J_u(x) and Y_u(x) where they oscillate, for the
// rounding test of the exported functions (cyl_bessel_jy.hpp,
// bessel_jn_yn.hpp): Steed's method of bessel_jy (branch g) in
// double-double (tools/double_double.hpp), for 0 <= u and
// max(2, u) < x <= 400, the region where the zeros of J and Y lie (from
// x = u on) and the double result loses its relative accuracy next to them;
// beyond x = 400 its cost would pass 100 µs.
//
//   CF1     J_u+1/J_u by the modified Lentz method, to 2^-104; the sign of
//           J_u from the signs of its denominators
//   down    J_mu+k-1 = (2(mu + k)/x) J_mu+k - J_mu+k+1 from order u to mu
//           (n = round(u) steps, |mu| <= 1/2; for x > u the values stay
//           within a few times the modulus)
//   CF2     p + iq = (J'_mu + i Y'_mu)/(J_mu + i Y_mu), complex Lentz, to 2^-104
//   then    the Wronskian gives J_mu, Y_mu = gamma J_mu, and Y runs upward to
//           order u.
// Each of the at most 2000 steps of the recurrences and the fractions
// leaves a few units of 2^-106 of the modulus: J and Y within about 2^-90
// of it, 2^66 times nearer than any float result needs next to a zero
// (the closest a float result comes to a midpoint is about 2^-24 of itself).
// It costs about x steps of the fractions (up to about 60 µs at x = 400), taken
// by about one call in 5000 where it reaches (estimated from the bound on
// random orders and arguments of the region).
#ifndef MIREL_BESSEL_BESSEL_JY_ACCURATE_HPP
#define MIREL_BESSEL_BESSEL_JY_ACCURATE_HPP

#include <cmath>
#include <cstdint>
#include <cstring>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

// The region of bessel_jy_steed_accurate.
inline bool bessel_jy_steed_accurate_reaches(double u, double x) {
  return u >= 0 && x > 2 && x > u && x <= 400;
}

struct bessel_jy_double_double {
  tools::double_double j;
  tools::double_double y;
};

inline bessel_jy_double_double bessel_jy_steed_accurate(double u, double x) {
  using tools::double_double;
  constexpr double_double one = {1, 0};
  constexpr double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
  constexpr double tiny = 0x1p-500;  // Lentz's stand-in for a zero denominator
  constexpr double tolerance = 0x1p-104;
  const int n = static_cast<int>(std::floor(u + 0.5));
  const double mu = u - n;  // exact

  // b_k = 2(u + k)/x = 2u/x + k (2/x), and the recurrences' 2(mu + k)/x
  // likewise: products, not a division a step.
  const double_double two_over_x = double_double{2, 0} / x;
  const double_double u_term = double_double{2 * u, 0} / x;
  const double_double mu_term = double_double{2 * mu, 0} / x;

  // CF1: f = -J_u+1/J_u.
  double_double f = {tiny, 0};
  double_double C = f;
  double_double D = {0, 0};
  bool negative = false;
  for (int k = 1; k < 100000; ++k) {
    const double_double b = u_term + two_over_x * static_cast<double>(k);
    C = b - one / C;
    if (C.hi == 0) C = {tiny, 0};
    D = b - D;
    if (D.hi == 0) D = {tiny, 0};
    D = one / D;
    if (D.hi < 0) negative = !negative;
    const double_double delta = C * D;
    f = f * delta;
    if (std::fabs((delta - one).hi) < tolerance) break;
  }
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
  const double_double W = two_over_pi / x;
  const double_double f_mu = double_double{mu, 0} / x - fu;  // J'_mu/J_mu
  const double_double gamma = (p - f_mu) / q;                // Y_mu/J_mu
  double_double j_mu = tools::dd_sqrt(W / ((p - f_mu) * gamma + q));
  if (current.hi < 0) j_mu = -j_mu;
  double_double y = gamma * j_mu;
  double_double y1 = y * (double_double{mu, 0} / x - p - q / gamma);
  for (int k = 1; k <= n; ++k) {
    const double_double next = (mu_term + two_over_x * static_cast<double>(k)) * y1 - y;
    y = y1;
    y1 = next;
  }
  return {ratio * j_mu, y};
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

}  // namespace mirel::math::detail

#endif
