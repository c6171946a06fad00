// The MPFR references and the samples of the elliptic campaign (elliptic.cpp),
// shared with the measurement of the third kind's error bounds
// (ellint_3_bound.cpp). See elliptic.cpp for the method.
#ifndef MIREL_CAMPAIGN_ELLIPTIC_REFERENCE_HPP
#define MIREL_CAMPAIGN_ELLIPTIC_REFERENCE_HPP

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "campaign_common.hpp"

namespace campaign_elliptic {


constexpr double half_pi = 1.5707963267948966;

enum class kind { first, second, third, complete_third };

struct args {
  float k, nu, phi;
};

// ---- MPFR ----------------------------------------------------------------------

using campaign::float_ulp;
using campaign::mp;

constexpr mpfr_rnd_t rn = MPFR_RNDN;

// RC(1, 1 + e) for e > -1: atan(sqrt e)/sqrt e, atanh(sqrt -e)/sqrt -e.
inline void rc_one(mpfr_t out, const mpfr_t e, mpfr_prec_t p) {
  mp r(p), t(p);
  if (mpfr_zero_p(e)) {
    mpfr_set_ui(out, 1, rn);
    return;
  }
  mpfr_abs(r.v, e, rn);
  mpfr_sqrt(r.v, r.v, rn);
  if (mpfr_sgn(e) > 0) {
    mpfr_atan(t.v, r.v, rn);
  } else {
    mpfr_atanh(t.v, r.v, rn);
  }
  mpfr_div(out, t.v, r.v, rn);
}

// Carlson's RF(x, y, z) and, when p is given, RJ(x, y, z, p) (RD is RJ with
// p = z). x, y, z >= 0 with at most one zero, p > 0.
inline void carlson(mpfr_t out, const mpfr_t x0, const mpfr_t y0, const mpfr_t z0, const mpfr_t* p0,
             mpfr_prec_t prec) {
  mp x(prec), y(prec), z(prec), p(prec), a(prec), sx(prec), sy(prec), sz(prec), sp(prec),
      lambda(prec), t(prec), u(prec), d(prec), e(prec), delta(prec), sum(prec), scale(prec),
      X(prec), Y(prec), Z(prec), P(prec), dev(prec), tol(prec);
  mpfr_set(x.v, x0, rn);
  mpfr_set(y.v, y0, rn);
  mpfr_set(z.v, z0, rn);
  const bool third = p0 != nullptr;
  mpfr_add(a.v, x.v, y.v, rn);
  mpfr_add(a.v, a.v, z.v, rn);
  if (third) {
    mpfr_set(p.v, *p0, rn);
    mpfr_mul_2ui(t.v, p.v, 1, rn);
    mpfr_add(a.v, a.v, t.v, rn);
    mpfr_div_ui(a.v, a.v, 5, rn);
    // delta = (p - x)(p - y)(p - z)
    mpfr_sub(delta.v, p.v, x.v, rn);
    mpfr_sub(t.v, p.v, y.v, rn);
    mpfr_mul(delta.v, delta.v, t.v, rn);
    mpfr_sub(t.v, p.v, z.v, rn);
    mpfr_mul(delta.v, delta.v, t.v, rn);
  } else {
    mpfr_div_ui(a.v, a.v, 3, rn);
  }
  mpfr_set_ui(sum.v, 0, rn);
  mpfr_set_ui(scale.v, 1, rn);  // 4^-m
  mpfr_set_ui(tol.v, 1, rn);
  mpfr_div_2si(tol.v, tol.v, (prec + 8) / 6 + 1, rn);
  for (;;) {
    // deviations X = (A - x)/A, ...
    mpfr_sub(X.v, a.v, x.v, rn), mpfr_div(X.v, X.v, a.v, rn);
    mpfr_sub(Y.v, a.v, y.v, rn), mpfr_div(Y.v, Y.v, a.v, rn);
    mpfr_sub(Z.v, a.v, z.v, rn), mpfr_div(Z.v, Z.v, a.v, rn);
    mpfr_abs(dev.v, X.v, rn);
    mpfr_abs(t.v, Y.v, rn), mpfr_max(dev.v, dev.v, t.v, rn);
    mpfr_abs(t.v, Z.v, rn), mpfr_max(dev.v, dev.v, t.v, rn);
    if (third) {
      mpfr_sub(P.v, a.v, p.v, rn), mpfr_div(P.v, P.v, a.v, rn);
      mpfr_abs(t.v, P.v, rn), mpfr_max(dev.v, dev.v, t.v, rn);
    }
    if (mpfr_cmp(dev.v, tol.v) < 0) break;
    mpfr_sqrt(sx.v, x.v, rn);
    mpfr_sqrt(sy.v, y.v, rn);
    mpfr_sqrt(sz.v, z.v, rn);
    mpfr_mul(lambda.v, sx.v, sy.v, rn);
    mpfr_mul(t.v, sy.v, sz.v, rn), mpfr_add(lambda.v, lambda.v, t.v, rn);
    mpfr_mul(t.v, sz.v, sx.v, rn), mpfr_add(lambda.v, lambda.v, t.v, rn);
    if (third) {
      // d = (sp + sx)(sp + sy)(sp + sz), e = 4^-3m delta/d^2,
      // sum += 4^-m RC(1, 1 + e)/d
      mpfr_sqrt(sp.v, p.v, rn);
      mpfr_add(d.v, sp.v, sx.v, rn);
      mpfr_add(t.v, sp.v, sy.v, rn), mpfr_mul(d.v, d.v, t.v, rn);
      mpfr_add(t.v, sp.v, sz.v, rn), mpfr_mul(d.v, d.v, t.v, rn);
      mpfr_pow_ui(e.v, scale.v, 3, rn);
      mpfr_mul(e.v, e.v, delta.v, rn);
      mpfr_sqr(t.v, d.v, rn);
      mpfr_div(e.v, e.v, t.v, rn);
      rc_one(u.v, e.v, prec);
      mpfr_mul(u.v, u.v, scale.v, rn);
      mpfr_div(u.v, u.v, d.v, rn);
      mpfr_add(sum.v, sum.v, u.v, rn);
      mpfr_add(p.v, p.v, lambda.v, rn), mpfr_div_2ui(p.v, p.v, 2, rn);
    }
    mpfr_add(x.v, x.v, lambda.v, rn), mpfr_div_2ui(x.v, x.v, 2, rn);
    mpfr_add(y.v, y.v, lambda.v, rn), mpfr_div_2ui(y.v, y.v, 2, rn);
    mpfr_add(z.v, z.v, lambda.v, rn), mpfr_div_2ui(z.v, z.v, 2, rn);
    mpfr_add(a.v, a.v, lambda.v, rn), mpfr_div_2ui(a.v, a.v, 2, rn);
    mpfr_div_2ui(scale.v, scale.v, 2, rn);
  }
  mp e2(prec), e3(prec), series(prec);
  if (!third) {
    // RF = A^-1/2 (1 - E2/10 + E3/14 + E2^2/24 - 3 E2 E3/44), E2 = XY - Z^2,
    // E3 = XYZ (X + Y + Z = 0).
    mpfr_mul(e2.v, X.v, Y.v, rn);
    mpfr_sqr(t.v, Z.v, rn), mpfr_sub(e2.v, e2.v, t.v, rn);
    mpfr_mul(e3.v, X.v, Y.v, rn), mpfr_mul(e3.v, e3.v, Z.v, rn);
    mpfr_set_ui(series.v, 1, rn);
    mpfr_div_ui(t.v, e2.v, 10, rn), mpfr_sub(series.v, series.v, t.v, rn);
    mpfr_div_ui(t.v, e3.v, 14, rn), mpfr_add(series.v, series.v, t.v, rn);
    mpfr_sqr(t.v, e2.v, rn), mpfr_div_ui(t.v, t.v, 24, rn), mpfr_add(series.v, series.v, t.v, rn);
    mpfr_mul(t.v, e2.v, e3.v, rn), mpfr_mul_ui(t.v, t.v, 3, rn), mpfr_div_ui(t.v, t.v, 44, rn);
    mpfr_sub(series.v, series.v, t.v, rn);
    mpfr_rec_sqrt(t.v, a.v, rn);
    mpfr_mul(out, series.v, t.v, rn);
    return;
  }
  // RJ = 4^-m A^-3/2 (1 - 3E2/14 + E3/6 + 9E2^2/88 - 3E4/22 - 9E2E3/52 + 3E5/26)
  //      + 6 sum, with P = -(X + Y + Z)/2 and
  // E2 = XY + XZ + YZ - 3P^2, E3 = XYZ + 2 E2 P + 4 P^3,
  // E4 = (2XYZ + E2 P + 3P^3) P, E5 = XYZ P^2.
  mp e4(prec), e5(prec), xyz(prec), p2(prec), p3(prec);
  mpfr_mul(xyz.v, X.v, Y.v, rn), mpfr_mul(xyz.v, xyz.v, Z.v, rn);
  mpfr_sqr(p2.v, P.v, rn);
  mpfr_mul(p3.v, p2.v, P.v, rn);
  mpfr_mul(e2.v, X.v, Y.v, rn);
  mpfr_mul(t.v, X.v, Z.v, rn), mpfr_add(e2.v, e2.v, t.v, rn);
  mpfr_mul(t.v, Y.v, Z.v, rn), mpfr_add(e2.v, e2.v, t.v, rn);
  mpfr_mul_ui(t.v, p2.v, 3, rn), mpfr_sub(e2.v, e2.v, t.v, rn);
  mpfr_mul(e3.v, e2.v, P.v, rn), mpfr_mul_2ui(e3.v, e3.v, 1, rn);
  mpfr_add(e3.v, e3.v, xyz.v, rn);
  mpfr_mul_2ui(t.v, p3.v, 2, rn), mpfr_add(e3.v, e3.v, t.v, rn);
  mpfr_mul_2ui(e4.v, xyz.v, 1, rn);
  mpfr_mul(t.v, e2.v, P.v, rn), mpfr_add(e4.v, e4.v, t.v, rn);
  mpfr_mul_ui(t.v, p3.v, 3, rn), mpfr_add(e4.v, e4.v, t.v, rn);
  mpfr_mul(e4.v, e4.v, P.v, rn);
  mpfr_mul(e5.v, xyz.v, p2.v, rn);
  mpfr_set_ui(series.v, 1, rn);
  mpfr_mul_ui(t.v, e2.v, 3, rn), mpfr_div_ui(t.v, t.v, 14, rn), mpfr_sub(series.v, series.v, t.v, rn);
  mpfr_div_ui(t.v, e3.v, 6, rn), mpfr_add(series.v, series.v, t.v, rn);
  mpfr_sqr(t.v, e2.v, rn), mpfr_mul_ui(t.v, t.v, 9, rn), mpfr_div_ui(t.v, t.v, 88, rn);
  mpfr_add(series.v, series.v, t.v, rn);
  mpfr_mul_ui(t.v, e4.v, 3, rn), mpfr_div_ui(t.v, t.v, 22, rn), mpfr_sub(series.v, series.v, t.v, rn);
  mpfr_mul(t.v, e2.v, e3.v, rn), mpfr_mul_ui(t.v, t.v, 9, rn), mpfr_div_ui(t.v, t.v, 52, rn);
  mpfr_sub(series.v, series.v, t.v, rn);
  mpfr_mul_ui(t.v, e5.v, 3, rn), mpfr_div_ui(t.v, t.v, 26, rn), mpfr_add(series.v, series.v, t.v, rn);
  mpfr_rec_sqrt(t.v, a.v, rn);
  mpfr_pow_ui(u.v, t.v, 3, rn);
  mpfr_mul(series.v, series.v, u.v, rn);
  mpfr_mul(series.v, series.v, scale.v, rn);
  mpfr_mul_ui(sum.v, sum.v, 6, rn);
  mpfr_add(out, series.v, sum.v, rn);
}

// The integral of the given kind from 0 to phi, -pi/2 <= phi <= pi/2
// (complete: phi = pi/2 exactly, with s = 1 and c = 0).
inline void integral(mpfr_t out, kind f, const mpfr_t k2, const mpfr_t nu, const mpfr_t s, const mpfr_t c,
              mpfr_prec_t p) {
  mp x(p), y(p), one(p), rf(p), t(p), s3(p), q(p);
  mpfr_sqr(x.v, c, rn);
  mpfr_sqr(t.v, s, rn);
  mpfr_mul(y.v, k2, t.v, rn);
  mpfr_ui_sub(y.v, 1, y.v, rn);
  mpfr_set_ui(one.v, 1, rn);
  carlson(rf.v, x.v, y.v, one.v, nullptr, p);
  mpfr_mul(out, rf.v, s, rn);
  if (f == kind::first) return;
  mpfr_pow_ui(s3.v, s, 3, rn);
  if (f == kind::second) {
    const mpfr_t* z = &one.v;
    carlson(t.v, x.v, y.v, one.v, z, p);
    mpfr_mul(t.v, t.v, s3.v, rn);
    mpfr_mul(t.v, t.v, k2, rn);
    mpfr_div_ui(t.v, t.v, 3, rn);
    mpfr_sub(out, out, t.v, rn);
    return;
  }
  mpfr_sqr(q.v, s, rn);
  mpfr_mul(q.v, q.v, nu, rn);
  mpfr_ui_sub(q.v, 1, q.v, rn);
  const mpfr_t* pq = &q.v;
  carlson(t.v, x.v, y.v, one.v, pq, p);
  mpfr_mul(t.v, t.v, s3.v, rn);
  mpfr_mul(t.v, t.v, nu, rn);
  mpfr_div_ui(t.v, t.v, 3, rn);
  mpfr_add(out, out, t.v, rn);
}

// The function at precision p: phi = m pi + r with |r| <= pi/2 adds 2m times
// the complete integral.
inline void reference_at(kind f, const args& a, mpfr_prec_t p, mpfr_t out) {
  mp k2(p), nu(p), s(p), c(p), r(p), m(p), t(p), pi(p + 160), phi(p + 160), rr(p + 160);
  mpfr_set_flt(k2.v, a.k, rn);
  mpfr_sqr(k2.v, k2.v, rn);
  mpfr_set_flt(nu.v, a.nu, rn);
  if (f == kind::complete_third) {
    mpfr_set_ui(s.v, 1, rn);
    mpfr_set_ui(c.v, 0, rn);
    integral(out, kind::third, k2.v, nu.v, s.v, c.v, p);
    return;
  }
  mpfr_const_pi(pi.v, rn);
  mpfr_set_flt(phi.v, a.phi, rn);
  mpfr_div(rr.v, phi.v, pi.v, rn);
  mpfr_rint(m.v, rr.v, MPFR_RNDN);
  mpfr_mul(rr.v, m.v, pi.v, rn);
  mpfr_sub(rr.v, phi.v, rr.v, rn);
  mpfr_set(r.v, rr.v, rn);
  mpfr_sin_cos(s.v, c.v, r.v, rn);
  integral(out, f, k2.v, nu.v, s.v, c.v, p);
  if (mpfr_zero_p(m.v)) return;
  mpfr_set_ui(s.v, 1, rn);
  mpfr_set_ui(c.v, 0, rn);
  integral(t.v, f, k2.v, nu.v, s.v, c.v, p);
  mpfr_mul(t.v, t.v, m.v, rn);
  mpfr_mul_2ui(t.v, t.v, 1, rn);
  mpfr_add(out, out, t.v, rn);
}

// True when every value within 2^-(p - 12) of v, relatively, rounds to the
// same float: a value that lies closer than that to a midpoint between two
// floats is not decided at precision p.
inline bool rounds_alike(const mpfr_t v, mpfr_prec_t p) {
  mp lo(p + 16), hi(p + 16);
  mpfr_mul_2si(lo.v, v, -(p - 12), rn);
  mpfr_add(hi.v, v, lo.v, rn);
  mpfr_sub(lo.v, v, lo.v, rn);
  return mpfr_get_flt(lo.v, rn) == mpfr_get_flt(hi.v, rn);
}

// The correctly rounded float and the value (for the error in ulps); false
// when the float still changes between 384 and 576 bits.
inline bool reference(kind f, const args& a, float& rounded, long double& value) {
  for (mpfr_prec_t p : {128, 384}) {
    mp v(p), w(p + p / 2);
    reference_at(f, a, p, v.v);
    reference_at(f, a, p + p / 2, w.v);
    rounded = mpfr_get_flt(w.v, rn);
    value = mpfr_get_ld(w.v, rn);
    if (mpfr_get_flt(v.v, rn) == rounded && rounds_alike(v.v, p) && rounds_alike(w.v, p + p / 2)) return true;
  }
  return false;
}

// ---- sampling ----------------------------------------------------------------------

struct generator {
  std::mt19937_64 g;
  double unit() { return std::uniform_real_distribution<double>(0, 1)(g); }
  double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
  double log_uniform(double lo, double hi) {
    return std::exp(uniform(std::log(lo), std::log(hi)));
  }
  double sign() { return (g() & 1) ? 1.0 : -1.0; }
  // A float within 2^j floats of x, j up to 12.
  float near(double x) {
    float f = static_cast<float>(x);
    const int j = static_cast<int>(g() % 13);
    const std::int64_t steps = static_cast<std::int64_t>(g() % (std::uint64_t{1} << j));
    const float to = sign() > 0 ? INFINITY : -INFINITY;
    for (std::int64_t i = 0; i < steps; ++i) f = std::nextafter(f, to);
    return f;
  }
};

// k: uniform over (-1, 1) half the time, else next to +-1 (1 - |k| from
// 2^-24 to 0.1) or tiny.
inline float modulus(generator& r) {
  const double u = r.unit();
  if (u < 0.5) return static_cast<float>(r.uniform(-1, 1));
  if (u < 0.85) return static_cast<float>(r.sign() * (1 - r.log_uniform(0x1p-24, 0.1)));
  return static_cast<float>(r.sign() * r.log_uniform(1e-30, 1e-2));
}

struct region {
  const char* name;
  double weight;
  args (*sample)(generator&);
};

// Angles for F, E and Pi.
inline args angle_uniform(generator& r) { return {modulus(r), 0, static_cast<float>(r.uniform(-half_pi, half_pi))}; }
inline args angle_near_quarter(generator& r) {
  // phi next to a multiple of pi/2: the complete integral and the reduction.
  const double m = static_cast<double>(r.g() % 9) - 4;
  return {modulus(r), 0, r.near(m * half_pi)};
}
inline args angle_huge(generator& r) { return {modulus(r), 0, static_cast<float>(r.sign() * r.log_uniform(2, 1e30))}; }
inline args angle_tiny(generator& r) { return {modulus(r), 0, static_cast<float>(r.sign() * r.log_uniform(1e-44, 1e-3))}; }
inline args modulus_near_one(generator& r) {
  // k next to +-1 and phi next to pi/2, where F grows like a logarithm.
  const float k = static_cast<float>(r.sign() * (1 - r.log_uniform(0x1p-24, 1e-3)));
  return {k, 0, static_cast<float>(r.sign() * (half_pi - r.log_uniform(1e-7, 0.3)))};
}
inline args angle_moderate(generator& r) { return {modulus(r), 0, static_cast<float>(r.uniform(-10, 10))}; }

// nu lowered until nu sin^2 phi < 1 - 2^-40: off the pole of the integrand,
// far enough that the library's test in double and the true one agree.
inline float below_pole(float nu, double phi) {
  const double s2 = std::sin(phi) * std::sin(phi);
  while (nu > 1 && static_cast<double>(nu) * s2 >= 1 - 0x1p-40) nu = std::nextafter(nu, 0.0f);
  return std::max(nu, 1.0f);
}

// Characteristics for Pi: below 1 and next to it, above 1 below the pole,
// large negative.
inline float characteristic(generator& r, double phi) {
  const double u = r.unit();
  if (u < 0.35) return static_cast<float>(r.uniform(-1, 1));
  if (u < 0.6) return static_cast<float>(1 - r.log_uniform(1e-7, 0.5));
  if (u < 0.8) return static_cast<float>(-r.log_uniform(1, 1e30));
  // Above 1 with nu sin^2 phi < 1, next to the pole.
  const double s2 = std::sin(phi) * std::sin(phi);
  if (s2 < 1e-30) return static_cast<float>(r.uniform(1, 1e10));
  return below_pole(static_cast<float>(std::max(1.0, (1 - r.log_uniform(1e-6, 0.5)) / s2)), phi);
}

inline args third_uniform(generator& r) {
  args a = angle_uniform(r);
  a.nu = characteristic(r, a.phi);
  return a;
}

inline args third_wide_angle(generator& r) {
  args a = angle_moderate(r);
  a.nu = static_cast<float>(r.unit() < 0.5 ? r.uniform(-1, 1) : 1 - r.log_uniform(1e-7, 0.5));
  return a;
}
inline args third_near_one(generator& r) {
  args a = modulus_near_one(r);
  a.nu = characteristic(r, a.phi);
  return a;
}
inline args third_pole(generator& r) {
  // nu > 1 with nu sin^2 phi within a few floats below 1.
  const double phi = r.uniform(0.05, half_pi);
  const double s2 = std::sin(phi) * std::sin(phi);
  const float angle = static_cast<float>(phi);
  return {modulus(r), below_pole(r.near(1 / s2), angle), angle};
}
inline args third_reduced(generator& r) {
  // phi beyond pi/2, next to a multiple of pi/2 half the time, with nu from
  // below 1 down to -1e30: the reduction's error in the angle, magnified
  // where the integrand peaks (at multiples of pi for large -nu, at odd
  // multiples of pi/2 for nu next to 1 and k next to +-1).
  const double m = std::floor(r.log_uniform(2, 1e6));
  const float phi = r.unit() < 0.5 ? r.near(m * half_pi) : static_cast<float>(r.log_uniform(half_pi, 1e7));
  const float nu = static_cast<float>(r.unit() < 0.5 ? -r.log_uniform(1, 1e30) : 1 - r.log_uniform(1e-7, 2));
  return {modulus(r), nu, static_cast<float>(r.sign()) * phi};
}
inline args third_tiny(generator& r) {
  args a = angle_tiny(r);
  a.nu = characteristic(r, 0.5);
  return a;
}

inline args complete_uniform(generator& r) { return {modulus(r), static_cast<float>(r.uniform(-1, 1)), 0}; }
inline args complete_near_one(generator& r) {
  return {modulus(r), static_cast<float>(1 - r.log_uniform(0x1p-24, 0.5)), 0};
}
inline args complete_negative(generator& r) {
  return {modulus(r), static_cast<float>(-r.log_uniform(1, 1e30)), 0};
}
inline args complete_small_nu(generator& r) {
  return {modulus(r), static_cast<float>(r.sign() * r.log_uniform(1e-30, 1e-2)), 0};
}
inline args complete_k_near_one(generator& r) {
  return {static_cast<float>(r.sign() * (1 - r.log_uniform(0x1p-24, 1e-3))),
          static_cast<float>(r.uniform(-2, 1)), 0};
}

const std::vector<region> first_regions = {
    {"phi over [-pi/2, pi/2]", 30, angle_uniform},
    {"phi next to multiples of pi/2", 20, angle_near_quarter},
    {"k next to +-1, phi next to pi/2", 15, modulus_near_one},
    {"phi over [-10, 10]", 15, angle_moderate},
    {"|phi| from 2 to 1e30", 10, angle_huge},
    {"tiny phi", 10, angle_tiny},
};

const std::vector<region> third_regions = {
    {"phi over [-pi/2, pi/2], every nu", 30, third_uniform},
    {"nu sin^2 phi next to the pole 1", 20, third_pole},
    {"k next to +-1, phi next to pi/2", 15, third_near_one},
    {"phi over [-10, 10], nu < 1", 20, third_wide_angle},
    {"tiny phi", 15, third_tiny},
    {"phi beyond pi/2, nu down to -1e30", 10, third_reduced},
};

const std::vector<region> complete_regions = {
    {"nu over [-1, 1)", 30, complete_uniform},
    {"nu next to 1", 25, complete_near_one},
    {"nu from -1 to -1e30", 15, complete_negative},
    {"tiny |nu|", 10, complete_small_nu},
    {"k next to +-1", 20, complete_k_near_one},
};

struct function_info {
  kind f;
  const char* name;
  const std::vector<region>* regions;
};

const function_info functions[] = {{kind::first, "ellint_1", &first_regions},
                                   {kind::second, "ellint_2", &first_regions},
                                   {kind::third, "ellint_3", &third_regions},
                                   {kind::complete_third, "comp_ellint_3", &complete_regions}};

inline std::size_t pick_region(const function_info& fi, generator& r) {
  double total = 0;
  for (const auto& reg : *fi.regions) total += reg.weight;
  double u = r.unit() * total;
  for (std::size_t i = 0; i < fi.regions->size(); ++i) {
    if (u < (*fi.regions)[i].weight) return i;
    u -= (*fi.regions)[i].weight;
  }
  return fi.regions->size() - 1;
}


}  // namespace campaign_elliptic

#endif
