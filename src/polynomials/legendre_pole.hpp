// Legendre functions of high degree next to the poles x = +-1 (theta = 0, pi),
// where the recurrences in the degree take as many steps as the degree and
// the series of Stieltjes (legendre.hpp) does not reach: the hypergeometric
// series in sigma = sin^2(theta/2) = (1 - x)/2,
//
//   P_l^m(cos theta) = (l + m)!/((l - m)! m! 2^m) sin^m theta
//                      * F(m - l, l + m + 1; m + 1; sigma),        0 <= m <= l,
//
// without the Condon-Shortley phase (the Taylor series of P_l^(m) about
// x = 1), a polynomial of degree l - m in sigma with the terms
//
//   t_0 = 1,  t_{k+1} = t_k (k + m - l)(k + l + m + 1) sigma / ((k + 1)(k + m + 1)).
//
// The far pole comes from P_l^m(-x) = (-1)^(l+m) P_l^m(x): sigma is always
// the smaller of sin^2(theta/2) and cos^2(theta/2).
//
// Where used: l (l + 1) sigma <= pole_series_reach, about l theta <= 40, and
// for high orders m below the turning point l theta < m as far as the
// terms cancel little (pole_series_reaches).
// The ratio of the terms, ((l + 1/2)^2 - (m + k + 1/2)^2) sigma /
// ((k + 1)(k + m + 1)) in magnitude, falls with k, so once it is below 1/2
// the remainder is below twice the last term. The terms alternate; the
// largest is about e^(l theta) / (pi l theta) of the first (2^58 at the
// reach), which leaves some 45 of the 106 bits of the double-double sum; the
// error estimate counts the rounding of every term at (k + 8) 2^-102 of the
// sum of their magnitudes, and the rounding test (rounding_check.hpp) decides
// whether that fixes the float. Where it does not (next to a zero of
// P_l^m in theta) the caller keeps its recurrence.
//
// The factor in front is formed in long double from its 2m factors (a
// relative error of about 3m 2^-64), after a first estimate of its size by
// Stirling's formula has sent the values far beyond the float range (at
// once, +-infinity or an underflow) away.
#ifndef MIREL_POLYNOMIALS_LEGENDRE_POLE_HPP
#define MIREL_POLYNOMIALS_LEGENDRE_POLE_HPP

#include <cmath>
#include <cstdint>

#include "polynomials/rounding_check.hpp"
#include "tools/double_double.hpp"
#include "tools/wide_fixed.hpp"

namespace mirel::math::detail {

// l (l + 1) sigma up to which the series next to the pole is summed.
inline constexpr double pole_series_reach = 400;

// Beyond that, for high orders: with z^2/4 = l (l + 1) sigma the series
// tends to 0F1(; m + 1; -z^2/4), a multiple of J_m(z), and the sum of the
// magnitudes of its terms to the same multiple of I_m(z). Below the turning
// point z < m both are monotone and the bits lost between them are about
// m g(z/m)/ln 2 (from their uniform expansions),
//   g(t) = sqrt(1 + t^2) - sqrt(1 - t^2) - ln((1 + sqrt(1 + t^2))/(1 + sqrt(1 - t^2))),
// about z^2/(2m) ln 2 for z far below m: the series is summed while that
// leaves at least some 45 of the 106 bits of the double-double sum.
inline constexpr double pole_series_lost_bits = 60;

inline bool pole_series_reaches(double l_times_l_plus_one_sigma, std::int64_t m) {
  if (l_times_l_plus_one_sigma <= pole_series_reach) return true;
  const double dm = static_cast<double>(m);
  const double t = 2 * std::sqrt(l_times_l_plus_one_sigma) / dm;
  if (!(t < 1)) return false;
  const double up = std::sqrt(1 + t * t);
  const double down = std::sqrt((1 - t) * (1 + t));
  const double g = up - down - std::log((1 + up) / (1 + down));
  return dm * g * 1.4426950408889634 <= pole_series_lost_bits;
}

// F(m - l, l + m + 1; m + 1; sigma) for 0 <= m <= l and
// l (l + 1) sigma <= pole_series_reach, with a bound on its error; false
// beyond the reach.
inline bool pole_series(std::int64_t l, std::int64_t m, tools::double_double sigma,
                        tools::double_double& sum, double& error) {
  using tools::double_double;
  const double dl = static_cast<double>(l);
  if (!pole_series_reaches(dl * (dl + 1) * sigma.hi, m)) return false;
  double_double term{1, 0};
  sum = term;
  double magnitudes = 1;
  std::int64_t k = 0;
  for (; k < l - m; ++k) {
    const double_double numerator =
        tools::two_prod(static_cast<double>(k + m - l), static_cast<double>(k + l + m + 1));
    const double_double denominator =
        tools::two_prod(static_cast<double>(k + 1), static_cast<double>(k + m + 1));
    const double_double ratio = (numerator * sigma) / denominator;
    term = term * ratio;
    sum = sum + term;
    const double size = std::fabs(term.hi);
    magnitudes += size;
    // The ratio only falls from here: the rest is below twice this term.
    if (std::fabs(ratio.hi) < 0.5 && size < 0x1p-110 * magnitudes) break;
  }
  error = magnitudes * (static_cast<double>(k + 8) * 0x1p-102) + 2 * std::fabs(term.hi);
  return true;
}

// log2 of n! for n >= 0 to within 0.01, by Stirling's series for large n:
// for the size of a factor, never for its digits.
inline double log2_factorial(double n) {
  constexpr double log2_e = 1.4426950408889634;
  constexpr double half_log_two_pi = 0.91893853320467274;
  if (n < 8) {
    double f = 1;
    for (double j = 2; j <= n; ++j) f *= j;
    return std::log2(f);
  }
  const double z = n + 1;
  return ((z - 0.5) * std::log(z) - z + half_log_two_pi + 1 / (12 * z)) * log2_e;
}

// The float nearest to value (a long double within error of the true value)
// as a double that rounds to it, or false where the interval does not fix
// it. Values beyond the float range come as +-2^200 and values below its
// subnormals as +-2^-200, for the narrowing to report.
inline bool pole_value_rounding(long double value, long double error, double& result) {
  if (!rounds_to_one_float(value, error)) return false;
  const double hi = static_cast<double>(value);
  result = rounding_to_float_as({hi, static_cast<double>(value - hi)});
  return true;
}

// sin t and cos t of a float t in double-double: the Taylor series for
// |t| < 1, the exact reduction against pi/2 beyond.
inline void sin_cos_of_float(float t, tools::double_double& sine, tools::double_double& cosine) {
  if (std::fabs(t) < 1) {
    const tools::double_double_sin_cos sc = tools::dd_sin_cos({t, 0});
    sine = sc.sin;
    cosine = sc.cos;
    return;
  }
  const tools::reduced_argument reduced = tools::reduce_half_pi_multiple(t, 0);
  const tools::double_double_sin_cos sc = tools::dd_sin_cos(reduced.r);
  switch (reduced.quadrant) {
    case 0: sine = sc.sin, cosine = sc.cos; break;
    case 1: sine = sc.cos, cosine = -sc.sin; break;
    case 2: sine = -sc.sin, cosine = -sc.cos; break;
    default: sine = -sc.cos, cosine = sc.sin; break;
  }
}

// sigma = sin^2(theta/2) or cos^2(theta/2), whichever is at most 1/2 (the
// near pole: far = true for theta next to pi), and |sin theta|, for a float
// theta, in double-double.
struct pole_angle {
  tools::double_double sigma;
  tools::double_double sine;  // |sin theta|
  bool far;
};

inline pole_angle pole_angle_of_float(float theta) {
  using tools::double_double;
  double_double s{0, 0};
  double_double c{1, 0};
  const double half = static_cast<double>(theta) / 2;  // exact
  if (std::fabs(half) < 1) {
    const tools::double_double_sin_cos sc = tools::dd_sin_cos({half, 0});
    s = sc.sin;
    c = sc.cos;
  } else {
    sin_cos_of_float(static_cast<float>(half), s, c);  // half is a float here
  }
  const double_double s2 = s * s;
  const double_double c2 = c * c;
  double_double sine = (s * c) * 2.0;
  if (sine.hi < 0) sine = -sine;
  return s2.hi <= 0.5 ? pole_angle{s2, sine, false} : pole_angle{c2, sine, true};
}

// (value, exponent) with value * 2^exponent = the product of the factors
// f(j), j = 1 .. count, each a long double; the significand kept in [1/2, 1).
template <class Factor>
inline long double product_scaled(std::int64_t count, long& exponent, Factor f) {
  long double p = 1;
  exponent = 0;
  for (std::int64_t j = 1; j <= count; ++j) {
    p *= f(j);
    int e = 0;
    p = std::frexp(p, &e);
    exponent += e;
  }
  return p;
}

// P_l(x) for a float x next to +-1, l >= 2, as a double that rounds to the
// float nearest to it; false where the series does not apply or decide.
inline bool legendre_near_pole(std::int64_t l, double x, double& result) {
  using tools::double_double;
  if (!(std::fabs(x) >= 0.5 && std::fabs(x) < 1)) return false;
  const double sigma = (1 - std::fabs(x)) / 2;  // exact
  double_double sum{0, 0};
  double error = 0;
  if (!pole_series(l, 0, {sigma, 0}, sum, error)) return false;
  const long double value = static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo);
  if (!pole_value_rounding(value, static_cast<long double>(error) + std::fabs(value) * 0x1p-63L,
                           result)) {
    return false;
  }
  if (x < 0 && (l & 1)) result = -result;
  return true;
}

// The series F(m - l, l + m + 1; m + 1; sigma) accurately, for the floats
// the first evaluations next to the poles leave undecided: summed in the
// 320-bit fixed point of tools/wide_fixed.hpp, exactly but for a unit of
// 2^-256 of the largest term a step, and rounded to double-double. The
// terms are held scaled by 2^-64 (they reach some 2^58 of the first), the
// positive and the negative ones apart (the signs alternate); each part of
// sigma = sigma_hi + sigma_lo, M 2^-E (M < 2^53), enters as a product by M
// and divisions by powers of two. Summed until a term falls below 2^-200
// with the ratio below 1/2 (the rest is below twice it; the polynomial ends
// at k = l - m). A value within its bound (2^-100 of itself and twice the
// last term, with sigma's own error of 2^-104 relative carried by l (l + 1)
// sigma <= 400 at most); false beyond the reach of the series. The factor
// (l - m - k)(l + m + k + 1) <= l (l + 1) fits 64 bits for every degree
// below 2^32.
inline bool pole_series_accurate(std::int64_t l, std::int64_t m, tools::double_double sigma,
                                 tools::double_double& value, double& error) {
  using namespace tools;
  const double dl = static_cast<double>(l);
  if (l >= (std::int64_t(1) << 32) || !(dl * (dl + 1) * sigma.hi <= pole_series_reach)) {
    return false;
  }
  // term sigma_part as bits 2^-shift, the shift in steps of at most 62.
  const auto times = [](const wide_fixed& t, double part) {
    if (part == 0) return wide_zero();
    int exponent = 0;
    const double mantissa = std::frexp(part, &exponent);
    wide_fixed r = wide_mul_small(t, static_cast<std::uint64_t>(std::ldexp(mantissa, 53)));
    for (int left = 53 - exponent; left > 0; left -= 62) {
      r = wide_div_small(r, std::uint64_t(1) << (left < 62 ? left : 62));
    }
    return r;
  };
  const double dm = static_cast<double>(m);
  wide_fixed term = wide_from_scaled(1, -64);
  wide_fixed positive = term;
  wide_fixed negative = wide_zero();
  double last = 1;
  for (std::int64_t k = 0; k < l - m; ++k) {
    term = times(term, sigma.hi) + times(term, sigma.lo);
    term = wide_mul_small(term, static_cast<std::uint64_t>(l - m - k) *
                                    static_cast<std::uint64_t>(l + m + k + 1));
    term = wide_div_small(term, static_cast<std::uint64_t>(k + 1) * static_cast<std::uint64_t>(k + m + 1));
    if (k & 1) {
      positive = positive + term;
    } else {
      negative = negative + term;
    }
    last = std::ldexp(wide_to_double(term), 64);
    const double dk = static_cast<double>(k);
    const double ratio = ((dl - dm - dk - 1) * (dl + dm + dk + 2) * sigma.hi) /
                         ((dk + 2) * (dk + dm + 2));
    if (last < 0x1p-200 && ratio < 0.5) break;
  }
  // The difference of the two sums, its sign, and its digits in two doubles.
  const auto less = [](const wide_fixed& a, const wide_fixed& b) {
    for (int j = wide_fixed::limbs - 1; j >= 0; --j) {
      if (a.limb[j] != b.limb[j]) return a.limb[j] < b.limb[j];
    }
    return false;
  };
  const bool below = less(positive, negative);
  const wide_fixed difference = below ? negative - positive : positive - negative;
  const double hi = wide_to_double(difference);
  const wide_fixed high_part = wide_from_double(hi);
  const double lo = less(difference, high_part) ? -wide_to_double(high_part - difference)
                                                : wide_to_double(difference - high_part);
  value = two_sum(std::ldexp(hi, 64), std::ldexp(lo, 64));
  if (below) value = -value;
  error = std::fabs(value.hi) * 0x1p-100 + 2 * last;
  return true;
}

// P_l(x) next to +-1 by pole_series_accurate (sigma = (1 - |x|)/2 exact).
inline bool legendre_near_pole_accurate(std::int64_t l, double x, tools::double_double& value,
                                        double& error) {
  if (!(std::fabs(x) >= 0.5 && std::fabs(x) < 1)) return false;
  if (!pole_series_accurate(l, 0, {(1 - std::fabs(x)) / 2, 0}, value, error)) return false;
  if (x < 0 && (l & 1)) value = -value;
  return true;
}

// P_l^m(x) as mirel_assoc_legendref defines it (no Condon-Shortley phase;
// for an order m = -k, (-1)^k (l - k)!/(l + k)! P_l^k(x)) for a float x next
// to +-1 and 1 <= k = |m| <= l: the factor in front is
//   prod_{j=1..k} (l + j)(l + 1 - j)/(2j) (1 - x^2)^(k/2)   (m = k),
//   (-1)^k (1 - x^2)^(k/2) / (k! 2^k)                       (m = -k).
inline bool assoc_legendre_near_pole(std::int64_t l, std::int64_t m, double x, double& result) {
  using tools::double_double;
  const std::int64_t k = m < 0 ? -m : m;
  if (!(std::fabs(x) >= 0.5 && std::fabs(x) < 1) || k < 1 || k > l) return false;
  const double sigma = (1 - std::fabs(x)) / 2;
  double_double sum{0, 0};
  double error = 0;
  if (!pole_series(l, k, {sigma, 0}, sum, error)) return false;
  const double one_minus_square = (1 - x) * (1 + x);  // exact for a float x
  const double dl = static_cast<double>(l);
  const double dk = static_cast<double>(k);
  // The size of the factor, and with |F| <= sum of the magnitudes of its
  // terms, of the value; far beyond the float range it is decided here.
  double log2_size = dk / 2 * std::log2(one_minus_square) - dk - log2_factorial(dk);
  if (m > 0) log2_size += log2_factorial(dl + dk) - log2_factorial(dl - dk);
  const double log2_sum = std::log2(std::fabs(sum.hi) + error);
  const bool negative = ((sum.hi < 0) != (m < 0 && (k & 1))) != (x < 0 && ((l + k) & 1));
  if (log2_size + log2_sum < -200) {
    result = negative ? -0x1p-200 : 0x1p-200;
    return true;
  }
  if (log2_size + std::log2(std::fabs(sum.hi) - error) > 200) {
    result = negative ? -0x1p200 : 0x1p200;
    return true;
  }
  const long double wide_l = static_cast<long double>(l);
  long exponent = 0;
  const long double root = std::sqrt(static_cast<long double>(one_minus_square));
  const long double factor =
      m > 0 ? product_scaled(k, exponent,
                             [&](std::int64_t j) {
                               const long double jl = static_cast<long double>(j);
                               return ((wide_l + jl) * (wide_l + 1 - jl)) / (2 * jl) * root;
                             })
            : product_scaled(k, exponent, [&](std::int64_t j) {
                return root / (2 * static_cast<long double>(j));
              });
  const long double f = static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo);
  const long double value = std::ldexp(factor * f, static_cast<int>(exponent));
  const long double relative = static_cast<long double>(error) / std::fabs(f) +
                               (4 * static_cast<long double>(k) + 8) * 0x1p-64L;
  if (!pole_value_rounding(value, std::fabs(value) * relative, result)) return false;
  if (negative != (result < 0)) result = -result;
  return true;
}

// The normalised function sqrt((2n + 1)/(4 pi) (n - a)!/(n + a)!) P_n^a
// (no Condon-Shortley phase) at the angle of pole_angle by the series:
//   sqrt((2n + 1)/(4 pi)) prod_{j=1..a} sqrt((n + j)(n + 1 - j))/(2j)
//     |sin theta|^a F(a - n, n + a + 1; a + 1; sigma),
// times (-1)^(n+a) at the far pole, with a bound on its error, for
// 0 <= a <= n; false beyond the reach of the series. A value below 2^-200
// comes as that bound (sign and size decide it) with error 0.
inline bool sph_legendre_pole_value(std::int64_t n, std::int64_t a, const pole_angle& angle,
                                    long double& value, long double& error) {
  using tools::double_double;
  double_double sum{0, 0};
  double sum_error = 0;
  if (angle.sine.hi == 0 || !pole_series(n, a, angle.sigma, sum, sum_error)) return false;
  constexpr long double four_pi = 12.5663706143591729538505735331180115L;
  const double dn = static_cast<double>(n);
  const double da = static_cast<double>(a);
  const bool negative = (sum.hi < 0) != (angle.far && ((n + a) & 1));
  const double log2_size = 0.5 * std::log2((2 * dn + 1) / 12.566370614359172) +
                           0.5 * (log2_factorial(dn + da) - log2_factorial(dn - da)) - da -
                           log2_factorial(da) + da * std::log2(angle.sine.hi);
  if (log2_size + std::log2(std::fabs(sum.hi) + sum_error) < -200) {
    value = negative ? -0x1p-200L : 0x1p-200L;
    error = 0;
    return true;
  }
  const long double wide_n = static_cast<long double>(n);
  const long double sine =
      static_cast<long double>(angle.sine.hi) + static_cast<long double>(angle.sine.lo);
  long exponent = 0;
  // The square of the factor, prod (n + j)(n + 1 - j) sin^2 theta / (4 j^2),
  // then one square root.
  const long double square = product_scaled(a, exponent, [&](std::int64_t j) {
    const long double jl = static_cast<long double>(j);
    return ((wide_n + jl) * (wide_n + 1 - jl)) / (4 * jl * jl) * (sine * sine);
  });
  const long double half_exponent_root = (exponent & 1) ? std::sqrt(2 * square) : std::sqrt(square);
  const long half = (exponent & 1) ? (exponent - 1) / 2 : exponent / 2;
  const long double f = static_cast<long double>(sum.hi) + static_cast<long double>(sum.lo);
  const long double magnitude = std::ldexp(
      std::sqrt((2 * wide_n + 1) / four_pi) * half_exponent_root * std::fabs(f), static_cast<int>(half));
  value = negative ? -magnitude : magnitude;
  error = magnitude * (static_cast<long double>(sum_error) / std::fabs(f) +
                       (4 * static_cast<long double>(a) + 8) * 0x1p-64L);
  return true;
}

// The spherical function of mirel_sph_legendref for 0 <= a <= n and a finite
// theta off the poles themselves: sph_legendre_pole_value with the sign rules
// of the caller (negate); false where the series does not apply or decide.
inline bool sph_legendre_near_pole(std::int64_t n, std::int64_t a, bool negate, float theta,
                                   double& result) {
  if (a > n || !std::isfinite(theta)) return false;
  // A first look with the double cosine: 1 - |cos theta| is 2 sigma, to
  // within 2^-53.
  const double cosine = std::cos(static_cast<double>(theta));
  const double dn = static_cast<double>(n);
  if (!pole_series_reaches(dn * (dn + 1) * ((1 - std::fabs(cosine)) - 0x1p-52) / 2.02, a)) {
    return false;
  }
  long double value = 0;
  long double error = 0;
  if (!sph_legendre_pole_value(n, a, pole_angle_of_float(theta), value, error)) return false;
  if (error == 0) {
    result = static_cast<double>(value);
  } else if (!pole_value_rounding(value, error, result)) {
    return false;
  }
  if (negate) result = -result;
  return true;
}

// The highest order, n = |m|, has no recurrence in the degree, only the
// product of its |m| factors; where that lies far outside the float range
// it is known at once (from |m| of about 1000 on for every x but those next
// to 0):
//   P_k^k(x)    = (2k - 1)!! (1 - x^2)^(k/2),                  (m = k)
//   P_k^-k(x)   = (-1)^k (1 - x^2)^(k/2) / (k! 2^k),            (m = -k)
//   spherical:    sqrt((2k + 1)/(4 pi) (2k - 1)!!/(2k)!!) |sin theta|^k.
// The size is log2 of the magnitude, within 0.1; a result beyond the float
// range comes back as +-2^200 and one below it as +-2^-200 (the sign of
// the value), for the narrowing to report; false where the size is nearer.
inline bool highest_order_out_of_range(double log2_size, bool negative, double& result) {
  if (log2_size > 200) {
    result = negative ? -0x1p200 : 0x1p200;
    return true;
  }
  if (log2_size < -200) {
    result = negative ? -0x1p-200 : 0x1p-200;
    return true;
  }
  return false;
}

inline double log2_double_factorial_of_order(double k) {  // log2 (2k - 1)!!
  return log2_factorial(2 * k) - k - log2_factorial(k);
}

inline bool assoc_legendre_highest_order(std::int64_t m, double x, double& result) {
  const double k = static_cast<double>(m < 0 ? -m : m);
  if (!(std::fabs(x) < 1)) return false;
  const double log2_factor = k / 2 * std::log2((1 - x) * (1 + x));
  if (m > 0) return highest_order_out_of_range(log2_double_factorial_of_order(k) + log2_factor, false, result);
  return highest_order_out_of_range(log2_factor - k - log2_factorial(k), (-m) & 1, result);
}

inline bool sph_legendre_highest_order(std::int64_t a, double sine, double& result) {
  const double k = static_cast<double>(a);
  const double log2_size = 0.5 * std::log2((2 * k + 1) / 12.566370614359172) +
                           0.5 * (log2_double_factorial_of_order(k) - k - log2_factorial(k)) +
                           k * std::log2(std::fabs(sine));
  return highest_order_out_of_range(log2_size, false, result);
}

}  // namespace mirel::math::detail

#endif
