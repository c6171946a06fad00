// mirel_cyl_bessel_if: I_nu(x), modified Bessel function of the first kind,
// by cyl_bessel_ik.hpp in double, after the first evaluations of
// bessel_ik_first.hpp wherever their bound decides the float; the rest
// through the rounding test of cyl_bessel_i_rounded.
#include <cmath>

#include "bessel/cyl_bessel_ik.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_cyl_bessel_if(float nu, float x) noexcept {
  using namespace mirel::math;
  if (policies::any_nan(nu, x)) return policies::first_nan(nu, x);
  if (x == 0 && policies::is_odd_integer(nu)) return x;  // I_n is odd for odd n
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    if (std::fabs(nu) == 1 && std::fabs(x) < detail::bessel_i1_subnormal_limit) {
      return detail::cyl_bessel_i1_subnormal<float>(x, "mirel_cyl_bessel_if(float, float)", pol);
    }
    const char* const function = "mirel_cyl_bessel_if(float, float)";
    // I_-1 = I_1, the fit of bessel_i1_imp.
    const double v = nu == -1 ? 1.0 : nu;
    float first = 0;
    if (detail::bessel_i_first(v, x, &first, function, pol)) return first;
    return detail::cyl_bessel_i_rounded<float>(v, x, function, pol);
  });
}
