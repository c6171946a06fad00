// zeta(s) for mirel_riemann_zetaf: the double value with a bound on its
// error, for the rounding test of narrow_correctly (the double-double path
// of zeta_accurate.hpp decides where the bound leaves the float in doubt).
//
//   s < -150, not a trivial zero:  beyond the float range at every float,
//                 also next to the zeros (|zeta'(-2n)| grows as
//                 (2n)!/(2 pi)^(2n): at s = -150 a float spacing away from a
//                 zero |zeta| exceeds 1e137): the overflow, with the sign of
//                 sin(pi s/2) (zeta(1 - s) and Gamma(1 - s) are positive)
//   -150 <= s <= -2^-26, not an integer:  the functional equation of zeta_imp,
//                 with sin(pi s/2) in double from the exact reduction
//                 s/2 - n (n the nearest integer), which costs a tenth of
//                 the long double sine of sin_pi_imp and adds at most two
//                 units of 2^-53 to the error
//   otherwise:    zeta_imp
//
// The bound: against mpmath at 10^5 random floats the relative error is at
// most 3.7 units of 2^-53 for s >= 0 (the even integers, by pi^s, up to 9),
// 7.7 for -3 < s < 0 and 30 down to s = -70, where zeta leaves the float
// range even next to its zeros; the bounds keep a factor of seven and more
// over that. Below 2^-26 the expansion -1/2 - s ln(2 pi)/2 drops
// c2 s^2 + c3 s^3 with |c2|, |c3| < 1.004.
#ifndef MIREL_ZETA_ZETA_FLOAT_HPP
#define MIREL_ZETA_ZETA_FLOAT_HPP

#include <cmath>

#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_correctly.hpp"
#include "zeta/zeta.hpp"

namespace mirel::math::detail {

inline double zeta_float_error_bound(double s, double value) {
  const double magnitude = std::fabs(value);
  if (std::fabs(s) < 0x1p-26) return 1.01 * s * s + magnitude * 0x1p-50;
  if (s >= 0) return magnitude * 0x1p-47;
  // The trivial zeros and the limit at -inf are exact.
  if (magnitude == 0) return 0;
  return magnitude * ((16 - s) * 0x1p-49);
}

template <class Policy>
policies::bounded_result<double> zeta_for_float(double s, double sc, const Policy& pol) {
  const zeta_precision_53 tag;
  const double h = s / 2;
  if (s <= -0x1p-26 && std::floor(h) != h && (s < -150 || std::floor(s) != s)) {
    // sin(pi s/2) = (-1)^n sin(pi r), r = s/2 - n exact, |r| <= 1/2.
    static constexpr double pi = 3.141592653589793;
    const double n = std::round(h);
    const double sine = std::sin((h - n) * pi);
    const double sign_sine = std::fmod(n, 2) != 0 ? -sine : sine;
    if (s < -150) {
      const double big = policies::raise_overflow_error<double>("mirel::math::zeta<%1%>(%1%)", nullptr, pol);
      return {sign_sine < 0 ? -big : big, 0};
    }
    // The product of zeta_imp in the same order, with this sine.
    const double g = gamma_imp(sc, pol, lanczos::lanczos13m53());
    const double r = std::pow(6.283185307179586, -sc) * (2 * sign_sine);
    const double v = zeta_imp(sc, s, pol, tag) * (r * g);
    return {v, zeta_float_error_bound(s, v)};
  }
  const double v = zeta_imp(s, sc, pol, tag);
  return {v, zeta_float_error_bound(s, v)};
}

}  // namespace mirel::math::detail

#endif
