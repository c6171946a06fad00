// The first continued fraction of Steed's method for J:
//
//   J_{v+1}(x)/J_v(x) = 1/(b_1 - 1/(b_2 - 1/(b_3 - ...))),  b_k = 2(v + k)/x,
//
// from the recurrence J_{v+k-1} + J_{v+k+1} = b_k J_{v+k}, evaluated by the
// modified Lentz method (tools::lentz_fraction) with b_0 = 0 and every
// a_k = -1, so the fraction as evaluated is -J_{v+1}/J_v. It converges for
// every x > 0, after about max(1, x - v) steps; the limit is 10^8 - 1 steps
// (an evaluation error beyond, with the current value used).
//
// The sign ρ: the denominators D_k of the Lentz steps are the ratios
// J_{v+k-1}/J_{v+k} of the minimal solution; an odd number of negative D
// means J_v has the sign opposite to the J_{v+k} where the fraction ended.
// A downward recurrence started from ρ·(a tiny value) at order v thus comes
// out with the true sign of J at every lower order. Used by bessel_jn
// (bessel_jn_yn.hpp) and by the Temme and Steed branches of bessel_jy
// (bessel_jy.hpp).
//
// Accuracy against mpmath: 6.2 double ulps for x <= v; for x > v the
// roundings of the x - v steps add up, to 1300 ulps after 8000 steps.
//
// A NaN v or x returns NaN at once with the evaluation error the exhausted
// fraction would have reported, instead of running 10^8 steps to it.
#ifndef MIREL_BESSEL_BESSEL_CF1_HPP
#define MIREL_BESSEL_BESSEL_CF1_HPP

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "policies/error_handling.hpp"
#include "tools/series.hpp"

namespace mirel::math::detail {

// J_{v+1}(x)/J_v(x) for x > 0; *sign (if given) receives ρ = ±1.
template <class T, class Policy>
T CF1_jy(T v, T x, int* sign, const Policy& pol) {
  static const char* const function = "mirel::math::bessel_jy<%1%>(%1%,%1%) in CF1_jy";
  constexpr std::uintmax_t limit = 100000000;
  if (sign) *sign = 1;
  if (std::isnan(v) || std::isnan(x)) {
    return policies::raise_evaluation_error(function, "Continued fraction did not converge; value %1%.",
                                            std::numeric_limits<T>::quiet_NaN(), pol);
  }
  T k = 0;
  auto next = [&]() {
    k += 1;
    return std::pair<T, T>(T(-1), 2 * (v + k) / x);
  };
  const tools::fraction_result<T> f =
      tools::lentz_fraction(next, T(0), tools::lentz_tolerance<T>, limit, function, pol);
  if (sign && f.odd_negative_denominators) *sign = -1;
  return -f.value;
}

}  // namespace mirel::math::detail

#endif
