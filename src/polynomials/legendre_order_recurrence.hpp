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

#include <cmath>
#include <cstdint>
#include <limits>

namespace mirel::math::detail {

// The recurrence in the order costs about 15 ns a step: it comes first up
// to order 4096 (some 60 us at most), and above that only where the
// uniform form (legendre_uniform.hpp) does not reach, next to the turning
// point, up to order 16384 (some 250 us).
inline constexpr std::int64_t order_recurrence_first = 4096;
inline constexpr std::int64_t largest_order_by_order_recurrence = 16384;

// Y_m (normalised, no Condon-Shortley phase) for n >= 1, 2 <= m <= n, from
// Y_0 = y0 and Y_1 = y1 with their errors e0, e1, cot theta = cotangent
// (to within a few units of 2^-64), as a value with a bound on its error;
// false where the path crosses the turning point in the order or a value
// leaves the range.
inline bool normalised_legendre_by_order(std::int64_t n, std::int64_t m, long double cotangent,
                                         long double y0, long double e0, long double y1,
                                         long double e1, long double& value, long double& error) {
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
  double u_prev = 1, u_cur = 0;
  double v_prev = 0, v_cur = 1;
  double spread_u = 0;  // sum_k d_k |u_k| r_k / r_0
  double spread_v = 0;  // sum_k d_k |v_k| r_k / r_0
  const double inverse_r0 = static_cast<double>(1 / r0);
  for (std::int64_t k = 1; k < m; ++k) {
    const long double wide_k = static_cast<long double>(k);
    const long double r = std::sqrt((wide_n + wide_k + 1) * (wide_n - wide_k));
    const long double t1 = (2 * wide_k * cotangent) * cur;
    const long double t2 = r_prev * prev;
    const long double next = (t1 - t2) / r;
    const double d = static_cast<double>(8 * u * (std::fabs(t1) + std::fabs(t2)) / r);
    const double weight = d * static_cast<double>(r) * inverse_r0;
    spread_u += weight * std::fabs(u_cur);
    spread_v += weight * std::fabs(v_cur);
    const double alpha = static_cast<double>(2 * wide_k * cotangent / r);
    const double beta = static_cast<double>(r_prev / r);
    const double u_next = alpha * u_cur - beta * u_prev;
    const double v_next = alpha * v_cur - beta * v_prev;
    u_prev = u_cur, u_cur = u_next;
    v_prev = v_cur, v_cur = v_next;
    prev = cur;
    cur = next;
    r_prev = r;
  }
  if (!std::isfinite(cur) || !std::isfinite(u_cur) || !std::isfinite(v_cur)) return false;
  value = cur;
  error = 2 * (std::fabs(u_cur) * (static_cast<double>(e0) + spread_v) +
               std::fabs(v_cur) * (static_cast<double>(e1) + spread_u));
  return std::isfinite(error);
}

}  // namespace mirel::math::detail

#endif
