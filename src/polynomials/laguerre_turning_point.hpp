// The sign of L_n^m(x) next to a turning point, where the value is far
// beyond the float range and the phase of the Liouville-Green form
// (laguerre_large_degree.hpp) is too coarse to tell on which side of a zero
// x lies: by integrating the differential equation itself through the
// turning point.
//
// u(x) = e^(-x/2) x^((m+1)/2) L_n^m(x) solves
//   u'' + Q(x) u = 0,   Q(x) = -1/4 + k/x + (1 - m^2)/(4 x^2),  k = n + (m + 1)/2,
//   x^2 Q(x) = -(x - r_-)(x - r_+)/4,  r_-+ = 2k -+ sqrt(4k^2 - m^2 + 1),
// positive (oscillating) between r_- and r_+, negative outside. On either
// side u is the solution that grows away from the oscillating interval:
// from 0 (u ~ x^((m+1)/2), the other solution ~ x^((1-m)/2)) up to r_-, and
// from +inf (u ~ e^(-x/2) x^(n+(m+1)/2), the other ~ e^(x/2)) down to r_+.
// So a start a few units of action outside the turning point, with the
// logarithmic derivative of the growing Liouville-Green solution,
//   u'/u = +-sqrt(-Q) - Q'/(4Q),
// converges onto u in the direction of integration: whatever of the other
// solution the start holds shrinks by e^(-2 A), A = int sqrt(-Q) dx, before
// the turning point (A = 12: by e^-24, on an error of the start of a few
// per cent). Below r_- that takes a turning point of the Airy type, its 7
// Airy lengths above 3 r_-/4 (orders above about 200); at lower orders r_-
// lies next to the singular point 0, and only r_+ serves. The sign there is
// known: +1 below r_- (L_n^m(0) > 0), (-1)^n above r_+.
//
// The integration is Taylor's method: about x0, with t = x - x0 and
// u = sum_j b_j t^j, the equation (x0 + t)^2 u'' = ((x0 - r_-)(x0 - r_+)
// + (2 x0 - 4k) t + t^2) u / 4 gives, for c_j = b_j h^j over a step h,
//   (j + 2)(j + 1) c_(j+2) = (P0 - j (j - 1) rho^2) c_j + P1 c_(j-1) + P2 c_(j-2)
//                            - 2 rho (j + 1) j c_(j+1),
//   rho = h/x0, P0 = -Q(x0) h^2, P1 = (2 x0 - 4k) h^3/(4 x0^2), P2 = h^4/(4 x0^2),
// summed until the terms fall below 2^-60 of the sum. Each step is at most
// x0/4 (the series converges for |t| < x0) and a few local wavelengths
// (10/(sqrt|Q| + |Q'|^(1/3))), so that about 60 terms reach the double
// precision with a loss of some 2^14; u and u' are rescaled by a power of two
// after each step. Over the steps the error grows by up to about 2^-42 of
// the amplitude sqrt(u^2 + u'^2/Q) a step (measured over 10^4 to 2·10^5
// steps against the second-order phase of laguerre_large_degree.hpp, whose
// signs the recurrence in MPFR confirmed where the two disagreed), so the
// sign is taken where |u| is above 2^-30 + s 2^-38 of the amplitude after s
// steps (at a random x within the reach of 2048 radians, about one in 10^9
// is closer to a zero and stays open). The work is proportional to the phase
// between the turning point and x, so the caller starts from the turning
// point of the smaller phase and takes it up to
// largest_turning_point_phase radians (about 80 µs), and farther where the
// recurrence over the degrees would cost more (n/8 radians).
#ifndef MIREL_POLYNOMIALS_LAGUERRE_TURNING_POINT_HPP
#define MIREL_POLYNOMIALS_LAGUERRE_TURNING_POINT_HPP

#include <cmath>
#include <cstdint>

#include "polynomials/laguerre_large_degree.hpp"

namespace mirel::math::detail {

// The largest phase between the turning point and x that the integration
// takes (its steps are about 10 radians each, some 0.4 µs).
inline constexpr double largest_turning_point_phase = 2048;

// 1/((j + 2)(j + 1)) for the Taylor coefficients: a multiplication in the
// dependent chain of the terms instead of a division.
inline constexpr int laguerre_taylor_terms = 160;
struct laguerre_taylor_reciprocal_table {
  double r[laguerre_taylor_terms];
  constexpr laguerre_taylor_reciprocal_table() : r{} {
    for (int j = 0; j < laguerre_taylor_terms; ++j) r[j] = 1.0 / ((j + 2.0) * (j + 1.0));
  }
};
inline constexpr laguerre_taylor_reciprocal_table taylor_reciprocals{};

// The sign of u and |u| over its amplitude, or sign 0 where that is too
// small to be sure of (or the integration did not apply).
struct laguerre_turning_point_sign {
  int sign;
  double relative_size;
};

// Integrates the equation of u from outside the turning point r_- (from_left)
// or r_+ to x, over at most largest_phase radians of x's side.
inline laguerre_turning_point_sign laguerre_sign_by_integration(unsigned n, unsigned m, double x, bool from_left,
                                                                double largest_phase = largest_turning_point_phase) {
  const laguerre_turning_point_sign open{0, 0};
  const double order = m;
  const double kappa = static_cast<double>(n) + 0.5 * (order + 1);  // exact
  // 4k^2 - m^2 + 1 = (2n + 1)(2n + 2m + 1) + 1, without cancellation.
  const double upper = 2 * kappa + std::sqrt((2.0 * n + 1) * (2.0 * n + 2 * order + 1) + 1);
  const double lower = (order * order - 1) / upper;
  const auto q_at = [&](double t) { return -((t - lower) * (t - upper)) / (4 * t * t); };
  const auto q_slope = [&](double t) { return -kappa / (t * t) + (order * order - 1) / (2 * t * t * t); };
  const double turning = from_left ? lower : upper;
  if (!(turning > 0)) return open;
  // An Airy length l = |Q'(r)|^(-1/3); A = 12 is reached about (18)^(2/3) l
  // = 6.9 l outside.
  const double airy = 1 / std::cbrt(std::fabs(q_slope(turning)));
  double x0 = from_left ? turning - 7 * airy : turning + 7 * airy;
  // Below x_- the action must be there to take: where 7 l reaches down to
  // 3 x_-/4 (orders below about 200, where x_- is next to the singular point
  // 0 and both solutions there are powers of x), the Airy form does not
  // hold and the start would keep too much of the other solution.
  if (from_left && !(x0 >= 0.75 * turning)) return open;
  if (from_left ? !(x > x0) : !(x < x0)) return open;
  const double q0 = q_at(x0);
  if (!(q0 < 0)) return open;
  double u = 1;
  double du = (from_left ? std::sqrt(-q0) : -std::sqrt(-q0)) - q_slope(x0) / (4 * q0);
  int sign = from_left || (n & 1) == 0 ? 1 : -1;
  constexpr double step_radians = 10;
  const double most_steps = largest_phase / step_radians + 40;
  int steps = 0;
  for (;; ++steps) {
    if (steps > most_steps) return open;
    const double scale = std::sqrt(std::fabs(q_at(x0))) + std::cbrt(std::fabs(q_slope(x0)));
    const double longest = std::fmin(step_radians / scale, 0.25 * x0);
    const double left_over = x - x0;
    const bool last = std::fabs(left_over) <= longest;
    const double h = last ? left_over : (from_left ? longest : -longest);
    const double rho = h / x0;
    const double p0 = -q_at(x0) * h * h;
    const double p1 = (2 * x0 - 4 * kappa) * h * h * h / (4 * x0 * x0);
    const double p2 = h * h * h * h / (4 * x0 * x0);
    const double rho2 = rho * rho;
    // c_(j-2) .. c_(j+1) in a ring of four.
    double c_minus2 = 0, c_minus1 = 0, c0 = u, c1 = du * h;
    double value = c0 + c1, slope = c1, size = std::fabs(c0) + 2 * std::fabs(c1);
    bool converged = false;
    for (int j = 0; j < laguerre_taylor_terms; ++j) {
      const double jd = j;
      const double c2 = ((p0 - jd * (jd - 1) * rho2) * c0 + p1 * c_minus1 + p2 * c_minus2 -
                         (2 * rho) * ((jd + 1) * jd) * c1) *
                        taylor_reciprocals.r[j];
      value += c2;
      slope += (jd + 2) * c2;
      size += (jd + 3) * std::fabs(c2);
      if ((std::fabs(c1) + std::fabs(c2)) * (jd + 3) <= 0x1p-60 * size) {
        converged = true;
        break;
      }
      c_minus2 = c_minus1, c_minus1 = c0, c0 = c1, c1 = c2;
    }
    if (!converged) return open;
    u = value;
    du = slope / h;
    x0 = last ? x : x0 + h;
    // Rescale by a power of two (exactly), keeping the sign in u.
    int exponent;
    std::frexp(std::fabs(u) + std::fabs(du) / scale, &exponent);
    u = std::ldexp(u, -exponent);
    du = std::ldexp(du, -exponent);
    if (!std::isfinite(u) || !std::isfinite(du)) return open;
    if (last) break;
  }
  const double qx = q_at(x);
  const double amplitude = qx > 0 ? std::sqrt(u * u + du * du / qx) : std::fabs(u);
  const double relative = std::fabs(u) / amplitude;
  if (!(relative > 0x1p-30 + steps * 0x1p-38)) return open;
  return {u > 0 ? sign : -sign, relative};
}

// The sign of L_n^m(x), x_- < x < x_+, by the integration from the turning
// point with the smaller phase to x (the other where that does not apply),
// within the reach above; where its value is beyond the float range by the
// margin of laguerre_sign_beyond_range, else sign 0.
inline int laguerre_sign_next_to_turning_point(unsigned n, unsigned m, double x) {
  const laguerre_envelope envelope(n, m);
  const long double t = x;
  if (!(t > envelope.left && t < envelope.right)) return 0;
  const long double from_left = envelope.phase_from_left(t), from_right = envelope.phase_from_right(t);
  const double reach = std::fmax(largest_turning_point_phase, static_cast<double>(n) / 8);
  const bool left_first = from_left <= from_right;
  for (const bool left : {left_first, !left_first}) {
    if ((left ? from_left : from_right) > reach) continue;
    const laguerre_turning_point_sign s = laguerre_sign_by_integration(n, m, x, left, reach);
    if (s.sign == 0) continue;
    const long double q = (envelope.right - t) * (t - envelope.left) / (4 * t * t);
    return envelope.log_magnitude(m, t, q) + std::log(s.relative_size) > laguerre_log_beyond_range ? s.sign : 0;
  }
  return 0;
}

}  // namespace mirel::math::detail

#endif
