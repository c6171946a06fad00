// Stieltjes' series for the Legendre functions of large degree, and the
// accurate path behind its first evaluation (legendre.hpp).
//
// With x = cos theta, 0 < theta < pi, and P_n^m without the Condon-Shortley
// phase (Szego 8.21.11, through the Gegenbauer polynomial C_{n-m}^{(m+1/2)}),
//   P_n^m(cos theta) = 2^(m+1) (n + m)! sin^m theta / (sqrt(pi) Gamma(n + 3/2)) S,
//   S = sum_k c_k cos(alpha_k) / (2 sin theta)^(k + m + 1/2),
//   c_0 = 1, c_{k+1} = c_k (k + m + 1/2)(k - m + 1/2) / ((k + 1)(n + k + 3/2)),
//   alpha_k = (n + k + 1/2) theta - (k + m + 1/2) pi/2,
// used where n sin theta >= max(35, (m + 1)^2/2) (stieltjes_reaches; see
// legendre.hpp for the reach and the remainder).
//
// The first evaluation holds theta in double-double, so the phase alpha_0
// carries about n 2^-106 (2^-74 at n = 2^32), forms the factor
// Gamma(n + 1)/Gamma(n + 3/2) in long double (2^-63) and stops the sum at
// 2^-80 of its largest term. Where its bound leaves two floats possible,
// the accurate path repeats it with
//   - the phase as a fraction of a turn, from theta in the 320-bit fixed
//     point of tools/wide_fixed.hpp: arccos x = atan(sqrt(1 - x^2)/x) (or a
//     quarter turn less the atan of the inverse), both exact but for some
//     2^-310; the float theta of the spherical function is exact. Then
//     (2n + 1) theta/(4 pi) - (2m + 1)/8 turns is reduced exactly (the
//     quarter and eighth turns are binary fractions), to 2^-128 of a turn,
//     and its cosine and sine come in double-double to about 2^-104,
//     whatever the degree;
//   - Gamma(n + 1)/Gamma(n + 3/2) = (y + 1/4 + 1/(32 y) - ...)^(-1/2),
//     y = n + 1/2, Watson's series to the term y^-11 in double-double (its
//     coefficients are binary fractions, exact; the remainder is below
//     2^-130 from n = 1000);
//   - the sum carried until its terms fall below 2^-106 of the largest, or
//     stop falling (about 2^-94 at the reach n sin theta = 35 for m = 0).
// Its bound: four times the first term left out, and 2^-104 of the sizes
// of the terms weighted by their index + 2 (the phase, the rotation of the
// angle by theta - pi/2 a term and the roundings of the coefficient and
// the weight), then 2^-100 of the value for the factors. That is about
// 2^-98 of the amplitude of the function at every degree. Its value stands
// where the bound decides the float, or where the bound is below 2^-80 of
// the value itself (accurate_value_stands): the true value then lies
// within 2^-56 of a float ulp of a midpoint, and the accurate value is
// rounded. Elsewhere (next to a zero, where the value is a small part of
// the amplitude, such as the odd functions at tiny x) the caller keeps its
// other paths.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_STIELTJES_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_STIELTJES_HPP

#include <cmath>
#include <cstdint>

#include "tools/double_double.hpp"
#include "tools/float_rounding.hpp"
#include "tools/wide_fixed.hpp"

namespace mirel::math::detail {

inline constexpr double stieltjes_reach = 35;
inline constexpr int stieltjes_terms = 64;

// n sin theta >= max(35, (m + 1)^2/2).
inline bool stieltjes_reaches(std::int64_t n, std::int64_t m, double sine) {
  const double order = static_cast<double>(m) + 1;
  return static_cast<double>(n) * sine >= std::fmax(stieltjes_reach, order * order / 2);
}

// The sum S from cos alpha_0 = c and sin alpha_0 = s, theta given by its
// cosine and sine. The first evaluation (accurate = false) sums up to
// stieltjes_terms terms until they fall below 2^-80 of the largest, its
// estimate four times the last term, 2^-100 of the largest and the error
// of alpha_0 (phase_error) times the sizes of the terms, and fails where
// the terms stop falling first; the accurate path (whose phase is exact to
// 2^-104, phase_error unused) sums up to four times as many until they
// fall below 2^-106 of the largest or stop falling, with the bound above.
inline bool stieltjes_series(std::int64_t n, std::int64_t m, tools::double_double c,
                             tools::double_double s, tools::double_double cosine,
                             tools::double_double sine, bool accurate, double phase_error,
                             tools::double_double& sum, double& error) {
  using tools::double_double;
  // (2 sin theta)^(-1/2), then a factor 1/(2 sin theta) a term.
  const double_double two_sine = sine * 2.0;
  const double_double step = double_double{1, 0} / two_sine;
  // c_k / (2 sin theta)^(k + 1/2) as one product, which stays in range
  // where c_k alone falls below it (c_k is about k!/n^k: below 2^-1022 from
  // k of about 45 at n = 10^8, while next to the reach the terms matter up
  // to k of about 70).
  double_double size_k = double_double{1, 0} / tools::dd_sqrt(two_sine);
  sum = double_double{0, 0};
  double largest = 0;
  double last = 0;
  double sizes = 0;
  double weighted_sizes = 0;
  const double mh = static_cast<double>(m);
  const int terms = accurate ? 4 * stieltjes_terms : stieltjes_terms;
  for (int k = 0; k < terms; ++k) {
    const double_double term = size_k * c;
    const double size = std::fabs(size_k.hi);
    if (accurate && k > 0 && (size > last || size < 0x1p-106 * largest)) {
      error = 4 * size + 0x1p-104 * weighted_sizes;
      return true;
    }
    sum = sum + term;
    if (size > largest) largest = size;
    sizes += size;
    weighted_sizes += static_cast<double>(k + 2) * size;
    if (!accurate) {
      if (k > 0 && size > last) return false;  // no longer falling
      if (size < 0x1p-80 * largest) {
        error = 4 * size + 0x1p-100 * largest + phase_error * sizes;
        return true;
      }
    }
    last = size;
    const double dk = static_cast<double>(k);
    size_k = size_k * ((dk + mh + 0.5) * (dk - mh + 0.5)) /
             ((dk + 1) * (static_cast<double>(n) + dk + 1.5)) * step;
    // alpha_{k+1} = alpha_k + theta - pi/2.
    const double_double next_c = c * sine + s * cosine;
    const double_double next_s = s * sine - c * cosine;
    c = next_c;
    s = next_s;
  }
  return false;
}

// The accurate value v within e decides the float, or is good enough to
// round (see above); also for the series about the pole
// (legendre_near_pole_accurate).
inline bool accurate_value_stands(tools::double_double v, double e) {
  return e <= 0x1p-80 * std::fabs(v.hi) || tools::double_double_rounds_to_one_float(v, e);
}

// Gamma(n + 1)/Gamma(n + 3/2) for n >= 500 in double-double (see above).
inline tools::double_double gamma_ratio_half_accurate(std::int64_t n) {
  using tools::double_double;
  // (Gamma(y + 1)/Gamma(y + 1/2))^2 = y + sum_j watson[j] y^-j.
  static constexpr double watson[] = {
      0.25,           1.0 / 32,          -1.0 / 128,           -5.0 / 2048,
      23.0 / 8192,    53.0 / 65536,      -593.0 / 262144,      -5165.0 / 8388608,
      110123.0 / 33554432, 231743.0 / 268435456, -8113223.0 / 1073741824,
      -33497425.0 / 17179869184.0};
  const double y = static_cast<double>(n) + 0.5;  // exact
  const double_double z = double_double{1, 0} / y;
  double_double tail{0, 0};
  for (int j = 11; j >= 1; --j) tail = (tail + double_double{watson[j], 0}) * z;
  const double_double square = double_double{y, 0} + (tail + double_double{watson[0], 0});
  return double_double{1, 0} / tools::dd_sqrt(square);
}

// cos and sin of an angle given as a fraction f of a turn (f / 2^128 turns):
// the nearest quarter turn q and the rest r, |r| <= 1/8 turn, in radians in
// double-double.
inline tools::double_double_sin_cos sin_cos_of_turns(tools::wide_word f) {
  using tools::double_double;
  auto quadrant = static_cast<int>(f >> 126);
  auto rest = static_cast<tools::wide_signed_word>(f & ((tools::wide_word(1) << 126) - 1));
  if (rest >= (tools::wide_signed_word(1) << 125)) {
    rest -= tools::wide_signed_word(1) << 126;
    quadrant = (quadrant + 1) & 3;
  }
  // rest 2^-128 turns in radians: hi from the top bits, lo from the rest
  // (both exact), then times 2 pi 2^-128.
  const double hi = static_cast<double>(rest);
  const double lo = static_cast<double>(rest - static_cast<tools::wide_signed_word>(hi));
  const double_double two_pi{0x1.921fb54442d18p+2, 0x1.1a62633145c07p-52};
  const double_double r = tools::two_sum(hi, lo) * two_pi * 0x1p-128;
  const tools::double_double_sin_cos sc = tools::dd_sin_cos(r);
  switch (quadrant) {
    case 0: return sc;
    case 1: return {sc.cos, -sc.sin};
    case 2: return {-sc.sin, -sc.cos};
    default: return {-sc.cos, sc.sin};
  }
}

// The phase alpha_0 = (n + 1/2) theta - (m + 1/2) pi/2 as a fraction of a
// turn, from theta/(2 pi) = t (a wide fraction of a turn).
inline tools::wide_word stieltjes_phase_turns(tools::wide_fixed t, std::int64_t n, std::int64_t m) {
  using namespace tools;
  wide_fixed p = wide_div_small(wide_mul_small(t, 2 * static_cast<std::uint64_t>(n) + 1), 2);
  p = p - wide_from_scaled(static_cast<std::uint64_t>(2 * m + 1) & 7, -3);
  return (static_cast<wide_word>(p.limb[4]) << 64) | p.limb[3];
}

// arccos x/(2 pi) for a float x in (-1, 1), as a wide fraction of a turn.
inline tools::wide_fixed arccos_turns(double x) {
  using namespace tools;
  const wide_fixed one = wide_from_scaled(1, 0);
  const wide_fixed a = wide_from_double(std::fabs(x));
  const wide_fixed s = wide_sqrt(one - a * a);  // a * a is exact: x has 24 bits
  // arccos |x| = atan(s/|x|) up to pi/4, a quarter turn less atan(|x|/s) beyond.
  const bool near_pole = std::fabs(x) * std::fabs(x) >= 0.5;
  const wide_fixed angle =
      near_pole ? wide_atan(s * wide_reciprocal(a)) : wide_atan(a * wide_reciprocal(s));
  wide_fixed t = angle * wide_inverse_two_pi;
  if (!near_pole) t = wide_from_scaled(1, -2) - t;
  return x < 0 ? wide_from_scaled(1, -1) - t : t;
}

// cos alpha_0, sin alpha_0 of P_n^m(x) for a float x in (-1, 1), and of the
// spherical function at a float theta folded into [0, pi] by
// theta' = |theta| - 2 pi q, or 2 pi (q + 1) - |theta| where that lies in
// (pi, 2 pi).
inline tools::double_double_sin_cos stieltjes_phase_of_x(std::int64_t n, std::int64_t m, double x) {
  return sin_cos_of_turns(stieltjes_phase_turns(arccos_turns(x), n, m));
}

inline tools::double_double_sin_cos stieltjes_phase_of_theta(std::int64_t n, std::int64_t m,
                                                             float theta) {
  using namespace tools;
  // |theta| = M 2^E: (2n + 1)|theta|/(4 pi) mod 1 from the bits of 1/(2 pi),
  // with M (2n + 1) < 2^57.
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(static_cast<double>(theta)), &exponent);
  const auto bits = static_cast<std::uint64_t>(std::ldexp(mantissa, 24));
  const int e = exponent - 24;
  const wide_word folded_turn = wide_turns(wide_inverse_two_pi, bits, e);       // |theta|/(2 pi)
  const wide_word half_turns = wide_turns(wide_inverse_two_pi, bits, e - 1);    // |theta|/(4 pi)
  const wide_word phase_of_abs =
      wide_turns(wide_inverse_two_pi, bits * (2 * static_cast<std::uint64_t>(n) + 1), e - 1);
  // theta' = |theta| - 2 pi q adds -(2n + 1) q/2 turns: half a turn for odd q.
  const bool q_odd = (half_turns >> 127) != 0;
  const wide_word half = wide_word(1) << 127;
  wide_word phase = q_odd ? phase_of_abs + half : phase_of_abs;
  if ((folded_turn >> 127) != 0) {
    // theta' = 2 pi (q + 1) - |theta|: (q + 1)/2 turns less the phase of
    // |theta| (modulo whole turns).
    phase = (q_odd ? wide_word(0) : half) - phase_of_abs;
  }
  const wide_word eighths = static_cast<wide_word>(static_cast<std::uint64_t>(2 * m + 1) & 7) << 125;
  return sin_cos_of_turns(phase - eighths);
}

}  // namespace mirel::math::detail

#endif
