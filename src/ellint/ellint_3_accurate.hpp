// The third kind in double-double, for the rounding test of mirel_ellint_3f
// and mirel_comp_ellint_3f (policies/narrow_correctly.hpp): where the error
// bound of the double evaluation (ellint_3.hpp) leaves two floats possible,
// these decide. F = Pi(0, phi, k) and E (its reduced form in RF and RD =
// RJ(x, y, z, z), ellint_e_accurate) take the same angle reduction
// (by_quadrants_dd) for mirel_ellint_1f and mirel_ellint_2f (incomplete.hpp
// has their bounds).
//
// Methods (s = sin theta, c = cos theta of the reduced angle, in
// double-double):
//   angle        |phi| < 1 as it stands (sin and cos from pi/2 - |phi| above
//                pi/4); from 1 on, the exact reduction of the float against
//                pi/2 (tools::reduce_half_pi_multiple) to phi = M pi/2 + r,
//                |r| <= pi/4, and
//                  M even:  Pi = M Pi(nu, k) + Pi(r),
//                  M odd:   Pi = (M + sgn r) Pi(nu, k) - sgn r Pi(pi/2 - |r|)
//                (the integrand is even about every multiple of pi/2). The
//                count M comes from |phi| 2/pi in double-double, exact below
//                2^52 and within 2^-104 of M beyond;
//   nu >= -1     Pi(theta) = s (RF(c^2, D^2, 1) + nu s^2 RJ(c^2, D^2, 1, p)/3)
//                with D^2 = (1 - k^2) + k^2 c^2 and p = (1 - nu) s^2 + c^2,
//                1 - nu and 1 - k^2 exact: no cancellation but in p for
//                nu > 1, where it carries an absolute error near 2^-105
//                next to the pole;
//   nu < -1      the transformation to N = (k^2 - nu)/(1 - nu) in (k^2, 1)
//                of ellint_3.hpp, every term positive (the direct form
//                cancels as sqrt(1 - nu));
//   complete     theta = pi/2: s = 1, c = 0.
// Carlson's duplication runs on double-double arguments until the largest
// scaled deviation is below 2^-15 of the mean, where the series of degree 7
// leaves less than 2^-115; RC(1, 1 + e) in its steps is the series in e for
// |e| < 2^-5, atan(sqrt e)/sqrt e (one Newton correction of the double atan
// with a double-double sine and cosine) or atanh as a logarithm, with 1 + e
// from its sum of positive terms. Measured against MPFR (tools/campaign/
// ellint_3_bound.cpp, 10^6 samples of each function): within 2^-91 of the
// value, but next to the pole nu sin^2 phi = 1 (nu > 1), where
// p = 1 - nu sin^2 phi carries an absolute 2^-105: within about 2^-105/p
// there (2^-73 at p = 2^-32 on the samples; no float pair is known closer
// to the pole than the campaign's 2^-40). About 10 us (complete) and 25 us
// a call.
#ifndef MIREL_ELLINT_ELLINT_3_ACCURATE_HPP
#define MIREL_ELLINT_ELLINT_3_ACCURATE_HPP

#include <algorithm>
#include <cmath>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

using tools::double_double;

inline constexpr double_double dd_half_pi = {1.5707963267948966, 6.123233995736766e-17};

// The duplication stops once every deviation is below 2^-15 of the mean.
inline constexpr double carlson_dd_reach = 0x1p15;
inline constexpr int carlson_dd_steps = 200;

inline double_double dd(double x) { return {x, 0}; }

// sqrt for a >= 0 (tools::dd_sqrt divides by the root).
inline double_double dd_sqrt0(double_double a) { return a.hi == 0 ? dd(0) : tools::dd_sqrt(a); }

// atan t for t >= 0: theta = atan(t) in double, then
// atan t = theta + atan((t cos theta - sin theta)/(cos theta + t sin theta)),
// whose argument is near 2^-53, so that atan of it is itself to 2^-159.
inline double_double dd_atan(double_double t) {
  if (t.hi > 1) return dd_half_pi - dd_atan(dd(1) / t);
  const double theta = std::atan(t.hi);  // at most pi/4
  const tools::double_double_sin_cos sc = tools::dd_sin_cos(dd(theta));
  return dd(theta) + (t * sc.cos - sc.sin) / (sc.cos + t * sc.sin);
}

// RC(1, 1 + e) for e > -1, with one_plus_e = 1 + e formed by the caller
// without cancellation.
inline double_double rc_one_dd(double_double e, double_double one_plus_e) {
  if (std::fabs(e.hi) < 0x1p-5) {
    // sum_n (-e)^n/(2n + 1): terms below 2^-112 after 23 steps.
    double_double power = dd(1), sum = dd(1);
    for (int n = 1; n < 40; ++n) {
      power = power * -e;
      const double_double term = power / static_cast<double>(2 * n + 1);
      sum = sum + term;
      if (std::fabs(term.hi) < 0x1p-112) break;
    }
    return sum;
  }
  if (e.hi > 0) {
    const double_double s = tools::dd_sqrt(e);
    return dd_atan(s) / s;
  }
  // atanh(s)/s = ln((1 + s)/sqrt(1 + e))/s, s = sqrt(-e) >= 2^-2.5.
  const double_double s = tools::dd_sqrt(-e);
  return tools::dd_log((dd(1) + s) / tools::dd_sqrt(one_plus_e)) / s;
}

// RF(x, y, z), at most one argument zero.
inline double_double rf_dd(double_double x, double_double y, double_double z) {
  double_double A = ((x + y) + z) / 3.0;
  const double_double dx = A - x;
  const double_double dy = A - y;
  const double Q = carlson_dd_reach * std::max({std::fabs(dx.hi), std::fabs(dy.hi), std::fabs((A - z).hi)});
  double f = 1;  // 4^-n
  for (int n = 0; n < carlson_dd_steps; ++n) {
    const double_double sx = dd_sqrt0(x), sy = dd_sqrt0(y), sz = dd_sqrt0(z);
    const double_double lambda = sx * sy + sy * sz + sz * sx;
    A = (A + lambda) * 0.25;
    f *= 0.25;
    if (f * Q < A.hi) break;
    x = (x + lambda) * 0.25;
    y = (y + lambda) * 0.25;
    z = (z + lambda) * 0.25;
  }
  const double_double X = dy * f / A;
  const double_double Y = dx * f / A;
  const double_double Z = -(X + Y);
  const double_double E2 = X * Y - Z * Z;
  const double_double E3 = X * Y * Z;
  // 1 - E2/10 + E3/14 + E2^2/24 - 3 E2 E3/44 - 5 E2^3/208 + 3 E3^2/104 + E2^2 E3/16
  const double_double S = dd(1) - E2 / 10.0 + E3 / 14.0 + E2 * E2 / 24.0 - E2 * E3 * 3.0 / 44.0 -
                          E2 * E2 * E2 * 5.0 / 208.0 + E3 * E3 * 3.0 / 104.0 + E2 * E2 * E3 / 16.0;
  return S / tools::dd_sqrt(A);
}

// RJ(x, y, z, p) for p > 0, at most one of x, y, z zero.
inline double_double rj_dd(double_double x, double_double y, double_double z, double_double p) {
  double_double A = (p * 2.0 + ((x + y) + z)) / 5.0;
  const double_double dx = A - x;
  const double_double dy = A - y;
  const double_double dz = A - z;
  const double Q = carlson_dd_reach * std::max({std::fabs(dx.hi), std::fabs(dy.hi), std::fabs(dz.hi),
                                                std::fabs((A - p).hi)});
  double_double delta = ((p - x) * (p - y)) * (p - z);
  double f = 1;  // 4^-n
  double_double sum = dd(0);
  for (int n = 0; n < carlson_dd_steps; ++n) {
    const double_double sx = dd_sqrt0(x), sy = dd_sqrt0(y), sz = dd_sqrt0(z), sp = tools::dd_sqrt(p);
    const double_double d = ((sp + sx) * (sp + sy)) * (sp + sz);
    const double_double e = delta / d / d;
    // 1 + e = d^2 + delta over d^2, a sum of positive terms.
    const double_double one_plus_e = sp * 2.0 * (p + sx * (sy + sz) + sy * sz) / d;
    sum = sum + rc_one_dd(e, one_plus_e) * f / d;
    const double_double lambda = sx * sz + sx * sy + sy * sz;
    A = (A + lambda) * 0.25;
    f *= 0.25;
    if (f * Q < A.hi) break;
    x = (x + lambda) * 0.25;
    y = (y + lambda) * 0.25;
    z = (z + lambda) * 0.25;
    p = (p + lambda) * 0.25;
    delta = delta * 0.015625;  // 4^-3
  }
  const double_double X = dx * f / A;
  const double_double Y = dy * f / A;
  const double_double Z = dz * f / A;
  const double_double P = -(X + Y + Z) * 0.5;
  const double_double XYZ = X * Y * Z;
  const double_double P2 = P * P;
  const double_double E2 = (X * Y + X * Z + Y * Z) - P2 * 3.0;
  const double_double E3 = XYZ + E2 * P * 2.0 + P2 * P * 4.0;
  const double_double E4 = (XYZ * 2.0 + E2 * P + P2 * P * 3.0) * P;
  const double_double E5 = XYZ * P2;
  // The series of carlson_rd_series, term by term.
  const double_double S = dd(1) - E2 * 3.0 / 14.0 + E3 / 6.0 + E2 * E2 * 9.0 / 88.0 - E4 * 3.0 / 22.0 -
                          E2 * E3 * 9.0 / 52.0 + E5 * 3.0 / 26.0 - E2 * E2 * E2 / 16.0 + E3 * E3 * 3.0 / 40.0 +
                          E2 * E4 * 3.0 / 20.0 + E2 * E2 * E3 * 45.0 / 272.0 - (E3 * E4 + E2 * E5) * 9.0 / 68.0;
  return sum * 6.0 + S * f / (A * tools::dd_sqrt(A));
}

// Pi(nu, theta, k) for 0 <= theta <= pi/2 from s = sin theta and c = cos theta,
// with nuc = 1 - nu and k2 = k^2 exact; nu < 1 when c = 0.
inline double_double pi_reduced_dd(double_double nu, double_double nuc, double k2, double_double s,
                                   double_double c) {
  const double_double s2 = s * s;
  const double_double c2 = c * c;
  const double_double kc2 = tools::two_sum(1, -k2);  // 1 - k^2
  const double_double delta2 = kc2 + c2 * k2;
  const double_double F = rf_dd(c2, delta2, dd(1));
  if (nu.hi < -1) {
    // Pi(nu) = k^2 F/(k^2 - nu) + (1 - k^2)/(k^2 - nu) (-nu)/(1 - nu) Pi(N)
    //          + sqrt((-nu)/((1 - nu)(k^2 - nu))) atan(sqrt(-nu N) s c/D).
    const double_double k2_minus_nu = dd(k2) - nu;
    const double_double N = k2_minus_nu / nuc;
    const double_double weight = -nu / nuc;  // (-nu)/(1 - nu), in (1/2, 1)
    double_double value = dd(k2) / k2_minus_nu * (s * F);
    if (kc2.hi > 0) value = value + kc2 / k2_minus_nu * weight * pi_reduced_dd(N, kc2 / nuc, k2, s, c);
    if (c.hi > 0) {
      const double_double at = dd_atan(dd_sqrt0(-nu * N) * s * c / tools::dd_sqrt(delta2));
      value = value + tools::dd_sqrt(weight / k2_minus_nu) * at;
    }
    return value;
  }
  if (nu.hi == 0) return s * F;
  const double_double p = nuc * s2 + c2;
  return s * (F + nu * s2 * rj_dd(c2, delta2, dd(1), p) / 3.0);
}

// Pi(nu, k) for |k| < 1, nu < 1. Out of line, as the next: the callers run
// it about once in 10^4 calls, and it should not crowd their code.
[[gnu::noinline]] inline double_double ellint_pi_complete_accurate(float k, float nu) {
  const double n = nu;
  return pi_reduced_dd(dd(n), tools::two_sum(1, -n), static_cast<double>(k) * k, dd(1), dd(0));
}

// The integral over [0, phi] of an integrand even about every multiple of
// pi/2, from reduced(s, c), its integral over [0, theta] for theta in
// [0, pi/2] with s = sin theta and c = cos theta, and the complete value
// reduced(1, 0) (see the top of the file); phi finite, the complete value
// finite where the reduction needs it. The integral is odd in phi.
template <class Reduced>
double_double by_quadrants_dd(float phi, const Reduced& reduced) {
  const double a = std::fabs(static_cast<double>(phi));
  double_double value;
  if (a < 1) {
    if (a <= dd_half_pi.hi / 2) {
      const tools::double_double_sin_cos sc = tools::dd_sin_cos(dd(a));
      value = reduced(sc.sin, sc.cos);
    } else {
      const tools::double_double_sin_cos sc = tools::dd_sin_cos(dd_half_pi - dd(a));
      value = reduced(sc.cos, sc.sin);
    }
  } else {
    constexpr double_double two_over_pi = {0.6366197723675814, -3.935735335036497e-17};
    const tools::reduced_argument red = tools::reduce_half_pi_multiple(std::fabs(phi), 0);
    const double_double r = red.r;
    const double sign = r.hi < 0 ? -1 : 1;
    // M = (a - r) 2/pi, an integer; exact in double below 2^52.
    double_double M = (tools::two_prod(a, two_over_pi.hi) + dd(a * two_over_pi.lo)) - r * two_over_pi;
    if (M.hi < 0x1p52) M = dd(std::nearbyint(M.hi));
    const tools::double_double_sin_cos sc = tools::dd_sin_cos(sign < 0 ? -r : r);  // of |r|
    double_double quarters;
    if (red.quadrant % 2 == 0) {
      quarters = M;
      value = reduced(sc.sin, sc.cos) * sign;
    } else {
      quarters = M + dd(sign);
      value = -reduced(sc.cos, sc.sin) * sign;
    }
    if (quarters.hi != 0) value = value + quarters * reduced(dd(1), dd(0));
  }
  return phi < 0 ? -value : value;
}

// Pi(nu, phi, k) for float arguments inside the domain, finite and phi != 0,
// the complete integral finite where the reduction needs it.
[[gnu::noinline]] inline double_double ellint_pi_accurate(float k, float nu, float phi) {
  const double n = nu;
  const double_double nud = dd(n);
  const double_double nuc = tools::two_sum(1, -n);
  const double k2 = static_cast<double>(k) * k;
  return by_quadrants_dd(phi, [&](double_double s, double_double c) { return pi_reduced_dd(nud, nuc, k2, s, c); });
}

// F(phi, k) = Pi(0, phi, k) (mirel_ellint_1f), for |k| <= 1 and finite
// phi != 0, |phi| < pi/2 at |k| = 1: s RF(c^2, D^2, 1) over the quarter
// periods, as ellint_pi_accurate.
[[gnu::noinline]] inline double_double ellint_f_accurate(float k, float phi) {
  return ellint_pi_accurate(k, 0, phi);
}

// E(phi, k) (mirel_ellint_2f), for |k| <= 1 and finite phi != 0: over
// [0, theta], with D^2 = (1 - k^2) + k^2 c^2 = 1 - k^2 s^2,
//   E = k^2 s c/D + (1 - k^2) s RF(c^2, D^2, 1)
//       + (1 - k^2) k^2 s^3 RD(c^2, 1, D^2)/3,
// a sum of positive terms (E = s at |k| = 1), RD(x, y, z) = RJ(x, y, z, z).
[[gnu::noinline]] inline double_double ellint_e_accurate(float k, float phi) {
  const double k2 = static_cast<double>(k) * k;
  const double_double kc2 = tools::two_sum(1, -k2);  // 1 - k^2, exact
  return by_quadrants_dd(phi, [&](double_double s, double_double c) {
    if (kc2.hi == 0) return s;
    const double_double c2 = c * c;
    const double_double delta2 = kc2 + c2 * k2;
    const double_double rf = rf_dd(c2, delta2, dd(1));
    const double_double rd = rj_dd(c2, dd(1), delta2, delta2);
    return s * c * k2 / tools::dd_sqrt(delta2) + kc2 * s * (rf + s * s * rd * k2 / 3.0);
  });
}

}  // namespace mirel::math::detail

#endif
