// mirel_laguerref: L_n(x), the recurrence of laguerre.hpp in double.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"
#include "polynomials/laguerre.hpp"

MIREL_EXPORT float mirel_laguerref(unsigned n, float x) noexcept {
  using namespace mirel::math;
  if (n != 0 && std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame([&] {
    return policies::narrow_result<float>(detail::laguerre_imp<double>(n, x),
                                          "mirel_laguerref(unsigned, float)",
                                          policies::errno_policy());
  });
}
