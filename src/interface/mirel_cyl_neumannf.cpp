// mirel_cyl_neumannf: Y_nu(x), cyl_neumann_imp in double (integer orders
// through bessel_yn, the others through bessel_jy); the orders 0 and ±1
// correctly rounded through bessel_yn_rounded.
#include "bessel/cyl_bessel_jy.hpp"
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_neumannf(float nu, float x) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const char* const function = "mirel_cyl_neumannf(float, float)";
    if (nu == 0 || nu == 1 || nu == -1) {
      return detail::bessel_yn_rounded<float>(static_cast<int>(nu), static_cast<double>(x), function, pol);
    }
    const double r = detail::cyl_neumann_imp(static_cast<double>(nu), static_cast<double>(x),
                                             detail::bessel_maybe_int_tag(), pol);
    return policies::narrow_result<float>(r, function, pol);
  });
}
