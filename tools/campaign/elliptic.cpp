// Dense accuracy campaign of the incomplete elliptic integrals F, E and Pi
// and the complete integral of the third kind against MPFR: random
// arguments in regions weighted toward where they are hard (k next to +-1,
// phi next to multiples of pi/2 and huge, nu next to 1 and next to the pole
// nu sin^2 phi = 1, tiny arguments), each call of the library compared with
// the reference rounded correctly to float.
//
//   mirel_campaign_elliptic LIBRARY [CASES] [FUNCTION...] [--threads N]
//       [--seed S] [--list N]
//
// LIBRARY is a libmirel.so (loaded with dlopen, so that two builds can be
// measured with the same samples); FUNCTION is one of ellint_1, ellint_2,
// ellint_3, comp_ellint_3 (default: all). Prints per function and region the
// cases, the share correctly rounded and the largest error in float ulps with
// its arguments, and lists up to N misrounded cases (in the form
// "FUNCTION K [NU] [PHI] RESULT" that tools/campaign/confirm_elliptic.py
// reads, which confirms each by mpmath at two precisions).
//
// References: Carlson's symmetric integrals in MPFR arithmetic (duplication
// until the deviations are below 2^-(p+8)/6, then the fifth-order series of
// Carlson 1995, whose remainder is of the sixth order), with
//   F = s RF(c^2, 1 - k^2 s^2, 1),  E = F - k^2 s^3 RD(c^2, 1 - k^2 s^2, 1)/3,
//   Pi = F + nu s^3 RJ(c^2, 1 - k^2 s^2, 1, 1 - nu s^2)/3,
// s = sin phi and c = cos phi after phi is reduced by multiples of pi (each
// adding twice the complete integral), all at a precision that holds phi
// exactly. Each reference is decided at two precisions, 128 and 192 bits: a
// reference whose float changes between them, or that lies too close to a
// midpoint between two floats for its precision to tell the side, is
// evaluated at 384 and 576 bits, and one that is still not decided is
// counted as undecided, never trusted.
//
// The samples of case i depend only on the seed and i, whatever the number
// of threads.
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "campaign_common.hpp"

namespace {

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
void rc_one(mpfr_t out, const mpfr_t e, mpfr_prec_t p) {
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
void carlson(mpfr_t out, const mpfr_t x0, const mpfr_t y0, const mpfr_t z0, const mpfr_t* p0,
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
void integral(mpfr_t out, kind f, const mpfr_t k2, const mpfr_t nu, const mpfr_t s, const mpfr_t c,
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
void reference_at(kind f, const args& a, mpfr_prec_t p, mpfr_t out) {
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
bool rounds_alike(const mpfr_t v, mpfr_prec_t p) {
  mp lo(p + 16), hi(p + 16);
  mpfr_mul_2si(lo.v, v, -(p - 12), rn);
  mpfr_add(hi.v, v, lo.v, rn);
  mpfr_sub(lo.v, v, lo.v, rn);
  return mpfr_get_flt(lo.v, rn) == mpfr_get_flt(hi.v, rn);
}

// The correctly rounded float and the value (for the error in ulps); false
// when the float still changes between 384 and 576 bits.
bool reference(kind f, const args& a, float& rounded, long double& value) {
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

// ---- the library -----------------------------------------------------------------

struct library {
  float (*ellint_1)(float, float);
  float (*ellint_2)(float, float);
  float (*ellint_3)(float, float, float);
  float (*comp_ellint_3)(float, float);

  explicit library(const char* path) {
    void* h = campaign::open_library(path);
    ellint_1 = campaign::symbol<float (*)(float, float)>(h, "mirel_ellint_1f");
    ellint_2 = campaign::symbol<float (*)(float, float)>(h, "mirel_ellint_2f");
    ellint_3 = campaign::symbol<float (*)(float, float, float)>(h, "mirel_ellint_3f");
    comp_ellint_3 = campaign::symbol<float (*)(float, float)>(h, "mirel_comp_ellint_3f");
    if (!ellint_1 || !ellint_2 || !ellint_3 || !comp_ellint_3) {
      std::fprintf(stderr, "%s lacks an elliptic integral\n", path);
      std::exit(2);
    }
  }

  float call(kind f, const args& a) const {
    switch (f) {
      case kind::first: return ellint_1(a.k, a.phi);
      case kind::second: return ellint_2(a.k, a.phi);
      case kind::third: return ellint_3(a.k, a.nu, a.phi);
      case kind::complete_third: return comp_ellint_3(a.k, a.nu);
    }
    return 0;
  }
};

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
float modulus(generator& r) {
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
args angle_uniform(generator& r) { return {modulus(r), 0, static_cast<float>(r.uniform(-half_pi, half_pi))}; }
args angle_near_quarter(generator& r) {
  // phi next to a multiple of pi/2: the complete integral and the reduction.
  const double m = static_cast<double>(r.g() % 9) - 4;
  return {modulus(r), 0, r.near(m * half_pi)};
}
args angle_huge(generator& r) { return {modulus(r), 0, static_cast<float>(r.sign() * r.log_uniform(2, 1e30))}; }
args angle_tiny(generator& r) { return {modulus(r), 0, static_cast<float>(r.sign() * r.log_uniform(1e-44, 1e-3))}; }
args modulus_near_one(generator& r) {
  // k next to +-1 and phi next to pi/2, where F grows like a logarithm.
  const float k = static_cast<float>(r.sign() * (1 - r.log_uniform(0x1p-24, 1e-3)));
  return {k, 0, static_cast<float>(r.sign() * (half_pi - r.log_uniform(1e-7, 0.3)))};
}
args angle_moderate(generator& r) { return {modulus(r), 0, static_cast<float>(r.uniform(-10, 10))}; }

// nu lowered until nu sin^2 phi < 1 - 2^-40: off the pole of the integrand,
// far enough that the library's test in double and the true one agree.
float below_pole(float nu, double phi) {
  const double s2 = std::sin(phi) * std::sin(phi);
  while (nu > 1 && static_cast<double>(nu) * s2 >= 1 - 0x1p-40) nu = std::nextafter(nu, 0.0f);
  return std::max(nu, 1.0f);
}

// Characteristics for Pi: below 1 and next to it, above 1 below the pole,
// large negative.
float characteristic(generator& r, double phi) {
  const double u = r.unit();
  if (u < 0.35) return static_cast<float>(r.uniform(-1, 1));
  if (u < 0.6) return static_cast<float>(1 - r.log_uniform(1e-7, 0.5));
  if (u < 0.8) return static_cast<float>(-r.log_uniform(1, 1e30));
  // Above 1 with nu sin^2 phi < 1, next to the pole.
  const double s2 = std::sin(phi) * std::sin(phi);
  if (s2 < 1e-30) return static_cast<float>(r.uniform(1, 1e10));
  return below_pole(static_cast<float>(std::max(1.0, (1 - r.log_uniform(1e-6, 0.5)) / s2)), phi);
}

args third_uniform(generator& r) {
  args a = angle_uniform(r);
  a.nu = characteristic(r, a.phi);
  return a;
}

args third_wide_angle(generator& r) {
  args a = angle_moderate(r);
  a.nu = static_cast<float>(r.unit() < 0.5 ? r.uniform(-1, 1) : 1 - r.log_uniform(1e-7, 0.5));
  return a;
}
args third_near_one(generator& r) {
  args a = modulus_near_one(r);
  a.nu = characteristic(r, a.phi);
  return a;
}
args third_pole(generator& r) {
  // nu > 1 with nu sin^2 phi within a few floats below 1.
  const double phi = r.uniform(0.05, half_pi);
  const double s2 = std::sin(phi) * std::sin(phi);
  const float angle = static_cast<float>(phi);
  return {modulus(r), below_pole(r.near(1 / s2), angle), angle};
}
args third_tiny(generator& r) {
  args a = angle_tiny(r);
  a.nu = characteristic(r, 0.5);
  return a;
}

args complete_uniform(generator& r) { return {modulus(r), static_cast<float>(r.uniform(-1, 1)), 0}; }
args complete_near_one(generator& r) {
  return {modulus(r), static_cast<float>(1 - r.log_uniform(0x1p-24, 0.5)), 0};
}
args complete_negative(generator& r) {
  return {modulus(r), static_cast<float>(-r.log_uniform(1, 1e30)), 0};
}
args complete_small_nu(generator& r) {
  return {modulus(r), static_cast<float>(r.sign() * r.log_uniform(1e-30, 1e-2)), 0};
}
args complete_k_near_one(generator& r) {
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

std::size_t pick_region(const function_info& fi, generator& r) {
  double total = 0;
  for (const auto& reg : *fi.regions) total += reg.weight;
  double u = r.unit() * total;
  for (std::size_t i = 0; i < fi.regions->size(); ++i) {
    if (u < (*fi.regions)[i].weight) return i;
    u -= (*fi.regions)[i].weight;
  }
  return fi.regions->size() - 1;
}

// ---- the campaign ------------------------------------------------------------------

struct tally {
  std::uint64_t cases = 0, correct = 0, undecided = 0;
  double max_ulp = -1;
  args worst{};
  std::vector<std::pair<args, float>> wrong;
};

// The arguments in the order of the C function, separated by sep.
std::string args_text(kind f, const args& a, const char* sep = ", ") {
  std::vector<float> values{a.k};
  if (f == kind::third || f == kind::complete_third) values.push_back(a.nu);
  if (f != kind::complete_third) values.push_back(a.phi);
  std::string text;
  for (const float v : values) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    text += (text.empty() ? "" : sep) + std::string(buf);
  }
  return text;
}

void add(tally& to, const tally& from, unsigned list) {
  to.cases += from.cases;
  to.correct += from.correct;
  to.undecided += from.undecided;
  if (from.max_ulp > to.max_ulp) to.max_ulp = from.max_ulp, to.worst = from.worst;
  for (const auto& w : from.wrong) {
    if (to.wrong.size() < list) to.wrong.push_back(w);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LIBRARY [CASES] [FUNCTION...] [--threads N] [--seed S] [--list N]\n",
                 argv[0]);
    return 2;
  }
  const library lib(argv[1]);
  campaign::options o;
  std::vector<function_info> chosen;
  const auto no_own_options = [](const std::string&, const char*) { return false; };
  if (!campaign::parse_options(argc, argv, functions, o, chosen, no_own_options)) return 2;
  const std::uint64_t cases = o.cases, seed = o.seed;
  const unsigned threads = o.threads, list = o.list;
  for (std::size_t fn = 0; fn < chosen.size(); ++fn) {
    const function_info& fi = chosen[fn];
    std::vector<tally> total(fi.regions->size());
    std::mutex lock;
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
      pool.emplace_back([&] {
        std::vector<tally> mine(fi.regions->size());
        for (std::uint64_t i; (i = next.fetch_add(1)) < cases;) {
          generator r{std::mt19937_64(seed * 0x9E3779B97F4A7C15ull + i * 4 + static_cast<unsigned>(fi.f))};
          const std::size_t reg = pick_region(fi, r);
          const args a = (*fi.regions)[reg].sample(r);
          tally& m = mine[reg];
          float rounded = 0;
          long double value = 0;
          ++m.cases;
          if (!reference(fi.f, a, rounded, value)) {
            ++m.undecided;
            continue;
          }
          const float got = lib.call(fi.f, a);
          double err = 0;
          if (std::isinf(rounded) || std::isinf(got) || std::isnan(got)) {
            err = got == rounded ? 0 : INFINITY;
          } else {
            err = static_cast<double>(std::fabs(static_cast<long double>(got) - value) / float_ulp(value));
          }
          if (got == rounded) {
            ++m.correct;
          } else if (m.wrong.size() < list) {
            m.wrong.emplace_back(a, got);
          }
          if (err > m.max_ulp) m.max_ulp = err, m.worst = a;
        }
        const std::lock_guard<std::mutex> g(lock);
        for (std::size_t j = 0; j < mine.size(); ++j) add(total[j], mine[j], list);
      });
    }
    for (auto& t : pool) t.join();
    tally all;
    for (const auto& t : total) add(all, t, list);
    std::printf("%s%s: %llu cases (seed %llu), %.4f %% correctly rounded, %llu misrounded, max %.3f ulp "
                "at (%s); %llu undecided\n",
                fn ? "\n" : "", fi.name, static_cast<unsigned long long>(all.cases),
                static_cast<unsigned long long>(seed),
                100.0 * all.correct / static_cast<double>(all.cases - all.undecided),
                static_cast<unsigned long long>(all.cases - all.correct - all.undecided), all.max_ulp,
                args_text(fi.f, all.worst).c_str(), static_cast<unsigned long long>(all.undecided));
    std::printf("  %-42s %9s %12s %10s  %s\n", "region", "cases", "correct", "max ulp", "at");
    for (std::size_t j = 0; j < total.size(); ++j) {
      const tally& t = total[j];
      std::printf("  %-42s %9llu %11.4f%% %10.3f  (%s)\n", (*fi.regions)[j].name,
                  static_cast<unsigned long long>(t.cases),
                  100.0 * t.correct / static_cast<double>(std::max<std::uint64_t>(1, t.cases - t.undecided)),
                  t.max_ulp, args_text(fi.f, t.worst).c_str());
    }
    for (std::size_t j = 0; j < total.size(); ++j) {
      for (const auto& w : total[j].wrong) {
        std::printf("  misrounded: %s %s %a  # %s\n", fi.name, args_text(fi.f, w.first, " ").c_str(),
                    static_cast<double>(w.second), (*fi.regions)[j].name);
      }
    }
    // The same, one tab-separated record a line, for tools/campaign/campaign.py
    // (the misrounded cases come from confirm_elliptic.py).
    for (std::size_t j = 0; j < total.size(); ++j) {
      const tally& t = total[j];
      std::printf("summary\t%s\t%s\t%llu\t%llu\t%llu\t%.3f\t(%s)\n", fi.name, (*fi.regions)[j].name,
                  static_cast<unsigned long long>(t.cases), static_cast<unsigned long long>(t.correct),
                  static_cast<unsigned long long>(t.undecided), t.max_ulp, args_text(fi.f, t.worst).c_str());
    }
  }
  return 0;
}
