// The rounding check of the polynomial recurrences: an upward three-term
// recurrence run with an estimate of its own rounding error, so that the
// caller can tell whether the float nearest to the result is known, and run
// an accurate recurrence (double-double, tools/double_double.hpp) where it is
// not.
//
// Error estimate. A step forms next = (t1 - t2)/c from two products t1, t2 of
// the previous values; its rounding errors are a few units of the working
// precision u of S_k = (|t1| + |t2|)/c, and the recurrence carries each one
// to the end as its Green's function G(n, k) does. Where the envelope of the
// solution grows (Hermite), S_k grows with it and G(n, k) S_k is about the
// envelope at the end; where it decays (Laguerre past its largest value),
// about the envelope at the end, below the largest S_k. On top of that the
// Green's function of an oscillating solution carries the factor
// 1/sin(omega) of its phase advance omega per step, and where two solutions
// nearly coincide it grows linearly: at x = 1 the Legendre recurrence (and at
// x = 0 the Laguerre one) has the solutions 1 and the harmonic numbers H_k,
// and an error at step k reaches degree n multiplied by k ln(n/k). So, over
// n steps,
//   error <= C u (n + 1) A max_k S_k,
// with the amplification A >= 1 given by the family (A <= n + 1 always
// suffices) and C = 32 for the rounding of each step (at most 4 units) and a
// wide margin over what the campaign of tools/campaign/ observes. The largest
// S_k takes no division except at the steps where it grows.
//
// Decided: the interval value +- error rounds to one float. Values that leave
// the range of the working type are not estimated (the caller keeps its
// scaled recurrence for them).
#ifndef MIREL_POLYNOMIALS_ROUNDING_CHECK_HPP
#define MIREL_POLYNOMIALS_ROUNDING_CHECK_HPP

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"

namespace mirel::math::detail {

// One step of a recurrence: the next value, the size |t1| + |t2| of what it
// summed and the divisor c it divided by (1 where it divides by none).
template <class T>
struct step_with_size {
  T next;
  T size;
  T divisor;
};

// A result with an estimate of its error; finite = false when a value left
// the range of T on the way (the estimate then says nothing).
template <class T>
struct estimated {
  T value;
  T error;
  bool finite;
};

// Safety factor of the estimate (see above).
inline constexpr int recurrence_error_factor = 32;

// Runs next = step(k, prev, cur).next for k = first, ..., end - 1, shifting
// (prev, cur) after each step, with the error estimate above for the
// amplification A.
template <class T, class Step>
inline estimated<T> upward_recurrence_estimated(std::uint64_t first, std::uint64_t end, T prev,
                                                T cur, T amplification, Step step) {
  constexpr T largest = std::numeric_limits<T>::max();
  T largest_size = std::fabs(cur);  // the first value is rounded once
  for (std::uint64_t k = first; k < end; ++k) {
    const step_with_size<T> s = step(k, prev, cur);
    if (!(std::fabs(s.next) <= largest)) return {s.next, 0, false};
    if (s.size > largest_size * s.divisor) largest_size = s.size / s.divisor;
    prev = cur;
    cur = s.next;
  }
  constexpr T u = std::numeric_limits<T>::epsilon() / 2;
  const T steps = static_cast<T>(end > first ? end - first : 0);
  return {cur, (recurrence_error_factor * u) * (((steps + 1) * amplification) * largest_size),
          true};
}

// The rounding tests and roundings of tools/float_rounding.hpp, which the
// recurrences' callers use unqualified.
using tools::rounding_to_float_as;
using tools::rounds_to_one_float;

// Exact midpoints. A polynomial with rational coefficients at a float can be
// exactly halfway between two floats (L_5^62(5) = 6379724.75 is), where the
// double-double value of a recurrence that divides by k lies a few units of
// 2^-106 to one side and would decide the tie by its own rounding. Degrees
// up to 18 have k! below 2^53: their recurrences scaled by k! divide by
// nothing and are exact in double-double while their values fit its 106
// bits, which is what tells an exact midpoint.
inline constexpr unsigned largest_degree_with_exact_factorial = 18;

// The float midpoint within 2^-90 of v, or 0 when there is none.
inline double float_midpoint_next_to(tools::double_double v) {
  const double value = v.hi + v.lo;
  const float f = static_cast<float>(value);
  if (!std::isfinite(f) || f == 0) return 0;
  const float up = std::nextafter(f, std::numeric_limits<float>::infinity());
  const float down = std::nextafter(f, -std::numeric_limits<float>::infinity());
  for (const float g : {up, down}) {
    const double mid = 0.5 * static_cast<double>(f) + 0.5 * static_cast<double>(g);
    const tools::double_double d = v - tools::double_double{mid, 0};
    if (std::fabs(d.hi) <= std::fabs(mid) * 0x1p-90) return mid;
  }
  return 0;
}

// k! for k <= largest_degree_with_exact_factorial, exact.
inline double exact_factorial(unsigned k) {
  double f = 1;
  for (unsigned j = 2; j <= k; ++j) f *= j;
  return f;
}

// The double whose rounding to float is that of v, where the scaled exact
// value y = n! v (when known, else nullptr) settles an exact midpoint.
inline double rounding_to_float_with_ties(tools::double_double v, unsigned n,
                                          const tools::double_double* scaled) {
  if (scaled && n <= largest_degree_with_exact_factorial) {
    const double mid = float_midpoint_next_to(v);
    if (mid != 0) {
      const tools::double_double exact = tools::two_prod(mid, exact_factorial(n));
      if (exact.hi == scaled->hi && exact.lo == scaled->lo) return mid;
    }
  }
  return rounding_to_float_as(v);
}

// The double-double recurrences cost some 20 to 100 ns a step: beyond this
// many steps the first result stands (the recurrences of the largest
// degrees then keep the accuracy of their working precision, as before the
// rounding check; the large-degree expansions take over where they apply).
inline constexpr std::uint64_t largest_accurate_recurrence = 1u << 17;

// Results below this in magnitude may take the double-double recurrence:
// its values stay inside the reach of the split (tools/double_double.hpp).
inline constexpr double double_double_reach = 0x1p960;

}  // namespace mirel::math::detail

#endif
