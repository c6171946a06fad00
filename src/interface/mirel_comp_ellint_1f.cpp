// mirel_comp_ellint_1f: K(k), the AGM form of RF (complete.hpp).
#include "ellint/complete.hpp"
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_comp_ellint_1f(float k) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return policies::narrow_result<float>(detail::ellint_k_imp<double>(k, pol),
                                          "mirel_comp_ellint_1f(float)", pol);
  });
}
