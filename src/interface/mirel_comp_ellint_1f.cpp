// mirel_comp_ellint_1f: K(k), the fitted form of complete_float.hpp where it
// decides the float, else the AGM form of RF (complete.hpp).
//
// The fitted form runs before the errno frame: it reports nothing, and the
// only C library call in it, log of 1 - k^2 > 0, writes no errno; where its
// bound decides, the float is a normal one that narrow_result would return
// without a report, so the cast is that result.
#include <cmath>

#include "ellint/complete_float.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

namespace {

// The AGM, inside the errno frame; kept out of line, so that the fitted form
// runs without the frame's set-up.
[[gnu::noinline]] float comp_ellint_1_full(double k) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return policies::narrow_result<float>(detail::ellint_k_imp(k, pol), "mirel_comp_ellint_1f(float)", pol);
  });
}

}  // namespace

MIREL_EXPORT float mirel_comp_ellint_1f(float k) noexcept {
  using namespace mirel::math;
  if (std::isnan(k)) return policies::first_nan(k);
  const double kd = k;
  if (std::fabs(kd) < 1) {
    const tools::bounded_double r = detail::ellint_k_fitted(1 - kd * kd);
    float result;
    if (detail::fitted_float(r, result)) return result;
  }
  return comp_ellint_1_full(kd);
}
