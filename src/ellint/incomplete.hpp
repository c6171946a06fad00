// Incomplete elliptic integrals of the first and second kind,
//
//   F(phi, k) = int_0^phi dt / sqrt(1 - k^2 sin^2 t),
//   E(phi, k) = int_0^phi sqrt(1 - k^2 sin^2 t) dt,
//
// both odd in phi. The angle a = |phi| is split as a = m pi/2 +- r with m
// even and r in [0, pi/2], so that F = m K(k) +- F(r, k) (likewise E):
//   a <= 2^52     the reduced integral is a Carlson form, with
//                 s = sin r, c = cos r:
//                 F(r) = RF(c^2/s^2, c^2/s^2 + 1 - k^2, 1/s^2)   (F(r) = s
//                        when s^2 underflows the normal range),
//                 E(r) from RF and RD of the same arguments, RD evaluated
//                        in long double (E(r) = r below r = 2^-26);
//   a > 2^52      the fraction of a quarter period no longer matters:
//                 F = 2a K/pi, E = 2a E(k)/pi;
//   a infinite    overflow (ERANGE, +-inf).
// The reduction uses the double pi/2 and the platform's fmod, sin and cos; it
// is consistent in itself, so the quarter-period count m and the remainder r
// always add up to a, and the relative error stays at a few double ulps for
// any a. |k| > 1 is a domain error; F(phi, +-1) is finite below pi/2 and
// overflows as soon as a quarter period is needed. A NaN angle fails the
// rounding of the quarter-period count (ERANGE) and gives NaN; a NaN modulus
// gives NaN for every angle but 0, where both integrals are 0 whatever k.
//
// The float function mirel_ellint_2f evaluates E first in double with RF and
// RD from one duplication loop and the quarter periods from the fitted E(k)
// (ellint_e_first_for_float, bounded by 2^-36); the result is taken where
// every value within that bound rounds to one float; elsewhere E with the
// long double RD and its bound (ellint_e_error_bound) go through the
// rounding test, with the double-double E behind it.
#ifndef MIREL_ELLINT_INCOMPLETE_HPP
#define MIREL_ELLINT_INCOMPLETE_HPP

#include <cfloat>
#include <cmath>

#include "ellint/carlson.hpp"
#include "ellint/complete.hpp"
#include "ellint/complete_float.hpp"
#include "policies/error_handling.hpp"
#include "policies/policy.hpp"
#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"
#include "tools/rounding.hpp"

namespace mirel::math::detail {

// Beyond this angle every double is a whole number of quarter periods to
// within far less than the working precision.
inline constexpr double ellint_large_angle = 4503599627370496.0;  // 2^52

// a = m pi/2 + s r with m even, s = +-1, r in [0, pi/2].
struct quadrant_reduction {
  double r;
  double m;
  double s;
};

// The remainder a - q pi/2 (pi/2 the double) is what fmod(a, pi/2) gives,
// exactly. Below 2^30 it is formed without fmod: q = floor(a/(pi/2)),
// q pi/2 = p + e exactly (Dekker's product), a - p exact (Sterbenz: p lies
// within a factor 2 of a for the right q), and (a - p) - e then exact too,
// the true remainder being a double. The quotient's rounding can move q by
// one only where the remainder lies within about 2^-52 a of 0 or pi/2, so
// there (within 2^-50 a) fmod decides, as it does beyond 2^30. The count of
// quarter periods is q, as the rounding of (a - r)/(pi/2) gives it.
inline constexpr double quadrant_exact_limit = 0x1p30;

inline double quadrant_remainder(double a, double q) {
  const tools::double_double product = tools::two_prod(q, carlson_constants<double>::half_pi);
  return (a - product.hi) - product.lo;
}

// Inlined into every caller: an out-of-line copy (where a second caller in
// the same file, such as the bound of the reduced angle, would make one) costs
// F about 8 % of its time.
template <class Policy>
[[gnu::always_inline]] inline quadrant_reduction reduce_quadrants(double a, const Policy& pol) {
  constexpr double half_pi = carlson_constants<double>::half_pi;
  double r = a;
  double m = 0;
  if (!(a < half_pi)) {
    bool exact = false;
    if (a < quadrant_exact_limit) {
      m = std::floor(a / half_pi);
      r = quadrant_remainder(a, m);
      const double margin = a * 0x1p-50;
      exact = r > margin && r < half_pi - margin;
    }
    if (!exact) {
      r = std::fmod(a, half_pi);
      m = mirel::math::round((a - r) / half_pi, pol);  // 0, with ERANGE, for a NaN a
    }
  }
  double s = 1;
  // m is a whole number below 2^53, so m - 2 floor(m/2) is its parity
  // exactly, without a call of fmod.
  if (m - 2 * std::floor(m / 2) > 0.5) {
    // An odd count: go up to the next even one and integrate back down.
    m = m + 1;
    r = half_pi - r;
    s = -1;
  }
  return {r, m, s};
}

// The Carlson arguments of a reduced angle r with sin^2 r = s2 > 0 and
// cos^2 r = c2: x = cot^2 r, z = 1/sin^2 r and y = z - k^2, the last formed
// as x + (1 - k^2). The difference z - k^2 itself cancels as sin r -> 1 and
// |k| -> 1 (at |k| = 1 it keeps only the rounding error of z, which turned
// E(3 pi/2, 1) = 3 into 3.2); the sum has no cancellation.
struct reduced_carlson_args {
  double x;
  double y;
  double z;
};

inline reduced_carlson_args reduced_args(double s2, double c2, double k2) {
  const double x = c2 / s2;
  return {x, x + (1 - k2), 1 / s2};
}

template <class Policy>
double ellint_f_imp(double phi, double k, const Policy& pol) {
  static const char* const function = "mirel::math::ellint_f<%1%>(%1%,%1%)";
  if (std::fabs(k) > 1) {
    return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k,
                                        pol);
  }
  const double a = std::fabs(phi);
  double value;
  if (a >= DBL_MAX) {
    // The limit is infinite for every modulus; a NaN modulus has none.
    if (std::isnan(k)) return k;
    value = policies::raise_overflow_error<double>(function, nullptr, pol);
  } else if (a > ellint_large_angle) {
    value = (ellint_k_imp(k, pol) * 2 * a) / carlson_constants<double>::pi;
  } else {
    const quadrant_reduction q = reduce_quadrants(a, pol);
    const double sr = std::sin(q.r);
    const double cr = std::cos(q.r);
    const double s2 = sr * sr;
    if (s2 <= DBL_MIN) {
      // F(r) = r here for every modulus, but it is still a function of k:
      // only r = 0 is the same for all of them.
      value = std::isnan(k) && sr != 0 ? k : q.s * sr;
    } else {
      const reduced_carlson_args c = reduced_args(s2, cr * cr, k * k);
      value = q.s * ellint_rf_imp(c.x, c.y, c.z, pol);
    }
    if (q.m != 0) value += q.m * ellint_k_imp(k, pol);
  }
  return phi < 0 ? -value : value;
}

template <class Policy>
double ellint_e_imp(double phi, double k, const Policy& pol) {
  static const char* const function = "mirel::math::ellint_e<%1%>(%1%,%1%)";
  // Below this angle E(r) = r - k^2 r^3/6 + ... equals r in double.
  constexpr double small_angle = 1.4901161193847656e-08;  // 2^-26
  const double a = std::fabs(phi);
  double value;
  if (a >= DBL_MAX) {
    if (std::isnan(k)) return k;  // as for F
    value = policies::raise_overflow_error<double>(function, nullptr, pol);
  } else if (a > ellint_large_angle) {
    if (std::fabs(k) > 1) {
      return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1",
                                          k, pol);
    }
    const double e = std::fabs(k) == 1 ? 1.0 : ellint_e_complete_imp(k, pol);
    value = (2 * a * e) / carlson_constants<double>::pi;
  } else {
    if (k == 0) return phi;
    const quadrant_reduction q = reduce_quadrants(a, pol);
    const double k2 = k * k;
    if (k2 > 1) {
      return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1",
                                          k, pol);
    }
    if (q.r < small_angle) {
      value = std::isnan(k) && q.r != 0 ? k : q.s * q.r;  // as for F
    } else {
      const double sr = std::sin(q.r);
      const double cr = std::cos(q.r);
      const reduced_carlson_args c = reduced_args(sr * sr, cr * cr, k2);
      value = q.s * (k2 * std::sqrt(c.x / (c.z * c.y)) +
                     ((1 - k2) * ellint_rf_imp(c.x, c.y, c.z, pol) +
                      (1 - k2) * k2 * mirel::math::ellint_rd(c.x, c.z, c.y, pol) / 3));
    }
    if (q.m != 0) value += q.m * ellint_e_complete_imp(k, pol);
  }
  return phi < 0 ? -value : value;
}

// E(phi, k) for mirel_ellint_2f, first evaluation (see the top of the file),
// for 0 < |k| <= 1 and finite phi != 0 (otherwise it declines, with an
// infinite bound): the reduced integral from one duplication loop for RF and
// RD (ellint_rf_rd_shared), or m + s sin r at |k| = 1, where the reduced
// form is sin r; the quarter periods, and every angle beyond 2^52, from the
// fitted E(k) of complete_float.hpp (within 1e-12). Every term of the
// reduced form is positive, and m E(k) - E(r) >= E(k) for the even m >= 2
// that the reduction leaves, so the relative error is at most three times
// that of E(k) plus a few double ulps of the reduced part: 2^-36 bounds it
// with a margin above five. It makes no reports (no argument it takes needs
// one).
inline tools::bounded_double ellint_e_first_for_float(double phi, double k) {
  constexpr tools::bounded_double declined = {0, HUGE_VAL};
  constexpr double small_angle = 1.4901161193847656e-08;  // 2^-26, as in ellint_e_imp
  const double a = std::fabs(phi);
  if (!(std::fabs(k) <= 1 && k != 0 && a > 0 && a < DBL_MAX)) return declined;
  const double k2 = k * k;
  const bool unit = std::fabs(k) == 1;
  const auto complete = [&] { return unit ? 1.0 : ellint_e_fitted(1 - k2).value; };
  if (a > ellint_large_angle) {
    const double value = (2 * a * complete()) / carlson_constants<double>::pi;
    return {phi < 0 ? -value : value, 0x1p-36};
  }
  // Below pi/2 the reduction leaves the angle as it is.
  const quadrant_reduction q = a < carlson_constants<double>::half_pi ? quadrant_reduction{a, 0, 1}
                                                                      : reduce_quadrants(a, policies::errno_policy());
  double value;
  if (q.r < small_angle) {
    value = q.s * q.r;
  } else if (unit) {
    value = q.s * std::sin(q.r);
  } else {
    const double sr = std::sin(q.r);
    const double cr = std::cos(q.r);
    const reduced_carlson_args c = reduced_args(sr * sr, cr * cr, k2);
    const carlson_rf_rd pair = ellint_rf_rd_shared(c.x, c.y, c.z);
    value = q.s * (k2 * std::sqrt(c.x / (c.z * c.y)) + ((1 - k2) * pair.rf + (1 - k2) * k2 * pair.rd / 3));
  }
  if (q.m != 0) value += q.m * complete();
  return {phi < 0 ? -value : value, 0x1p-36};
}

// Bounds on the errors of ellint_f_imp(phi, k) and ellint_e_imp(phi, k) at
// float arguments, for the rounding tests of mirel_ellint_1f and (behind its
// first evaluation) mirel_ellint_2f (policies/narrow_correctly.hpp, the
// double-double F and E of ellint_3_accurate.hpp behind them). The reduced
// forms sum positive terms of RF and RD (in long double), from arguments
// within a few ulps; what remains, with value the result:
//   every path           2^-40 |value|, about 8000 double ulps, against at
//                        most 6 measured away from the reduction (tools/
//                        campaign/ellint_3_bound.cpp);
//   pi/2 < |phi| <= 2^52 tripled, as m K(k) - F(r) >= K(k) (likewise E);
//                        and the reduced angle, off by up to (m + 3) 6.2e-17
//                        for m quarter periods (the double pi/2 lies
//                        6.12e-17 below pi/2), times the largest integrand:
//                        1 for E, 1/sqrt(1 - k^2) < 2^12 for F at a float
//                        |k| < 1 (the finer bound of ellint_pi_error_bound,
//                        ellint_3.hpp, about the reduced angle itself, comes
//                        next where this one leaves two floats);
//   |phi| > 2^52         2 |phi| K/pi drops the last fraction of a quarter
//                        period, below 2^-51 of the value: 2^-49.
// Exact values (0, E(phi, 0) = phi) and the infinities need none.
inline constexpr double ellint_incomplete_relative_bound = 0x1p-40;

inline double ellint_incomplete_error_bound(double phi, double value, double largest_integrand) {
  constexpr double two_over_pi = 0.6366197723675814;
  constexpr double half_pi_shortfall = 6.2e-17;  // above |pi/2 - double(pi/2)|
  if (!std::isfinite(value) || value == 0) return 0;
  const double a = std::fabs(phi);
  double relative = ellint_incomplete_relative_bound;
  double absolute = 0;
  if (a > ellint_large_angle) {
    relative += 0x1p-49;
  } else if (a > carlson_constants<double>::half_pi) {
    relative *= 3;
    absolute = (a * two_over_pi + 3) * half_pi_shortfall * largest_integrand;
  }
  return relative * std::fabs(value) + absolute;
}

inline double ellint_f_error_bound(double phi, double value) {
  constexpr double largest_integrand = 0x1p12;  // 1/sqrt(1 - k^2) for a float |k| < 1
  return ellint_incomplete_error_bound(phi, value, largest_integrand);
}

inline double ellint_e_error_bound(double phi, double k, double value) {
  return k == 0 ? 0 : ellint_incomplete_error_bound(phi, value, 1);
}

}  // namespace mirel::math::detail

#endif
