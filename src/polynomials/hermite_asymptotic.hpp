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
// largest_recurrence_degree
// (4096): there every x whose phase lies farther than 2^-20000 from that of a
// zero gives a value beyond the float range, beyond the largest zero H_n only
// grows, and the bounds below are far wider than 2^-20000. So above that
// degree only the sign is needed, and it is exact wherever the phase's error
// bound leaves the nearest zero on one side.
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
// precision and finally the recurrence: at the largest degrees, in the middle
// of the range of x, the rounding bound is some 2^-16 of the spacing pi of
// the zeros in double and 2^-27 in long double, so that about one x in 10^8
// takes the recurrence there (one in 10^12 at degree 10^6). tools/hermite_phase/ checks the
// bounds at zeros of degrees 4097 to 4194305 found in MPFR from the
// recurrence (the largest error is 0.21 of the bound) and mirel_hermitef at
// the floats next to them; tests/data/hermite_large_degree.tsv holds signs
// from the recurrence and from mpmath up to degree 4294967295.
#ifndef MIREL_POLYNOMIALS_HERMITE_ASYMPTOTIC_HPP
#define MIREL_POLYNOMIALS_HERMITE_ASYMPTOTIC_HPP

#include <cmath>
#include <limits>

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

// The number of zeros of H_n above x (0 <= x < sqrt(2n + 1), x a float),
// or -1 when the phase in T does not decide it.
template <class T>
inline long hermite_zeros_above(unsigned n, T x) {
  // Phases of the first zeros of Ai, (2/3) |a_k|^{3/2}.
  static constexpr T airy_zero_phase[] = {
      T(2.383446612530827458599995L), T(5.510195595363708372086976L),
      T(8.647357663168600916927736L), T(11.78684291108327430336888L),
      T(14.92720677467239673387084L), T(18.06799529720220535745615L),
      T(21.20902100144607729856008L), T(24.35019252288453088618352L),
      T(27.49146005304667109775668L), T(30.63279413741249827974265L),
      T(33.77417624675616533189576L), T(36.9155941433797579151447L),
      T(40.05703942058215033633289L), T(43.19850611277629706395802L),
      T(46.33998986962164546897126L), T(49.48148744412042956632925L),
      T(52.62299636375144506989661L), T(55.76451471259355401466419L),
      T(58.9060409830717248325001L),  T(62.04757397268581385567572L),
      T(65.18911271056731795819128L), T(68.33065640427576478126266L),
      T(71.47220440061390076437952L), T(74.613756156333890795109L)};
  constexpr int turning_zeros = sizeof airy_zero_phase / sizeof airy_zero_phase[0];
  // The Airy form up to the middle between the last two tabulated zeros.
  constexpr T turning_region = (airy_zero_phase[turning_zeros - 2] +
                                airy_zero_phase[turning_zeros - 1]) / 2;
  constexpr T airy_c3 = T(1105) / 31104;
  constexpr T pi = T(3.141592653589793238462643383279502884L);
  constexpr T u = std::numeric_limits<T>::epsilon() / 2;
  constexpr T rounding = 32 * u;

  const T mu2 = 2 * static_cast<T>(n) + 1;  // exact
  const T x2 = x * x;                        // exact for a float x
  const T q = mu2 - x2;                      // exact where x2 >= mu2/2
  const T r = std::sqrt(q);
  const T t2 = x2 / mu2;
  const T q4 = (q * q) * (q * q);
  const T d1 = x * (6 - t2) / (24 * q * r);
  const T d2 = x * mu2 * ((((56 * t2 - 252) * t2 + 441) * t2 + 1860) * t2 + 3420) /
               (5760 * (q4 * r));
  // 128 t mu^5 q^{-15/2}: the next term is odd in t like d1 and d2.
  const T truncation = 128 * (x * (mu2 * mu2)) / ((q4 * q4) / r);
  const T phi = std::atan2(r, x);
  const T xi = mu2 / 4 * y_minus_sin_y(2 * phi);

  if (xi < turning_region) {
    if (xi < 1) return 0;  // xi_A < 2 stays below the first Airy zero
    const T xi_airy = xi - (d1 - 5 / (72 * xi)) + (d2 - airy_c3 / (xi * xi * xi));
    // The matching leaves an error of order mu^{-8/3} (the size of d1 -
    // 5/(72 xi) itself): 7.5e-4 mu^{-8/3} at the first zero, less at the
    // others, against the recurrence at degrees 4097 to 262145.
    const T matching = T(0.01) / (mu2 * std::cbrt(mu2));
    const T error = matching + rounding * (xi + d1 + d2);
    long above = 0;
    for (const T zero : airy_zero_phase) {
      if (std::fabs(xi_airy - zero) <= error) return -1;
      if (zero < xi_airy) ++above;
    }
    return above;
  }
  // Far from the turning point: the zeros at (k - 1/4) pi of the phase from
  // the turning point, counted from whichever end keeps the phase small.
  const T center = (x * r + mu2 * std::atan2(x, r)) / 2;  // mu^2 G0(t)
  if (xi <= center) {
    // turns = (xi - d1 + d2)/pi + 1/4, the zeros above are floor(turns).
    const T turns = (xi - d1 + d2) / pi + T(0.25);
    const T error = (truncation + rounding * (xi + d1 + d2)) / pi;
    const T below = std::floor(turns);
    if (turns - below <= error || below + 1 - turns <= error) return -1;
    return static_cast<long>(below);
  }
  // From x = 0: the zeros of cos(Theta - n pi/2) in (0, x] are those of
  // cos Theta (Theta = pi/2 + j pi) for even n and of sin Theta (Theta = j pi,
  // j >= 1) for odd n; those above x are the other of the floor(n/2)
  // positive zeros.
  const T half_odd = (n & 1) ? T(0.5) : T(0);
  const T turns = (center + d1 - d2) / pi + (T(0.5) - half_odd);
  const T error = (truncation + rounding * (center + d1 + d2)) / pi;
  const T below = std::floor(turns);
  if (turns - below <= error || below + 1 - turns <= error) return -1;
  return static_cast<long>(n / 2) - static_cast<long>(below);
}

}  // namespace mirel::math::detail

#endif
