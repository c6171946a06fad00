// mirel_comp_ellint_2f: E(k), the fitted form of complete_float.hpp where it
// decides the float, else the AGM form of RG (complete.hpp).
#include <cmath>

#include "ellint/complete_float.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_comp_ellint_2f(float k) noexcept {
  using namespace mirel::math;
  if (std::isnan(k)) return policies::first_nan(k);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    // E(+-1) = 1 needs no evaluation; |k| > 1 is rejected first.
    const double e = std::fabs(k) == 1 ? 1.0 : detail::ellint_e_for_float(k, pol);
    return policies::narrow_result<float>(e, "mirel_comp_ellint_2f(float)", pol);
  });
}
