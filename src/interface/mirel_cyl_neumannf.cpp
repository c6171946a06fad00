// mirel_cyl_neumannf: Y_nu(x), cyl_neumann_imp in double (integer orders
// through bessel_yn, the others through bessel_jy); the orders 0 and ±1 at a
// finite x correctly rounded through bessel_yn_rounded, and the orders up
// to 1000 in magnitude through the rounding tests of bessel_jy_accurate.hpp
// where its accurate paths reach (the bounds of the oscillating region, of
// the monotone one, of the reflection for negative orders).
// Orders from 1000 in magnitude at every finite x > 0 take the rounding
// test of bessel_large_order_accurate.hpp (the bound of the large-order
// expansion or modulus-phase form that computed the value, the
// double-double expansions behind it).
#include <cmath>
#include <limits>

#include "bessel/bessel_large_order_accurate.hpp"
#include "bessel/cyl_bessel_jy.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_neumannf(float nu, float x) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(nu, x)) return policies::first_nan(nu, x);
  if (std::fabs(nu) >= 2 && std::fabs(nu) < 1000 && std::trunc(nu) == nu) {
    float first = 0;
    switch (detail::bessel_jn_yn_first_float(static_cast<int>(nu), x, true, policies::errno_policy_np(), &first)) {
      case detail::bessel_first_float::decided: return first;
      case detail::bessel_first_float::beyond_range: return policies::overflow_known_at_once(first);
      case detail::bessel_first_float::undecided: break;
    }
  } else if (std::fabs(nu) >= detail::bessel_large_order_min && x > 0 && std::isfinite(x)) {
    return policies::with_errno_frame([&] {
      return detail::bessel_jy_large_order_narrowed<float>(nu, x, true, "mirel_cyl_neumannf(float, float)",
                                                           policies::errno_policy_np());
    });
  }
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
    const double v = nu;
    const double z = x;
    if (!integer_order && v > 0 && detail::bessel_jy_accurate_reaches(v, z)) {
      const double y = detail::cyl_neumann_imp(v, z, detail::bessel_maybe_int_tag(), pol);
      return detail::bessel_jy_general_narrowed<float>(y, detail::bessel_jy_error_bound(y, v, z, true), v, z, true, 1,
                                                       function, pol);
    }
    if (!integer_order && detail::bessel_jy_accurate_reaches(-v, z)) {
      // A negative order: Y_-u = sin(u pi) J_u + cos(u pi) Y_u, bounded
      // through the two terms. An infinite Y (beyond the double range) is
      // narrowed as it stands, its overflow already reported.
      const double nan = std::numeric_limits<double>::quiet_NaN();
      detail::bessel_jy_reflection<double> r = {nan, nan, nan, nan};
      double j = 0;
      double y = 0;
      detail::bessel_jy(v, z, &j, &y, detail::kind_y, pol, &r);
      const double error = detail::bessel_jy_reflected_error_bound(r.cos_pi_u, r.sin_pi_u, r.j, r.y, -v, z, true);
      return detail::bessel_jy_general_narrowed<float>(y, error, v, z, true, 1, function, pol);
    }
    const double r = detail::cyl_neumann_imp(static_cast<double>(nu), static_cast<double>(x),
                                             detail::bessel_maybe_int_tag(), pol);
    // Y oscillates about 0 as x grows: the limit at +inf is +0, whatever sign
    // the parity or the reflection of a negative order gives the zero.
    const double limit = std::isinf(x) && r == 0 ? 0.0 : r;
    return policies::narrow_result<float>(limit, function, pol);
  });
}
