// Legendre functions of high degree by the three-term recurrence in the
// ORDER at fixed degree, for the orders and angles where the series about the
// pole and Stieltjes' series (legendre_pole.hpp, legendre.hpp) do not reach
// and the recurrence in the degree would take as many steps as the degree.
//
// With the normalised functions (no Condon-Shortley phase)
//   Y_k = sqrt((2n + 1)/(4 pi) (n - k)!/(n + k)!) P_n^k(cos theta),
// the relation P_n^{k+1} = 2k cot(theta) P_n^k - (n + k)(n - k + 1) P_n^{k-1}
// becomes
//   r_k Y_{k+1} = 2k cot(theta) Y_k - r_{k-1} Y_{k-1},
//   r_k = sqrt((n + k + 1)(n - k)),
// run from Y_0 and Y_1, which the series give at every degree, over m - 1
// steps instead of n - m. Its characteristic roots have the product about
// 1 and the sum 2k cot(theta)/sqrt(nu^2 - k^2), nu = n + 1/2: both lie on the
// unit circle, and the recurrence is neutrally stable, while
// k < nu |sin theta| (the turning point in the order). Beyond it one
// solution grows and Y_k is the one that falls: the recurrence is not used
// there.
//
// Error bound, to first order in the rounding errors: with the solutions u
// (u_0 = 1, u_1 = 0) and v (v_0 = 0, v_1 = 1) of the same recurrence, an
// error d made in Y_{k+1} reaches the order m as d G(m, k), where
//   G(m, k) = (v_k u_m - u_k v_m) / W_k
// and the Casoratian W_k = u_k v_{k+1} - u_{k+1} v_k = r_0 / r_k
// (W_k = (r_{k-1}/r_k) W_{k-1}). So the errors e_0, e_1 of the starting
// values and the roundings d_k of the steps give at most
//   |u_m| (e_0 + sum_k d_k |v_k| r_k/r_0) + |v_m| (e_1 + sum_k d_k |u_k| r_k/r_0),
// which runs beside the recurrence (u and v in double: they only size the
// bound) and is doubled for the terms of second order. Each step of the
// long double recurrence rounds its two products, the difference, the
// division and r_k (from its product and square root) and carries the
// error of cot theta: d_k = 8 u (|2k cot Y_k| + |r_{k-1} Y_{k-1}|)/r_k,
// u = 2^-64. Near the turning point the bound grows with the Green's
// function, and the rounding test (rounding_check.hpp) then sends the call
// to another path.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_ORDER_RECURRENCE_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_ORDER_RECURRENCE_HPP

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "polynomials/legendre_uniform.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// The recurrence in the order costs about 15 ns a step: it comes first up
// to order 4096 (some 60 us at most), and above that only where the
// uniform form (legendre_uniform.hpp) does not reach, next to the turning
// point, up to order 16384 (some 250 us).
inline constexpr std::int64_t order_recurrence_first = 4096;
inline constexpr std::int64_t largest_order_by_order_recurrence = 16384;
// Behind the asymptotic forms, where their bound leaves two floats (rare:
// next to a midpoint), the same recurrences decide, up to this order (some
// 3 ms at most).
inline constexpr std::int64_t largest_order_by_accurate_recurrence = 1 << 17;

// The two basis solutions of the recurrence in the order that carry its
// first-order error bound (the Casoratian bound of the recurrences below):
// u and v start as (1, 0) and (0, 1) at the pair where the bound begins, and
// each step adds its rounding d_k, weighted, to the spreads
// sum_k d_k |u_k| and sum_k d_k |v_k| before moving both on by
// w_{k+1} = alpha w_k - beta w_{k-1}. Spread is the type the caller sums in.
template <class Spread>
struct casoratian_companions {
  double u_prev = 1, u_cur = 0;
  double v_prev = 0, v_cur = 1;
  Spread spread_u = 0;
  Spread spread_v = 0;

  void step(Spread weight, double alpha, double beta) {
    spread_u += weight * std::fabs(u_cur);
    spread_v += weight * std::fabs(v_cur);
    const double u_next = alpha * u_cur - beta * u_prev;
    const double v_next = alpha * v_cur - beta * v_prev;
    u_prev = u_cur, u_cur = u_next;
    v_prev = v_cur, v_cur = v_next;
  }
};

// Y_m (normalised, no Condon-Shortley phase) for n >= 1, 2 <= m <= n, from
// Y_0 = y0 and Y_1 = y1 with their errors e0, e1, cot theta = cotangent
// (to within a few units of 2^-64), as a value with a bound on its error;
// false where the path crosses the turning point in the order or a value
// leaves the range.
inline bool normalised_legendre_by_order(std::int64_t n, std::int64_t m, long double cotangent,
                                         long double y0, long double e0, long double y1,
                                         long double e1, long double& value, long double& error,
                                         long double* previous = nullptr,
                                         long double* previous_error = nullptr) {
  constexpr long double u = std::numeric_limits<long double>::epsilon() / 2;
  const long double wide_n = static_cast<long double>(n);
  // Oscillatory up to m: m^2 (1 + cot^2) < nu^2, i.e. m < nu |sin theta|.
  const long double nu = wide_n + 0.5L;
  const long double wide_m = static_cast<long double>(m);
  if (!(wide_m * wide_m * (1 + cotangent * cotangent) < nu * nu)) return false;
  const long double r0 = std::sqrt((wide_n + 1) * wide_n);
  long double r_prev = r0;
  long double prev = y0;
  long double cur = y1;
  casoratian_companions<double> c;  // spreads sum_k d_k |u_k| r_k / r_0, the same of v
  const double inverse_r0 = static_cast<double>(1 / r0);
  for (std::int64_t k = 1; k < m; ++k) {
    const long double wide_k = static_cast<long double>(k);
    const long double r = std::sqrt((wide_n + wide_k + 1) * (wide_n - wide_k));
    const long double t1 = (2 * wide_k * cotangent) * cur;
    const long double t2 = r_prev * prev;
    const long double next = (t1 - t2) / r;
    const double d = static_cast<double>(8 * u * (std::fabs(t1) + std::fabs(t2)) / r);
    const double weight = d * static_cast<double>(r) * inverse_r0;
    c.step(weight, static_cast<double>(2 * wide_k * cotangent / r), static_cast<double>(r_prev / r));
    prev = cur;
    cur = next;
    r_prev = r;
  }
  if (!std::isfinite(cur) || !std::isfinite(c.u_cur) || !std::isfinite(c.v_cur)) return false;
  value = cur;
  error = 2 * (std::fabs(c.u_cur) * (static_cast<double>(e0) + c.spread_v) +
               std::fabs(c.v_cur) * (static_cast<double>(e1) + c.spread_u));
  if (previous) {
    // Y_{m-1}: the spreads so far bound those up to its own step.
    *previous = prev;
    *previous_error = 2 * (std::fabs(c.u_prev) * (static_cast<double>(e0) + c.spread_v) +
                           std::fabs(c.v_prev) * (static_cast<double>(e1) + c.spread_u));
  }
  return std::isfinite(error);
}

// Beyond the turning point in the order, next to it (where the series about
// the pole loses too many bits and the value is not yet far below the float
// range), and just inside it (m >= 0.95 nu |sin theta|, where the bound of
// the upward recurrence grows with its Green's function): Miller's
// algorithm. Downward from an order top > m with
// y_{top+1} = 0, y_top = 1,
//   r_{k-1} y_{k-1} = 2k cot(theta) y_k - r_k y_{k+1},
// the solution that falls with the order is the one that grows downward,
// so y is a multiple of Y up to a part that falls as (Y_top/Y_m)^2 from the
// start. It runs on into the oscillatory range to the orders j, j + 1
// (j about 0.9 nu |sin theta|), where the recurrence upward from Y_0, Y_1
// gives Y_j, Y_{j+1} with its bound, and y is scaled to them (least
// squares on the two). The truncation is estimated by the difference of two
// starts, top = m + K and m + 2K (K doubled from 64 until they agree to
// 2^-40 of the value), the rounding of the downward steps at 8 u a step
// relative (the solution is the dominant one in that direction).
inline bool normalised_legendre_beyond_turning(std::int64_t n, std::int64_t m, long double cotangent,
                                               long double y0, long double e0, long double y1,
                                               long double e1, long double& value,
                                               long double& error,
                                               std::int64_t largest_order = largest_order_by_order_recurrence) {
  constexpr long double u = std::numeric_limits<long double>::epsilon() / 2;
  const long double wide_n = static_cast<long double>(n);
  const long double turning = (wide_n + 0.5L) / std::sqrt(1 + cotangent * cotangent);
  if (!(static_cast<long double>(m) >= 0.95L * turning)) return false;
  const auto j = static_cast<std::int64_t>(0.9L * turning) - 1;
  if (j < 2) return false;
  long double yj1 = 0, ej1 = 0, yj = 0, ej = 0;
  if (!normalised_legendre_by_order(n, j + 1, cotangent, y0, e0, y1, e1, yj1, ej1, &yj, &ej)) {
    return false;
  }
  const long double norm2 = yj * yj + yj1 * yj1;
  // y_m / (y_j, y_{j+1}) from the downward recurrence started at top, scaled
  // to Y_j, Y_{j+1}: the value of Y_m, or NaN where it leaves the range.
  const auto miller = [&](std::int64_t top) {
    constexpr long double large = 0x1p8000L;
    long double next = 0;  // y_{k+1}
    long double cur = 1;   // y_k
    long double at_m = top == m ? cur : 0;
    long double r_cur = std::sqrt((wide_n + static_cast<long double>(top) + 1) *
                                  (wide_n - static_cast<long double>(top)));  // r_k
    for (std::int64_t k = top; k > j; --k) {
      const long double wide_k = static_cast<long double>(k);
      const long double r_below = std::sqrt((wide_n + wide_k) * (wide_n - wide_k + 1));  // r_{k-1}
      const long double below = ((2 * wide_k * cotangent) * cur - r_cur * next) / r_below;
      next = cur;
      cur = below;
      r_cur = r_below;
      if (k - 1 == m) at_m = cur;
      if (std::fabs(cur) > large) {
        if (k - 1 <= m) return std::numeric_limits<long double>::quiet_NaN();
        cur /= large;
        next /= large;
      }
    }
    // cur = y_j, next = y_{j+1}
    const long double scale = (yj * cur + yj1 * next) / (cur * cur + next * next);
    return at_m * scale;
  };
  if (!(norm2 > 0) || j + 1 >= m) return false;
  std::int64_t k = 64;
  long double first = miller(std::min(m + k, n));
  for (;;) {
    const std::int64_t top = std::min(m + 2 * k, n);
    const long double second = miller(top);
    if (!std::isfinite(second) || !std::isfinite(first)) return false;
    const long double truncation = std::fabs(second - first);
    if (truncation <= 0x1p-40L * std::fabs(second) || top == n) {
      value = second;
      // The scale's error from those of Y_j, Y_{j+1}, relative to their
      // size; the truncation; the downward steps.
      const long double scale_error = (ej * std::fabs(yj) + ej1 * std::fabs(yj1)) / norm2;
      error = std::fabs(second) * (scale_error + static_cast<long double>(top - j) * 8 * u) +
              (top == n ? 0 : truncation);
      return true;
    }
    if (k >= 4 * largest_order) return false;
    k *= 2;
    first = second;
  }
}

// Next to the degree (n - m below 2000 first, where the uniform form does
// not reach; up to largest_steps_from_highest_order, some 8 ms, where
// neither it nor the Airy form decides, as between the two turning points
// next to the equator when m is close to n; and only for n - m < m, where
// the upward recurrence would take more steps): the recurrence in the
// order DOWNWARD from m = n,
//   r_{k-1} Y_{k-1} = 2k cot(theta) Y_k - r_k Y_{k+1},
// from the closed forms
//   Y_n^n     = sqrt((2n + 1)/(4 pi) (2n)!)/(2^n n!) sin^n theta
//             = sqrt((2n + 1) R(n)/(4 pi^(3/2))) sin^n theta,
//   Y_n^(n-1) = sqrt(2n) cot(theta) Y_n^n,
// R(n) = Gamma(n + 1/2)/Gamma(n + 1) (watson_gamma_ratio), n ln sin theta
// in double-double (the exponent reaches 2^36 at the largest degrees). Down
// to the turning point in the order (k >= nu |sin theta|) the values grow
// downward: Y is the dominant solution there, and the relative error of
// each ratio rho_k = Y_{k-1}/Y_k is its own rounding
// delta_k = 8 u (|t1| + |t2|)/|t1 - t2| (t1 = 2k cot Y_k, t2 = r_k Y_{k+1},
// the error of cot theta within it) plus that of rho_{k+1} times
// |d ln rho_k / d ln rho_{k+1}| = |t2/(t1 - t2)|, below 1 where the
// solution dominates; the relative error of Y_m is the sum over the
// ratios. Below the turning point (the oscillatory range, reached only
// next to the equator) the Casoratian bound of normalised_legendre_by_order
// runs, mirrored: with the solutions u (u_j = 1, u_{j-1} = 0) and
// v (v_j = 0, v_{j-1} = 1) from the pair where it starts, the Casoratian
// u_k v_{k-1} - u_{k-1} v_k = r_{j-1}/r_{k-1}, and an error d in Y_{k-1}
// reaches the order m as d (u_k v_m - v_k u_m) r_{k-1}/r_{j-1}. The bound is
// doubled for the terms of second order. Values are carried with a binary
// exponent (Y_n^n falls below every range long before Y_m does): the
// result is value 2^exponent.
// 2^19 steps close the gap next to the equator up to the largest degrees:
// beyond them the Liouville-Green form reaches there.
inline constexpr std::int64_t largest_steps_from_highest_order = 1 << 19;

inline bool normalised_legendre_from_highest_order(std::int64_t n, std::int64_t m,
                                                   tools::double_double cosine,
                                                   tools::double_double sine, long double& value,
                                                   long double& error, long& exponent) {
  using tools::double_double;
  constexpr long double u = std::numeric_limits<long double>::epsilon() / 2;
  if (n < 1000 || m < 0 || m > n || n - m > largest_steps_from_highest_order || !(sine.hi > 0)) {
    return false;
  }
  const long double wide_n = static_cast<long double>(n);
  const long double nu = wide_n + 0.5L;
  const long double cotangent =
      (static_cast<long double>(cosine.hi) + static_cast<long double>(cosine.lo)) /
      (static_cast<long double>(sine.hi) + static_cast<long double>(sine.lo));
  const long double turning_square = nu * nu / (1 + cotangent * cotangent);  // (nu sin)^2
  // log2 Y_n^n = n log2 sin theta + log2 sqrt((2n + 1) R(n)/(4 pi^(3/2))).
  constexpr double_double log2_e{1.4426950408889634, 2.0355273740931033e-17};
  constexpr long double log2_four_pi_to_three_halves = 4.47724419420847819706491894266201100L;
  const long double prefactor =
      0.5L * (std::log2((2 * wide_n + 1) * watson_gamma_ratio(wide_n)) - log2_four_pi_to_three_halves);
  const double prefactor_hi = static_cast<double>(prefactor);
  const double_double log2_start =
      tools::dd_log(sine) * static_cast<double>(n) * log2_e +
      double_double{prefactor_hi, static_cast<double>(prefactor - prefactor_hi)};
  const double whole = std::floor(log2_start.hi);
  const double_double fraction = log2_start - double_double{whole, 0};
  const long double start =
      std::exp2(static_cast<long double>(fraction.hi) + static_cast<long double>(fraction.lo));
  const long double start_error =
      static_cast<long double>(std::fabs(log2_start.hi)) * 0x1p-100L + 16 * u;
  exponent = static_cast<long>(whole);
  // y_{k+1} = above, y_k = cur, from k = n - 1; the first ratio's error.
  long double above = 1;
  long double cur = std::sqrt(2 * wide_n) * cotangent;
  if (m == n) cur = 1;
  long double r_cur = std::sqrt(2 * wide_n);  // r_{n-1}
  long double ratio_error = 4 * u;
  long double relative = m == n ? 0 : ratio_error;
  // The Casoratian bound, once the path is oscillatory.
  bool oscillatory = false;
  long double r_start = 0;
  long double e_start = 0, e_start_below = 0;  // errors of y_j, y_{j-1}
  casoratian_companions<long double> c;
  constexpr long double large = 0x1p8000L;
  for (std::int64_t k = n - 1; k > m; --k) {
    const long double wide_k = static_cast<long double>(k);
    if (!oscillatory && wide_k * wide_k < turning_square) {
      oscillatory = true;
      r_start = r_cur;
      e_start = std::fabs(above) * relative;
      e_start_below = std::fabs(cur) * relative;
    }
    const long double r_below = std::sqrt((wide_n + wide_k) * (wide_n - wide_k + 1));  // r_{k-1}
    const long double t1 = (2 * wide_k * cotangent) * cur;
    const long double t2 = r_cur * above;
    const long double below = (t1 - t2) / r_below;
    const long double size = std::fabs(t1) + std::fabs(t2);
    if (oscillatory) {
      c.step(8 * u * size / r_start, static_cast<double>(2 * wide_k * cotangent / r_below),
             static_cast<double>(r_cur / r_below));
    } else {
      const long double difference = std::fabs(t1 - t2);
      if (!(difference > 0)) return false;
      ratio_error = 8 * u * size / difference + std::fabs(t2) / difference * ratio_error;
      relative += ratio_error;
    }
    above = cur;
    cur = below;
    r_cur = r_below;
    if (std::fabs(cur) > large) {
      cur /= large;
      above /= large;
      e_start /= large;
      e_start_below /= large;
      c.spread_u /= large;
      c.spread_v /= large;
      exponent += 8000;
    }
  }
  long double scaled_error = 0;
  if (oscillatory) {
    scaled_error =
        std::fabs(c.u_cur) * (e_start + c.spread_v) + std::fabs(c.v_cur) * (e_start_below + c.spread_u);
  } else {
    scaled_error = std::fabs(cur) * relative;
  }
  value = start * cur;
  error = 2 * start * scaled_error + std::fabs(value) * start_error;
  return std::isfinite(value) && std::isfinite(error);
}

// The same as a long double value with its bound where it lies inside the
// long double range; below it (far below the float range) the value
// +-2^-200 with error 0 and log2 |Y_m| in log2_below, where the bound leaves
// the size sure. False where the recurrence does not apply.
inline bool normalised_legendre_beside_degree(std::int64_t n, std::int64_t m,
                                              tools::double_double cosine,
                                              tools::double_double sine, long double& value,
                                              long double& error, double* log2_below) {
  long exponent = 0;
  if (!normalised_legendre_from_highest_order(n, m, cosine, sine, value, error, exponent)) {
    return false;
  }
  int value_exponent = 0;
  std::frexp(value, &value_exponent);
  if (value_exponent + exponent > -16000) {
    value = std::ldexp(value, static_cast<int>(exponent));
    error = std::ldexp(error, static_cast<int>(exponent));
    return true;
  }
  if (!(2 * error < std::fabs(value))) return false;
  if (log2_below) *log2_below = static_cast<double>(std::log2(std::fabs(value))) + static_cast<double>(exponent);
  value = value < 0 ? -0x1p-200L : 0x1p-200L;
  error = 0;
  return true;
}

}  // namespace mirel::math::detail

#endif
