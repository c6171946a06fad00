// The rounding test of a fast float evaluation.
//
// A fast path computes a double v with a bound e on its relative error. If
// the whole interval v·(1 ± e) rounds to one float, that float is the
// correctly rounded value of whatever v approximates, and the fast path may
// return it; otherwise the caller falls back to its full evaluation, which
// then decides the rounding exactly as it did without the fast path. The
// test also asks for a normal float well inside the range (2^-125 <= |v| <=
// 2^127), so that narrowing v reports nothing, as narrowing the full
// evaluation would not either. A NaN or infinite v or e fails the test.
//
// The ends v ± |v|·e are rounded to double, but rounding is monotonic and
// every boundary between two floats is a double, so an interval that
// contains a boundary still does after rounding.
//
// A result far beyond the float range is decided as well: beyond_float_range
// accepts an interval that lies wholly above it, whose float is the infinity
// with the overflow report.
#ifndef MIREL_TOOLS_FLOAT_ROUNDING_HPP
#define MIREL_TOOLS_FLOAT_ROUNDING_HPP

#include <cmath>
#include <limits>

namespace mirel::math::tools {

// A double approximation and a bound on its relative error.
struct bounded_double {
  double value;
  double relative_error;
};

inline bool rounds_to_one_float(const bounded_double& r) {
  constexpr double smallest = 0x1p-125;
  constexpr double largest = 0x1p127;
  const double magnitude = std::fabs(r.value);
  if (!(magnitude >= smallest && magnitude <= largest)) return false;
  const double spread = magnitude * r.relative_error;
  if (!(spread < magnitude)) return false;
  return static_cast<float>(r.value - spread) == static_cast<float>(r.value + spread);
}

// True when the whole interval v·(1 ± e) lies beyond the float range, above
// 2^128 in magnitude (v finite): narrowing any value in it reports the
// overflow and gives the infinity of the sign of v, as the full evaluation's
// value would, whether finite or already infinite.
inline bool beyond_float_range(const bounded_double& r) {
  constexpr double float_overflow = 0x1p128;
  const double magnitude = std::fabs(r.value);
  return magnitude <= std::numeric_limits<double>::max() && r.relative_error < 0.5 &&
         magnitude * (1 - r.relative_error) > float_overflow;
}

}  // namespace mirel::math::tools

#endif
