// mirel_hermitef: H_n(x), correctly rounded, by hermite_float of hermite.hpp.
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "polynomials/hermite.hpp"

MIREL_EXPORT float mirel_hermitef(unsigned n, float x) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame([&] {
    return detail::hermite_float(n, x, "mirel_hermitef(unsigned, float)",
                                 policies::errno_policy());
  });
}
