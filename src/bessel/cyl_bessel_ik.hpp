// Entry points of the modified Bessel functions I_v(x) and K_v(x) of real
// order, in double: the sign and domain rules, x = 0 and x = inf, the orders
// with a shorter path, and the rest by the general-order worker bessel_ik
// (bessel_ik.hpp).
//
// I_v(x), cyl_bessel_i_imp:
//   x < 0          integer v: I_v(-x) = (-1)^v I_v(x); otherwise EDOM, NaN
//   x = 0          1 for v = 0; EDOM, NaN for a negative non-integer v,
//                  where I_v has a pole (I_-1/2(0) = +inf, as J_v(0)); 0
//                  for every other order; NaN for a NaN order
//   x = +inf       +inf with ERANGE (EDOM and NaN for an infinite order)
//   v = 1/2        sqrt(2/(pi x))·sinh(x), from 709 on h/sqrt(2 pi x)·h with
//                  h = e^(x/2)
//   v = 0, 1       I0, I1 (bessel_ik_fixed.hpp)
//   v > 0, x/v < 1/4   the power series bessel_i_small_z_series
//   otherwise      bessel_ik
// K_v(x), cyl_bessel_k_imp:
//   v an integer inside the int range: K_n by the recurrence bessel_kn
//     (bessel_kn.hpp), which also takes x = 0, +inf and NaN and the orders
//     far beyond x
//   otherwise (including NaN, +-inf and integers beyond the int range):
//     x <= 0 gives EDOM, NaN (+inf with ERANGE at x = 0 for an integer
//     order, as for K_n), the rest bessel_ik: K_v(+inf) = +0 for every
//     finite order, an infinite order +inf with ERANGE
// The float of I_{+-1}(x) below 2^-125, where it is subnormal, comes from
// cyl_bessel_i1_subnormal: x/2 is exact in double but may lie halfway
// between two subnormal floats, and the next term x^3/16 (of the sign of x)
// tells on which side of that midpoint I_1(x) lies.
// K_0(x) and K_{+-1}(x) below x = 105 (beyond, every float is 0) come from
// bessel_k01_rounded: the fits of bessel_ik_fixed.hpp with a bound on their
// error through the rounding test, and the double-double paths of
// bessel_ik_fixed_accurate.hpp where it leaves the float in doubt.
// Every other I_v and K_v of a finite order and a finite x > 0 goes through
// the rounding test (cyl_bessel_i_rounded, cyl_bessel_k_rounded):
// the full evaluation with the bound on its error (bessel_ik_error, and
// bessel_kn_relative_bound for integer orders), and where that leaves two
// floats, the double-double path of bessel_ik_accurate.hpp.
// The parity of an integer order is exact (fmod), also beyond the int range,
// where every double is even from 2^53 on. A non-zero value that comes out
// as 0 reports the underflow (ERANGE, +0), wherever it arose.
#ifndef MIREL_BESSEL_CYL_BESSEL_IK_HPP
#define MIREL_BESSEL_CYL_BESSEL_IK_HPP

#include <cmath>
#include <limits>

#include "bessel/bessel_ik.hpp"
#include "bessel/bessel_ik_accurate.hpp"
#include "bessel/bessel_ik_fixed.hpp"
#include "bessel/bessel_ik_fixed_accurate.hpp"
#include "bessel/bessel_ik_first.hpp"
#include "bessel/bessel_kn.hpp"
#include "bessel/bessel_tags.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_correctly.hpp"
#include "policies/policy.hpp"
#include "tools/rounding.hpp"
#include "tools/trig.hpp"

namespace mirel::math::detail {

template <class T, class Policy>
T cyl_bessel_i_imp(T v, T x, const Policy& pol) {
  static const char* const function = "mirel::math::cyl_bessel_i<%1%>(%1%,%1%)";
  if (x < 0) {
    if (std::floor(v) != v) {
      return policies::raise_domain_error(function, "Got x = %1%, but we need x >= 0 for a non-integer order", x, pol);
    }
    const T r = cyl_bessel_i_imp(v, T(-x), pol);
    return bessel_order_is_odd(v) ? -r : r;
  }
  if (x == 0) {
    if (v == 0) return T(1);
    if (std::isnan(v)) return v;
    if (v < 0 && std::floor(v) != v) {
      return policies::raise_pole_error(function, "Pole of I_v(0) for the negative order %1%", v, pol);
    }
    return T(0);
  }
  if (std::isinf(x) || std::isinf(v)) {
    T I;
    T K;
    bessel_ik(v, x, &I, &K, kind_i, pol);
    return I;
  }
  if (v == T(0.5)) {
    // I_1/2(x) = sqrt(2/(pi x))·sinh(x); from 709 on sinh overflows before
    // the product does.
    if (x >= 709) {
      const T h = std::exp(x / 2);
      return h / std::sqrt((x + x) * pi_value<T>) * h;
    }
    return std::sqrt(2 / (x * pi_value<T>)) * std::sinh(x);
  }
  if (v == 0) return bessel_i0_imp(x, bessel_precision_53());
  if (v == 1) return bessel_i1_imp(x, bessel_precision_53());
  if (v > 0 && x / v < T(0.25)) {
    // The prefix (x/2)^v/Gamma(v + 1) is 0 once it leaves the double range;
    // I_v(x) itself is not.
    const T r = bessel_i_small_z_series(v, x, pol);
    if (r == 0) return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
    return r;
  }
  T I;
  T K;
  bessel_ik(v, x, &I, &K, kind_i, pol);
  return I;
}

// I_{+-1}(x) rounded to the float F for 0 < |x| < 2^-125: I_1(x) = x/2 +
// x^3/16 + ..., the double x/2 exact, the rest far below its last bit (and
// I_-1 = I_1).
inline constexpr float bessel_i1_subnormal_limit = 0x1p-125f;

template <class F, class Policy>
F cyl_bessel_i1_subnormal(double x, const char* function, const Policy& pol) {
  const double half = x / 2;
  const double cubic = x * x * x / 16;
  return policies::narrow_correctly<F>(policies::bounded_result<double>{half, 2 * std::fabs(cubic)},
                                       [&] { return tools::double_double{half, cubic}; }, function, pol);
}

// K0 and K1 as bessel_ik_fixed.hpp evaluates them, for 0 < x < 105: within
// 2.4 double ulps of the value on every region measured (K has no zeros, so
// the error stays relative); the bound 2^-44 of the value is a hundred times
// that. At x = 105 both are below half the least subnormal float, so every
// larger x rounds to 0 whatever the bound, and keeps the path of bessel_kn.
inline constexpr double bessel_k01_relative_bound = 0x1p-44;
inline constexpr double bessel_k01_rounded_limit = 105;

// K_n(x) rounded to the float F for the exported function: n = 0, +-1 at
// 0 < x < 105 through the rounding test (K_-1 = K_1), every other case
// narrowed as bessel_kn returns it.
template <class F, class Policy>
F bessel_kn_rounded(int n, double x, const char* function, const Policy& pol) {
  if (n < -1 || n > 1 || !(x > 0 && x < bessel_k01_rounded_limit)) {
    return policies::narrow_result<F>(bessel_kn(n, x, pol), function, pol);
  }
  const bessel_precision_53 tag;
  const int order = n == 0 ? 0 : 1;  // the accurate path knows 0 and 1 only
  const double value = order == 0 ? bessel_k0_imp(x, tag) : bessel_k1_imp(x, tag);
  return policies::narrow_correctly<F>(policies::bounded_result<double>{value, bessel_k01_relative_bound * value},
                                       [&] { return bessel_k01_accurate(order, static_cast<float>(x)); },
                                       function, pol);
}

template <class T, class Policy>
T cyl_bessel_k_imp(T v, T x, const bessel_maybe_int_tag&, const Policy& pol) {
  static const char* const function = "mirel::math::cyl_bessel_k<%1%>(%1%,%1%)";
  const bool integer_order = std::floor(v) == v;
  if (integer_order && v >= -2147483648.0 && v <= 2147483647.0) {
    return bessel_kn(mirel::math::itrunc(v, pol), x, pol);
  }
  if (!(x > 0) && !std::isnan(x)) {
    if (x == 0 && integer_order) return policies::raise_infinite_pole_error<T>(function, nullptr, pol);
    return policies::raise_domain_error(function, "Got x = %1%, but we need x > 0", x, pol);
  }
  T I;
  T K;
  bessel_ik(v, x, &I, &K, kind_k, pol);
  return K;
}

// I_1/2 = sqrt(2/(pi x))·sinh(x): a few roundings of sqrt, sinh (or exp)
// and the products.
inline constexpr double bessel_i_half_relative_bound = 0x1p-48;

// K_v(x) for a finite x from 105 on lies below half the least subnormal
// float (2^-150, e^-103.97) wherever x - v^2/(2x) > 105: from K_v(x) =
// int_0^inf e^(-x cosh t)·cosh(v t) dt and cosh t >= 1 + t^2/2,
//   K_v(x) <= e^-x·int_0^inf e^(-x t^2/2)·cosh(v t) dt
//          = sqrt(pi/(2x))·e^(-x + v^2/(2x)),
// for every real v, and sqrt(pi/(2x)) < 1. The exported function returns
// the +0 with ERANGE of such a loss at once.
inline bool bessel_k_below_float_range(double v, double x) {
  return x >= 105 && x < HUGE_VAL && x - v * v / (2 * x) > 105;
}

// Where the rounding test applies: a finite order and a finite x > 0, and
// for I neither of the orders 0 and +-1 (the fits of I0 and I1, correctly
// rounded on every float as they are).
inline bool bessel_i_rounding_tested(double v, double x) {
  return x > 0 && x < HUGE_VAL && std::fabs(v) < HUGE_VAL && v != 0 && std::fabs(v) != 1;
}

inline bool bessel_k_rounding_tested(double v, double x) {
  return x > 0 && x < HUGE_VAL && std::fabs(v) < HUGE_VAL;
}

// I_v(x) by cyl_bessel_i_imp's paths with the bound on its error, where
// bessel_i_rounding_tested.
template <class Policy>
policies::bounded_result<double> cyl_bessel_i_bounded(double v, double x, const Policy& pol) {
  if (v == 0.5 || (v > 0 && x / v < 0.25)) {
    const double value = cyl_bessel_i_imp(v, x, pol);
    const double relative = v == 0.5 ? bessel_i_half_relative_bound : bessel_i_series_relative_bound(v, x);
    return {value, relative * std::fabs(value)};
  }
  double I;
  double K;
  bessel_ik_error error;
  bessel_ik(v, x, &I, &K, kind_i, pol, &error);
  return {I, error.i};
}

// K_v(x) by cyl_bessel_k_imp's paths with the bound on its error, where
// bessel_k_rounding_tested: the integer orders by bessel_kn with
// bessel_kn_relative_bound, the others by bessel_ik.
template <class Policy>
policies::bounded_result<double> cyl_bessel_k_bounded(double v, double x, const Policy& pol) {
  if (std::floor(v) == v && std::fabs(v) <= 2147483647.0) {
    const double value = bessel_kn(static_cast<int>(v), x, pol);
    return {value, bessel_kn_relative_bound(std::fabs(v), x) * std::fabs(value)};
  }
  double I;
  double K;
  bessel_ik_error error;
  bessel_ik(v, x, &I, &K, kind_k, pol, &error);
  return {K, error.k};
}

// I_v(x) rounded to the float F for the exported function: the rounding
// test where it applies, a negative x of an integer order by parity, the
// rest narrowed as it is.
template <class F, class Policy>
F cyl_bessel_i_rounded(double v, double x, const char* function, const Policy& pol) {
  if (!bessel_i_rounding_tested(v, x)) {
    if (x < 0 && x > -HUGE_VAL && std::floor(v) == v && bessel_i_rounding_tested(v, -x)) {
      const F r = cyl_bessel_i_rounded<F>(v, -x, function, pol);
      return bessel_order_is_odd(v) ? -r : r;
    }
    return policies::narrow_result<F>(cyl_bessel_i_imp(v, x, pol), function, pol);
  }
  return policies::narrow_correctly<F>(cyl_bessel_i_bounded(v, x, pol),
                                       [&] { return bessel_ik_accurate(v, x, true); }, function, pol);
}

// K_v(x) rounded to the float F for the exported function, as I above.
template <class F, class Policy>
F cyl_bessel_k_rounded(double v, double x, const char* function, const Policy& pol) {
  if (!bessel_k_rounding_tested(v, x)) {
    return policies::narrow_result<F>(cyl_bessel_k_imp(v, x, bessel_maybe_int_tag(), pol), function, pol);
  }
  return policies::narrow_correctly<F>(cyl_bessel_k_bounded(v, x, pol),
                                       [&] { return bessel_ik_accurate(v, x, false); }, function, pol);
}

}  // namespace mirel::math::detail

#endif
