// mirel_comp_ellint_1f: K(k), the fitted form of complete_float.hpp where it
// decides the float, else the AGM form of RF (complete.hpp).
#include <cmath>

#include "ellint/complete_float.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_comp_ellint_1f(float k) noexcept {
  using namespace mirel::math;
  if (std::isnan(k)) return policies::first_nan(k);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return policies::narrow_result<float>(detail::ellint_k_for_float(k, pol),
                                          "mirel_comp_ellint_1f(float)", pol);
  });
}
