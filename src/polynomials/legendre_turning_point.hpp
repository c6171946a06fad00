// Legendre functions of high degree and high order next to the turning point
// in the order, where the Liouville-Green form of legendre_uniform.hpp does
// not reach (its parameter eps grows without bound there) and the
// recurrences would take as many steps as the order: the uniform expansion
// in Airy functions (Olver, Asymptotics and Special Functions, ch. 11).
//
// With nu = n + 1/2, mu^2 = m^2 - 1/4, a = mu/nu and w = sqrt(sin theta) Y
// (Y the normalised function of legendre_uniform.hpp, no Condon-Shortley
// phase), the equation w'' = nu^2 f w, f(theta) = a^2/sin^2 theta - 1, has
// the simple turning point sin theta_t = a. The variable zeta,
//   (2/3) zeta^(3/2)    = int_theta^theta_t sqrt(f)  = G = a atanh(sigma/a) - atanh(sigma)  (theta < theta_t),
//   (2/3) (-zeta)^(3/2) = int_theta_t^theta sqrt(-f) = F = atan(tau) - a atan(tau/a)     (theta > theta_t),
// tau = sqrt(sin^2 theta - a^2)/cos theta, sigma = sqrt(a^2 - sin^2 theta)/cos theta,
// maps it onto the Airy equation, and
//   Y = K (sin theta)^(-1/2) (zeta/f)^(1/4) (Ai(x) + B0(zeta) Ai'(x)/nu^(4/3)),  x = nu^(2/3) zeta,
// up to terms of relative size 1/nu^2 (A_1 and the higher ones). Next to
// the turning point F and G fall like tau^3 and sigma^3: they are summed as
//   F = tau^3 sum_k (-1)^(k+1) e_k tau^(2k-2)/(2k + 1),
//   G = sigma^3 sum_k e_k sigma^(2k-2)/(2k + 1),   e_k = a^(-2k) - 1,
// so that zeta and zeta/f = (sin theta/cos theta)^2 (3 F/(2 tau^3))^(2/3)
// keep their relative precision at the turning point itself; away from it
// (tau/a or sigma/a above 1/4) in double-double. B0 (Olver's
// (1/(2 zeta^(1/2))) int_0^zeta psi(v) v^(-1/2) dv) is taken from its
// Taylor series at the turning point, B0 = psi_0 + psi_1 zeta/3 + psi_2 zeta^2/5
// (psi = psi_0 + psi_1 zeta + psi_2 zeta^2 + ...), with A = a^2,
//   psi_0 = 2^(1/3) (4A^2 - 52A + 39)/(280 a^(4/3) (1 - A)^(4/3)),
//   psi_1 = (4A^3 + 22A^2 - 38A + 19)/(150 A (1 - A)^2),
//   psi_2 = 2^(2/3) (276A^4 - 2276A^3 + 3026A^2 - 3816A + 1431)/(53900 a^(8/3) (1 - A)^(8/3))
// (from the series of f about theta_t; psi_2 identified from its values at
// 80 digits, tools/reference/legendre_uniform.py checks all three); the form
// is used where zeta is small. The constant K
// comes from the Liouville-Green form, whose amplitude C
// (legendre_uniform_constant) the Airy form takes on far from the turning
// point: K = C sqrt(pi) nu^(-1/3).
//
// Ai and Ai' come from airy_near_turning_point (bessel_large_order.hpp) for
// |x| <= 20 and from their asymptotic series beyond (DLMF 9.7.5-9.7.10), the
// phase xi = (2/3) |x|^(3/2) = nu F as nu times F in double-double, reduced
// against pi/2 in three parts.
//
// Error: relative to the envelope of the solution, K (sin theta)^(-1/2)
// (zeta/f)^(1/4) M(x), M = sqrt(Ai^2 + Bi^2) for x <= 0 (pi^(-1/2)
// |x|^(-1/4) for x < -20) and |Ai| for x > 0, taken as
//   2^-8/m^2 + 2^-4/(nu^2 (1 - a^2)^2) + t3 (1 + |x|^(1/2))/nu^(4/3) + 2^-48:
// the first two terms for those in 1/nu^2 left out and the rest of K (whose
// first correction, the factor 1 - 1/(48 m^2), was found by comparison with
// the recurrence in the order; what is left measured about 3e-4/m^2 for
// small a and 0.0075/(nu^2 (1 - a^2)^2) as a nears 1), the third for the
// truncation of B0 (t3 four times |psi_2 zeta^3|/7 times the ratio of the
// last coefficients). A measured bound, not a proved one: on the table
// sph_legendre_turning_point (the recurrence in the order at 320 bits,
// orders 4097 to 2^17, degrees to 2^32 - 1, a from 3 10^-5 to 0.92) the true
// error stays below 0.095 of it; against the long double recurrences in
// the order with their own bounds (1.5 10^5 random cases, orders 4097 to
// 16384, degrees 10^4 to 4 10^9, theta next to the turning point on either
// side) below 0.12, and against the recurrence from the highest order
// (n - m from 4096 to 65536, a near 1, 4700 cases) below 0.16. Farther out
// it fails: as a nears 1 the other turning point pi - theta_t comes close
// (at the equator with a = 0.95 the form is wrong in the first digit), and
// from |zeta| of about (1 - a^2)^(2/3)/8 on the error reached 1.7 times the
// bound at a = 0.7; the form is used only for |zeta| up to
// largest_airy_zeta (1 - a^2)^(2/3), where the Liouville-Green form or the
// recurrences take over.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_TURNING_POINT_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_TURNING_POINT_HPP

#include <cmath>
#include <cstdint>

#include "bessel/bessel_large_order.hpp"
#include "polynomials/legendre_uniform.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// F/tau^3 (sign = -1) or G/sigma^3 (sign = +1) by the series above, for
// t = tau or sigma at most a/4 (terms falling by 1/16 a step or faster).
inline long double airy_phase_series(long double t, long double a_inverse_square_less_one,
                                     int sign) {
  const long double t2 = t * t;
  long double e = a_inverse_square_less_one;
  const long double grow = 1 + a_inverse_square_less_one;
  long double power = 1;
  long double sum = 0;
  for (int k = 1; k < 64; ++k) {
    const long double term = e * power / (2 * k + 1);
    sum += (sign < 0 && (k & 1) == 0) ? -term : term;
    if (std::fabs(term) < 0x1p-66L * std::fabs(sum)) break;
    e = grow * e + a_inverse_square_less_one;
    power *= t2;
  }
  return sum;
}

// atanh y for 0 <= y < 1 in double-double.
inline tools::double_double dd_atanh(tools::double_double y) {
  using tools::double_double;
  const double_double one{1, 0};
  return tools::dd_log((one + y) / (one - y)) * 0.5;
}

// Ai(x), Ai'(x) and the envelope M(x) of the error bound; xi = (2/3)|x|^(3/2)
// in double-double for |x| > 20.
struct airy_with_envelope {
  long double ai, ai1, envelope;
};

inline airy_with_envelope airy_for_legendre(long double x, tools::double_double xi) {
  constexpr long double inverse_root_pi = 0.564189583547756286948079451560772586L;
  if (std::fabs(x) <= 20) {
    const airy_values<long double> w = airy_near_turning_point(x);
    const long double envelope =
        x <= 0 ? std::sqrt(w.ai * w.ai + w.bi * w.bi) : std::fabs(w.ai);
    return {w.ai, w.ai1, envelope};
  }
  // The asymptotic series in 1/xi: u_k and v_k of DLMF 9.7.2, summed while
  // the terms fall and are above 2^-66 of the first.
  const long double z = 1 / (static_cast<long double>(xi.hi) + static_cast<long double>(xi.lo));
  long double u = 1, v = 1, power = 1;
  long double even_u = 1, odd_u = 0, even_v = 1, odd_v = 0;  // the alternating sums for x < 0
  long double all_u = 1, all_v = 1;                          // the sums of (-1)^k for x > 0
  long double last = 1;
  for (int k = 1; k < 60; ++k) {
    const long double dk = k;
    u *= (6 * dk - 5) * (6 * dk - 3) * (6 * dk - 1) / ((2 * dk - 1) * 216 * dk);
    v = -(6 * dk + 1) / (6 * dk - 1) * u;
    power *= z;
    const long double tu = u * power;
    const long double tv = v * power;
    if (std::fabs(tu) > last) break;
    last = std::fabs(tu);
    const long double sign = (k & 1) ? -1 : 1;
    all_u += sign * tu;
    all_v += sign * tv;
    const long double alternate = ((k / 2) & 1) ? -1 : 1;
    if (k & 1) {
      odd_u += alternate * tu;
      odd_v += alternate * tv;
    } else {
      even_u += alternate * tu;
      even_v += alternate * tv;
    }
    if (last < 0x1p-66L) break;
  }
  const long double root = std::sqrt(std::sqrt(std::fabs(x)));  // |x|^(1/4)
  if (x > 0) {
    const long double decay = std::exp(-(static_cast<long double>(xi.hi) + static_cast<long double>(xi.lo)));
    const long double ai = decay * inverse_root_pi / (2 * root) * all_u;
    return {ai, -root * decay * inverse_root_pi / 2 * all_v, std::fabs(ai)};
  }
  // xi - pi/4 = k pi/2 + r, |r| <= pi/4.
  constexpr double half_pi_1 = 0x1.921fb54442d18p+0;
  constexpr double half_pi_2 = 0x1.1a62633145c07p-54;
  constexpr double half_pi_3 = -0x1.f1976b7ed8fbcp-110;
  const tools::double_double shifted = xi - tools::double_double{half_pi_1 / 2, half_pi_2 / 2} -
                                       tools::double_double{half_pi_3 / 2, 0};
  const double turns = std::nearbyint(shifted.hi / half_pi_1);
  const tools::double_double r = ((shifted - tools::two_prod(turns, half_pi_1)) -
                                  tools::two_prod(turns, half_pi_2)) -
                                 tools::double_double{turns * half_pi_3, 0};
  const tools::double_double_sin_cos sc = tools::dd_sin_cos(r);
  const long double sr = static_cast<long double>(sc.sin.hi) + static_cast<long double>(sc.sin.lo);
  const long double cr = static_cast<long double>(sc.cos.hi) + static_cast<long double>(sc.cos.lo);
  // sin and cos of xi - pi/4 = r + j pi/2.
  const int j = static_cast<int>(std::fmod(turns, 4.0) + 4) % 4;
  const long double s = j == 0 ? sr : j == 1 ? cr : j == 2 ? -sr : -cr;
  const long double c = j == 0 ? cr : j == 1 ? -sr : j == 2 ? -cr : sr;
  const long double ai = inverse_root_pi / root * (c * even_u + s * odd_u);
  const long double ai1 = inverse_root_pi * root * (s * even_v - c * odd_v);
  return {ai, ai1, inverse_root_pi / root};
}

// Y_n^m for 4096 < m, n - m >= 4096, theta in (0, pi/2] given by
// c = cos theta >= 0 and s = sin theta > 0 in double-double, next to the
// turning point (|zeta| <= largest_airy_zeta (1 - a^2)^(2/3)), with a bound on
// its error; false where the form does not reach. Values far below the
// float range (x > 200, beyond the turning point) are left to the caller.
inline constexpr double largest_airy_zeta = 0.0625;

inline bool normalised_legendre_airy(std::int64_t n, std::int64_t m, tools::double_double c,
                                     tools::double_double s, long double& value,
                                     long double& error) {
  using tools::double_double;
  if (m <= 4096 || n - m < 4096 || !(c.hi >= 0) || !(s.hi > 0)) return false;
  const double dm = static_cast<double>(m);
  const double nu_d = static_cast<double>(n) + 0.5;
  const double_double nu{nu_d, 0};
  const double_double mu = tools::dd_sqrt(tools::two_prod(dm, dm) - double_double{0.25, 0});
  const double_double a = mu / nu;
  const double_double a2 = a * a;
  const double_double b2 = double_double{1, 0} - a2;
  const double_double gap = (s * s) - a2;  // sin^2 - a^2
  const bool oscillatory = gap.hi > 0;
  const double_double gap_abs = oscillatory ? gap : -gap;
  const long double al = static_cast<long double>(a.hi) + static_cast<long double>(a.lo);
  const long double cl = static_cast<long double>(c.hi) + static_cast<long double>(c.lo);
  const long double sl = static_cast<long double>(s.hi) + static_cast<long double>(s.lo);
  const double_double e1 = b2 / a2;  // a^-2 - 1
  const long double e1l = static_cast<long double>(e1.hi) + static_cast<long double>(e1.lo);
  // The phase integral P (F or G), zeta and zeta/f.
  long double phase_over_cube = 0;  // P/t^3 where the series serves
  double_double phase{0, 0};        // P in double-double
  long double zeta_abs = 0;
  long double zeta_over_f = 0;
  const bool series = !(c.hi == 0) && gap_abs.hi < 0x1p-4 * a2.hi * (c.hi * c.hi);
  if (series) {
    const double_double t2 = gap_abs / (c * c);
    const long double t = std::sqrt(static_cast<long double>(t2.hi) + static_cast<long double>(t2.lo));
    phase_over_cube = airy_phase_series(t, e1l, oscillatory ? -1 : 1);
    const long double shape = std::cbrt(1.5L * phase_over_cube * 1.5L * phase_over_cube);  // (3P/(2t^3))^(2/3)
    zeta_abs = t * t * shape;
    zeta_over_f = (sl * sl) / (cl * cl) * shape;
    const long double p = phase_over_cube * t * t * t;
    phase = tools::two_sum(static_cast<double>(p), static_cast<double>(p - static_cast<double>(p)));
  } else {
    const double_double root = tools::dd_sqrt(gap_abs);
    if (oscillatory) {
      // atan(root/c) - a atan(root/(a c)), c >= 0 (the equator c = 0 too).
      const double_double first = c.hi == 0 ? double_double{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54}
                                           : dd_atan(root / c);
      const double_double second = c.hi == 0 ? double_double{0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54}
                                            : dd_atan(root / (a * c));
      phase = first - a * second;
    } else {
      const double_double sigma = root / c;
      phase = a * dd_atanh(sigma / a) - dd_atanh(sigma);
    }
    const long double p = static_cast<long double>(phase.hi) + static_cast<long double>(phase.lo);
    zeta_abs = std::cbrt(1.5L * p * 1.5L * p);
    zeta_over_f = zeta_abs * (sl * sl) /
                  (static_cast<long double>(gap_abs.hi) + static_cast<long double>(gap_abs.lo));
  }
  // Inside the reach of the series of B0 (its coefficients grow like
  // (1 - a^2)^(-2/3) a step: the other turning point, pi - theta_t, comes
  // closer as a nears 1).
  const long double b2l = static_cast<long double>(b2.hi) + static_cast<long double>(b2.lo);
  if (!(zeta_abs <= largest_airy_zeta * std::cbrt(b2l * b2l))) return false;
  const long double zeta = oscillatory ? -zeta_abs : zeta_abs;
  const long double nul = static_cast<long double>(nu_d);
  const long double nu_two_thirds = std::cbrt(nul * nul);
  const long double x = nu_two_thirds * zeta;
  if (x > 200) return false;
  const airy_with_envelope w = airy_for_legendre(x, phase * nu_d);
  // B0 from its Taylor series at the turning point.
  const long double a_four_thirds = std::cbrt(al * al * al * al);
  const long double b_four_thirds = std::cbrt(b2l * b2l * b2l * b2l);
  constexpr long double cbrt_two = 1.25992104989487316476721060727822835L;
  const long double al2 = al * al;
  const long double psi0 = cbrt_two * ((4 * al2 - 52) * al2 + 39) / (280 * a_four_thirds * b_four_thirds);
  const long double psi1 = (((4 * al2 + 22) * al2 - 38) * al2 + 19) / (150 * al2 * b2l * b2l);
  constexpr long double cbrt_four = 1.58740105196819947475170563927230826L;
  const long double psi2 = cbrt_four * ((((276 * al2 - 2276) * al2 + 3026) * al2 - 3816) * al2 + 1431) /
                           (53900 * a_four_thirds * a_four_thirds * b_four_thirds * b_four_thirds);
  const long double b0 = psi0 + zeta * (psi1 / 3 + zeta * (psi2 / 5));
  // The next term of B0, psi3 zeta^3/7, sized by the ratios of the last ones.
  const long double next_term = 4 * std::fabs(psi2) * (std::fabs(psi2) + std::fabs(psi1)) /
                                (std::fabs(psi1) + std::fabs(psi0)) * std::fabs(zeta * zeta * zeta) / 7;
  const long double nu_four_thirds = nu_two_thirds * nu_two_thirds;
  // K = C sqrt(pi) nu^(-1/3).
  constexpr long double root_pi = 1.77245385090551602729816748334114518L;
  const long double order = static_cast<long double>(m);
  const long double k = std::sqrt(legendre_uniform_constant_square(n, m)) * root_pi / std::cbrt(nul) *
                        (1 - 1 / (48 * order * order));
  const long double scale = k / std::sqrt(sl) * std::sqrt(std::sqrt(zeta_over_f));
  value = scale * (w.ai + b0 * w.ai1 / nu_four_thirds);
  const long double truncation =
      0x1p-8L / (order * order) + 0x1p-4L / (nul * nul * b2l * b2l) +
      next_term * (1 + std::sqrt(std::fabs(x))) / nu_four_thirds + 0x1p-48L;
  error = scale * (w.envelope + std::fabs(b0 * w.ai1) / nu_four_thirds) * truncation +
          std::fabs(value) * 0x1p-56L;
  return std::isfinite(value) && std::isfinite(error);
}

}  // namespace mirel::math::detail

#endif
