// mirel_cyl_bessel_jf: J_nu(x). Integral orders inside the int range take the
// integer recurrences of bessel_jn (through bessel_jn_rounded: orders 0 and
// ±1 correctly rounded, the others up to 1000 through the rounding test
// where the accurate paths of bessel_jy_accurate.hpp reach); the others
// (fractional, beyond the int range, infinite, NaN) the general worker
// cyl_bessel_j_imp, orders up to 1000 in magnitude through the same test:
// with the bound of the oscillating region for x > max(2, nu), of the
// monotone region below, and for a negative order with the bound of the
// reflection at every x in reach. The test is made on the float itself, so
// no conversion meets a value it cannot hold. The orders 0 and ±1, the
// integer orders 2 to 999 at |x| above the order, and 2 to 170 below it
// where the power series serves, first take bessel_jn_yn_first_float, the
// fit, recurrence or series whose bound decides the float, before the call
// frame. Orders from 1000 in
// magnitude (at every finite x > 0, and x < 0 for integer orders) take the
// rounding test of bessel_large_order_accurate.hpp: the bound of the
// large-order expansion or modulus-phase form that computed the value, the
// double-double expansions behind it.
#include <cmath>
#include <limits>

#include "bessel/bessel_large_order_accurate.hpp"
#include "bessel/cyl_bessel_jy.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_bessel_jf(float nu, float x) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(nu, x)) return policies::first_nan(nu, x);
  if (x == 0 && policies::is_odd_integer(nu)) return x;  // J_n is odd for odd n
  if (std::fabs(nu) < 1000 && std::trunc(nu) == nu) {
    float first = 0;
    if (detail::bessel_jn_yn_first_float(static_cast<int>(nu), x, false, policies::errno_policy_np(), &first) ==
        detail::bessel_first_float::decided) {
      return first;
    }
  } else if (std::fabs(nu) >= detail::bessel_large_order_min && (x > 0 || (x < 0 && std::trunc(nu) == nu)) &&
             std::isfinite(x)) {
    return policies::with_errno_frame([&] {
      return detail::bessel_jy_large_order_narrowed<float>(nu, x, false, "mirel_cyl_bessel_jf(float, float)",
                                                           policies::errno_policy_np());
    });
  }
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const double v = nu;
    const double z = x;
    const char* const function = "mirel_cyl_bessel_jf(float, float)";
    const bool integer_order = std::fabs(v) < detail::bessel_int_order_bound && std::trunc(v) == v;
    if (integer_order && std::isfinite(z)) {
      return detail::bessel_jn_rounded<float>(static_cast<int>(v), z, function, pol);
    }
    if (!integer_order && detail::bessel_jy_steed_accurate_reaches(v, z)) {
      const double j = detail::cyl_bessel_j_imp(v, z, detail::bessel_no_int_tag(), pol);
      return detail::bessel_jy_oscillating_narrowed<float>(j, v, z, false, 1, function, pol);
    }
    if (!integer_order && v > 0 && detail::bessel_jy_accurate_reaches(v, z)) {
      const double j = detail::cyl_bessel_j_imp(v, z, detail::bessel_no_int_tag(), pol);
      return detail::bessel_jy_general_narrowed<float>(j, detail::bessel_jy_error_bound(j, v, z, false), v, z, false,
                                                       1, function, pol);
    }
    if (!integer_order && detail::bessel_jy_accurate_reaches(-v, z)) {
      // A negative order: J_-u = cos(u pi) J_u - sin(u pi) Y_u, bounded
      // through the two terms.
      const double nan = std::numeric_limits<double>::quiet_NaN();
      detail::bessel_jy_reflection<double> r = {nan, nan, nan, nan};
      double j = 0;
      double y = 0;
      detail::bessel_jy(v, z, &j, &y, detail::kind_j, pol, &r);
      const double error = detail::bessel_jy_reflected_error_bound(r.cos_pi_u, r.sin_pi_u, r.j, r.y, -v, z, false);
      return detail::bessel_jy_general_narrowed<float>(j, error, v, z, false, 1, function, pol);
    }
    const double r = integer_order ? detail::bessel_jn(static_cast<int>(v), z, pol)
                                   : detail::cyl_bessel_j_imp(v, z, detail::bessel_no_int_tag(), pol);
    // J oscillates about 0 as |x| grows: the limit at +-inf is +0, whatever
    // sign the parity or the reflection of a negative order gives the zero.
    const double limit = std::isinf(z) && r == 0 ? 0.0 : r;
    return policies::narrow_result<float>(limit, function, pol);
  });
}
