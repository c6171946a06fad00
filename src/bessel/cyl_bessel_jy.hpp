// Entry points of the cylindrical Bessel functions J_v(x) and Y_v(x) of real
// order, in double: the sign and domain rules of negative x, the integer
// orders, and the orders beyond the int range; the rest is bessel_jy
// (bessel_jy.hpp).
//
// cyl_bessel_j_imp(v, x), general order (the exported function has already
// sent the integer orders inside the int range to bessel_jn):
//   x >= 0 or NaN     J from bessel_jy
//   x < 0             J_v(-x) = (-1)^v J_v(x) for an integer v; EDOM, NaN
//                     for a non-integer (or NaN) v. The parity is that of v
//                     itself, also beyond the int range (every float there
//                     is even), and reports nothing.
// cyl_neumann_imp(v, x):
//   integer v, |v| < 2^31   bessel_yn
//   x <= 0                  EDOM, NaN (Y_v(0) = -inf is Y_0's alone, which
//                           bessel_yn gives)
//   otherwise               Y from bessel_jy (orders beyond the int range
//                           included); an infinite Y keeps the sign of the
//                           true value (Y_-u = sin(u pi) J_u + cos(u pi) Y_u
//                           overflows to either side) with ERANGE; a NaN
//                           argument gives NaN with ERANGE
#ifndef MIREL_BESSEL_CYL_BESSEL_JY_HPP
#define MIREL_BESSEL_CYL_BESSEL_JY_HPP

#include <cmath>
#include <limits>

#include "bessel/bessel_jn_yn.hpp"
#include "bessel/bessel_jy.hpp"
#include "bessel/bessel_tags.hpp"
#include "policies/error_handling.hpp"

namespace mirel::math::detail {

// Orders with |v| below this convert to int exactly when integral.
inline constexpr double bessel_int_order_bound = 0x1p31;

template <class T, class Policy>
T cyl_bessel_j_imp(T v, T x, const bessel_no_int_tag& tag, const Policy& pol) {
  static const char* const function = "mirel::math::cyl_bessel_j<%1%>(%1%,%1%)";
  if (x < 0) {
    if (std::floor(v) != v) {
      return policies::raise_domain_error<T>(function, "Order %1% is not an integer: J of a negative x is complex.", v, pol);
    }
    const T r = cyl_bessel_j_imp(v, T(-x), tag, pol);
    return bessel_order_is_odd(v) ? -r : r;
  }
  T j = 0;
  T y = 0;
  bessel_jy(v, x, &j, &y, kind_j, pol);
  return j;
}

template <class T, class Policy>
T cyl_neumann_imp(T v, T x, const bessel_maybe_int_tag&, const Policy& pol) {
  static const char* const function = "mirel::math::cyl_neumann<%1%>(%1%,%1%)";
  if (std::floor(v) == v && std::fabs(v) < bessel_int_order_bound) {
    return bessel_yn(static_cast<int>(v), x, pol);
  }
  if (x <= 0) {
    return policies::raise_domain_error<T>(function, "Y of order %1% is defined for x > 0 only.", x, pol);
  }
  T j = 0;
  T y = 0;
  bessel_jy(v, x, &j, &y, kind_y, pol);
  if (std::isinf(y)) {
    const T inf = policies::raise_overflow_error<T>(function, "Result overflows.", pol);
    return y < 0 ? -inf : inf;
  }
  if (std::isnan(v) || std::isnan(x)) {
    // Reported as the overflow of a non-finite result, as an infinite one is.
    policies::raise_overflow_error<T>(function, "NaN argument.", pol);
  }
  return y;
}

}  // namespace mirel::math::detail

#endif
