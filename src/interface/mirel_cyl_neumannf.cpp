// mirel_cyl_neumannf: Y_nu(x), cyl_neumann_imp in double (integer orders
// through bessel_yn, the others through bessel_jy); the orders 0 and ±1 at a
// finite x correctly rounded through bessel_yn_rounded, and the orders below
// 400 where Y oscillates through the rounding test of bessel_jy_accurate.hpp.
#include <cmath>

#include "bessel/cyl_bessel_jy.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_neumannf(float nu, float x) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(nu, x)) return policies::first_nan(nu, x);
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const char* const function = "mirel_cyl_neumannf(float, float)";
    const bool integer_order = std::trunc(nu) == nu;
    if (integer_order && std::fabs(nu) < 1000 && std::isfinite(x)) {
      return detail::bessel_yn_rounded<float>(static_cast<int>(nu), static_cast<double>(x), function, pol);
    }
    if (!integer_order && detail::bessel_jy_steed_accurate_reaches(nu, x)) {
      const double y = detail::cyl_neumann_imp(static_cast<double>(nu), static_cast<double>(x),
                                               detail::bessel_maybe_int_tag(), pol);
      return detail::bessel_jy_oscillating_narrowed<float>(y, nu, x, true, 1, function, pol);
    }
    const double r = detail::cyl_neumann_imp(static_cast<double>(nu), static_cast<double>(x),
                                             detail::bessel_maybe_int_tag(), pol);
    // Y oscillates about 0 as x grows: the limit at +inf is +0, whatever sign
    // the parity or the reflection of a negative order gives the zero.
    const double limit = std::isinf(x) && r == 0 ? 0.0 : r;
    return policies::narrow_result<float>(limit, function, pol);
  });
}
