// Bessel functions J_n(x) and Y_n(x) of integer order, in double, from the
// three-term recurrence C_{k+1} = (2k/x)·C_k - C_{k-1} started at orders 0
// and 1 (bessel_jy_fixed.hpp), with the closed forms of bessel_jy_series.hpp
// at the ends of the x range. The general-order algorithm is bessel_jy
// (bessel_jy.hpp); the exported functions send integer orders here.
//
// Orders are taken as a 64-bit magnitude m = |n|, so n = -2^31 is the even
// order 2^31 and nothing formed from n (2k, m - 1) can wrap. Negative orders
// and arguments fold into a sign: J_{-n} = (-1)^n J_n, J_n(-x) = (-1)^n
// J_n(x), Y_{-n} = (-1)^n Y_n.
//
// J_n(x), bessel_jn:
//   0.011 x > max(1, m)    asymptotic modulus-phase form (2^-6.5 x); gives
//                          +0 at x = +inf. From m = 2^21 on (where its
//                          phase correction, about m²/(2x), would lose
//                          2^-40) only at x = +inf: the exact phase of
//                          bessel_large_order.hpp takes every finite x
//   m = 0, 1               J0, J1
//   x = 0                  +0
//   m >= 1000, outside the power series' region below: the expansions for
//                          large orders (bessel_large_order.hpp)
//   x > m                  upward recurrence from J0, J1: stable while the
//                          order is below x; rescaled whenever the next
//                          value could overflow
//   x < 5 or m > x²/4      power series
//   otherwise              downward recurrence (Miller) from the ratio
//                          J_{m+1}/J_m of the continued fraction CF1_jy and
//                          J_m = 1, normalised by J0(x) at the end; the
//                          running scale carries J_m/J_0. When the bound
//                          J_v(v sech α) <= e^(-v(α - tanh α)) (0 < x <= v)
//                          already puts J_m(x) below the smallest subnormal,
//                          the result is +0 with ERANGE at once instead of
//                          after m steps.
// Y_n(x), bessel_yn:
//   n = 0, x = 0           -inf, ERANGE
//   x <= 0                 NaN, EDOM
//   x < ε                  leading terms of the expansion (bessel_yn_small_z)
//   0.004 x > max(1, m)    asymptotic modulus-phase form; +0 at x = +inf
//                          (from m = 2^21 on only there, as for J)
//   m = 0, 1               Y0, Y1
//   m >= 1000              the expansions for large orders, after the
//                          bounds below
//   otherwise              upward recurrence from Y0, Y1 (stable: Y grows
//                          with the order), rescaled once after the first
//                          step for x < 2 and stopped at the first infinity.
//                          For x < m - 1 the Wronskian with J_{m-1} >= 0
//                          gives |Y_m(x)| > 2/(πx·J_{m-1}(x)); when that,
//                          with the bound on J above, exceeds the double
//                          range, -inf (times the sign) with ERANGE at once.
//                          Both bounds are off by at most a factor
//                          √(2πm), so in a narrow band of x (the true value
//                          within about e^12 of the range limit) the stated
//                          recurrence still runs, to +0 or the first
//                          infinity.
//
// Accuracy against mpmath for orders up to 300, largest errors measured in
// double ulps: J_n asymptotic 19, upward 72, series 807 (orders from 170 on
// take the logarithmic prefix), downward 85, but up to 3.5e4 next to a zero
// of J0, which normalises it; Y_n below ε 4.2, asymptotic 25, recurrence
// 115. The large values are next to zeros of the result, where the error
// is absolute.
//
// The exported functions take the orders 0 and ±1 through bessel_jn_rounded
// and bessel_yn_rounded (at the end of this file): the fits of
// bessel_jy_fixed.hpp at every x with a bound on their error (evaluated
// with shorter chains, bessel_fit_two_chains, for J at 8 < x <= 2^14 and
// Y at 2^-6 <= x <= 2^14), the rounding test of policies/narrow_correctly.hpp,
// and the double-double paths of bessel_jy_fixed_accurate.hpp where it
// cannot decide. Every float result of
// J0, J1, Y0 and Y1 is correctly rounded (shown for every float by the sweep,
// tools/sweep/); about one call in 10^5 takes the accurate path. J0 and J1
// make the same test before the call frame (bessel_jn_yn_first_float)
// wherever the float it decides is normal.
//
// The orders 2 to 999 (Y_m at every x below the asymptotic region, J_m for
// m < x there; the orders 2 to 10 also in the asymptotic region up to
// x = 2^14) first try bessel_jy_upward_bounded, before the exported
// functions enter their call frame (bessel_jn_yn_first_float): the
// recurrence two orders a step from the orders 0 and 1, with an error
// bound. J_m of the orders 2 to 170 at 0 < x <= m, where bessel_jn sums the
// power series and below x = 8 also where it would run the downward
// recurrence, first tries the power series with a running bound instead
// (bessel_jn_series_bounded, bessel_jy_series.hpp). Where a bound decides
// the float it is the result, and otherwise bessel_jn_rounded and
// bessel_yn_rounded decide, as they did before.
//
// Reports: CF1 that does not converge reports EDOM; a result beyond the double
// range is ±inf with ERANGE, a nonzero result lost below it +0 with ERANGE.
// A NaN x returns NaN at once, with EDOM where the path would have reported
// it (J for m >= 2, Y for m >= 10^6), never after a full recurrence.
#ifndef MIREL_BESSEL_BESSEL_JN_YN_HPP
#define MIREL_BESSEL_BESSEL_JN_YN_HPP

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "bessel/bessel_cf1.hpp"
#include "bessel/bessel_jy_fixed.hpp"
#include "bessel/bessel_jy_accurate.hpp"
#include "bessel/bessel_jy_fixed_accurate.hpp"
#include "bessel/bessel_jy_series.hpp"
#include "bessel/bessel_large_order.hpp"
#include "bessel/bessel_two_step_recurrence.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_correctly.hpp"
#include "policies/narrow_result.hpp"
#include "tools/float_rounding.hpp"

namespace mirel::math::detail {

// No recurrence here runs to the order 1000 (the expansions for large orders
// take over); Y_n of a NaN x from this order on still reports EDOM, the
// outcome it has always had there.
inline constexpr std::int64_t bessel_recurrence_limit = 1000000;

// ln of Siegel's bound e^(-v(α - tanh α)) >= J_v(x) for 0 < x = v sech α <= v
// (an equivalent form: J_v(vz) <= (z e^√(1-z²)/(1 + √(1-z²)))^v).
// α = acosh(v/x) stays accurate for x far below v; near x = v the difference
// α - tanh α (about α³/3) loses relative accuracy, but there v(α - tanh α) is
// far from the range limits it is compared with: its absolute error stays
// below 10^-4 for every order up to 2^31 wherever it is near them.
template <class T>
inline T log_bessel_j_upper_bound(T v, T x) {
  const T r = x / v;
  const T tanh_alpha = std::sqrt((1 - r) * (1 + r));
  return -v * (std::acosh(v / x) - tanh_alpha);
}

// Where bessel_jn and bessel_yn take the asymptotic modulus-phase form:
// 2^-6.5 x > max(1, m) for J, 0.004f x > max(1, m) for Y (m an integer
// order; a NaN x is never there).
inline bool bessel_jn_asymptotic_reaches(double order, double x) {
  return 0.011048543456039806 * x > (order > 1 ? order : 1.0);
}
inline bool bessel_yn_asymptotic_reaches(double order, double x) {
  return 0.004000000189989805 * x > (order > 1 ? order : 1.0);
}

// One step C_next = t·cur - prev of the J recurrence (either direction),
// after dividing the pair and the running scale by cur whenever the next
// value could overflow.
template <class T>
inline void bessel_j_recurrence_step(T t, T& prev, T& cur, T& scale) {
  constexpr T max_value = std::numeric_limits<T>::max();
  if (std::fabs(t) > 1 && std::fabs(cur) > (max_value - std::fabs(prev)) / std::fabs(t)) {
    prev /= cur;
    scale /= cur;
    cur = 1;
  }
  const T next = t * cur - prev;
  prev = cur;
  cur = next;
}

template <class T, class Policy>
T bessel_jn(int n, T x, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the range constants are for double");
  static const char* const function = "mirel::math::bessel_jn<%1%>(%1%,%1%)";
  constexpr T max_value = std::numeric_limits<T>::max();
  // Below e^-750 a value rounds to 0 even as a subnormal (e^-744.4 = 2^-1074).
  constexpr T log_underflow = -750;

  const std::int64_t m = n < 0 ? -static_cast<std::int64_t>(n) : n;
  const T order = static_cast<T>(m);
  const bool odd = (m & 1) != 0;
  T f = n < 0 && odd ? -1 : 1;
  if (x < 0) {
    if (odd) f = -f;
    x = -x;
  }
  if (bessel_jn_asymptotic_reaches(order, x) && (order < bessel_exact_phase_order || std::isinf(x))) {
    return f * asymptotic_bessel_j_large_x_2(order, x);
  }
  if (m == 1) return f * bessel_j1(x);
  if (m == 0) return f * bessel_j0(x);
  if (x == 0) return 0;
  if (std::isnan(x)) {
    // The continued fraction below would report its failure on a NaN.
    return policies::raise_evaluation_error(function, "NaN argument.", x, pol);
  }

  if (order >= bessel_large_order_min && (x > order || !(x < 5 || order > x * x * T(0.25)))) {
    // Where the recurrences would take m steps: the expansions for large
    // orders (bessel_large_order.hpp).
    const T j = bessel_jy_large_order(order, x).j;
    return j == 0 ? policies::raise_underflow_error<T>(function, "Result underflows.", pol) : f * j;
  }
  if (x > order) {
    // Upward: J_{k+1} = (2k/x) J_k - J_{k-1}, k = 1 .. m - 1.
    T prev = bessel_j0(x);
    T cur = bessel_j1(x);
    T scale = 1;
    for (std::int64_t k = 1; k < m; ++k) bessel_j_recurrence_step(2 * static_cast<T>(k) / x, prev, cur, scale);
    const T value = f * cur;
    if (std::fabs(value) > max_value * std::fabs(scale)) return policies::raise_overflow_error<T>(function, nullptr, pol);
    return value / scale;
  }

  if (x < 5 || order > x * x * T(0.25)) return f * bessel_j_small_z_series(order, x, pol);

  // Downward (5 <= x <= m <= x²/4): J_{k-1} = (2k/x) J_k - J_{k+1} from
  // J_{m+1}/J_m = r and J_m = 1 down to J_0, then normalised by J0(x).
  const T r = CF1_jy(order, x, static_cast<int*>(nullptr), pol);
  if (log_bessel_j_upper_bound(order, x) < log_underflow) {
    return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  }
  T prev = r;
  T cur = 1;
  T scale = 1;
  for (std::int64_t k = m; k > 0; --k) bessel_j_recurrence_step(2 * static_cast<T>(k) / x, prev, cur, scale);
  // cur is J_0 and scale J_m in the same units (its sign is that of the
  // rescaled values, hence the magnitude in the test).
  const T value = f * (bessel_j0(x) / cur);
  if (std::fabs(value) > max_value / std::fabs(scale)) return policies::raise_overflow_error<T>(function, nullptr, pol);
  const T result = value / (1 / scale);
  if (result == 0 && value != 0) return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  return result;
}

template <class T, class Policy>
T bessel_yn(int n, T x, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the range constants are for double");
  static const char* const function = "mirel::math::bessel_yn<%1%>(%1%,%1%)";
  constexpr T max_value = std::numeric_limits<T>::max();
  constexpr T epsilon = std::numeric_limits<T>::epsilon();
  constexpr T pi = 3.141592653589793;
  // Above e^715 a value exceeds the double range (ln of the largest double is
  // 709.78).
  constexpr T log_overflow = 715;

  if (n == 0 && x == 0) return -policies::raise_infinite_pole_error<T>(function, nullptr, pol);
  if (x <= 0) return policies::raise_domain_error(function, "Got x = %1%, but x must be > 0.", x, pol);

  const std::int64_t m = n < 0 ? -static_cast<std::int64_t>(n) : n;
  const T order = static_cast<T>(m);
  const T f = n < 0 && (m & 1) != 0 ? -1 : 1;
  if (x < epsilon) {
    // From order 172 on the leading term overflows, whatever the order: the
    // order 2^31 is passed as INT_MAX.
    T scale = 1;
    const T y = bessel_yn_small_z(static_cast<int>(m > INT_MAX ? INT_MAX : m), x, &scale, pol);
    if (std::fabs(y) > std::fabs(scale) * max_value) {
      const T inf = policies::raise_overflow_error<T>(function, nullptr, pol);
      return (f * scale * y) < 0 ? -inf : inf;
    }
    return f * y / scale;
  }
  if (bessel_yn_asymptotic_reaches(order, x) && (order < bessel_exact_phase_order || std::isinf(x))) {
    return f * asymptotic_bessel_y_large_x_2(order, x);
  }
  if (m == 1) return f * bessel_y1(x, pol);
  if (m == 0) return bessel_y0(x, pol);

  if (std::isnan(x)) {
    if (m >= bessel_recurrence_limit) {
      policies::raise_evaluation_error(function, "Order %1% needs too many recurrence steps.", order, pol);
    }
    return x;
  }
  const T below = order - 1;
  if (x < below && std::log(2 / (pi * x)) - log_bessel_j_upper_bound(below, x) > log_overflow) {
    // Y_m(x) < 0 for x below the order, and far beyond the double range.
    return -f * policies::raise_overflow_error<T>(function, nullptr, pol);
  }
  if (order >= bessel_large_order_min) {
    // In place of the m-step recurrence: the expansions for large orders.
    const T y = f * bessel_jy_large_order(order, x).y;
    if (std::isinf(y)) {
      const T inf = policies::raise_overflow_error<T>(function, nullptr, pol);
      return y < 0 ? -inf : inf;
    }
    return y;
  }

  // Y_2, then rescaled once if it is already large (x < 2 and |Y_2| > 1).
  T prev = bessel_y0(x, pol);
  T cur = bessel_y1(x, pol);
  const T t = 2 / x;
  T value = t * cur - prev;
  T scale = f;
  if (t > 1 && std::fabs(value) > 1) {
    scale = f / value;
    prev = cur / value;
    value = 1;
  } else {
    prev = cur;
  }
  cur = value;
  for (std::int64_t k = 2; k < m; ++k) {
    value = (2 * static_cast<T>(k) / x) * cur - prev;
    prev = cur;
    cur = value;
    if (std::isinf(value)) break;
  }
  if (std::fabs(value) > std::fabs(scale) * max_value) {
    const T inf = policies::raise_overflow_error<T>(function, nullptr, pol);
    return (value < 0) != (scale < 0) ? -inf : inf;
  }
  return value / scale;
}

// The error bound of J0, J1, Y0 and Y1 as bessel_jy_fixed.hpp evaluates them
// in double, at x > 0: measured against the double-double paths on 4·10^5
// floats per region (each interval of the fits, x from 2^-149 to the largest
// float, and dense next to the split zeros), the error stays below
//   2^-45.6 of the value where the split zeros or the leading term carry it
//           (J up to x = 8, Y next to the origin),
//   2^-63 absolute next to the split zeros of J (the zeros' own rounding),
//   2^-49 of the modulus next to the zeros of Y up to x = 8 and of both
//           beyond, the modulus being 1/√x there.
// The bound is 2^-43 of the value plus 2^-60 (J, 2 < x <= 8, where its zeros
// are), 2^-46 (Y, x <= 8) or 2^-46 of the modulus (x > 8): at least 22 times
// the largest error seen in any region. Below x = 2 J has no zero and keeps
// its relative error, so tiny results (J1 ≈ x/2) are decided in double. For
// x > 8 the modulus is taken as bessel_inverse_root_bound(x) (at most √2
// times 1/√x), from the exponent bits without a square root.
inline double bessel_jy01_error_bound(double value, double x, bool second_kind) {
  double absolute = 0;
  if (x > 8) {
    absolute = 0x1p-46 * bessel_inverse_root_bound(x);
  } else if (second_kind) {
    absolute = 0x1p-46;
  } else if (x > 2) {
    absolute = 0x1p-60;
  }
  return 0x1p-43 * std::fabs(value) + absolute;
}

// J_n(x) and Y_n(x) rounded to T for the exported functions: the orders 0
// and ±1 at a finite x != 0 (x > 0 for Y) from the fits of
// bessel_jy_fixed.hpp at every x (their large-x form is as accurate as the
// asymptotic one of bessel_jn and bessel_yn, and costs one sine-cosine call,
// not two), through the rounding test with the bound above and the
// double-double paths behind it; every other case narrowed as bessel_jn and
// bessel_yn return it. J_{-1} = -J_1, J_1(-x) = -J_1(x), J_0(-x) = J_0(x),
// Y_{-1} = -Y_1.
// value (J_n or Y_n at ±z, negated already where the order or the sign of x
// asks it) through the rounding test, the double-double path behind it.
template <class T, class Policy>
T bessel_jy01_narrowed(double value, int order, bool second_kind, bool negated, double z, const char* function,
                       const Policy& pol) {
  const auto accurate = [&] {
    const tools::double_double a = bessel_jy01_accurate(order, second_kind, static_cast<float>(z));
    return negated ? -a : a;
  };
  return policies::narrow_correctly<T>(policies::bounded_result<double>{value, bessel_jy01_error_bound(value, z, second_kind)},
                                       accurate, function, pol);
}

// The first evaluation of bessel_jn_rounded and bessel_yn_rounded takes
// the shorter chains of bessel_fit_two_chains (bessel_jy_fixed.hpp) where
// the callers time these functions most and the sweep has covered it:
// J for 8 < x <= 2^14, Y for 2^-6 <= x <= 2^14.
inline bool bessel_j01_two_chains(double z) { return z > 8 && z <= bessel_moderate_x_limit; }
inline bool bessel_y01_two_chains(double x) { return x >= 0x1p-6 && x <= bessel_moderate_x_limit; }

// J_n(x) for n = 0, ±1 at a finite x != 0 as bessel_jn_rounded and the
// first evaluation take it: the fits at |x|, negated where the order or the
// sign of x asks it.
inline bool bessel_j01_negated(int n, double x) { return n != 0 && (n < 0) != (x < 0); }

inline double bessel_j01_value(int n, double x) {
  const double z = std::fabs(x);
  const double magnitude = bessel_j01_two_chains(z) ? (n == 0 ? bessel_j0<double, bessel_fit_two_chains>(z)
                                                              : bessel_j1<double, bessel_fit_two_chains>(z))
                                                    : (n == 0 ? bessel_j0(z) : bessel_j1(z));
  return bessel_j01_negated(n, x) ? -magnitude : magnitude;
}

// The fast first evaluation of bessel_jn_rounded and bessel_yn_rounded for
// the orders 2 <= m < bessel_large_order_min: Y_m at every finite x > 0,
// J_m for x > m, upward from the pair of bessel_jy01 (by the evaluation
// scheme the orders 0 and 1 take at x) by the two-step
// recurrence (bessel_two_step_recurrence.hpp, one product in place of the
// division 2k/x a step), with a bound on its error:
//   C·(m + 2)·ε·E + K·(e_0 + e_1)/max(|f_0|, |f_1|)·E,
// E the envelope max |f_k| of the run, e_0, e_1 the bounds of the fits
// (bessel_jy01_error_bound). The first term is the recurrence's own
// rounding, as for the spherical functions (sph_bessel_recurrence.hpp): a
// rounding error δ made at order k reaches order m times the solution that
// is 0 at k and 1 at k + 1, which for these two solutions stays within a
// small multiple of the envelope. The second is the error of the starting
// values carried to order m: a relative error e of the larger of them
// moves the result by about e of the envelope, whichever of J and Y it
// falls on. C = 16 and K = 8 are twelve and six times the largest ratios
// measured (1.28 and 1.25), against the same recurrence in double-double
// from the same starting values and from the double-double orders 0 and 1
// (bessel_jy01_accurate), on 4·10^6 random orders and float arguments
// (x from 2^-149 to 10^4 for Y, from m to 128m for J; next to the turning
// point and the zeros too); for the orders 2 to 10 up to x = 2^14 the
// error stays below 10^-3 of the bound (tests/test_bessel_jn_yn_recurrence).
//
// Where the bound does not decide the float, the callers take the
// evaluation they had before (bessel_jn, bessel_yn, and the rounding test
// of the oscillating region behind them), so a float this path returns is
// the correctly rounded one and no other result changes.
//
// Y grows with the order beyond x: once the envelope passes 2^130 the run
// stops, and the float result is -inf with ERANGE (times the sign of the
// order). For x < k every Y_k(x) is negative (the first zero of Y_k lies
// above k), and Y_m(x)² >= M_m(x)² - 1 >= M_k(x)² - 1 >= Y_k(x)² - 1 for
// m >= k, M_v = √(J_v² + Y_v²) growing with v (Nicholson's integral), so
// |Y_m(x)| is above the float range as soon as one |Y_k(x)| is well above it.
struct bessel_fast_recurrence_constants {
  static constexpr double unit_roundoff = 0x1p-53;
  static constexpr double rounding_factor = 16;
  static constexpr double start_factor = 8;
  static constexpr double beyond_float_range = 0x1p130;
};

// Orders up to which the recurrence from the orders 0 and 1 is also taken
// where the asymptotic form would be (up to x = 2^14, the reach of the
// two-chain fits): a few steps cost less than its sine, cosine and phase.
inline constexpr double bessel_fast_recurrence_asymptotic_order = 10;

inline bool bessel_fast_recurrence_reaches(double order) {
  return order >= 2 && order < bessel_large_order_min;
}

// J_m(x) (x > m, !second_kind) or Y_m(x), m as above, x > 0 finite.
template <class Policy>
tools::bounded_double bessel_jy_upward_bounded(double order, double x, bool second_kind, const Policy& pol) {
  using C = bessel_fast_recurrence_constants;
  const bool two_chains = second_kind ? bessel_y01_two_chains(x) : bessel_j01_two_chains(x);
  const bessel_order_01<double> start = two_chains ? bessel_jy01<double, Policy, bessel_fit_two_chains>(x, second_kind, pol)
                                                   : bessel_jy01(x, second_kind, pol);
  const double stop_above = second_kind ? C::beyond_float_range : std::numeric_limits<double>::infinity();
  const unsigned steps = static_cast<unsigned>(order) - 1;
  const bessel_recurrence_end end =
      bessel_recur_two_step(1, 1, steps, 0, 1 / x, start.order0, start.order1, stop_above);
  if (end.stopped) return {-end.envelope, 0x1p-30};
  // The bound above times the larger start value, so that one division
  // makes it relative (both start values are finite here).
  const double larger = std::max(std::fabs(start.order0), std::fabs(start.order1));
  const double start_errors =
      bessel_jy01_error_bound(start.order0, x, second_kind) + bessel_jy01_error_bound(start.order1, x, second_kind);
  const double scaled_error =
      (C::rounding_factor * (order + 2) * C::unit_roundoff * larger + C::start_factor * start_errors) * end.envelope;
  return {end.value, scaled_error / (larger * std::fabs(end.value))};
}

// What the first evaluation decides about the float of J_n(x) or Y_n(x),
// for the exported functions to take before their call frame: on its way
// (x finite and nonzero, the orders and regions of bessel_jy_upward_bounded)
// nothing reports and nothing writes errno, so a decided float needs no
// frame. beyond_range: the infinity of the result's sign, which the caller
// returns with ERANGE and the overflow flag.
enum class bessel_first_float { undecided, decided, beyond_range };

// What a bounded first evaluation r (times sign) decides.
inline bessel_first_float bessel_first_float_of(tools::bounded_double r, double sign, float* result) {
  r.value *= sign;
  if (tools::rounds_to_one_float(r)) {
    *result = static_cast<float>(r.value);
    return bessel_first_float::decided;
  }
  if (tools::beyond_float_range(r)) {
    *result = r.value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return bessel_first_float::beyond_range;
  }
  return bessel_first_float::undecided;
}

// Where the first evaluation of J_m(x), 0 < x <= m, takes the power series
// (bessel_jn_series_bounded, bessel_jy_series.hpp): the orders up to 170
// (the factorial table's reach) where bessel_jn sums the series, and below
// x = 8 also where it would run the downward recurrence (5 <= x <= m <=
// x²/4), the series' cancellation staying below I_m(8)/J_m(8) < 2^9 there.
inline constexpr double bessel_jn_series_first_order_limit = 170;
inline constexpr double bessel_jn_series_first_x_limit = 8;

inline bool bessel_jn_series_first_reaches(double order, double x) {
  return x > 0 && x <= order && order <= bessel_jn_series_first_order_limit &&
         (x <= bessel_jn_series_first_x_limit || order > x * x * 0.25);
}

template <class Policy>
bessel_first_float bessel_jn_yn_first_float(int n, float x, bool second_kind, const Policy& pol, float* result) {
  const double order = std::fabs(static_cast<double>(n));
  const double z = std::fabs(static_cast<double>(x));
  if (order <= 1 && !second_kind && z > 0 && z < std::numeric_limits<double>::infinity()) {
    // J0 and J1: the test of bessel_jy01_narrowed (narrow_correctly's
    // interval, the bound widened by an ulp), inside the normal floats,
    // where its narrowing reports nothing.
    const double value = bessel_j01_value(n, x);
    const double reach = bessel_jy01_error_bound(value, z, false) + std::fabs(value) * 0x1p-52;
    if (!tools::rounds_to_one_normal_float(value, reach)) return bessel_first_float::undecided;
    *result = static_cast<float>(value);
    return bessel_first_float::decided;
  }
  if (!bessel_fast_recurrence_reaches(order) || !(z < std::numeric_limits<double>::infinity())) {
    return bessel_first_float::undecided;
  }
  if (second_kind && !(x > 0)) return bessel_first_float::undecided;
  if (!second_kind && !(z > order)) {
    if (!bessel_jn_series_first_reaches(order, z)) return bessel_first_float::undecided;
    const double sign = (n & 1) != 0 && ((n < 0) != (x < 0)) ? -1 : 1;
    return bessel_first_float_of(bessel_jn_series_bounded(static_cast<unsigned>(order), z), sign, result);
  }
  const bool asymptotic = second_kind ? bessel_yn_asymptotic_reaches(order, z) : bessel_jn_asymptotic_reaches(order, z);
  if (asymptotic && !(order <= bessel_fast_recurrence_asymptotic_order && z <= bessel_moderate_x_limit)) {
    return bessel_first_float::undecided;
  }
  const bool negative_x = !second_kind && x < 0;
  const double sign = (n & 1) != 0 && ((n < 0) != negative_x) ? -1 : 1;
  return bessel_first_float_of(bessel_jy_upward_bounded(order, z, second_kind, pol), sign, result);
}

// value (J_u or Y_u of a float order and argument where they oscillate,
// times sign) through the rounding test with the bound of
// bessel_jy_accurate.hpp, Steed's method in double-double behind it.
template <class T, class Policy>
T bessel_jy_oscillating_narrowed(double value, double u, double x, bool second_kind, double sign,
                                 const char* function, const Policy& pol) {
  const auto accurate = [&] {
    const bessel_jy_double_double r = bessel_jy_steed_accurate(u, x);
    const tools::double_double v = second_kind ? r.y : r.j;
    return sign < 0 ? -v : v;
  };
  return policies::narrow_correctly<T>(
      policies::bounded_result<double>{value, bessel_jy_oscillating_error_bound(value, x)}, accurate, function, pol);
}

template <class T, class Policy>
T bessel_jn_rounded(int n, double x, const char* function, const Policy& pol) {
  const double z = std::fabs(x);
  if (n >= -1 && n <= 1 && x != 0 && std::isfinite(x)) {
    const bool negated = bessel_j01_negated(n, x);
    return bessel_jy01_narrowed<T>(bessel_j01_value(n, x), n != 0, false, negated, z, function, pol);
  }
  const double order = std::fabs(static_cast<double>(n));
  const double sign = (n & 1) != 0 && ((n < 0) != (x < 0)) ? -1 : 1;
  if ((n < -1 || n > 1) && bessel_jy_steed_accurate_reaches(order, z)) {
    return bessel_jy_oscillating_narrowed<T>(bessel_jn(n, x, pol), order, z, false, sign, function, pol);
  }
  if ((n < -1 || n > 1) && bessel_jy_accurate_reaches(order, z)) {
    // Where J_n is monotone (x <= max(2, n)) or beyond x = 400, with the
    // bounds of bessel_jy_accurate.hpp; the downward recurrence normalised
    // by J0(x) carries J0's error next to its zeros.
    const double value = bessel_jn(n, x, pol);
    double error = bessel_jy_error_bound(value, order, z, false);
    if (z >= 5 && z <= order && order <= z * z * 0.25) {
      const double j0 = bessel_j0(z);
      error *= 1 + 0x1p42 * bessel_jy01_error_bound(j0, z, false) / std::fabs(j0);
    }
    return bessel_jy_general_narrowed<T>(value, error, order, z, false, sign, function, pol);
  }
  return policies::narrow_result<T>(bessel_jn(n, x, pol), function, pol);
}

template <class T, class Policy>
T bessel_yn_rounded(int n, double x, const char* function, const Policy& pol) {
  if (n >= -1 && n <= 1 && x > 0 && !std::isinf(x)) {
    const double magnitude = bessel_y01_two_chains(x)
                                 ? (n == 0 ? bessel_y0<double, Policy, bessel_fit_two_chains>(x, pol)
                                           : bessel_y1<double, Policy, bessel_fit_two_chains>(x, pol))
                                 : (n == 0 ? bessel_y0(x, pol) : bessel_y1(x, pol));
    return bessel_jy01_narrowed<T>(n < 0 ? -magnitude : magnitude, n != 0, true, n < 0, x, function, pol);
  }
  const double order = std::fabs(static_cast<double>(n));
  const double sign = (n & 1) != 0 && n < 0 ? -1 : 1;
  if ((n < -1 || n > 1) && bessel_jy_steed_accurate_reaches(order, x)) {
    return bessel_jy_oscillating_narrowed<T>(bessel_yn(n, x, pol), order, x, true, sign, function, pol);
  }
  if ((n < -1 || n > 1) && bessel_jy_accurate_reaches(order, x)) {
    // Where Y_n is monotone (x <= max(2, n)) or beyond x = 400.
    const double value = bessel_yn(n, x, pol);
    return bessel_jy_general_narrowed<T>(value, bessel_jy_error_bound(value, order, x, true), order, x, true, sign,
                                         function, pol);
  }
  return policies::narrow_result<T>(bessel_yn(n, x, pol), function, pol);
}

}  // namespace mirel::math::detail

#endif
