// mirel_hermitef: H_n(x), the recurrence of hermite.hpp in double.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"
#include "polynomials/hermite.hpp"

MIREL_EXPORT float mirel_hermitef(unsigned n, float x) noexcept {
  using namespace mirel::math;
  if (n != 0 && std::isnan(x)) return policies::first_nan(x);
  if (x == 0 && (n & 1u) != 0) return x;  // H_n is odd for odd n
  return policies::with_errno_frame([&] {
    return policies::narrow_result<float>(detail::hermite_imp<double>(n, x),
                                          "mirel_hermitef(unsigned, float)",
                                          policies::errno_policy());
  });
}
