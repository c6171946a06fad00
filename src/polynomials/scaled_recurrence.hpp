// Upward three-term recurrences whose values may leave the range of the
// working type on the way (Hermite, Laguerre and associated Legendre
// functions of high degree).
//
// The recurrence runs plainly while its values are finite. At a step whose
// value is not (a product overflowed, or infinity minus infinity), the two
// values it came from are scaled by 2^-shift, shift half the exponent range
// of T, the step is taken again, and shift is added to a running binary
// exponent. The steps are linear and homogeneous in the two values and a
// power of two scales them exactly, so the scaled values have the digits the
// unbounded recurrence would have; the result is the last value times
// 2^exponent: the true magnitude where it fits T, and +-infinity with the
// sign of the true value where it does not, never a NaN. A recurrence that
// never leaves the range is the plain one, bit for bit, at the cost of one
// finiteness test per step.
//
// The first values may come with an exponent of their own (a starting value
// already beyond the range, carried as value * 2^exponent). A caller that
// knows the values grow in magnitude from step to step, and that the sign of
// the result does not depend on the remaining steps, may ask for the run to
// stop as soon as it leaves the range: the result is then known to be
// infinite, and the billions of steps of the largest degrees are not needed.
#ifndef MIREL_POLYNOMIALS_SCALED_RECURRENCE_HPP
#define MIREL_POLYNOMIALS_SCALED_RECURRENCE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

namespace mirel::math::detail {

// A value carried as value * 2^exponent.
template <class T>
struct scaled_value {
  T value;
  long exponent;
};

// Half the binary exponent range of T: values scaled by its power keep room
// for one more step of any of the recurrences here (a factor below 2^140).
template <class T>
inline constexpr int recurrence_shift = std::numeric_limits<T>::max_exponent / 2;

// value * 2^exponent in T: +-infinity above the range, 0 below it. The
// exponent is at most a few units of recurrence_shift per step, far inside
// int for any 32-bit number of steps once clamped.
template <class T>
inline T scale_back(scaled_value<T> s) {
  if (s.exponent == 0) return s.value;
  constexpr long clamp = 4 * std::numeric_limits<T>::max_exponent;
  const long e = s.exponent > clamp ? clamp : (s.exponent < -clamp ? -clamp : s.exponent);
  return std::ldexp(s.value, static_cast<int>(e));
}

enum class once_beyond_range { go_on, stop };

// Runs next = step(k, prev, cur) for k = first, ..., end - 1, shifting
// (prev, cur) after each step, and returns the last value with its exponent
// (a positive exponent after a stop). A value that scaling does not make
// finite (from a NaN argument) is returned at once.
template <class T, class Step>
inline scaled_value<T> upward_recurrence_scaled(std::uint64_t first, std::uint64_t end, T prev,
                                                T cur, Step step, long exponent = 0,
                                                once_beyond_range beyond =
                                                    once_beyond_range::go_on) {
  constexpr int shift = recurrence_shift<T>;
  for (std::uint64_t k = first; k < end; ++k) {
    T next = step(k, prev, cur);
    if (!std::isfinite(next)) {
      if (beyond == once_beyond_range::stop) return {cur, exponent + shift};
      prev = std::ldexp(prev, -shift);
      cur = std::ldexp(cur, -shift);
      exponent += shift;
      next = step(k, prev, cur);
      if (!std::isfinite(next)) return {next, 0};
    }
    prev = cur;
    cur = next;
  }
  return {cur, exponent};
}

// The same, the result as a value of T.
template <class T, class Step>
inline T upward_recurrence(std::uint64_t first, std::uint64_t end, T prev, T cur, Step step,
                           long exponent = 0) {
  return scale_back(upward_recurrence_scaled(first, end, prev, cur, step, exponent));
}

}  // namespace mirel::math::detail

#endif
