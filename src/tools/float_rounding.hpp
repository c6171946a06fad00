// The rounding tests of the float narrowing, in one place.
//
// Every family that returns a correctly rounded float computes its value
// with a bound on the error and asks one question of the interval it
// spans: does all of it round to the same float? Where it does, that float
// is the correctly rounded value of whatever the evaluation approximates;
// where it does not, the family takes its accurate path, whose double-double
// value is rounded once. policies::narrow_correctly (policies/
// narrow_correctly.hpp) is the whole step, test, accurate path and range
// reports, for a value with an absolute bound; the pieces below are what it
// and the families with their own early exits (first evaluations with a
// relative bound, recurrences with a running estimate) share:
//
//   interval_rounds_to_one<T>(v, e)  v - e and v + e round to one T. Rounding
//                                    is monotonic, so then does every point
//                                    between them.
//   rounds_to_one_float(v, e)        the same for float.
//   rounds_to_one_normal_float(v, e) and a normal float well inside the
//                                    range (2^-125 <= |v| <= 2^127), so that
//                                    narrowing v reports nothing, as the
//                                    full evaluation's narrowing would not
//                                    either; a NaN or infinite v fails.
//   rounds_to_one_float(bounded)     the same for v·(1 ± e) with a relative
//                                    e (a NaN or infinite e fails too).
//   beyond_float_range(bounded)      the interval lies wholly above the
//                                    float range: its float is the infinity
//                                    with the overflow report.
//   round_double_double<T>(hi + lo)  the nearest T to an accurate value.
//   double_double_rounds_to_one_float(v, e)  the interval test for a
//                                    double-double v.
//   rounding_to_float_as(hi + lo)    the double that narrows to that float,
//                                    for callers that keep the range reports
//                                    of the double narrowing.
//
// The ends v ± e are rounded to the working type, but rounding is monotonic
// and every boundary between two floats is a double, so an interval that
// contains a boundary still does after rounding.
#ifndef MIREL_TOOLS_FLOAT_ROUNDING_HPP
#define MIREL_TOOLS_FLOAT_ROUNDING_HPP

#include <cmath>
#include <limits>

#include "tools/double_double.hpp"

namespace mirel::math::tools {

// A double approximation and a bound on its relative error.
struct bounded_double {
  double value;
  double relative_error;
};

template <class T, class S>
inline bool interval_rounds_to_one(S value, S error) {
  return static_cast<T>(value - error) == static_cast<T>(value + error);
}

template <class S>
inline bool rounds_to_one_float(S value, S error) {
  return interval_rounds_to_one<float>(value, error);
}

inline bool rounds_to_one_normal_float(double value, double error) {
  constexpr double smallest = 0x1p-125;
  constexpr double largest = 0x1p127;
  const double magnitude = std::fabs(value);
  return magnitude >= smallest && magnitude <= largest && rounds_to_one_float(value, error);
}

inline bool rounds_to_one_float(const bounded_double& r) {
  const double spread = std::fabs(r.value) * r.relative_error;
  return spread < std::fabs(r.value) && rounds_to_one_normal_float(r.value, spread);
}

// Above 2^128 in magnitude (v finite): narrowing any value in the interval
// reports the overflow and gives the infinity of the sign of v, as the full
// evaluation's value would, whether finite or already infinite.
inline bool beyond_float_range(const bounded_double& r) {
  constexpr double float_overflow = 0x1p128;
  const double magnitude = std::fabs(r.value);
  return magnitude <= std::numeric_limits<double>::max() && r.relative_error < 0.5 &&
         magnitude * (1 - r.relative_error) > float_overflow;
}

// hi + lo rounded to the nearest T (|lo| <= ulp(hi)/2, ties to even).
template <class T>
inline T round_double_double(double_double v) {
  const T r = static_cast<T>(v.hi);
  const double d = v.hi - static_cast<double>(r);  // exact
  if (d == 0 || v.lo == 0 || std::isinf(r)) return r;
  // hi lies off r toward its neighbour n; only a midpoint between the two can
  // be moved by lo.
  const T n = std::nextafter(r, d > 0 ? std::numeric_limits<T>::infinity() : -std::numeric_limits<T>::infinity());
  if (2 * v.hi != static_cast<double>(r) + static_cast<double>(n)) return r;
  return (v.lo > 0) == (d > 0) ? n : r;
}

// v - e and v + e (v in double-double) round to one float.
inline bool double_double_rounds_to_one_float(double_double v, double e) {
  return round_double_double<float>(v - double_double{e, 0}) ==
         round_double_double<float>(v + double_double{e, 0});
}

// The double whose rounding to float is the float nearest to hi + lo: hi
// itself, except where hi lies exactly halfway between two floats and lo
// says on which side of that midpoint the value is (every float midpoint is
// a double, so no other case can round differently).
inline double rounding_to_float_as(double_double v) {
  const float f = static_cast<float>(v.hi);
  if (v.lo == 0 || !std::isfinite(v.hi) || static_cast<double>(f) == v.hi) return v.hi;
  const float rounded = round_double_double<float>(v);
  if (rounded == f) return v.hi;
  // hi is the midpoint and lo points away from f: the double next to hi on
  // the side of lo rounds to the other float.
  return std::nextafter(v.hi, v.lo > 0 ? std::numeric_limits<double>::infinity()
                                       : -std::numeric_limits<double>::infinity());
}

}  // namespace mirel::math::tools

#endif
