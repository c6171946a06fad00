// The sign of H_n(x) at large degree inside the zeros, from the phase of its
// Liouville-Green (Plancherel-Rotach) form, without the n - 1 steps of the
// recurrence. hermite.hpp calls it; see also laguerre.hpp.
//
// Where a value can be a float. With mu^2 = 2n + 1, w = e^{-x^2/2} H_n(x)
// solves w'' + (mu^2 - x^2) w = 0, and inside the turning points
//
//   w = A cos(Theta(x) - n pi/2) / sqrt(Theta'(x)),   Theta(0) = 0,  A > 0,
//
// with Theta' > 0 the non-oscillating phase derivative, so that H_n(x) has
// the sign of cos(Theta(x) - n pi/2) (at x = 0 that of H_n(0) = (-1)^{n/2}
// n!/(n/2)! for even n and of H_n'(0) for odd n). The amplitude of H_n at x
// is at least that at 0 (e^{x^2/2} >= 1, and Theta'(x) <= Theta'(0) up to
// terms of order mu^-4), about n!/(n/2)!, which exceeds 2^21000 above
// largest_recurrence_degree (4096): there every x whose phase lies farther
// than 2^-20000 from that of a zero gives a value beyond the float range, and
// beyond the largest zero H_n only grows. A phase decided below lies farther
// from every zero than the difference of two doubles, at least 2^-1074. So
// above that degree only the sign is needed, and it is exact wherever the
// phase's error bound leaves the nearest zero on one side.
//
// The phase. With t = x/mu and q = mu^2 - x^2 the Liouville-Green series
// (Theta'^2 = q + Theta'^{1/2} (Theta'^{-1/2})'' solved in powers of mu^-4
// and integrated from 0) is
//
//   Theta = mu^2 G0(t) + d1 - d2 + R,   G0(t) = (t sqrt(1 - t^2) + arcsin t)/2,
//   d1 = x (6 - t^2) / (24 q^{3/2}),
//   d2 = x mu^2 (56 t^8 - 252 t^6 + 441 t^4 + 1860 t^2 + 3420) / (5760 q^{9/2}),
//
// and the next term R is, next to the turning point, that of the Airy phase,
// 0.111/xi^5 in the phase xi = mu^2 pi/4 - mu^2 G0(t) counted from the turning
// point, 27 t mu^5 q^{-15/2} in q; the bound taken is 128 t mu^5 q^{-15/2}.
// The zeros above x >= 0 are the k >= 1 with xi - d1 + d2 = (k - 1/4) pi
// (counted from the turning point where xi < mu^2 G0, which keeps the phase
// and its rounding error small; from x = 0 elsewhere).
//
// Next to the turning point (xi below the phase of the 24th Airy zero, 74.6)
// the series no longer converges fast; there the uniform (Airy) form holds:
// H_n(x) has the sign of Ai(-z) at the Airy phase xi_A = (2/3) z^{3/2},
//
//   xi_A = xi - (d1 - 5/(72 xi)) + (d2 - c3/xi^3),   c3 = 1105/31104,
//
// the Hermite phase less the singular terms of the Airy phase, both regular
// at the turning point. The zeros above x are the Airy zeros whose phases
// (airy_zero_phase, tools/coefficients/hermite_turning.py) lie below xi_A;
// below xi = 1 there is none. The matching leaves an error of order
// mu^{-8/3}: 7.5e-4 mu^{-8/3} at the first zero, less at the others; the
// bound taken is 0.01 mu^{-8/3}.
//
// Decided: the phase lies farther from that of the nearest zero than the
// bound above plus the rounding bound, 32 units of the working precision of
// each term (the angles and square roots are within an ulp, xi - sin xi is
// formed without cancellation). Otherwise the caller takes the next
// precision: at the largest degrees, in the middle of the range of x, the
// rounding bound is some 2^-16 of the spacing pi of the zeros in double,
// 2^-27 in long double and 2^-65 in double-double (angles by one correction
// of the double atan2, sines by their series). Of the 8.4e7 floats in
// [mu/1000, mu) at n = 4294967295, 151 take long double and none goes
// further. Next to the turning point the matching bound (2^-52 of pi at the
// largest degree, 2^-25 at degree 4097) leaves the undecided cases to the
// recurrence.
//
// tools/hermite_phase/ checks the bounds at zeros of degrees 4097 to 16777217
// found in MPFR from the recurrence (the largest error is 0.21 of the bound)
// and mirel_hermitef at the floats next to them;
// tests/data/hermite_large_degree.tsv holds signs from the recurrence and
// from mpmath up to degree 4294967295.
#ifndef MIREL_POLYNOMIALS_HERMITE_ASYMPTOTIC_HPP
#define MIREL_POLYNOMIALS_HERMITE_ASYMPTOTIC_HPP

#include <cmath>
#include <limits>

#include "tools/double_double.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

// Degrees up to this take the recurrence (some 12 microseconds at most);
// above it H_n(x) is beyond the float range at every float but an exact zero.
inline constexpr unsigned largest_recurrence_degree = 4096;

// y - sin y without cancellation: the Taylor series up to y^21/21! below 1
// (its rest is below 2^-60 of the sum), the difference above (at least
// 1 - sin 1 = 0.158 of y there).
template <class T>
inline T y_minus_sin_y(T y) {
  if (y >= 1) return y - std::sin(y);
  static constexpr T c[] = {T(1) / 6,
                            T(-1) / 120,
                            T(1) / 5040,
                            T(-1) / 362880,
                            T(1) / 39916800,
                            T(-1) / 6227020800,
                            T(1) / 1307674368000,
                            T(-1) / 355687428096000,
                            T(1) / 121645100408832000,
                            T(-1) / 51090942171709440000.0L};
  const T y2 = y * y;
  return y * y2 * tools::evaluate_poly(c, y2);
}

// Phases of the first zeros of Ai, (2/3) |a_k|^{3/2}.
inline constexpr long double airy_zero_phase[] = {
    2.383446612530827458599995L, 5.510195595363708372086976L, 8.647357663168600916927736L,
    11.78684291108327430336888L, 14.92720677467239673387084L, 18.06799529720220535745615L,
    21.20902100144607729856008L, 24.35019252288453088618352L, 27.49146005304667109775668L,
    30.63279413741249827974265L, 33.77417624675616533189576L, 36.9155941433797579151447L,
    40.05703942058215033633289L, 43.19850611277629706395802L, 46.33998986962164546897126L,
    49.48148744412042956632925L, 52.62299636375144506989661L, 55.76451471259355401466419L,
    58.9060409830717248325001L,  62.04757397268581385567572L, 65.18911271056731795819128L,
    68.33065640427576478126266L, 71.47220440061390076437952L, 74.613756156333890795109L};

// The Airy form up to the middle between the last two tabulated zeros.
inline constexpr double hermite_turning_region =
    static_cast<double>((airy_zero_phase[22] + airy_zero_phase[23]) / 2);

// The correction terms d1, d2 of the phase and the bound of the rest, at x
// with q = mu^2 - x^2 and r = sqrt(q).
template <class T>
struct hermite_phase_corrections {
  T d1;
  T d2;
  T truncation;

  hermite_phase_corrections(T mu2, T x, T q, T r) {
    const T t2 = (x * x) / mu2;
    const T q4 = (q * q) * (q * q);
    d1 = x * (6 - t2) / (24 * q * r);
    d2 = x * mu2 * ((((56 * t2 - 252) * t2 + 441) * t2 + 1860) * t2 + 3420) / (5760 * (q4 * r));
    // 128 t mu^5 q^{-15/2}: the next term is odd in t like d1 and d2.
    truncation = 128 * (x * (mu2 * mu2)) / ((q4 * q4) / r);
  }
};

// floor(whole + fraction) for an integer whole, or -1 where whole + fraction
// lies within error of an integer.
template <class T>
inline long decided_floor(T whole, T fraction, T error) {
  const T below = whole + std::floor(fraction);
  fraction -= std::floor(fraction);
  if (fraction <= error || 1 - fraction <= error) return -1;
  return static_cast<long>(below);
}

// Far from the turning point the zeros above x are those with phase
// (k - 1/4) pi from the turning point, floor(turns) for turns = (xi - d1 +
// d2)/pi + 1/4; or, from x = 0, the complement in the floor(n/2) positive
// zeros of those of cos(Theta - n pi/2) in (0, x]: the zeros of cos Theta
// (Theta = pi/2 + j pi) for even n, of sin Theta (Theta = j pi, j >= 1) for
// odd n, floor(turns) for turns = Theta/pi + 1/2 or Theta/pi.
inline long zeros_above_from_center(unsigned n, long below) {
  return below < 0 ? -1 : static_cast<long>(n / 2) - below;
}

// The number of zeros of H_n above x (0 <= x < sqrt(2n + 1), x a float),
// or -1 when the phase in T does not decide it.
template <class T>
inline long hermite_zeros_above(unsigned n, T x) {
  constexpr T airy_c3 = T(1105) / 31104;
  constexpr T pi = T(3.141592653589793238462643383279502884L);
  constexpr T rounding = 32 * (std::numeric_limits<T>::epsilon() / 2);

  const T mu2 = 2 * static_cast<T>(n) + 1;  // exact
  const T q = mu2 - x * x;                   // x * x exact for a float x
  const T r = std::sqrt(q);
  const hermite_phase_corrections<T> c(mu2, x, q, r);
  const T xi = mu2 / 4 * y_minus_sin_y(2 * std::atan2(r, x));

  if (xi < T(hermite_turning_region)) {
    if (xi < 1) return 0;  // xi_A < 2 stays below the first Airy zero
    const T xi_airy = xi - (c.d1 - 5 / (72 * xi)) + (c.d2 - airy_c3 / (xi * xi * xi));
    // The matching leaves an error of order mu^{-8/3} (the size of d1 -
    // 5/(72 xi) itself): 7.5e-4 mu^{-8/3} at the first zero, less at the
    // others, against the recurrence at degrees 4097 to 16777217.
    const T matching = T(0.01) / (mu2 * std::cbrt(mu2));
    const T error = matching + rounding * (xi + c.d1 + c.d2);
    long above = 0;
    for (const long double zero : airy_zero_phase) {
      if (std::fabs(xi_airy - T(zero)) <= error) return -1;
      if (T(zero) < xi_airy) ++above;
    }
    return above;
  }
  // Counted from whichever end keeps the phase small.
  const T center = (x * r + mu2 * std::atan2(x, r)) / 2;  // mu^2 G0(t)
  if (xi <= center) {
    const T turns = (xi - c.d1 + c.d2) / pi + T(0.25);
    const T error = (c.truncation + rounding * (xi + c.d1 + c.d2)) / pi;
    return decided_floor(T(0), turns, error);
  }
  const T turns = (center + c.d1 - c.d2) / pi + ((n & 1) ? T(0) : T(0.5));
  const T error = (c.truncation + rounding * (center + c.d1 + c.d2)) / pi;
  return zeros_above_from_center(n, decided_floor(T(0), turns, error));
}

// hermite_zeros_above far from the turning point with the phase in
// double-double (d1, d2 in double), for the arguments that long double
// leaves undecided: its rounding bound is some 2^-67 of pi at the largest
// degrees. Next to the turning point (where the matching bound, not the
// rounding, leaves a case undecided) it gives -1.
inline long hermite_zeros_above_accurate(unsigned n, double x) {
  using tools::double_double;
  constexpr double_double pi = {3.141592653589793, 1.2246467991473532e-16};
  constexpr double rounding = 0x1p-96;
  constexpr double double_rounding = 32 * (std::numeric_limits<double>::epsilon() / 2);
  const double mu2 = 2 * static_cast<double>(n) + 1;
  const double_double q = tools::two_sum(mu2, -(x * x));  // exact
  const double_double r = tools::dd_sqrt(q);
  const double_double dx = {x, 0};
  const hermite_phase_corrections<double> c(mu2, x, q.hi, r.hi);
  const double correction_error = c.truncation + double_rounding * (c.d1 + c.d2);
  const double_double y = tools::dd_atan2(r, dx) * 2.0;
  // sin y = sin(pi - y) keeps the series' argument below pi/2.
  const double_double sin_y = tools::dd_sin_cos(y.hi > pi.hi / 2 ? pi - y : y).sin;
  const double_double xi = (y - sin_y) * (mu2 / 4);
  if (xi.hi < hermite_turning_region) return -1;
  const double_double center = (dx * r + tools::dd_atan2(dx, r) * mu2) * 0.5;
  const bool from_top = xi.hi <= center.hi;
  const double_double phase =
      from_top ? xi - double_double{c.d1, 0} + double_double{c.d2, 0}
               : center + double_double{c.d1, 0} - double_double{c.d2, 0};
  const double_double turns =
      phase / pi + double_double{from_top ? 0.25 : ((n & 1) ? 0.0 : 0.5), 0};
  const double whole = std::floor(turns.hi);
  const double fraction = (turns.hi - whole) + turns.lo;  // hi - whole is exact
  const double error = (correction_error + rounding * (from_top ? xi.hi : center.hi)) / pi.hi;
  const long below = decided_floor(whole, fraction, error);
  return from_top ? below : zeros_above_from_center(n, below);
}

}  // namespace mirel::math::detail

#endif
