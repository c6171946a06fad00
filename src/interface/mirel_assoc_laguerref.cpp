// mirel_assoc_laguerref: L_n^m(x) through laguerre() of laguerre.hpp.
#include "mirel.h"
#include "policies/call_frame.hpp"
#include "polynomials/laguerre.hpp"

MIREL_EXPORT float mirel_assoc_laguerref(unsigned n, unsigned m, float x) noexcept {
  using namespace mirel::math;
  return policies::with_errno_frame(
      [&] { return detail::laguerre(n, m, x, policies::errno_policy()); });
}
