// The rounding check of the polynomial recurrences: an upward three-term
// recurrence run with an estimate of its own rounding error, so that the
// caller can tell whether the float nearest to the result is known, and run
// an accurate recurrence (double-double, tools/double_double.hpp) where it is
// not.
//
// Error estimate. A step forms next = (t1 - t2)/c from two products t1, t2 of
// the previous values; its rounding errors are a few units of the working
// precision u of S_k = (|t1| + |t2|)/c, and the recurrence carries each one
// to the end as its Green's function does: for the Hermite, Laguerre and
// Legendre recurrences, forward-stable wherever they run here, that is a
// modest factor times the ratio of the envelope of the solution at the end
// to that at the step. Where the envelope grows (Hermite), S_k grows with it
// and each step contributes about u S_n; where it decays (Laguerre past its
// largest value), each contributes about u times the envelope at the end,
// below the largest S_k. So, over n steps,
//   error <= C u (n + 1) max_k S_k,
// where C covers the rounding of each step (at most 4 units) and the
// amplification of the Green's function next to a turning point and in the
// band near x = +-1; C = 32 is a wide margin over what the campaign of
// tools/campaign/ observes (no misrounded result in millions of samples per
// family). The largest S_k takes no division except at the steps where it
// grows.
//
// Decided: the interval value +- error rounds to one float. Values that leave
// the range of the working type are not estimated (the caller keeps its
// scaled recurrence for them).
#ifndef MIREL_POLYNOMIALS_ROUNDING_CHECK_HPP
#define MIREL_POLYNOMIALS_ROUNDING_CHECK_HPP

#include <cmath>
#include <cstdint>
#include <limits>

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
// (prev, cur) after each step, with the error estimate above.
template <class T, class Step>
inline estimated<T> upward_recurrence_estimated(std::uint64_t first, std::uint64_t end, T prev,
                                                T cur, Step step) {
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
  return {cur, (recurrence_error_factor * u) * ((steps + 1) * largest_size), true};
}

// True when every value within error of value rounds to the same float.
template <class T>
inline bool rounds_to_one_float(T value, T error) {
  return static_cast<float>(value - error) == static_cast<float>(value + error);
}

// Results below this in magnitude may take the double-double recurrence:
// its values stay inside the reach of the split (tools/double_double.hpp).
inline constexpr double double_double_reach = 0x1p960;

}  // namespace mirel::math::detail

#endif
