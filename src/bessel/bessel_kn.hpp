// Modified Bessel function of the second kind K_n(x) of integer order, in
// double, by the upward recurrence K_(k+1)(x) = (2k/x)·K_k(x) + K_(k−1)(x)
// from K0 and K1 (bessel_ik_fixed.hpp). K of integer order is even in n, and
// it grows with n for fixed x > 0 (the recurrence adds positive terms), so
// the recurrence is stable upward and its first value beyond the double
// range settles the result.
//
//   x NaN:            NaN at once, no report
//   x < 0:            domain error, NaN
//   x = 0:            the pole: overflow, +inf (every n)
//   x = +inf:         +0, the exact limit, no report
//   n -> |n|:         taken in 64 bits, so n = −2^31 is the order 2^31
//   |n| >= 1000:      Debye's expansion (bessel_large_order.hpp) for every
//                     x, in place of the recurrence
//   K0(x) normal:     (x up to about 705) n = 0, 1: K0, K1; otherwise the
//                     recurrence as it stands, rescaled by its own values when
//                     the next one would overflow: prev = prev/cur,
//                     scale = scale/cur, cur = 1, the result cur/scale. Once
//                     a rescale leaves 1/scale itself beyond the double range,
//                     K_k and so K_n are, and the loop stops: +inf, overflow
//                     (K_(2^31)(1) stops after a few hundred steps)
//   K0(x) subnormal:  n = 0, 1: K0, K1 as they are (0 from about 745 on is
//   or zero           reported as an underflow, the true value is not 0);
//                     n >= 2: the same recurrence on e^x·K_k(x), which starts
//                     from normal numbers for every x, rescaled by exact powers
//                     of two whose exponent is counted separately; the result
//                     2^E·cur·e^−x is put together at the end, with e^−x split
//                     into 2^−m·e^−r so that no factor leaves the range on its
//                     own. Before the loop, two bounds of K_n(x) decide the
//                     orders whose result is certainly beyond the range
//                     (overflow) or below half the least subnormal (underflow)
//                     without running it; the loop stops as soon as the
//                     counted exponent passes the top of the range.
//
// The bounds come from K_n(x) = ∫ e^(−x·cosh t)·cosh(n·t) dt over t > 0. With
// φ(t) = n·t − x·cosh t, concave with its maximum
//   φ0 = n·asinh(n/x) − √(n² + x²) at sinh t0 = n/x,
// φ'' = −x·cosh t <= −x gives K_n(x) <= √(2π/x)·e^φ0, and φ'' >=
// −e·x·cosh t0 on [t0, t0 + δ], δ = (x·cosh t0)^(−1/2) <= 1, gives
// K_n(x) >= (δ/2)·e^(φ0 − e/2). The two logarithms are a few units apart, so
// only orders whose result lies inside the range or within a few powers of e
// of its two ends need an evaluation to tell.
//
// Accuracy (against mpmath, in double ulps): the recurrence within 15 for
// x <= 1, 85 while K0 is normal and 55 beyond, at orders up to a few
// thousand; most of it is the rounding of t = 2k/x, one per step, which does
// not average out. Debye's expansion: a relative error near 10^−19·n.
// Every one of these is far below a float ulp.
#ifndef MIREL_BESSEL_BESSEL_KN_HPP
#define MIREL_BESSEL_BESSEL_KN_HPP

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "bessel/bessel_ik_fixed.hpp"
#include "bessel/bessel_large_order.hpp"
#include "bessel/bessel_tags.hpp"
#include "policies/error_handling.hpp"

namespace mirel::math::detail {

// The rescaling test of the forward recurrences, next = t·cur ± prev:
// |cur| > (DBL_MAX − |prev|)/t, the step may overflow. Below 2^1020 for both
// t·|cur| and |prev| the test is false with a wide margin (the quotient is
// at least 2^1023/t), so the division, the slowest operation of the step, is
// made only near the end of the range; the outcome is the same everywhere.
template <class T>
inline bool recurrence_step_may_overflow(T cur, T prev, T t) {
  constexpr T far_below_max = 0x1p1020;
  if (!(t * std::fabs(cur) >= far_below_max || std::fabs(prev) >= far_below_max)) return false;
  return std::fabs(cur) > (std::numeric_limits<T>::max() - std::fabs(prev)) / t;
}

// Where a bound on ln K_n(x) settles the result before anything is evaluated.
enum class kn_outcome { overflows, underflows, needs_evaluation };

// Decides from the bounds above; n >= 2, x > 0 finite. The margin covers the
// rounding of φ0, whose two terms are of the size n + x.
template <class T>
kn_outcome bessel_kn_by_bounds(std::int64_t n, const T& x) {
  static constexpr T two_pi = 6.283185307179586;
  static constexpr T half_e_plus_ln2 = 2.052288094789468;  // e/2 + ln 2
  static constexpr T log_max = 709.7827128933840;      // ln DBL_MAX
  static constexpr T log_half_min = -745.1332191019412;  // ln 2^−1075
  const T v = static_cast<T>(n);
  const T root = std::hypot(v, x);  // x·cosh t0
  const T phi0 = v * std::asinh(v / x) - root;
  const T margin = 1 + 1e-12 * (v + x);
  const T lower = phi0 - half_e_plus_ln2 - std::log(root) / 2;
  if (lower > log_max + margin) return kn_outcome::overflows;
  const T upper = phi0 + std::log(two_pi / x) / 2;
  if (upper < log_half_min - margin) return kn_outcome::underflows;
  return kn_outcome::needs_evaluation;
}

// 2^exponent·c·e^−x without an intermediate leaving the range: e^−x =
// 2^−m·e^−r with m the integer nearest x/ln 2 and r = x − m·ln 2 in the x87
// 64-bit significand, where m·ln2_hi (29 bits times at most 35) is exact for
// every m below 2^35, so r keeps its full accuracy for all x that reach it
// (the bounds leave to the recurrence, n < 2^20, only x below about 7e5).
template <class T>
T bessel_k_unscale(T c, std::int64_t exponent, const T& x) {
  if (exponent == 0 && x == 0) return c;  // nothing to apply: the same c, without exp(0)
  static constexpr long double ln2_hi = 0x1.62e42fefp-1L;
  static constexpr long double ln2_lo = 0xa39ef35793c7673p-93L;  // ln 2 − ln2_hi
  const long double m = std::nearbyint(x / T(0.6931471805599453));
  // Beyond 2^62 (x above about 3e18) m alone puts the result far outside the
  // range, and outside std::int64_t: e^-x is 0, or infinite for the negative
  // x by which I's factor e^x arrives. Either keeps the sign of c (the
  // reflection of I carries a negative one).
  constexpr T inf = std::numeric_limits<T>::infinity();
  if (std::fabs(m) > 0x1p62L) return std::copysign(m > 0 ? T(0) : inf, c);
  const long double r = (static_cast<long double>(x) - m * ln2_hi) - m * ln2_lo;
  int e = 0;
  const T mantissa = std::frexp(c, &e);
  const std::int64_t total = exponent + e - static_cast<std::int64_t>(m);
  // Far outside the range either way; ldexp takes an int.
  if (total > 4096) return std::copysign(inf, c);
  if (total < -4096) return std::copysign(T(0), c);
  return std::ldexp(mantissa * std::exp(static_cast<T>(-r)), static_cast<int>(total));
}

// The recurrence on e^x·K_k(x) for n >= 2 and x beyond the normal range of
// K0; +inf as soon as the counted exponent shows K_k beyond the range.
template <class T>
T bessel_kn_scaled_recurrence(std::int64_t n, const T& x) {
  // Values above 2^960 are brought down by 2^−960 (exact); the next step
  // multiplies by 2k/x < 2^12 (k < 2^20, x > 705) and cannot overflow.
  static constexpr T rescale_above = 0x1p960;
  static constexpr int rescale_bits = 960;
  static constexpr T ln2 = 0.6931471805599453;
  static constexpr T log_max = 709.7827128933840;
  const bessel_precision_53 tag;
  T prev = bessel_k0_scaled_imp(x, tag);
  T cur = bessel_k1_scaled_imp(x, tag);
  std::int64_t exponent = 0;
  for (std::int64_t k = 1; k < n; ++k) {
    if (cur > rescale_above) {
      prev = std::ldexp(prev, -rescale_bits);
      cur = std::ldexp(cur, -rescale_bits);
      exponent += rescale_bits;
      // cur > 1 stands for K_k > 2^exponent·e^−x.
      if (static_cast<T>(exponent) * ln2 - x > log_max) return std::numeric_limits<T>::infinity();
    }
    const T next = static_cast<T>(2 * k) / x * cur + prev;
    prev = cur;
    cur = next;
  }
  return bessel_k_unscale(cur, exponent, x);
}

// (|ilogb y| + 1)·ln 2 >= |ln y| for a finite y > 0: the bounds below need
// the size of a logarithm, not its value.
inline double bessel_log_size(double y) { return (std::abs(std::ilogb(y)) + 1) * 0.6931471805599453; }

// The uniform expansion for large orders (bessel_large_order.hpp): its
// exponent u·(sqrt(1 + z^2) + ln(z/(1 + sqrt(1 + z^2)))), z = x/u, is formed
// in long double from terms of the size u·(2 + z + |ln z|), each rounded to
// 2^-64; the bound takes 2^-58 of that size, and 2^-50 for the double sums
// and the roundings of the result.
inline double bessel_ik_uniform_relative_bound(double u, double x) {
  return 0x1p-50 + 0x1p-58 * (2 * (u + x) + u * bessel_log_size(x / u));
}

// A bound on the relative error of bessel_kn(n, x), n >= 0, for the rounding
// test of the exported function: the fits of K0 and K1 within 2^-44 (a
// hundred times their measured error, as bessel_k01_relative_bound of
// cyl_bessel_ik.hpp), 2^-50 a step of the recurrence (its positive terms
// carry at most three roundings a step; measured 85 double ulps over a few
// thousand steps), 2^-50 for e^-x applied at the end; from n = 1000 on that
// of Debye's expansion (bessel_ik_uniform_relative_bound, the same
// expansion with its exponent in long double).
inline double bessel_kn_relative_bound(double n, double x) {
  if (n >= bessel_large_order_min) {
    return bessel_ik_uniform_relative_bound(n, x);
  }
  return 0x1p-44 + 0x1p-50 * (n + 1);
}

template <class T, class Policy>
T bessel_kn(int n, T x, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the fixed-order starting values are for double");
  static const char* const function = "mirel::math::bessel_kn<%1%>(%1%,%1%)";
  if (std::isnan(x)) return x;
  if (x < 0) {
    return policies::raise_domain_error<T>(function, "Got x = %1%, but x must be >= 0.", x, pol);
  }
  if (x == 0) return policies::raise_infinite_pole_error<T>(function, nullptr, pol);
  if (std::isinf(x)) return 0;
  const bessel_precision_53 tag;
  const std::int64_t order = n < 0 ? -static_cast<std::int64_t>(n) : n;
  if (order >= bessel_large_order_min) {
    // In place of the recurrence over the orders: Debye's expansion
    // (bessel_large_order.hpp), its exponent kept in long double until the
    // one rounding to double.
    const bessel_ik_large_order_terms<T> e = bessel_ik_large_order(static_cast<T>(order), x);
    const T result = static_cast<T>(e.sum_k * std::exp(e.log_k));
    if (std::isinf(result)) return policies::raise_overflow_error<T>(function, nullptr, pol);
    if (result == 0) return policies::raise_underflow_error<T>(function, nullptr, pol);
    return result;
  }
  const T k0 = bessel_k0_imp(x, tag);
  if (k0 >= DBL_MIN) {
    if (order == 0) return k0;
    T prev = k0;
    T cur = bessel_k1_imp(x, tag);
    T scale = 1;
    for (std::int64_t k = 1; k < order; ++k) {
      const T t = static_cast<T>(2 * k) / x;
      if (recurrence_step_may_overflow(cur, prev, t)) {
        scale /= cur;
        prev /= cur;
        cur = 1;
        // cur = 1 now stands for K_k = 1/scale, and K_n >= K_k.
        if (scale * DBL_MAX < 1) return policies::raise_overflow_error<T>(function, nullptr, pol);
      }
      const T next = t * cur + prev;
      prev = cur;
      cur = next;
    }
    if (std::fabs(cur) > DBL_MAX * scale) {
      return policies::raise_overflow_error<T>(function, nullptr, pol);
    }
    return cur / scale;
  }
  // From here on K0 (and, but for a sliver, K1) is no longer a normal double.
  T result;
  if (order <= 1) {
    result = order == 0 ? k0 : bessel_k1_imp(x, tag);
  } else {
    switch (bessel_kn_by_bounds(order, x)) {
      case kn_outcome::overflows:
        return policies::raise_overflow_error<T>(function, nullptr, pol);
      case kn_outcome::underflows:
        return policies::raise_underflow_error<T>(function, nullptr, pol);
      case kn_outcome::needs_evaluation:
        break;
    }
    result = bessel_kn_scaled_recurrence(order, x);
  }
  if (std::isinf(result)) return policies::raise_overflow_error<T>(function, nullptr, pol);
  if (result == 0) return policies::raise_underflow_error<T>(function, nullptr, pol);
  return result;
}

}  // namespace mirel::math::detail

#endif
