// mirel_hermitef: H_n(x), correctly rounded, by hermite_float of hermite.hpp.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "polynomials/hermite.hpp"

MIREL_EXPORT float mirel_hermitef(unsigned n, float x) noexcept {
  using namespace mirel::math;
  if (n != 0 && std::isnan(x)) return policies::first_nan(x);
  if (x == 0 && (n & 1u) != 0) return x;  // H_n is odd for odd n
  return policies::with_errno_frame([&] {
    return detail::hermite_float(n, x, "mirel_hermitef(unsigned, float)",
                                 policies::errno_policy());
  });
}
