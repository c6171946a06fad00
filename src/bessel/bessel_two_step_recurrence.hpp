// The three-term recurrence of the Bessel functions two orders a step, for
// the fast first evaluations of the integer orders (cylindrical J_n and Y_n,
// bessel_jn_yn.hpp; spherical j_n and y_n, sph_bessel_recurrence.hpp):
//
//   f_{k+d} = c_k·f_k - f_{k-d},   c_k = (2k + offset)/x,   d = ±1,
//
// offset 0 for the cylindrical functions (C_{k+1} + C_{k-1} = (2k/x) C_k),
// 1 for the spherical ones. The coefficient is formed as (2k + offset)·(1/x)
// with k a floating counter: one product a step, no division, and none of
// it in the chain of dependent operations. The second step of a pair is
//
//   f_{k+2d} = (c_{k+d}·c_k - 1)·f_k - c_{k+d}·f_{k-d},
//
// so both values of a pair depend only on the pair before, which halves
// that chain. Along the way the run keeps the envelope max |f_k|, which the
// callers' error bounds are measured against, and it stops once the
// envelope passes stop_above (the caller then knows the result is at least
// that large, and the values stay far from the double range).
#ifndef MIREL_BESSEL_BESSEL_TWO_STEP_RECURRENCE_HPP
#define MIREL_BESSEL_BESSEL_TWO_STEP_RECURRENCE_HPP

#include <algorithm>
#include <cmath>
#include <limits>

namespace mirel::math::detail {

// The last two values of a run, its envelope max |f_k|, and whether it
// stopped early on stop_above (value and before are then those of the
// order reached, not of the last).
struct bessel_recurrence_end {
  double value;
  double before;
  double envelope;
  bool stopped;
};

// `steps` steps from (f_{first-d}, f_first) = (behind, cur) to
// (f_{last-d}, f_last), d = direction.
inline bessel_recurrence_end bessel_recur_two_step(unsigned first, int direction, unsigned steps, double offset,
                                                   double inv_x, double behind, double cur,
                                                   double stop_above = std::numeric_limits<double>::infinity()) {
  const double d = direction;
  double k = first;
  double envelope = std::max(std::fabs(behind), std::fabs(cur));
  for (unsigned i = 1; i < steps; i += 2) {
    const double c0 = (2 * k + offset) * inv_x;
    const double c1 = (2 * (k + d) + offset) * inv_x;
    const double next = c0 * cur - behind;
    const double after = (c1 * c0 - 1) * cur - c1 * behind;
    behind = next;
    cur = after;
    envelope = std::max(envelope, std::max(std::fabs(next), std::fabs(after)));
    k += 2 * d;
    if (envelope > stop_above) return {cur, behind, envelope, true};
  }
  if (steps % 2 == 1) {
    const double next = (2 * k + offset) * inv_x * cur - behind;
    behind = cur;
    cur = next;
    envelope = std::max(envelope, std::fabs(cur));
  }
  return {cur, behind, envelope, envelope > stop_above};
}

}  // namespace mirel::math::detail

#endif
