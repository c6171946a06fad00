// mirel_assoc_legendref: P_l^m(x) without the Condon-Shortley phase, through
// legendre_p_imp of legendre.hpp in double, or in long double next to x = +-1
// where the factor (1 - x^2)^(|m|/2) leaves the normal double range, with the
// factor as significand and exponent where it leaves the long double range;
// degrees from 1000 by Stieltjes' series where it applies
// (assoc_legendre_large_degree, and its accurate path and that of the
// series about the pole where the first evaluations leave two floats) and
// next to +-1 by the series about the pole
// (legendre_pole.hpp); everywhere else the rounding test of the recurrence
// (assoc_legendre_rounding.hpp), correctly rounded; order 0 as
// mirel_legendref. The worker stays for what that leaves: recurrences of more
// than 2^17 steps or orders without a long double value.
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"

MIREL_EXPORT float mirel_assoc_legendref(unsigned l, unsigned m, float x) noexcept {
  using namespace mirel::math;
  static const char* const function = "mirel_assoc_legendref(unsigned, unsigned, float)";
  // Degree and order are read as signed ints: 2^31 and above arrive negative
  // and take the negative degree and order rules. |m| is formed in 64 bits,
  // so the order -2^31 has its magnitude 2^31.
  const std::int64_t degree = static_cast<int>(l);
  const std::int64_t order = static_cast<int>(m);
  // An order above the degree is 0 for every x, and P_0^0 = 1; elsewhere
  // P_l^m(-x) = (-1)^(l+m) P_l^m(x), odd where l + |m| is odd.
  const std::int64_t d = policies::legendre_degree(l);
  const std::int64_t k = order < 0 ? -order : order;
  const bool constant_in_x = (order > d) || (d == 0 && order == 0);
  if (!constant_in_x && std::isnan(x)) return policies::first_nan(x);
  if (x == 0 && k <= d && ((d + k) & 1) != 0) return x;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    // The worker's value without the Condon-Shortley phase. The NaN of a
    // domain error (|x| > 1) passes unchanged: a product with -1 may be
    // compiled as a negation, which would turn its sign on one compiler and
    // not another.
    const auto phase_removed = [&](auto worker_value) {
      return std::isnan(worker_value) ? policies::narrow_result<float>(worker_value, function, pol)
                                      : detail::without_condon_shortley_phase(m, worker_value, function, pol);
    };
    // Order 0 is the Legendre polynomial, correctly rounded by its own path.
    if (order == 0) return legendre_p(static_cast<int>(l), x, pol);
    const double xd = x;
    if (std::fabs(xd) == 1 && k <= d) {
      // (1 - x^2)^(|m|/2) = 0: an exact zero, with the sign the recurrence
      // over zeros gives it (detail::assoc_legendre_zero_at_pole).
      if (detail::negative_order_ratio_below_double(d, order)) return 0.0f;
      return detail::without_condon_shortley_phase(
          m, detail::assoc_legendre_zero_at_pole(d, order, xd), function, pol);
    }
    // From degree 1000 on: the highest order where it lies far outside the
    // float range, and next to +-1 the series about the pole. Their values
    // pass through the phase as the worker's do, so that an underflow keeps
    // the worker's zero, -0 for odd m.
    const double phase = (m & 1u) ? -1.0 : 1.0;
    double near_pole = 0;
    if (d >= 1000 && ((k == d && detail::assoc_legendre_highest_order(order, xd, near_pole)) ||
                      detail::assoc_legendre_near_pole(d, order, xd, near_pole))) {
      return detail::without_condon_shortley_phase(m, phase * near_pole, function, pol);
    }
    // Degrees from 1000 on: Stieltjes' series where it applies and decides
    // the float, instead of as many recurrence steps.
    double large = 0;
    if (d >= 1000 && (detail::assoc_legendre_large_degree(d, order, xd, large) ||
                      detail::assoc_legendre_large_degree_accurate(d, order, xd, large) ||
                      detail::assoc_legendre_near_pole_accurate(d, order, xd, large))) {
      return policies::narrow_result<float>(large, function, pol);
    }
    // Below degree 1000, or where those do not decide: the rounding test of
    // the recurrence, with its accurate path.
    double rounded = 0;
    if (detail::assoc_legendre_rounding(d, order, xd, rounded)) {
      return detail::without_condon_shortley_phase(m, phase * rounded, function, pol);
    }
    const double magnitude = static_cast<double>(order < 0 ? -order : order);
    const double s = std::pow(1 - xd * xd, magnitude * 0.5);
    if (s < DBL_MIN && std::fabs(xd) < 1) {
      // At the float below 1, 1 - x^2 is 2^-23 and its power leaves the
      // normal double range from |m| = 90 on, although (2|m| - 1)!! and the
      // recurrence in l can bring P_l^m back to any size: a zero or a
      // subnormal factor would make the result a silent 0 or cost it its
      // digits. The long double range holds the factor up to |m| of about
      // 1400, so the evaluation moves there (1 - x^2 is exact in both types);
      // where it leaves that range too, the factor is carried by its
      // exponent, as (2|m| - 1)!! is.
      const long double xl = x;
      const long double sl = std::pow(1 - xl * xl, static_cast<long double>(magnitude) / 2);
      const auto sl_scaled = sl < LDBL_MIN ? detail::legendre_factor_scaled(xl, order < 0 ? -order : order)
                                           : detail::scaled_value<long double>{sl, 0};
      return phase_removed(detail::legendre_p_imp(degree, order, xl, sl_scaled, pol));
    }
    return phase_removed(detail::legendre_p_imp(degree, order, xd, s, pol));
  });
}
