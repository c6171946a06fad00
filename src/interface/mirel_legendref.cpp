// mirel_legendref: P_l(x) through legendre_p of legendre.hpp, a float
// argument evaluated in double.
#include <cmath>
#include <cstdint>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"

MIREL_EXPORT float mirel_legendref(unsigned l, float x) noexcept {
  using namespace mirel::math;
  // The degree's 32 bits are read as a signed int: 2^31 and above arrive
  // negative and take the rule P_{-l-1} = P_l.
  const int degree = static_cast<int>(l);
  const std::int64_t d = policies::legendre_degree(l);
  if (d != 0 && std::isnan(x)) return policies::first_nan(x);
  if (x == 0 && (d & 1) != 0) return x;  // P_l is odd for odd l
  return policies::with_errno_frame(
      [&] { return legendre_p(degree, x, policies::errno_policy()); });
}
