// mirel_laguerref: L_n(x) through laguerre() of laguerre.hpp, the same path
// and the same bits as mirel_assoc_laguerref(n, 0, x).
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "polynomials/laguerre.hpp"

MIREL_EXPORT float mirel_laguerref(unsigned n, float x) noexcept {
  using namespace mirel::math;
  if (n != 0 && std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame(
      [&] { return detail::laguerre(n, 0u, x, policies::errno_policy()); });
}
