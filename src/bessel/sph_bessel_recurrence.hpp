// Spherical Bessel functions by recurrence from their closed forms, the fast
// first evaluation of the float functions mirel_sph_besself and
// mirel_sph_neumannf (sph_bessel_j_float, sph_neumann_float at the end).
// Each recurrence returns a double with a bound on its relative error; where
// tools::rounds_to_one_float accepts it, it is the float result, and
// otherwise the float function takes sph_bessel_j_imp or sph_neumann_imp
// (sph_bessel.hpp), so a float result is never decided by this path unless
// the bound proves it correctly rounded. The orders 0 and 1 are the closed
// forms themselves, each with its bound, through the rounding test of
// policies/narrow_correctly.hpp and the double-double paths of
// sph_bessel_accurate.hpp: every float result of j_0, j_1, y_0 and y_1 is
// correctly rounded. So is every float j_n for n >= 2 below x = 1, from the
// power series with its bound and the same series in double-double
// (sph_bessel_j_series_rounded).
//
// Both kinds satisfy f_{k-1} + f_{k+1} = (2k + 1)/x · f_k with
//
//   j_0 = sin x / x,   j_1 = (j_0 - cos x)/x,
//   y_0 = -cos x / x,  y_1 = (y_0 - sin x)/x.
//
//   y_n, every x      upward from y_0, y_1: y is the dominant solution, the
//                     recurrence is stable upward
//   j_n, x >= n       upward from j_0, j_1: for orders up to x both
//                     solutions oscillate with the same envelope, and upward
//                     is as stable as for y
//   j_n, x < n        j_n/j_{n-1} from the continued fraction CF1_jy
//                     (bessel_cf1.hpp), then downward to order 0 or 1 (j is
//                     the minimal solution, stable downward), normalised by
//                     the closed form of the larger of |j_0|, |j_1|
//
// Error bound. A rounding error δ made at order k reaches order n multiplied
// by the solution of the recurrence that is 0 at k and 1 at k + 1; for these
// recurrences its contribution stays below a small multiple of δ times the
// envelope of the solution, max over k of |f_k|. So the error of f_n is
// below C·(steps + 2)·ε·max|f_k|, ε = 2^-53, plus the error of the closed
// forms and of the normalisation. C = 16 is four times the largest ratio
// measured against 80-bit recurrences on 10^6 random orders up to 500 and
// x in [2^-8, 2^14], zeros of the functions included (where the relative
// bound is large and the test sends the argument on). The recurrence runs
// two orders a step (bessel_two_step_recurrence.hpp). Orders above
// largest_recurrence_order go to the full evaluation at once: the steps
// grow with the order and the full evaluation does not.
#ifndef MIREL_BESSEL_SPH_BESSEL_RECURRENCE_HPP
#define MIREL_BESSEL_SPH_BESSEL_RECURRENCE_HPP

#include <algorithm>
#include <cmath>
#include <limits>

#include "bessel/bessel_cf1.hpp"
#include "bessel/bessel_large_order_accurate.hpp"
#include "bessel/bessel_two_step_recurrence.hpp"
#include "bessel/sph_bessel.hpp"
#include "bessel/sph_bessel_accurate.hpp"
#include "policies/narrow_correctly.hpp"
#include "policies/narrow_result.hpp"
#include "tools/float_rounding.hpp"

namespace mirel::math::detail {

struct sph_bessel_recurrence_constants {
  static constexpr unsigned largest_recurrence_order = 500;
  static constexpr double unit_roundoff = 0x1p-53;
  static constexpr double error_factor = 16;
};

// The bound C·(steps + 2)·ε·spread + extra_error, where spread is the
// envelope over the magnitude of the value the roundings are measured
// against.
inline tools::bounded_double sph_recurrence_bound(double value, unsigned steps, double spread,
                                                  double extra_error) {
  using C = sph_bessel_recurrence_constants;
  const double relative = C::error_factor * (static_cast<double>(steps) + 2) * C::unit_roundoff * spread;
  return {value, relative + extra_error};
}

// f_n from f_0 and f_1, upward.
inline tools::bounded_double sph_upward_bounded(unsigned n, double inv_x, double f0, double f1) {
  if (n == 0) return sph_recurrence_bound(f0, 0, 1, 0);
  const bessel_recurrence_end end = bessel_recur_two_step(1, 1, n - 1, 1, inv_x, f0, f1);
  return sph_recurrence_bound(end.value, n, end.envelope / std::fabs(end.value), 0);
}

// y_n(x) for finite x > 0 and n <= largest_recurrence_order.
inline tools::bounded_double sph_neumann_recurrence(unsigned n, double x) {
  const double s = std::sin(x);
  const double c = std::cos(x);
  const double inv_x = 1 / x;
  const double y0 = -c * inv_x;
  const double y1 = (y0 - s) * inv_x;
  return sph_upward_bounded(n, inv_x, y0, y1);
}

// j_n(x) for finite x > 0 and 1 <= n <= largest_recurrence_order.
template <class Policy>
tools::bounded_double sph_bessel_recurrence(unsigned n, double x, const Policy& pol) {
  using C = sph_bessel_recurrence_constants;
  const double s = std::sin(x);
  const double c = std::cos(x);
  const double inv_x = 1 / x;
  const double j0 = s * inv_x;
  const double j1 = (j0 - c) * inv_x;
  if (static_cast<double>(n) <= x) return sph_upward_bounded(n, inv_x, j0, j1);

  // Downward from (f_n, f_{n-1}) = (j_n/j_{n-1}, 1) to (f_1, f_0).
  const double ratio = CF1_jy(static_cast<double>(n) - 0.5, x, nullptr, pol);
  const bessel_recurrence_end end = bessel_recur_two_step(n - 1, -1, n - 1, 1, inv_x, ratio, 1);
  // The closed form of j_1 cancels next to its zeros; its rounding error is
  // below 3ε·(|j_0| + |cos x|/x)/|j_1|.
  const bool by_j0 = std::fabs(j0) >= std::fabs(j1);
  const double computed = by_j0 ? end.value : end.before;
  const double closed_error =
      by_j0 ? 2 * C::unit_roundoff : 3 * C::unit_roundoff * (std::fabs(j0) + std::fabs(c * inv_x)) / std::fabs(j1);
  const double value = ratio * ((by_j0 ? j0 : j1) / computed);
  // The fraction's own error, 2ε at its stopping test and the roundings of
  // its steps, counts as one more set of steps.
  return sph_recurrence_bound(value, 2 * n, end.envelope / std::fabs(computed), closed_error);
}

// j_1(x) for 0 < x < 1 from its Taylor series to x^17, where the closed form
// cancels: the first term left out is below 2^-59 of the sum.
inline double sph_bessel_j1_small(double x) {
  // The coefficients (-1)^k / (2^k k! (2k + 3)!!) of j_1(x)/x in x^2k.
  static constexpr double taylor[] = {
      0.3333333333333333,      -0.03333333333333333,    0.0011904761904761906,
      -2.2045855379188714e-05, 2.505210838544172e-07,   -1.9270852604185937e-09,
      1.0706029224547743e-11,  -4.498331606952833e-14,  1.4797143443923793e-16,
  };
  const double x2 = x * x;
  double p = taylor[8];
  for (int k = 7; k >= 0; --k) p = p * x2 + taylor[k];
  return x * p;
}

// j_0, j_1, y_0 and y_1 (second_kind for y) at a finite x > 0 by their
// closed forms in double, with a bound on the absolute error.
//
// Bounds, with ε = 2^-53 and sin, cos of the C library within 1 ulp (2ε):
//   j_0 = s/x, y_0 = -c/x   3ε of the value; taken as 8ε
//   j_1 = (j_0 - c)/x       (3ε|j_0| + 2ε|c|)/x + 2ε|j_1|, the cancellation
//   y_1 = (y_0 - s)/x       of the closed form next to the zeros included;
//                           taken as 16ε(|j_0| + |c|)/x + 4ε|j_1|, and
//                           likewise for y_1 with y_0 and s
//   j_1, x < 1              Horner's rule on terms that fall tenfold, within
//                           3ε; taken as 8ε
inline policies::bounded_result<double> sph_bessel01_bounded(unsigned n, bool second_kind, double x) {
  constexpr double eps = sph_bessel_recurrence_constants::unit_roundoff;
  if (n == 1 && !second_kind && x < 1) {
    const double value = sph_bessel_j1_small(x);
    return {value, 8 * eps * std::fabs(value)};
  }
  const double order0 = second_kind ? -std::cos(x) / x : std::sin(x) / x;
  if (n == 0) return {order0, 8 * eps * std::fabs(order0)};
  const double other = second_kind ? std::sin(x) : std::cos(x);
  const double value = (order0 - other) / x;
  return {value, 16 * eps * (std::fabs(order0) + std::fabs(other)) / x + 4 * eps * std::fabs(value)};
}

// The same rounded to float: the rounding test of
// policies/narrow_correctly.hpp on the bound, and the double-double paths of
// sph_bessel_accurate.hpp where it cannot decide (a few calls in 10^7, and
// the neighbourhoods of the zeros of j_1 and y_1).
template <class Policy>
float sph_bessel01_rounded(unsigned n, bool second_kind, double x, const char* function, const Policy& pol) {
  const auto accurate = [&] { return sph_bessel01_accurate(n, second_kind, static_cast<float>(x)); };
  return policies::narrow_correctly<float>(sph_bessel01_bounded(n, second_kind, x), accurate, function, pol);
}

// j_n(x) for n >= 2 and 0 < x < 1 from its power series in double,
//
//   j_n(x) = x^n/(2n + 1)!! · Σ_k t_k,  t_0 = 1,  t_k = t_{k-1}·(-x²/2) / (k (2n + 2k + 1)),
//
// rounded to float through narrow_correctly, with the same series in
// double-double (sph_bessel_j_series_accurate) behind it. The terms
// alternate and fall by at least 14 a step (|t_1| <= 1/(2·7)), so the sum
// lies in [13/14, 1] and the series stops at the first term below 2^-58.
// The products x^n and (2n + 1)!! are formed side by side: where either
// passes 2^-200 or 2^200 the value is below 2^-200, far below half the
// smallest subnormal float, and the float is +0 with ERANGE, certainly;
// otherwise both stay inside the double range (x^n >= 2^-349) and so does
// the value.
//
// Error bound, u = 2^-53: n - 1 roundings in each product, one in their
// quotient, one in the product with the sum, and within 3u for the sum
// (term k carries 3k roundings but weighs below 14^-k; the tail left out is
// below 2^-61): within (2n + 3)u of the value, taken as 4(n + 4)u.
inline policies::bounded_result<double> sph_bessel_j_series_bounded(unsigned n, double x) {
  constexpr double unit_roundoff = sph_bessel_recurrence_constants::unit_roundoff;
  constexpr double below_every_float = 0x1p-200;
  double power = x;
  double double_factorial = 3;  // (2k + 1)!! for k = 1
  for (unsigned k = 2; k <= n; ++k) {
    if (power < below_every_float || double_factorial > 1 / below_every_float) return {0, 0};
    power *= x;
    double_factorial *= 2 * static_cast<double>(k) + 1;
  }
  const double minus_half_x2 = -(x * x) / 2;
  const double order = n;
  double term = 1;
  double sum = 1;
  for (int k = 1; std::fabs(term) >= 0x1p-58; ++k) {
    term = term * minus_half_x2 / (k * (2 * order + 2 * k + 1));
    sum += term;
  }
  const double value = power / double_factorial * sum;
  return {value, 4 * (static_cast<double>(n) + 4) * unit_roundoff * value};
}

// The float j_n(x), n >= 2, 0 < x < 1 (every such x is a float); a value
// the series proves below 2^-200 is +0 with ERANGE at once.
template <class Policy>
float sph_bessel_j_series_rounded(unsigned n, double x, const char* function, const Policy& pol) {
  const policies::bounded_result<double> r = sph_bessel_j_series_bounded(n, x);
  if (r.value == 0) return policies::raise_underflow_error<float>(function, "j_n(x) is below the float range.", pol);
  const auto accurate = [&] { return sph_bessel_j_series_accurate(n, static_cast<float>(x)); };
  return policies::narrow_correctly<float>(r, accurate, function, pol);
}

// The double-double recurrence as the double nearest to it and a relative
// bound that takes in the rest of the pair: its interval holds the true
// value, so rounds_to_one_float decides with it as with the double
// recurrence.
inline tools::bounded_double sph_accurate_bounded(const sph_bessel_accurate_value& a) {
  const double magnitude = std::fabs(a.value.hi);
  return {a.value.hi, (std::fabs(a.value.lo) + a.error) / magnitude + 0x1p-100};
}

// Whether the double-double recurrence can decide where the double one did
// not: only where the double value lies well inside the float range, which
// the test asks for (beyond it the value is beyond the range in double-double
// too, or the double recurrence overflowed on the way, and the full
// evaluation settles it at once).
inline bool sph_accurate_may_decide(const tools::bounded_double& r) {
  const double magnitude = std::fabs(r.value);
  return magnitude >= 0x1p-124 && magnitude <= 0x1p126;
}

// The float results of mirel_sph_besself and mirel_sph_neumannf: the orders
// 0 and 1 correctly rounded through sph_bessel01_rounded, and j_n below
// x = 1 through sph_bessel_j_series_rounded; the orders from 1000 at x >= 1 through the rounding test of the large-order expansions
// (sph_bessel_large_order_narrowed, bessel_large_order_accurate.hpp); higher orders by
// the recurrence where its bound decides the float, then (next to zeros,
// where the double recurrence cancels) the recurrence in double-double where
// its bound decides it, else the full evaluation, narrowed.
template <class Policy>
float sph_bessel_j_float(unsigned n, double x, const char* function, const Policy& pol) {
  using C = sph_bessel_recurrence_constants;
  const bool finite_positive = x > 0 && x < std::numeric_limits<double>::infinity();
  if (finite_positive && n <= 1) return sph_bessel01_rounded(n, false, x, function, pol);
  if (finite_positive && x < 1) return sph_bessel_j_series_rounded(n, x, function, pol);
  if (finite_positive && n >= bessel_large_order_min) {
    return sph_bessel_large_order_narrowed(n, x, false, function, pol);
  }
  if (finite_positive && n <= C::largest_recurrence_order && x >= 1) {
    const tools::bounded_double r = sph_bessel_recurrence(n, x, pol);
    if (tools::rounds_to_one_float(r)) return static_cast<float>(r.value);
    if (static_cast<double>(n) <= x && sph_accurate_may_decide(r)) {
      const tools::bounded_double a = sph_accurate_bounded(sph_bessel_upward_accurate(n, false, static_cast<float>(x)));
      if (tools::rounds_to_one_float(a)) return static_cast<float>(a.value);
    }
  }
  return policies::narrow_result<float>(sph_bessel_j_imp(n, x, pol), function, pol);
}

template <class Policy>
float sph_neumann_float(unsigned n, double x, const char* function, const Policy& pol) {
  using C = sph_bessel_recurrence_constants;
  const bool finite_positive = x > 0 && x < std::numeric_limits<double>::infinity();
  if (finite_positive && n <= 1) return sph_bessel01_rounded(n, true, x, function, pol);
  if (finite_positive && n >= bessel_large_order_min && x >= 1) {
    return sph_bessel_large_order_narrowed(n, x, true, function, pol);
  }
  if (finite_positive && n <= C::largest_recurrence_order) {
    const tools::bounded_double r = sph_neumann_recurrence(n, x);
    if (tools::rounds_to_one_float(r)) return static_cast<float>(r.value);
    // y_n is beyond the float range for orders well above x: decided too.
    if (tools::beyond_float_range(r)) return policies::narrow_result<float>(r.value, function, pol);
    if (sph_accurate_may_decide(r)) {
      const tools::bounded_double a = sph_accurate_bounded(sph_bessel_upward_accurate(n, true, static_cast<float>(x)));
      if (tools::rounds_to_one_float(a)) return static_cast<float>(a.value);
    }
  }
  return policies::narrow_result<float>(sph_neumann_imp(n, x, pol), function, pol);
}

}  // namespace mirel::math::detail

#endif
