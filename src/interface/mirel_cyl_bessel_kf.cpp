// mirel_cyl_bessel_kf: K_nu(x), modified Bessel function of the second kind,
// by cyl_bessel_ik.hpp in double; integer orders take the recurrence of
// bessel_kn.hpp, the orders 0 and +-1 correctly rounded through
// bessel_kn_rounded; the other orders take the first evaluations of
// bessel_ik_first.hpp wherever their bound decides the float, and the rest
// through the rounding test of cyl_bessel_k_rounded. A result that a bound
// shows below the float range is +0 with ERANGE at once.
#include <cmath>

#include "bessel/cyl_bessel_ik.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_bessel_kf(float nu, float x) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(nu, x)) return policies::first_nan(nu, x);
  if (detail::bessel_k_below_float_range(nu, x)) return policies::underflow_known_at_once();
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    const char* const function = "mirel_cyl_bessel_kf(float, float)";
    if (std::fabs(nu) <= 1 && std::trunc(nu) == nu) {
      return detail::bessel_kn_rounded<float>(static_cast<int>(nu), x, function, pol);
    }
    float first = 0;
    if (detail::bessel_k_first(nu, x, &first, function, pol)) return first;
    return detail::cyl_bessel_k_rounded<float>(nu, x, function, pol);
  });
}
