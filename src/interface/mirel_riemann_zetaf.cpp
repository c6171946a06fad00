// mirel_riemann_zetaf: zeta(x) in double by zeta_float.hpp (zeta.hpp with a
// cheaper sine for negative s), rounded correctly to float by the rounding
// test of narrow_correctly with the double-double path of zeta_accurate.hpp
// behind it; 1 - s is formed here, in double, and every pole term inside is
// taken from it.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_correctly.hpp"
#include "zeta/zeta_accurate.hpp"
#include "zeta/zeta_float.hpp"

MIREL_EXPORT float mirel_riemann_zetaf(float x) noexcept {
  using namespace mirel::math;
  if (std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const double s = x;
    const double sc = 1 - s;
    return policies::narrow_correctly<float>(
        detail::zeta_for_float(s, sc, pol), [s, sc] { return detail::zeta_accurate(s, sc); }, "mirel_riemann_zetaf(float)", pol);
  });
}
