// mirel_sph_besself: j_n(x), sph_bessel_j_float of sph_bessel_recurrence.hpp:
// j_0 and j_1 correctly rounded (closed forms, rounding test, double-double
// behind it); higher orders by the recurrence from the closed forms where its
// error bound decides the float, else sph_bessel_j_imp of sph_bessel.hpp;
// orders from 1000 at x >= 1 through the rounding test of
// bessel_large_order_accurate.hpp.
#include <cmath>

#include "bessel/sph_bessel_recurrence.hpp"
#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"

MIREL_EXPORT float mirel_sph_besself(unsigned n, float x) noexcept {
  using namespace mirel::math;
  if (std::isnan(x)) return policies::first_nan(x);
  if (x == 0 && (n & 1u) != 0) return x;  // j_n is odd for odd n
  return policies::with_errno_frame([&] {
    const policies::errno_policy_np pol;
    return detail::sph_bessel_j_float(n, static_cast<double>(x), "mirel_sph_besself(unsigned, float)", pol);
  });
}
