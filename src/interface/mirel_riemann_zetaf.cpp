// mirel_riemann_zetaf: zeta(x) by zeta.hpp in double, rounded correctly to
// float by the rounding test of narrow_correctly with the double-double path
// of zeta_accurate.hpp behind it; 1 - s is formed here, in double, and every
// pole term inside is taken from it.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"
#include "zeta/zeta.hpp"
#include "zeta/zeta_accurate.hpp"

MIREL_EXPORT float mirel_riemann_zetaf(float x) noexcept {
  using namespace mirel::math;
  if (std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const double s = x;
    const double sc = 1 - s;
    const double v = detail::zeta_imp(s, sc, pol, detail::zeta_precision_53());
    return policies::narrow_correctly<float>(
        policies::bounded_result<double>{v, detail::zeta_float_error_bound(s, v)},
        [s, sc] { return detail::zeta_accurate(s, sc); }, "mirel_riemann_zetaf(float)", pol);
  });
}
