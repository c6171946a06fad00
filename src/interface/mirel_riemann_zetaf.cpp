// mirel_riemann_zetaf: zeta(x) by zeta.hpp in double; 1 - s is formed here,
// in double, and every pole term inside is taken from it.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"
#include "zeta/zeta.hpp"

MIREL_EXPORT float mirel_riemann_zetaf(float x) noexcept {
  using namespace mirel::math;
  if (std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const double s = x;
    const double sc = 1 - s;
    return policies::narrow_result<float>(
        detail::zeta_imp(s, sc, pol, detail::zeta_precision_53()), "mirel_riemann_zetaf(float)",
        pol);
  });
}
