// The beta function B(a, b) = Γ(a)Γ(b)/Γ(a + b) for a, b > 0, in double with
// lanczos13m53.
//
//   a or b not positive           EDOM, NaN
//   a or b NaN, the other > 0     NaN, no report
//   a or b = +∞ (the other > 0)   0, the limit, also for a tiny other argument
//   one argument negligible       B = 1/b or 1/a (b < ε and a + b = a, or the
//                                 other way round)
//   a = 1 or b = 1                1/b or 1/a
//   a + b < ε                     (a + b)/(ab), i.e. 1/a + 1/b
//   otherwise, with a >= b        the three scaled Lanczos sums and
//       B = L_e(a)L_e(b)/L_e(c) · agh^(a−½) bgh^(b−½) cgh^(½−c) · √e
//       (c = a + b, xgh = x + g − ½), rearranged so that large powers apply
//       only to quotients of comparable size: t = (agh/cgh)^(a−½−b), taken as
//       exp(d·log1p(−b/cgh)) when a > 100 and the exponent is moderate, and
//       q^b with q = agh·bgh/cgh².
//
// Gamma values are never formed, so B stays finite wherever it is finite in
// double; above 2^80 the scaled sums are evaluated in 1/z (lanczos.hpp), so
// huge arguments give the limit of the formula instead of NaN. A result too
// large or too small for float is reported by the final narrowing; one that
// already underflows in double reports ERANGE here. Accuracy
// in double: within 10 ulps for arguments up to 10, up to about 60 beyond,
// where powers of rounded quotients dominate; well inside float rounding.
#ifndef MIREL_GAMMA_BETA_HPP
#define MIREL_GAMMA_BETA_HPP

#include <cmath>
#include <limits>
#include <utility>

#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "tools/float_rounding.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

template <class T, class Lanczos, class Policy>
T beta_imp(T a, T b, const Lanczos&, const Policy& pol) {
  static const char* const function = "mirel::math::beta<%1%>(%1%,%1%)";
  constexpr T epsilon = std::numeric_limits<T>::epsilon();
  if (a <= 0 || b <= 0) {
    return policies::raise_domain_error<T>(function, "The arguments of the beta function must be positive, got %1%.",
                                           a <= 0 ? a : b, pol);
  }
  const T c = a + b;
  // A NaN argument passed the test above; B depends on both arguments, so
  // B(+inf, NaN) is NaN as well, not the limit 0 below.
  if (std::isnan(c)) return c;
  // B(a, b) → 0 as a → ∞ for any b > 0. Before the shortcuts for a tiny
  // argument: 1/b is B(a, b) only while a is finite, the formula below would
  // form ∞/∞.
  if (std::isinf(c)) return 0;
  if (b < epsilon && c == a) return 1 / b;
  if (a < epsilon && c == b) return 1 / a;
  if (b == 1) return 1 / a;
  if (a == 1) return 1 / b;
  if (c < epsilon) return (c / a) / b;
  if (b > a) std::swap(a, b);

  T s = Lanczos::lanczos_sum_expG_scaled(b) / Lanczos::lanczos_sum_expG_scaled(c);
  s *= Lanczos::lanczos_sum_expG_scaled(a);
  const T agh = a + Lanczos::g() - T(0.5);
  const T bgh = b + Lanczos::g() - T(0.5);
  const T cgh = c + Lanczos::g() - T(0.5);
  const T d = a - T(0.5) - b;
  // (agh/cgh)^d: when b is small against a the base is close to 1 and the
  // log1p form keeps its digits.
  const T t = a > 100 && std::fabs(d * b) < 100 * cgh ? std::exp(d * guarded_log1p(T(-b / cgh), pol))
                                                      : std::pow(agh / cgh, d);
  // Dividing first keeps agh·bgh from overflowing for huge arguments.
  const T q = cgh > T(1e10) ? (agh / cgh) * (bgh / cgh) : agh * bgh / (cgh * cgh);
  const T e = static_cast<T>(2.718281828459045);
  const T result = std::sqrt(e / bgh) * (s * t * std::pow(q, b));
  // Every factor is at most about 1, so a zero here is a positive B lost below
  // the double range (B(1000, 1000) ≈ 1e-602): report it as the underflow it
  // is, as the float narrowing does for B(100, 100) ≈ 1e-61.
  if (result == 0) return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  return result;
}

// Gamma(x) for 2^-20 <= x < 16 as numerator/denominator without a division:
// x is brought into [1, 2) by Gamma(x) = (x-1)(x-2)...(x-n) Gamma(x-n), or
// Gamma(x) = Gamma(x+1)/x below 1 (each factor exact: x has no bits below
// 2^-43 where it comes from floats), and 1/Gamma there is a polynomial of
// degree 14 in t = x - 3/2 (tools/fit/reciprocal_gamma.py: within 2.5e-16
// relative in double).
struct gamma_fraction {
  double numerator;
  double denominator;
};

inline gamma_fraction gamma_small(double x) {
  static constexpr double reciprocal_gamma[] = {
      1.1283791670955126,     -0.04117452644528216,   -0.5266544355255445,    0.17510202604379396,
      0.05096686024771327,    -0.04215516936245979,   0.006612897826512947,   0.002120731326787741,
      -0.00111073024865264,   0.00015235875380774502, 2.5355146572834772e-05, -1.3902747279703676e-05,
      2.1565111610410453e-06, 7.383394654158106e-08,  -8.996935696824659e-08,
  };
  if (x < 1) return {1, tools::evaluate_poly(reciprocal_gamma, x + 1 - 1.5) * x};
  double product = 1;
  while (x >= 2) {
    x -= 1;
    product *= x;
  }
  return {product, tools::evaluate_poly(reciprocal_gamma, x - 1.5)};
}

// B(a, b) for the float function mirel_betaf, first evaluation: for a, b
// other than 1 with a + b >= 2^-52 (otherwise it declines, with an infinite
// bound, for the exact shortcuts of beta_imp); for a + b <= 10 and both at
// least 2^-20 from gamma_small, else the form of beta_imp, with
// t = (agh/cgh)^d by the same choice of log1p(-b/cgh) or log(agh/cgh) and
// its two powers as one exponential e^(d log(agh/cgh) + b log q); below
// 2^80 the three scaled Lanczos sums come from their numerators and
// denominators side by side (about half the cost in all). The bound,
// relative, in units of 2^-53: the roundings of agh, bgh and cgh (this one
// twice, with that of a + b) and of the quotients by cgh (formed with its
// reciprocal, two roundings each) move the exponent by up to
// (|d| + b) + b + 2(|d| + 2b) + 2|d| + 4b in the log form, and by
// 4|d log1p| + 8b in the log1p form, where agh does not enter and cgh enters
// through b/cgh; each logarithm adds its own rounding times d or b, the
// exponent and the final
// products theirs, the Lanczos sums (positive terms at positive z) a few
// each, which vary slowly with their argument. The bound takes each of
// these with a factor of two and more. Results outside the normal float
// range fail the rounding test and go to beta_imp with its reports. None of
// its C library calls writes errno: the arguments of log, log1p and sqrt
// are positive, and the exponent is tested before exp.
inline tools::bounded_double beta_first_for_float(double a, double b) {
  constexpr tools::bounded_double declined = {0, HUGE_VAL};
  constexpr double epsilon = 0x1p-52;
  if (b > a) std::swap(a, b);
  const double c = a + b;
  if (!(b >= epsilon && c < HUGE_VAL) || a == 1 || b == 1) return declined;
  if (c <= 10 && b >= 0x1p-20) {
    // Gamma(a) Gamma(b) / Gamma(c) from gamma_small, one division: at most
    // 3 x 8 products, 5 more and the division, each a rounding, and three
    // polynomials within 2.5e-16: below 2^-47 in all, bounded by 2^-44.
    const gamma_fraction ga = gamma_small(a);
    const gamma_fraction gb = gamma_small(b);
    const gamma_fraction gc = gamma_small(c);
    const double value = (ga.numerator * gb.numerator * gc.denominator) / (ga.denominator * gb.denominator * gc.numerator);
    return {value, 0x1p-44};
  }
  using lanczos = lanczos::lanczos13m53;
  const double agh = a + lanczos::g() - 0.5;
  const double bgh = b + lanczos::g() - 0.5;
  const double cgh = c + lanczos::g() - 0.5;
  const double d = a - 0.5 - b;
  const bool near_one = a > 100 && std::fabs(d * b) < 100 * cgh;
  // One division for the quotients by cgh (a rounding more in each).
  const double r = 1 / cgh;
  const double log_ratio = near_one ? std::log1p(-b * r) : std::log(agh * r);
  const double log_q = std::log((agh * r) * (bgh * r));
  const double exponent = d * log_ratio + b * log_q;
  // Below -125 the result is below the normal float range (the other
  // factors are at most 1.43/b < 2^52, from the sum at b), which the rounding
  // test would refuse; beyond 700 exp could report (write errno) on its way
  // to overflow, and the caller runs this outside its errno frame. Tested
  // before the Lanczos sums, which such arguments then skip.
  if (!(exponent > -125 && exponent < 700)) return declined;
  double s;
  if (c <= 0x1p20) {
    // The numerators and denominators of degree 12 stay below 2^750 here:
    // one division for the three sums.
    const tools::poly_pair la = lanczos::lanczos_sum_expG_scaled_parts(a);
    const tools::poly_pair lb = lanczos::lanczos_sum_expG_scaled_parts(b);
    const tools::poly_pair lc = lanczos::lanczos_sum_expG_scaled_parts(c);
    s = (la.p * lb.p * lc.q) / (la.q * lb.q * lc.p);
  } else if (c <= 0x1p80) {
    const tools::poly_pair la = lanczos::lanczos_sum_expG_scaled_parts(a);
    const tools::poly_pair lb = lanczos::lanczos_sum_expG_scaled_parts(b);
    const tools::poly_pair lc = lanczos::lanczos_sum_expG_scaled_parts(c);
    s = (lb.p / lb.q) / (lc.p / lc.q) * (la.p / la.q);
  } else {
    s = lanczos::lanczos_sum_expG_scaled(b) / lanczos::lanczos_sum_expG_scaled(c) *
        lanczos::lanczos_sum_expG_scaled(a);
  }
  const double value = std::sqrt(2.718281828459045 / bgh) * (s * std::exp(exponent));
  const double ratio_error = std::fabs(d) * (near_one ? std::fabs(log_ratio) : 2 + std::fabs(log_ratio));
  const double error = (ratio_error + b * (3 + std::fabs(log_q)) + std::fabs(exponent)) * 0x1p-50 + 0x1p-46;
  return {value, error};
}

}  // namespace mirel::math::detail

#endif
