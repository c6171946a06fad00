// mirel_ellint_2f: E(phi, k) by quadrant reduction, RF and RD: first in
// double from one duplication loop, taken where its bound decides the float;
// else with the RD in long double and its error bound, narrowed by the
// rounding test of narrow_correctly with the double-double E of
// ellint_3_accurate.hpp behind it (incomplete.hpp).
#include <cmath>

#include "ellint/ellint_3_accurate.hpp"
#include "ellint/incomplete.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"
#include "policies/narrow_result.hpp"
#include "tools/float_rounding.hpp"

MIREL_EXPORT float mirel_ellint_2f(float k, float phi) noexcept {
  using namespace mirel::math;
  // An empty range: E(+-0, k) = +-0 for every k the function takes (a NaN too).
  if (phi == 0 && !(std::fabs(k) > 1)) return phi;
  if (policies::any_nan(k, phi)) return policies::first_nan(k, phi);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    static const char* const function = "mirel_ellint_2f(float, float)";
    // The first evaluation makes no reports, so the second makes exactly
    // those of a call without it.
    const tools::bounded_double first = detail::ellint_e_first_for_float(phi, k);
    if (tools::rounds_to_one_float(first)) return policies::narrow_result<float>(first.value, function, pol);
    const double value = detail::ellint_e_imp(phi, k, pol);
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{value, detail::ellint_e_error_bound(phi, k, value)},
        [&] { return detail::ellint_e_accurate(k, phi); }, function, pol);
  });
}
