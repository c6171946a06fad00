// The accurate paths of j_0, j_1, y_0 and y_1 at a float argument, in
// double-double (tools/double_double.hpp): what the rounding test of the
// orders 0 and 1 (sph_bessel01_rounded, sph_bessel_recurrence.hpp) falls
// back on where the double closed forms cannot decide the float.
//
//   j_0 = sin x / x,              y_0 = -cos x / x,
//   j_1 = (sin x / x - cos x)/x,  y_1 = -(cos x / x + sin x)/x.
//
// Method, by region (x > 0):
//   x >= 1    sin x and cos x from the exact reduction of x against π/2
//             (reduce_half_pi_multiple, every float) and the Taylor series
//             of the remainder, |r| <= π/4, to 2^-106 relative and the
//             reduction's 2^-124 of a quarter turn absolute, which counts
//             only next to the zeros of sin x and cos x;
//   x < 1     sin x and cos x by the same series at x itself; j_1 from the
//             power series of j_n (sph_bessel_j_series_accurate), since the
//             closed form cancels there (j_0 - cos x ≈ x²/3); the float j_n
//             of every order n >= 2 below x = 1 falls back on that series
//             too (sph_bessel_j_series_rounded, sph_bessel_recurrence.hpp).
// Next to the zeros of j_1 (tan x = x) and y_1 (tan x = -1/x) the closed
// forms keep an absolute error of a few 2^-106 of (|sin x| + |cos x|)/x, so
// the relative error grows as the value shrinks; no float lies close enough
// to a zero for it to reach the float's rounding (the sweep shows it for
// every float, tools/sweep/). j_0 and y_0 stay within a few 2^-106.
#ifndef MIREL_BESSEL_SPH_BESSEL_ACCURATE_HPP
#define MIREL_BESSEL_SPH_BESSEL_ACCURATE_HPP

#include <cmath>

#include "tools/double_double.hpp"

namespace mirel::math::detail {

// sin x and cos x in double-double for a float x > 0.
inline tools::double_double_sin_cos sph_bessel01_sin_cos(float x) {
  if (x < 1) return tools::dd_sin_cos({static_cast<double>(x), 0});
  const tools::reduced_argument w = tools::reduce_half_pi_multiple(x, 0);
  const tools::double_double_sin_cos r = tools::dd_sin_cos(w.r);
  const tools::double_double sines[4] = {r.sin, r.cos, -r.sin, -r.cos};
  const tools::double_double cosines[4] = {r.cos, -r.sin, -r.cos, r.sin};
  return {sines[w.quadrant], cosines[w.quadrant]};
}

// j_n(x) for n >= 1 and 0 < x < 1 by its power series,
//   j_n(x) = x^n/(2n + 1)!! · Σ_k (-x²/2)^k / (k! (2n + 3)(2n + 5)…(2n + 2k + 1)),
// where the terms fall by at least 10 a step. Within (2n + 12)·2^-104 of the
// value: n roundings each for x^n and the division by (2n + 1)!!, one a term
// for the series. The caller keeps x^n/(2n + 1)!! inside the double range.
inline tools::double_double sph_bessel_j_series_accurate(unsigned n, float x) {
  const double z = x;
  const double minus_z2 = -(z * z);  // exact: z has 24 bits
  tools::double_double power{z, 0};
  for (unsigned k = 1; k < n; ++k) power = power * z;
  tools::double_double term = power;
  for (unsigned k = 1; k <= n; ++k) term = term / (2 * static_cast<double>(k) + 1);
  tools::double_double sum = term;
  const double order = n;
  for (int k = 1; k < 30; ++k) {
    term = term * minus_z2 / (2 * k * (2 * order + 2 * k + 1));
    sum = sum + term;
    if (std::fabs(term.hi) < 0x1p-110 * std::fabs(sum.hi)) break;
  }
  return sum;
}

// j_n(x) (second_kind false) or y_n(x) for n = 0, 1 and a finite float x > 0.
inline tools::double_double sph_bessel01_accurate(unsigned n, bool second_kind, float x) {
  if (n == 1 && !second_kind && x < 1) return sph_bessel_j_series_accurate(1, x);
  const tools::double_double_sin_cos t = sph_bessel01_sin_cos(x);
  const double z = x;
  if (second_kind) {
    const tools::double_double y0 = -t.cos / z;
    return n == 0 ? y0 : (y0 - t.sin) / z;
  }
  const tools::double_double j0 = t.sin / z;
  return n == 0 ? j0 : (j0 - t.cos) / z;
}

// f_n(x) (j_n, or y_n with second_kind) for a finite float x > 0 by the
// upward recurrence f_{k+1} = (2k + 1)/x · f_k - f_{k-1} in double-double
// from f_0 and f_1 above, with a bound on its absolute error: for y_n at
// every x, for j_n where x >= n (the recurrence is stable there; see
// sph_bessel_recurrence.hpp). The bound is that of the double recurrence with
// 2^-104 for each step's roundings, and the start's error, below 2^-96 of
// max(|f_0|, |f_1|) for x >= 1 and of |y_0|, |y_1| below, carried the same
// way: C·((n + 2)·2^-104 + 2^-96)·max|f_k| with C = 16.
struct sph_bessel_accurate_value {
  tools::double_double value;
  double error;
};

inline sph_bessel_accurate_value sph_bessel_upward_accurate(unsigned n, bool second_kind, float x) {
  constexpr double error_factor = 16;
  const double z = x;
  tools::double_double behind = sph_bessel01_accurate(0, second_kind, x);
  tools::double_double cur = sph_bessel01_accurate(1, second_kind, x);
  double envelope = std::fmax(std::fabs(behind.hi), std::fabs(cur.hi));
  for (unsigned k = 1; k < n; ++k) {
    const tools::double_double next = tools::double_double{2 * static_cast<double>(k) + 1, 0} / z * cur - behind;
    behind = cur;
    cur = next;
    envelope = std::fmax(envelope, std::fabs(cur.hi));
  }
  const double relative = error_factor * ((static_cast<double>(n) + 2) * 0x1p-104 + 0x1p-96);
  return {cur, relative * envelope};
}

}  // namespace mirel::math::detail

#endif
