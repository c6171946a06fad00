// mirel_cyl_bessel_jf: J_nu(x). Integral orders inside the int range take the
// integer recurrences of bessel_jn (orders 0 and ±1 correctly rounded through
// bessel_jn_rounded); the others (fractional, beyond the int
// range, infinite, NaN) the general worker cyl_bessel_j_imp. The test is made
// on the float itself, so no conversion meets a value it cannot hold.
#include <cmath>

#include "bessel/cyl_bessel_jy.hpp"
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_bessel_jf(float nu, float x) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const double v = nu;
    const double z = x;
    const char* const function = "mirel_cyl_bessel_jf(float, float)";
    if (std::fabs(v) < detail::bessel_int_order_bound && std::trunc(v) == v) {
      return detail::bessel_jn_rounded<float>(static_cast<int>(v), z, function, pol);
    }
    return policies::narrow_result<float>(detail::cyl_bessel_j_imp(v, z, detail::bessel_no_int_tag(), pol), function,
                                          pol);
  });
}
