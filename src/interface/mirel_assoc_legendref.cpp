// mirel_assoc_legendref: P_l^m(x) without the Condon-Shortley phase, through
// legendre_p_imp of legendre.hpp in double.
#include <cmath>
#include <cstdint>

#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"

MIREL_EXPORT float mirel_assoc_legendref(unsigned l, unsigned m, float x) noexcept {
  using namespace mirel::math;
  // Degree and order are read as signed ints: 2^31 and above arrive negative
  // and take the negative degree and order rules. |m| is formed in 64 bits,
  // so the order -2^31 has its magnitude 2^31.
  const std::int64_t degree = static_cast<int>(l);
  const std::int64_t order = static_cast<int>(m);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const double xd = x;
    const double magnitude = static_cast<double>(order < 0 ? -order : order);
    const double s = std::pow(1 - xd * xd, magnitude * 0.5);
    return detail::without_condon_shortley_phase(
        m, detail::legendre_p_imp(degree, order, xd, s, pol),
        "mirel_assoc_legendref(unsigned, unsigned, float)", pol);
  });
}
