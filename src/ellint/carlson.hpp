// Carlson's symmetric elliptic integrals
//
//   RF(x, y, z)    = 1/2 int_0^inf dt / sqrt((t+x)(t+y)(t+z))
//   RD(x, y, z)    = 3/2 int_0^inf dt / ((t+z) sqrt((t+x)(t+y)(t+z)))
//   RJ(x, y, z, p) = 3/2 int_0^inf dt / ((t+p) sqrt((t+x)(t+y)(t+z)))
//   RC(x, y)       = RF(x, y, y),   RC1p(y) = RC(1, 1 + y)
//   RG(x, y, z)    = (z RF - (x-z)(y-z) RD / 3 + sqrt(xy/z)) / 2
//
// Methods:
//   equal arguments      elementary closed forms (1/sqrt, atan, log, and RC
//                        for RD, RJ and RG when the two distinct arguments
//                        are far enough apart that the difference formula
//                        keeps its accuracy: ratio above 1.3 for RD, 1.2 for
//                        RJ);
//   one zero argument    the arithmetic-geometric mean, quadratically
//                        convergent, for RF, RD and RG;
//   otherwise            Carlson's duplication: the arguments are replaced by
//                        (argument + lambda)/4 until their spread is below
//                        the series bound, then a truncated Taylor series in
//                        the scaled deviations (degree 7 for RF, 5 for RD and
//                        RJ) finishes;
//   y < 0 in RC, p < 0 in RJ: the Cauchy principal value.
//
// RF, RJ, RC1p and RG run in double; RD and RC also in long double, which is
// what the public entry point ellint_rd gives a double caller holding the
// promoting errno policy. Arguments that are negative (or give two zero
// arguments) are domain errors with a NaN result; a NaN argument that reaches
// a duplication loop could never meet the stopping test, so it leaves at once
// with a NaN and the report the exhausted loop would make (EDOM for RF and
// RD, nothing for RJ). The duplication is accurate to a few ulps of the
// working type.
#ifndef MIREL_ELLINT_CARLSON_HPP
#define MIREL_ELLINT_CARLSON_HPP

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"

namespace mirel::math::detail {

template <class T>
struct carlson_constants;

template <>
struct carlson_constants<double> {
  static constexpr double pi = 3.141592653589793;
  static constexpr double half_pi = 1.5707963267948966;
  static constexpr double three_pi = 9.42477796076938;
  // 2.7 sqrt(eps): the AGM stops once the relative gap of its pair is below
  // this, as the next step squares the gap past the working precision.
  static constexpr double agm_tolerance = 4.0233135223388675e-08;
  // Series bounds (eps-dependent factor)^(-1/8): the duplication stops when
  // the largest deviation, scaled by 4^-n, is this far below the mean, which
  // makes the neglected series terms smaller than eps.
  static constexpr double rd_series_factor = 107.63474115247546;  // (eps/4)^(-1/8)
};

template <>
struct carlson_constants<long double> {
  static constexpr long double pi = 3.14159265358979323846264338327950288L;
  static constexpr long double half_pi = 1.57079632679489661923132169163975144L;
  static constexpr long double three_pi = 9.42477796076937971538793014983850865L;
  static constexpr long double agm_tolerance = 8.890350857766711e-10L;  // 2.7 * 2^-31.5
  static constexpr long double rd_series_factor = 279.169979562305960756994727875L;  // 2^8.125
};

// RD widens its series bound by the single-precision 1.2 in both types.
inline constexpr double rd_series_widening = 1.2000000476837158;

// RF duplication bound (3 eps)^(-1/8) and RJ bound (eps/5)^(-1/8), double.
inline constexpr double rf_series_factor = 78.8959690786408;
inline constexpr double rj_series_factor = 110.67925377307274;
inline constexpr unsigned long carlson_duplication_limit = 1000000;

// The AGM iteration on the pair (a, b), which the caller has found not yet
// converged: (a, b) <- (sqrt(ab), (a+b)/2) until the relative gap is below
// tol. Returns the weighted sum sum_n 2^(n-1) (a_n - b_n)^2 that the RD and
// RG forms need (the other callers drop it).
template <class T>
T agm_loop(T& a, T& b, T tol) {
  T f = T(0.25);
  T s = 0;
  T g, m;
  do {
    g = std::sqrt(a * b);
    m = (a + b) / 2;
    a = g;
    b = m;
    f = 2 * f;
    s = s + f * (m - g) * (m - g);
  } while (std::fabs(m - g) >= tol * std::fabs(m));
  return s;
}

template <class T>
bool agm_needed(T a, T b, T tol) {
  return std::fabs(b - a) >= tol * std::fabs(b);
}

template <class T, class Policy>
T ellint_rc_imp(T x, T y, const Policy& pol) {
  using std::atan;
  using std::log;
  using std::log1p;
  using std::sqrt;
  static const char* const function = "mirel::math::ellint_rc<%1%>(%1%,%1%)";
  if (x < 0 || y == 0) {
    return policies::raise_domain_error(function, "Arguments must be x >= 0 and y != 0.", x,
                                        pol);
  }
  T prefix = 1;
  if (y < 0) {
    // Cauchy principal value: RC(x, y) = sqrt(x/(x-y)) RC(x-y, -y).
    prefix = sqrt(x / (x - y));
    x = x - y;
    y = -y;
  }
  if (x == 0) return prefix * (carlson_constants<T>::half_pi / sqrt(y));
  if (x == y) return prefix * (1 / sqrt(x));
  if (y > x) return prefix * (atan(sqrt((y - x) / x)) / sqrt(y - x));
  if (y / x > T(0.5)) {
    // atanh(s)/sqrt(x-y) with s < sqrt(1/2), as log1p differences to keep
    // the accuracy of a small s.
    const T s = sqrt((x - y) / x);
    return prefix * ((log1p(s) - log1p(-s)) / (2 * sqrt(x - y)));
  }
  return prefix * (log((sqrt(x) + sqrt(x - y)) / sqrt(y)) / sqrt(x - y));
}

// RC(1, 1 + y) without forming 1 + y, which would lose a small y. For
// |y| <= 2^-8 its Taylor series 1 - y/3 + y^2/5 - ... (atan(s)/s and
// atanh(s)/s alike, s = sqrt(|y|)) to y^6: the first term left out, y^7/15,
// is below 2^-59. RJ's duplication meets such a y at every step after the
// first one or two (y falls about 64-fold a step), where an arctangent or
// two logarithms would cost several times the polynomial.
inline constexpr double carlson_rc1p_series_reach = 0x1p-8;

template <class T>
T carlson_rc1p_series(T y) {
  return 1 + y * (T(-1) / 3 + y * (T(1) / 5 + y * (T(-1) / 7 + y * (T(1) / 9 + y * (T(-1) / 11 + y * (T(1) / 13))))));
}

template <class T, class Policy>
T ellint_rc1p_imp(T y, const Policy& pol) {
  static const char* const function = "mirel::math::ellint_rc1p<%1%>(%1%)";
  if (y == -1) return policies::raise_domain_error(function, "Argument must be y != -1.", y, pol);
  if (y < -1) return std::sqrt(-1 / y) * ellint_rc_imp(-y, -1 - y, pol);
  if (std::fabs(y) <= T(carlson_rc1p_series_reach)) return carlson_rc1p_series(y);
  if (y > 0) {
    const T s = std::sqrt(y);
    return std::atan(s) / s;
  }
  const T s = std::sqrt(-y);
  if (y > T(-0.5)) return (std::log1p(s) - std::log1p(-s)) / (2 * s);
  return std::log((1 + s) / std::sqrt(1 + y)) / s;
}

// The Taylor series that finishes the RF duplication, in two of the scaled
// deviations (the third is minus their sum).
template <class T>
T carlson_rf_series(T X, T Y) {
  const T Z = -(X + Y);
  const T E2 = X * Y - Z * Z;
  const T E3 = X * Y * Z;
  return E2 * (E3 * E2 / 16 + (-5 * E2 * E2 / 208 + (E2 / 24 - T(1) / 10 - 3 * E3 / 44))) +
         (1 + E3 * (T(1) / 14 + 3 * E3 / 104));
}

template <class T, class Policy>
T ellint_rf_imp(T x, T y, T z, const Policy& pol) {
  using std::sqrt;
  using consts = carlson_constants<T>;
  static const char* const function = "mirel::math::ellint_rf<%1%>(%1%,%1%,%1%)";
  if (x < 0 || y < 0 || z < 0) {
    return policies::raise_domain_error(function, "Arguments must be non-negative.", x, pol);
  }
  if (x + z == 0 || x + y == 0 || y + z == 0) {
    return policies::raise_domain_error(function, "At most one argument may be zero.", x, pol);
  }
  // Two equal arguments: RC, or pi/(2 sqrt) when the third is zero.
  if (x == y) {
    if (x == z) return 1 / sqrt(x);
    return z == 0 ? consts::pi / (2 * sqrt(x)) : ellint_rc_imp(z, x, pol);
  }
  if (x == z) return y == 0 ? consts::pi / (2 * sqrt(x)) : ellint_rc_imp(y, x, pol);
  if (y == z) return x == 0 ? consts::pi / (2 * sqrt(y)) : ellint_rc_imp(x, y, pol);

  if (x == 0 || y == 0 || z == 0) {
    // RF(0, p, q) = pi / (2 AGM(sqrt p, sqrt q)).
    const std::pair<T, T> pq = x == 0 ? std::pair<T, T>(y, z)
                               : y == 0 ? std::pair<T, T>(z, x)
                                        : std::pair<T, T>(y, x);
    T a = sqrt(pq.first);
    T b = sqrt(pq.second);
    if (agm_needed(a, b, consts::agm_tolerance)) agm_loop(a, b, consts::agm_tolerance);
    return consts::pi / (a + b);
  }

  T A = ((x + y) + z) / 3;
  if (std::isnan(A)) {
    return policies::raise_evaluation_error(function, "NaN argument.", A, pol);
  }
  T Q = T(rf_series_factor) *
        std::max(std::max(std::fabs(A - x), std::fabs(A - y)), std::fabs(A - z));
  const T dx = A - x;
  const T dy = A - y;
  T f = 1;
  unsigned long k = 0;
  for (; k < carlson_duplication_limit - 1; ++k) {
    f = 4 * f;
    const T sx = sqrt(x), sy = sqrt(y), sz = sqrt(z);
    const T lambda = sx * sy + sz * sy + sx * sz;
    A = (A + lambda) / 4;
    Q = Q / 4;
    if (std::fabs(A) > Q) break;
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
  }
  if (k == carlson_duplication_limit - 1) {
    policies::raise_evaluation_error(function, "Duplication did not converge.", A, pol);
  }
  return carlson_rf_series(dy / (f * A), dx / (f * A)) / sqrt(A);
}

// a * b = p + e exactly (Dekker's product): each factor is split into two
// halves of 32 bits, whose products are exact in the 64-bit significand.
// Needs the product and the halves' products inside the normal range.
inline void exact_product(long double a, long double b, long double& p, long double& e) {
  constexpr long double splitter = 4294967297.0L;  // 2^32 + 1
  p = a * b;
  long double t = splitter * a;
  const long double ah = t - (t - a);
  const long double al = a - ah;
  t = splitter * b;
  const long double bh = t - (t - b);
  const long double bl = b - bh;
  e = ((ah * bh - p) + ah * bl + al * bh) + al * bl;
}

// A^(-3/2), the scale of the series that finishes RD and RJ. In double it is
// the C library's pow. In long double, powl is by far the costliest step of
// the whole RD, so the power is built from one square root and one division,
// each corrected by its exact residual: with s = sqrt(A) rounded,
// A^(3/2) = A s + A (A - s^2)/(2s) to about 2^-125, and its reciprocal r is
// refined by r (1 - r A^(3/2)). That is A^(-3/2) correctly rounded in all but
// the rarest cases (none among 3 10^6 random A between 2^-60 and 2^60,
// checked against MPFR), so it agrees with powl wherever powl rounds
// correctly. Beyond 2^+-10600, where the residuals would underflow or the
// power overflow, powl keeps the work.
inline double pow_minus_three_halves(double a) { return std::pow(a, -1.5); }

inline long double pow_minus_three_halves(long double a) {
  // Inside [2^-10600, 2^10600] both a^(3/2) and its reciprocal lie within
  // 2^+-15900, where the residuals of the products stay normal.
  constexpr long double lower = 0x1p-10600L;
  constexpr long double upper = 0x1p+10600L;
  if (!(a > lower && a < upper)) return std::pow(a, -1.5L);
  const long double s = std::sqrt(a);
  long double s2, s2_error;
  exact_product(s, s, s2, s2_error);
  const long double s_correction = ((a - s2) - s2_error) / (2 * s);
  long double p, p_error;
  exact_product(a, s, p, p_error);
  p_error = p_error + a * s_correction;  // a^(3/2) = p + p_error
  const long double r = 1 / p;
  long double rp, rp_error;
  exact_product(r, p, rp, rp_error);
  const long double residual = ((1 - rp) - rp_error) - r * p_error;  // 1 - r a^(3/2)
  return r + r * residual;
}

// The Taylor series that finishes the RD and RJ duplications, in the
// elementary symmetric functions E2..E5 of the scaled deviations.
template <class T>
T carlson_rd_series(T E2, T E3, T E4, T E5) {
  return 1 - 3 * E2 / 14 + E3 / 6 + 9 * E2 * E2 / 88 - 3 * E4 / 22 - 9 * E2 * E3 / 52 +
         3 * E5 / 26 - E2 * E2 * E2 / 16 + 3 * E3 * E3 / 40 + 3 * E2 * E4 / 20 +
         45 * E2 * E2 * E3 / 272 - 9 * (E3 * E4 + E2 * E5) / 68;
}

// The series of RD in two of its scaled deviations X and Y (the third is
// Z = (X + Y)/-3).
template <class T>
T carlson_rd_deviation_series(T X, T Y) {
  const T Z = (X + Y) / -3;
  const T XY = X * Y;
  const T E2 = XY - 6 * Z * Z;
  const T E3 = (3 * XY - 8 * Z * Z) * Z;
  const T E4 = 3 * (XY - Z * Z) * Z * Z;
  const T E5 = XY * Z * Z * Z;
  return carlson_rd_series(E2, E3, E4, E5);
}

template <class T, class Policy>
T ellint_rd_imp(T x, T y, T z, const Policy& pol) {
  using std::sqrt;
  using consts = carlson_constants<T>;
  static const char* const function = "mirel::math::ellint_rd<%1%>(%1%,%1%,%1%)";
  if (x < 0 || y < 0 || z <= 0) {
    return policies::raise_domain_error(function, "Arguments must be x, y >= 0 and z > 0.", x,
                                        pol);
  }
  if (x + y == 0) {
    return policies::raise_domain_error(function, "At most one of x, y may be zero.", x, pol);
  }
  // RD is symmetric in x and y only: bring an argument equal to z into y.
  if (x == z) std::swap(x, y);
  if (y == z) {
    if (x == y) return 1 / (x * sqrt(x));
    if (x == 0) return consts::three_pi / (4 * y * sqrt(y));
    if (std::max(x, y) / std::min(x, y) > T(1.3)) {
      return 3 * (ellint_rc_imp(x, y, pol) - sqrt(x) / y) / (2 * (y - x));
    }
  }
  if (x == y && std::max(y, z) / std::min(y, z) > T(1.3)) {
    return 3 * (ellint_rc_imp(z, x, pol) - 1 / sqrt(z)) / (z - x);
  }
  if (x == 0 || y == 0) {
    const T w = x == 0 ? y : x;
    const T sz = sqrt(z);
    const T sw = sqrt(w);
    T a = sz;
    T b = sw;
    T s = 0;
    if (agm_needed(a, b, consts::agm_tolerance)) s = agm_loop(a, b, consts::agm_tolerance);
    return 3 * ((3 * sz + sw) / (4 * z * (sz + sw)) - s / ((w - z) * z)) * consts::pi / (a + b);
  }

  T A = (3 * z + (x + y)) / 5;
  if (std::isnan(A)) {
    return policies::raise_evaluation_error(function, "NaN argument.", A, pol);
  }
  const T dx = A - x;
  const T dy = A - y;
  // The deviations enter with their signs: A - z is the one that can be
  // negative and does not bound the spread on its own.
  T Q = consts::rd_series_factor * std::max(std::max(A - x, A - y), A - z) *
        T(rd_series_widening);
  T f = 1;
  T sum = 0;
  unsigned long k = 0;
  for (; k < carlson_duplication_limit; ++k) {
    const T sx = sqrt(x), sy = sqrt(y), sz = sqrt(z);
    const T lambda = sy * sx + sx * sz + sy * sz;
    sum = sum + f / (sz * (z + lambda));
    A = (A + lambda) / 4;
    f = f / 4;
    Q = Q / 4;
    if (A > Q) break;
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
  }
  if (k == carlson_duplication_limit) {
    policies::raise_evaluation_error(function, "Duplication did not converge.", A, pol);
  }
  return 3 * sum + f * pow_minus_three_halves(A) * carlson_rd_deviation_series(dx * f / A, dy * f / A);
}

// RF(x, y, z) and RD(x, z, y) together, for the incomplete integral of the
// second kind (incomplete.hpp), in double, for x, y, z > 0. The duplication
// moves all three arguments alike for both (lambda is symmetric in them), so
// each step's three square roots serve both integrals; the loop runs until
// both series bounds are met (the integral that met its bound first only
// gets a smaller remainder). The series are those of ellint_rf_imp and
// ellint_rd_imp, with A^(-3/2) as 1/(A sqrt A) (two ulps). A loop that has
// not converged after 200 steps (no such argument is known) returns NaN,
// for the caller to take its other evaluation.
struct carlson_rf_rd {
  double rf;
  double rd;
};

inline carlson_rf_rd ellint_rf_rd_shared(double x, double y, double z) {
  double AF = ((x + y) + z) / 3;
  double AD = (3 * y + (x + z)) / 5;
  const double dFx = AF - x, dFy = AF - y;
  const double dDx = AD - x, dDz = AD - z;
  double QF = rf_series_factor * std::max(std::max(std::fabs(AF - x), std::fabs(AF - y)), std::fabs(AF - z));
  double QD = carlson_constants<double>::rd_series_factor * std::max(std::max(AD - x, AD - z), AD - y) *
              rd_series_widening;
  double f = 1;
  double sum = 0;
  int k = 0;
  for (; k < 200; ++k) {
    const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
    const double lambda = sx * sy + sz * sy + sx * sz;
    sum = sum + f / (sy * (y + lambda));
    AF = (AF + lambda) / 4;
    AD = (AD + lambda) / 4;
    f = f / 4;
    QF = QF / 4;
    QD = QD / 4;
    if (std::fabs(AF) > QF && AD > QD) break;
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
  }
  if (k == 200) return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
  return {carlson_rf_series(dFy * f / AF, dFx * f / AF) / std::sqrt(AF),
          3 * sum + f / (AD * std::sqrt(AD)) * carlson_rd_deviation_series(dDx * f / AD, dDz * f / AD)};
}

template <class T, class Policy>
T ellint_rj_imp(T x, T y, T z, T p, const Policy& pol) {
  using std::sqrt;
  static const char* const function = "mirel::math::ellint_rj<%1%>(%1%,%1%,%1%,%1%)";
  if (x < 0 || y < 0 || z < 0) {
    return policies::raise_domain_error(function, "Arguments x, y, z must be non-negative.", x,
                                        pol);
  }
  if (p == 0) return policies::raise_domain_error(function, "Argument p must be non-zero.", p, pol);
  if (x + z == 0 || x + y == 0 || y + z == 0) {
    return policies::raise_domain_error(function, "At most one of x, y, z may be zero.", x, pol);
  }
  if (p < 0) {
    // Cauchy principal value through RJ with the positive q below, RF and RC.
    T a = x, b = y, c = z;
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
    const T q = ((a + b - p) * c - a * b) / (c - p);
    const T ab = a * b;
    return ((q - c) * ellint_rj_imp(a, b, c, q, pol) - 3 * ellint_rf_imp(a, b, c, pol) +
            3 * sqrt(a * b * c / (ab - p * q)) * ellint_rc_imp(ab - p * q, -p * q, pol)) /
           (c - p);
  }
  if (x == y) {
    if (x == z) {
      if (x == p) return 1 / (x * sqrt(x));
      return 3 * (ellint_rc_imp(x, p, pol) - 1 / sqrt(x)) / (x - p);
    }
    if (y == p) return ellint_rd_imp(z, y, y, pol);
    if (std::max(p, y) / std::min(p, y) > T(1.2)) {
      return 3 * (ellint_rc_imp(z, y, pol) - ellint_rc_imp(z, p, pol)) / (p - y);
    }
    // Close p and y: the difference formula cancels; duplicate instead.
    std::swap(x, z);
  } else {
    if (y == z) {
      if (y == p) return ellint_rd_imp(x, y, y, pol);
      if (std::max(p, y) / std::min(p, y) > T(1.2)) {
        return 3 * (ellint_rc_imp(x, y, pol) - ellint_rc_imp(x, p, pol)) / (p - y);
      }
    }
    if (z == p) return ellint_rd_imp(x, y, z, pol);
  }

  T A = (2 * p + ((x + y) + z)) / 5;
  if (std::isnan(A)) return A;
  const T dx = A - x;
  const T dy = A - y;
  const T dz = A - z;
  const T Q = T(rj_series_factor) * std::max(std::max(std::fabs(dx), std::fabs(dy)),
                                             std::max(std::fabs(dz), std::fabs(A - p)));
  T delta = (p - x) * (p - y) * (p - z);
  T f = 1;
  T sum = 0;
  for (unsigned long k = 0; k < carlson_duplication_limit; ++k) {
    const T sx = sqrt(x), sy = sqrt(y), sz = sqrt(z), sp = sqrt(p);
    const T d = (sp + sx) * (sp + sy) * (sp + sz);
    const T inverse_d = 1 / d;  // the step's one division
    const T e = delta * inverse_d * inverse_d;
    // RC(1, 1 + e); near e = -1 the sum 1 + e is formed directly from the
    // square roots, where it has no cancellation.
    const T term = (e > T(-1.5) && e < T(-0.5))
                       ? ellint_rc_imp(T(1), 2 * sp * (p + sx * (sy + sz) + sy * sz) * inverse_d, pol)
                       : ellint_rc1p_imp(e, pol);
    sum = sum + term * f * inverse_d;
    const T lambda = sx * sz + sx * sy + sy * sz;
    A = (A + lambda) / 4;
    f = f / 4;
    if (A > Q * f) break;
    x = (x + lambda) / 4;
    y = (y + lambda) / 4;
    z = (z + lambda) / 4;
    p = (p + lambda) / 4;
    delta = delta / 64;
  }
  const T X = dx * f / A;
  const T Y = dy * f / A;
  const T Z = dz * f / A;
  const T P = (-X - Y - Z) / 2;
  const T XYZ = X * Y * Z;
  const T E2 = (X * Y + X * Z + Y * Z) - 3 * P * P;
  const T E3 = XYZ + 2 * E2 * P + 4 * P * P * P;
  const T E4 = (2 * XYZ + E2 * P + 3 * P * P * P) * P;
  const T E5 = XYZ * P * P;
  // A^(-3/2) as 1/(A sqrt A), within two ulps of pow's and a fraction of
  // its cost; the remainder it scales is at most the integral itself.
  return 6 * sum + f / (A * sqrt(A)) * carlson_rd_series(E2, E3, E4, E5);
}

template <class T, class Policy>
T ellint_rg_imp(T x, T y, T z, const Policy& pol) {
  using std::sqrt;
  using consts = carlson_constants<T>;
  static const char* const function = "mirel::math::ellint_rg<%1%>(%1%,%1%,%1%)";
  if (x < 0 || y < 0 || z < 0) {
    return policies::raise_domain_error(function, "Arguments must be non-negative.", x, pol);
  }
  // a >= b >= c.
  T a = x, b = y, c = z;
  if (a < b) std::swap(a, b);
  if (b < c) std::swap(b, c);
  if (a < b) std::swap(a, b);
  if (a == b) {
    if (b == c) return sqrt(a);
    if (c == 0) return consts::pi / 4 * sqrt(a);
    return (sqrt(c) + a * ellint_rc_imp(c, a, pol)) / 2;
  }
  if (b == c) {
    if (c == 0) return sqrt(a) / 2;
    return (sqrt(a) + c * ellint_rc_imp(a, c, pol)) / 2;
  }
  if (c == 0) {
    // RG(0, b, a) from the AGM of (sqrt b, sqrt a) and its weighted sum.
    const T sa = sqrt(a);
    const T sb = sqrt(b);
    T an = sb;
    T bn = sa;
    T s = 0;
    if (agm_needed(an, bn, consts::agm_tolerance)) s = agm_loop(an, bn, consts::agm_tolerance);
    const T mean = (sa + sb) / 2;
    return (mean * mean - s) * (consts::pi / (an + bn)) * T(0.5);
  }
  // The middle argument in the third place keeps every term positive.
  return (b * ellint_rf_imp(a, c, b, pol) - (a - b) * (c - b) * ellint_rd_imp(a, c, b, pol) / 3 +
          sqrt(a * c / b)) /
         2;
}

}  // namespace mirel::math::detail

namespace mirel::math {

// RD in the policy's evaluation type: a double call under the promoting errno
// policy runs in long double and is narrowed back to double.
template <class T, class Policy>
T ellint_rd(T x, T y, T z, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::ellint_rd_imp(static_cast<E>(x), static_cast<E>(y), static_cast<E>(z),
                                    typename Policy::no_promotion());
  return policies::narrow_result<T>(r, "mirel::math::ellint_rd<%1%>(%1%,%1%,%1%)", pol);
}

}  // namespace mirel::math

#endif
