// narrow_correctly: the correctly rounded narrowing of a result whose error
// is bounded, with an accurate path behind it.
//
// A family that can bound the error of its double evaluation hands it over
// as a bounded_result {value, error}: the true value lies within
// value ± error. Then, for the target type T (float):
//   1. value is NaN or infinite, or value - error and value + error round to
//      the same T (tools/float_rounding.hpp has this test and the roundings
//      of step 2): every point of the interval rounds to that T, which is
//      the correctly rounded result. narrow_result(value) returns it, with
//      its reports.
//   2. otherwise the rounding is in doubt (the interval holds a midpoint
//      between two T, or a T boundary of the range): accurate() is called.
//      It returns the value as a double-double hi + lo (tools/
//      double_double.hpp) accurate far beyond the spacing of T, and that sum
//      is rounded once to the nearest T; where hi is itself a midpoint, the
//      sign of lo decides. The reports are narrow_result's tests on hi with
//      that rounded sum as the converted value (an underflow returns +0).
// The bound is the family's error analysis of the region with a margin; a
// bound that is too small shows as a misrounded float in the exhaustive
// sweep (tools/sweep/), a bound that is too large only as a more frequent
// accurate path. Families without a bound keep narrow_result.
#ifndef MIREL_POLICIES_NARROW_CORRECTLY_HPP
#define MIREL_POLICIES_NARROW_CORRECTLY_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "policies/narrow_result.hpp"
#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"

namespace mirel::math::policies {

// The rounding of an accurate value to T (tools/float_rounding.hpp).
using tools::round_double_double;

// |true value - value| <= error.
template <class S>
struct bounded_result {
  S value;
  S error;
};

template <class T, class S, class Accurate, class Policy>
inline T narrow_correctly(bounded_result<S> r, Accurate&& accurate, const char* function, const Policy& pol) {
  static_assert(std::is_same_v<S, double>, "the accurate paths are double-double");
  // The ends value ± error are rounded to S: widened by an ulp of the value,
  // the computed interval still holds the exact one.
  const S reach = r.error + std::fabs(r.value) * std::numeric_limits<S>::epsilon();
  if (!std::isfinite(r.value) || tools::interval_rounds_to_one<T>(r.value, reach)) {
    return narrow_result<T>(r.value, function, pol);
  }
  const tools::double_double a = accurate();
  return narrow_result_as<T>(a.hi, tools::round_double_double<T>(a), function, pol);
}

}  // namespace mirel::math::policies

#endif
