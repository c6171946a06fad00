// Incomplete elliptic integral of the third kind, characteristic nu (the
// integrand has 1 - nu sin^2, so nu = 1 puts the pole at pi/2):
//
//   Pi(nu, phi, k) = int_0^phi dt / ((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t)).
//
// Methods, for 0 <= phi < pi/2 after the special characteristics:
//   nu = 0               F(phi, k);
//   nu = 1 (nuc = 0)     sin (RF(c^2, D^2, 1) + sin^2 RD(D^2, 1, c^2)/3),
//                        the Carlson form below with p = c^2 (the closed
//                        form F + (D tan - E)/(1 - k^2) divides a
//                        difference by 1 - k^2); for |k| = 1 the closed
//                        form (tan/cos + asinh(tan))/2 of int dt/cos^3 t;
//   k = 0                atan(sqrt(1-nu) tan)/sqrt(1-nu), or its atanh form
//                        for nu > 1 with nu sin^2 < 1/2;
//   nu < 0               mapped to the positive characteristic
//                        N = (k^2 - nu)/(1 - nu) plus F and an atan term
//                        (at |k| = 1, N = 1: (F + sqrt(-nu) atan(sqrt(-nu)
//                        sin))/(1 - nu));
//   |k| = 1, nu > 0,     (sqrt(nu) atanh(sqrt(nu) sin) - asinh(tan))
//   |nu - 1| >= 1/2,     / (nu - 1), atanh in long double; closer to nu = 1
//   nu sin^2 < 1/2       that difference cancels, and closer to the pole
//                        atanh magnifies the rounding of sin: the Carlson
//                        form below keeps every digit;
//   otherwise            sin (RF(c^2, D^2, 1) + nu sin^2 RJ(c^2, D^2, 1, p)/3)
//                        with c = cos phi, D^2 = 1 - k^2 sin^2 formed as
//                        (1 - k^2) + k^2 c^2 and p = 1 - nu sin^2 formed without
//                        cancellation: next to the pole, nu sin^2 >= 1/2,
//                        as nuc sin^2 + cos^2 for nu < 1 (two positive
//                        terms) and in double-double from a double-double
//                        sin phi for nu >= 1 (where the double sin phi
//                        would leave an absolute error of 2^-52 in p).
// phi = pi/2 is the complete integral; other angles are reduced to quarter
// periods as for F and E, each adding the complete integral. Pi is odd in phi.
//
// Infinite characteristics: as nu -> -inf the integrand vanishes for every
// t > 0 and Pi = O(1/sqrt(-nu)), so Pi(-inf, phi, k) = +-0 (the sign of phi)
// wherever the integral converges; over an infinite range that limit meets
// the unbounded growth in phi and has no value (domain error). An empty range
// (phi = 0) gives +-0 for either infinity, without forming inf * 0.
//
// Domain errors (EDOM, NaN): |k| > 1; a pole of the integrand inside the
// range: for nu >= 1 the pole lies at sin^2 t = 1/nu in (0, pi/2], so every
// range beyond pi/2 passes it, and below pi/2 it is inside once
// nu sin^2 phi > 1; an infinite angle with nu = -inf. |k| = 1 beyond pi/2
// passes the pole of 1/cos t: +-inf with ERANGE (the sign of phi), as for F.
// The caller passes nuc = 1 - nu itself, accurate to the last bit (the
// exported function forms it exactly from the float nu). It decides nu = 1
// and the side of 1, not nu: the transformation of a negative nu passes a
// characteristic N = (k^2 - nu)/(1 - nu) that may round to 1 with the
// exact nuc = (1 - k^2)/(1 - nu) > 0, where the closed form of nu = 1 would
// drop 1 - N, the leading digits of the result next to phi = pi/2.
// Accurate to a few double ulps (ellint_pi_error_bound below states the
// bound that the rounding test of the float functions uses).
#ifndef MIREL_ELLINT_ELLINT_3_HPP
#define MIREL_ELLINT_ELLINT_3_HPP

#include <cfloat>
#include <cmath>

#include "ellint/carlson.hpp"
#include "ellint/complete.hpp"
#include "ellint/incomplete.hpp"
#include "policies/error_handling.hpp"
#include "tools/atanh.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// log1p with the reports of the policy: u < -1 is a domain error, u = -1 an
// overflow to -inf.
template <class Policy>
double log1p_checked(double u, const Policy& pol) {
  static const char* const function = "mirel::math::log1p<%1%>(%1%)";
  if (u < -1) return policies::raise_domain_error(function, "log1p(x) requires x > -1", u, pol);
  if (u == -1) return -policies::raise_overflow_error<double>(function, nullptr, pol);
  return std::log1p(u);
}

// 1 - nu sin^2 phi for 0 <= phi < pi/2 and nu sin^2 phi next to 1, to an
// absolute error near 2^-100: sin phi in double-double (as cos(pi/2 - phi)
// above pi/4, where pi/2 - phi is exact), its square times the exact nu.
inline double one_minus_nu_sin2(double nu, double phi) {
  constexpr tools::double_double half_pi = {1.5707963267948966, 6.123233995736766e-17};
  const tools::double_double s =
      phi <= half_pi.hi / 2
          ? tools::dd_sin_cos({phi, 0}).sin
          : tools::dd_sin_cos(tools::two_sum(half_pi.hi - phi, half_pi.lo)).cos;
  return (tools::double_double{1, 0} - (s * s) * nu).hi;
}

template <class Policy>
double ellint_pi_imp(double nu, double phi, double k, double nuc, const Policy& pol) {
  static const char* const function = "mirel::math::ellint_pi<%1%>(%1%,%1%,%1%)";
  constexpr double half_pi = carlson_constants<double>::half_pi;
  constexpr double pi = carlson_constants<double>::pi;
  if (std::fabs(k) > 1) {
    return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k,
                                        pol);
  }
  if (nu == 0) return k == 0 ? phi : ellint_f_imp(phi, k, pol);
  if (std::isinf(nu) && !std::isnan(k)) {
    if (phi == 0) return phi;
    if (nu < 0) {
      if (std::isinf(phi)) {
        return policies::raise_domain_error(
            function, "Got phi = %1%, no limit over an infinite range as nu -> -inf", phi, pol);
      }
      // |k| = 1 beyond pi/2 diverges for every nu and is reported below.
      if (std::fabs(phi) <= half_pi || (std::fabs(k) < 1 && std::isfinite(phi))) {
        return std::copysign(0.0, phi);
      }
    }
  }
  const double sphi = std::sin(phi);
  // For nu >= 1 the pole sin^2 t = 1/nu lies in (0, pi/2]: a range beyond
  // pi/2 passes it whatever sin^2 phi is, and below pi/2 it is inside once
  // nu sin^2 phi > 1.
  if (nu >= 1 && std::fabs(phi) > half_pi) {
    return policies::raise_domain_error(
        function, "Got phi = %1%, the range of integration passes the pole of the integrand", phi,
        pol);
  }
  if (nu > 0 && sphi * sphi > 1 / nu) {
    return policies::raise_domain_error(
        function, "Got nu = %1%, the integrand has a pole inside the range of integration", nu,
        pol);
  }
  if (nuc == 0) {
    if (std::fabs(k) == 1) {
      // int_0^phi dt/cos^3 t, finite below the pole at pi/2 (the double pi/2
      // lies below it).
      if (std::isnan(phi)) {
        return policies::raise_domain_error(function, "Got phi = %1%", phi, pol);
      }
      const double t = std::tan(phi);
      return (t / std::cos(phi) + std::asinh(t)) / 2;
    }
    // RJ(c^2, D^2, 1, c^2) = RD(D^2, 1, c^2): the Carlson form below with
    // p = cos^2 phi, free of the closed form's division of a difference by
    // 1 - k^2 (down to 2^-23 for float k). D^2 = (1 - k^2) + k^2 cos^2 phi,
    // a sum of two positive terms, keeps its digits next to k^2 sin^2 = 1.
    const double s2 = sphi * sphi;
    const double c2 = std::cos(phi) * std::cos(phi);
    const double k2 = k * k;
    const double delta2 = (1 - k2) + k2 * c2;
    return (ellint_rf_imp(c2, delta2, 1.0, pol) + s2 * mirel::math::ellint_rd(delta2, 1.0, c2, pol) / 3) *
           sphi;
  }
  if (phi == half_pi) return ellint_pi_imp(nu, k, nuc, pol);

  if (phi > half_pi || phi < 0) {
    const double a = std::fabs(phi);
    double value;
    if (a > ellint_large_angle) {
      value = (ellint_pi_imp(nu, k, nuc, pol) * 2 * a) / pi;
    } else {
      // For |k| = 1 the complete integral is the pole +inf (as for F).
      const quadrant_reduction q = reduce_quadrants(a, pol);
      value = q.s * ellint_pi_imp(nu, q.r, k, nuc, pol);
      if (nuc > 0 && q.m > 0) value += q.m * ellint_pi_imp(nu, k, nuc, pol);
    }
    return phi < 0 ? -value : value;
  }

  // 0 <= phi < pi/2 from here on, or phi NaN.
  if (k == 0) {
    if (nu < 1) {
      const double w = std::sqrt(nuc);
      return std::atan(w * std::tan(phi)) / w;
    }
    if (!(nu * (sphi * sphi) >= 0.5)) {
      // nu > 1 away from the pole: atanh(w tan phi)/w, w tan phi < 1/sqrt(2)
      // (closer to the pole the log1p of -w tan phi would magnify the
      // rounding of tan phi; the Carlson form below takes it).
      const double w = std::sqrt(-nuc);
      const double t = std::tan(phi) * w;
      return (log1p_checked(t, pol) - log1p_checked(-t, pol)) / (2 * w);
    }
  }
  const double k2 = k * k;
  const double cphi = std::cos(phi);
  // 1 - k^2 sin^2 phi as (1 - k^2) + k^2 cos^2 phi, two terms of one sign:
  // next to k^2 sin^2 phi = 1 the difference would carry the rounding of
  // sin^2 phi, 2^-53/(1 - k^2 sin^2 phi) relative. At |k| = 1 it is cos^2 phi
  // exactly.
  const double delta2 = (1 - k2) + k2 * (cphi * cphi);
  const bool unit_modulus = k2 == 1;
  if (nu < 0) {
    // Transformation to the characteristic N = (k^2 - nu)/(1 - nu) in (k^2, 1).
    const double N = (k2 - nu) / (1 - nu);
    // p = sqrt(-nu N); the product may underflow, the square roots do not.
    const double p = N * nu >= -DBL_MIN ? std::sqrt(N) * std::sqrt(-nu) : std::sqrt(-(N * nu));
    const double delta = std::sqrt(delta2);
    double T = 0;
    if (N > k2) {
      T = ((k2 - 1) / (nu - k2)) *
          ((nu / (nu - 1)) * ellint_pi_imp(N, phi, k, (1 - k2) / (1 - nu), pol));
    }
    const double A = (k2 / (k2 - nu)) * ellint_f_imp(phi, k, pol) + T;
    const double at = std::atan(((p / 2) * std::sin(2 * phi)) / delta);
    const double B = nu / ((nu - 1) * (k2 - nu));
    if (B > DBL_MIN) return A + std::sqrt(B) * at;
    // B itself underflows: take the square roots of its factors.
    return A + std::sqrt(std::fabs(nu / (nu - 1))) * (std::sqrt(std::fabs(1 / (k2 - nu))) * at);
  }
  // nu > 0 (or NaN).
  if (unit_modulus && !(std::fabs(nu - 1) < 0.5) && !(nu * (sphi * sphi) >= 0.5)) {
    // int_0^sin phi ds/((1 - nu s^2)(1 - s^2)) by partial fractions; away
    // from nu = 1 the two terms differ by at least a factor of about 2, and
    // below half the pole (nu sin^2 phi < 1/2) atanh(sqrt(nu) sin phi) does
    // not magnify the rounding of sin phi (next to the pole the Carlson form
    // takes over, with 1 - nu sin^2 phi in double-double).
    // atanh(sin phi) is taken as asinh(tan phi), which keeps its digits
    // for tiny phi and next to pi/2. At phi = +-0 the difference of zeros
    // would lose the sign of phi.
    if (phi == 0) return phi;
    const double w = std::sqrt(nu);
    return (w * mirel::math::atanh(w * sphi, pol) - std::asinh(std::tan(phi))) / (nu - 1);
  }
  const double s2 = sphi * sphi;
  const double c2 = cphi * cphi;
  const double nus2 = nu * s2;
  // 1 - nu sin^2 phi; near the pole from the caller's exact 1 - nu as
  // sin^2 (1 - nu) + cos^2 for nu < 1, and in double-double for nu > 1.
  const double p = nus2 < 0.5 ? 1 - nus2 : nuc > 0 ? s2 * nuc + c2 : one_minus_nu_sin2(nu, phi);
  // The pole test in double above may pass an angle just beyond the pole,
  // which the double-double 1 - nu sin^2 phi tells.
  if (p <= 0) {
    return policies::raise_domain_error(
        function, "Got nu = %1%, the integrand has a pole inside the range of integration", nu, pol);
  }
  return (ellint_rj_imp(c2, delta2, 1.0, p, pol) * nus2 / 3 + ellint_rf_imp(c2, delta2, 1.0, pol)) *
         sphi;
}

// A bound on the error of ellint_pi_imp(nu, phi, k, 1 - nu) and of the
// complete ellint_pi_imp(nu, k, 1 - nu) at float arguments, for the rounding
// test of mirel_ellint_3f and mirel_comp_ellint_3f (policies/
// narrow_correctly.hpp, ellint_3_accurate.hpp behind it). Every path above
// sums positive terms (the forms with a difference are used only where the
// difference keeps its digits, and the transformation of nu < 0 is a sum),
// from arguments of Carlson's integrals within a few ulps, and those
// integrals magnify a relative error of an argument by at most 3/2; the
// duplication adds a few ulps a step. What remains, with value the result:
//   every path           2^-40 |value|: about 8000 double ulps, against at
//                        most 10.1 measured away from the reduction below
//                        (tools/campaign/ellint_3_bound.cpp, 2 10^6 samples
//                        of each function against MPFR: 0.0012 of this
//                        bound);
//   nu > 1 with nu sin^2 phi >= 1/2: 1 - nu sin^2 phi is formed in
//                        double-double, to an absolute 2^-100: 2^-96 |value|/p
//                        (p = 1 - nu sin^2 phi, less its double rounding);
//   pi/2 < |phi| <= 2^52 the double pi/2 of the quadrant reduction lies
//                        6.12e-17 below pi/2, so the reduced angle is off by
//                        up to (m + 3) 6.2e-17 for m quarter periods (with the
//                        rounding of pi/2 - r): that times the largest
//                        integrand g over the angles it may be, where g is
//                        log-convex in u = sin^2 and so largest at an end of
//                        the interval of u: first at the ends 0 and 1 of all
//                        of it, and only where that leaves two floats open
//                        (narrow_reduction) at the ends of the interval about
//                        the reduced angle; m Pi(nu, k) - Pi(r) >= Pi(nu, k)
//                        triples the relative bound (measured: up to 2^-30
//                        of the value for nu down to -1e30, where the
//                        integrand peaks at multiples of pi, 0.95 of the
//                        bound);
//   |phi| > 2^52         2 |phi| Pi(nu, k)/pi drops the last fraction of a
//                        quarter period, below 2^-51 of the value: 2^-49.
// Exact values (0, the limits of nu = -inf) and the infinities need none.
inline constexpr double ellint_pi_relative_bound = 0x1p-40;

inline double ellint_pi_error_bound(double nu, double phi, double k, double value, bool narrow_reduction = false) {
  constexpr double half_pi = carlson_constants<double>::half_pi;
  // Above |pi/2 - double(pi/2)| = 6.123e-17.
  constexpr double half_pi_shortfall = 6.2e-17;
  if (!std::isfinite(value) || value == 0 || !std::isfinite(nu)) return 0;
  const double magnitude = std::fabs(value);
  double relative = ellint_pi_relative_bound;
  double absolute = 0;
  const double a = std::fabs(phi);
  if (a > ellint_large_angle) {
    relative += 0x1p-49;
  } else if (a > half_pi) {
    relative *= 3;
    const double shift = (a / half_pi + 3) * half_pi_shortfall;
    const double k2 = k * k;
    // The integrand at sin^2 t = u (nu < 1 here, and |k| < 1).
    const auto g = [&](double u) { return 1 / ((1 - nu * u) * std::sqrt((1 - k2) + k2 * (1 - u))); };
    if (!narrow_reduction) {
      absolute = shift * std::max(1.0, 1 / ((1 - nu) * std::sqrt(1 - k2)));  // g(0), g(1)
    } else {
      // u between the squares of the sines of r - shift and r + shift, sin r
      // between r - r^3/6 and r - r^3/6 + r^5/120.
      const quadrant_reduction q = reduce_quadrants(a, policies::errno_policy());
      const double lo = std::max(0.0, q.r - shift);
      const double hi = q.r + shift;
      const double sin_lo = lo - lo * lo * lo / 6;
      const double sin_hi = hi - hi * hi * hi / 6 + hi * hi * hi * hi * hi / 120;
      absolute = shift * std::max(g(sin_lo * sin_lo), g(std::min(1.0, sin_hi * sin_hi)));
    }
  }
  // sin^2 phi <= phi^2: nu sin^2 phi below 1/2 needs no sine.
  if (nu > 1 && nu * (phi * phi) >= 0.5) {
    const double s = std::sin(phi);
    const double nus2 = nu * (s * s);
    if (nus2 >= 0.5) {
      const double p = (1 - nus2) - 0x1p-51;
      relative += p > 0 ? 0x1p-96 / p : HUGE_VAL;
    }
  }
  return relative * magnitude + absolute;
}

inline double ellint_pi_complete_error_bound(double value) {
  return std::isfinite(value) ? ellint_pi_relative_bound * std::fabs(value) : 0;
}

}  // namespace mirel::math::detail

#endif
