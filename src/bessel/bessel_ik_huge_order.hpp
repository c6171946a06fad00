// The exponent of I_u(x) and K_u(x) for orders u from 2^50 on, where the
// uniform expansion for large orders (bessel_large_order.hpp)
//   I_u(uz) ~ e^(u eta)/sqrt(2 pi u w)·sum_k U_k(p)/u^k,
//   K_u(uz) ~ e^(-u eta)·sqrt(pi/(2 u w))·sum_k (-1)^k U_k(p)/u^k,
//   w = sqrt(1 + z^2), p = 1/w, eta(z) = w + ln(z/(1 + w)),
// needs u·eta to an absolute error far below 2^-24, and its two terms, of
// the size u, cancel: formed in long double they err by about 2^-64·u, a
// float ulp from u = 2^40 on. eta rises through 0 at z0 = 0.66274341934...
// (eta' = w/z > 0, eta'' = -1/(z^2 w) < 0), and both functions stay inside
// the double range only where u·|eta| is below about 2200, that is within
// about 1200 of x = z0·u. So the offset
//   d = x - z0·u
// is formed exactly enough (z0 in four doubles, each product u·z0_i exact
// as two doubles: an error near 2^-220·u), and
//   u·eta = c1 d + c2 d^2/u + c3 d^3/u^2 + ...,  c_k = eta^(k)(z0)/k!,
// whose terms fall by d/u <= 2^-40: c4 d^4/u^3 is below 2^-108 for
// |d| <= 1024 and u >= 2^50.
//
// Beyond |d| = 1024 the results are outside every range, certainly: I_u(x)
// rises in x and K_u(x) falls, and at d = +-1024 the expansion (whose
// relative error is below 2^-90 at these orders) gives |u eta| > 1853 and
// so |ln I_u| and |ln K_u| above 1853 - ln(2 pi u)/2 - 1 > 1490 for every
// double u: I_u = +inf and K_u = +0 for d > 1024, the reverse for
// d < -1024.
//
// Float orders this large are integers (floats from 2^23 on are), and a
// float x lies no closer to z0·u than about 2^-25 of its own spacing
// (the best approximations of 2 z0 by a ratio of two 24-bit integers), so
// results inside the float range exist for float arguments only up to
// orders of about 2^57; above, every result is +inf or +0 with ERANGE.
//
// Two evaluations: bessel_ik_huge_order_terms in double (d in
// double-double), with the bound bessel_ik_huge_order_relative_bound from
// counting its roundings, for the rounding test of the exported functions;
// bessel_ik_huge_exponent_dd, the exponent in double-double (within about
// 2^-95 absolute for float arguments), for the accurate path
// (bessel_ik_accurate.hpp).
#ifndef MIREL_BESSEL_BESSEL_IK_HUGE_ORDER_HPP
#define MIREL_BESSEL_BESSEL_IK_HUGE_ORDER_HPP

#include <cmath>

#include "bessel/bessel_large_order.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

inline constexpr double bessel_ik_huge_order_min = 0x1p50;

// |d| beyond which I_u and K_u are outside the double range (see the top).
inline constexpr double bessel_ik_huge_offset_limit = 1024;

// Taylor coefficients of eta about z0 (tools/coefficients/bessel_ik_huge_order.py).
inline constexpr tools::double_double bessel_ik_eta_c1 = {1.8101705806989772, 9.153657887938339e-17};
inline constexpr tools::double_double bessel_ik_eta_c2 = {-0.948886416256837, -4.507605401131554e-17};
inline constexpr double bessel_ik_eta_c3 = 1.1001528948506503;

// d = x - z0·u in double-double, for u >= 2^50 and x >= 0: each u·z0_i is
// exact as two doubles (two_prod), x - u·z0_0 exact by two_sum, and the
// rest summed in double-double, largest first. Beyond 2^900 both are scaled by 2^-512, exactly, to keep
// the splits of two_prod in range (x below 2^-562 is then 0, and d is
// -z0·u to its relative precision either way).
inline tools::double_double bessel_ik_huge_offset(double u, double x) {
  using tools::double_double;
  static constexpr double z0[] = {0.6627434193491816, 8.155323790501267e-18, -8.29631437622682e-35,
                                  2.373849970347682e-51};
  constexpr double large = 0x1p900;
  if (u > large) {
    const double_double d = bessel_ik_huge_offset(std::ldexp(u, -512), std::ldexp(x, -512));
    return {std::ldexp(d.hi, 512), std::ldexp(d.lo, 512)};
  }
  const double_double p0 = tools::two_prod(u, z0[0]);
  const double_double p1 = tools::two_prod(u, z0[1]);
  const double_double p2 = tools::two_prod(u, z0[2]);
  double_double d = tools::two_sum(x, -p0.hi);
  d = d - double_double{p0.lo, 0};
  d = d - p1;
  d = d - p2;
  return d - double_double{u * z0[3], 0};
}

// The parts of I_u(x) = sum_i·e^log_i and K_u(x) = sum_k·e^log_k, as
// bessel_ik_large_order gives them for lower orders; beyond the offset
// limit the logarithms are +-2000, outside every range on the side of the
// result.
template <class T>
bessel_ik_large_order_terms<T> bessel_ik_huge_order_terms(T u, T x) {
  constexpr double two_pi = 6.283185307179586;
  constexpr double half_pi = 1.5707963267948966;
  constexpr double outside = 2000;
  const tools::double_double d = bessel_ik_huge_offset(u, x);
  if (std::fabs(d.hi) > bessel_ik_huge_offset_limit) {
    const double side = d.hi > 0 ? outside : -outside;
    return {side, -side, T(1), T(1)};
  }
  const double u_eta = bessel_ik_eta_c1.hi * d.hi +
                       (bessel_ik_eta_c1.hi * d.lo + bessel_ik_eta_c1.lo * d.hi +
                        bessel_ik_eta_c2.hi * d.hi * d.hi / u);
  const double z = x / u;
  const double w = std::sqrt(1 + z * z);
  const double log_u = std::log(u);
  const double p = 1 / w;
  const double t = p / u;
  return {u_eta - 0.5 * (std::log(two_pi * w) + log_u), -u_eta + 0.5 * (std::log(half_pi / w) - log_u),
          debye_sum(p, t), debye_sum(p, T(-t))};
}

// A bound on the relative error of sum·e^log from the terms above, for
// either function. The exponent u·eta carries three roundings of its size
// (c1 to double, the product, the sum) and the omitted c3 d^3/u^2 < 2^-67;
// ln(2 pi w) and ln u (below 710) one ulp each, their half sum and the
// difference one rounding of their sizes, below |log| + 710; the
// exponential, the Debye sum (1 + terms below 2^-52) and the products a few
// units of 2^-53. With |u eta| <= (|log_i| + |log_k|)/2 + 710 that is
// within 2^-51·(|log_i| + |log_k| + 2200) + 2^-50, which the bound doubles.
// Outside the offset limit the values are exact as they come out
// (+inf, 0).
template <class T>
double bessel_ik_huge_order_relative_bound(const bessel_ik_large_order_terms<T>& e) {
  const double size = static_cast<double>(std::fabs(e.log_i) + std::fabs(e.log_k));
  return 0x1p-50 * (size + 2200) + 0x1p-49;
}

// u·eta(x/u) in double-double for |d| <= the offset limit (the accurate
// path): c1 d and c2 d^2/u in double-double, c3 d^3/u^2 (below 2^-68) in
// double. Its error: c1 and c2 to 2^-106 of terms below 1854, and d to
// 2^-220·u: within 2^-95 for every float order.
inline tools::double_double bessel_ik_huge_exponent_dd(double u, double x) {
  using tools::double_double;
  const double_double d = bessel_ik_huge_offset(u, x);
  const double_double quadratic = bessel_ik_eta_c2 * (d * d) / u;
  const double cubic = bessel_ik_eta_c3 * (d.hi * d.hi / u) * (d.hi / u);
  return bessel_ik_eta_c1 * d + quadratic + double_double{cubic, 0};
}

}  // namespace mirel::math::detail

#endif
