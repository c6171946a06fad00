// mirel_comp_ellint_2f: E(k), the fitted form of complete_float.hpp where it
// decides the float, else the AGM form of RG (complete.hpp).
//
// The fitted form runs before the errno frame, as in mirel_comp_ellint_1f:
// it reports nothing, log of 1 - k^2 > 0 writes no errno, and where its
// bound decides, the cast is what narrow_result would return.
#include <cmath>

#include "ellint/complete_float.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

namespace {

// The AGM, inside the errno frame, out of line as in mirel_comp_ellint_1f.
[[gnu::noinline]] float comp_ellint_2_full(double k) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    // E(+-1) = 1 needs no evaluation; |k| > 1 is rejected first.
    const double e = std::fabs(k) == 1 ? 1.0 : detail::ellint_e_complete_imp(k, pol);
    return policies::narrow_result<float>(e, "mirel_comp_ellint_2f(float)", pol);
  });
}

}  // namespace

MIREL_EXPORT float mirel_comp_ellint_2f(float k) noexcept {
  using namespace mirel::math;
  if (std::isnan(k)) return policies::first_nan(k);
  const double kd = k;
  if (std::fabs(kd) < 1) {
    const tools::bounded_double r = detail::ellint_e_fitted(1 - kd * kd);
    float result;
    if (detail::fitted_float(r, result)) return result;
  }
  return comp_ellint_2_full(kd);
}
