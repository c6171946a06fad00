// mirel_assoc_laguerref: L_n^m(x) through laguerre() of laguerre.hpp.
#include <cmath>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "polynomials/laguerre.hpp"

MIREL_EXPORT float mirel_assoc_laguerref(unsigned n, unsigned m, float x) noexcept {
  using namespace mirel::math;
  // Degree 0 is the constant 1 whatever x is, so a NaN returns early only for n > 0; with n = 0 it
  // goes on to laguerre().
  if (n != 0 && std::isnan(x)) return policies::first_nan(x);
  return policies::with_errno_frame(
      [&] { return detail::laguerre(n, m, x, policies::errno_policy()); });
}
