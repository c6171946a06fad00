// Cheap x87 long double estimates of J0, J1, Y0 and Y1 at a float argument,
// each with a bound on its own error, for the exhaustive sweep. Written apart
// from the library's paths (other precisions, another reduction):
//
//   |x| <= 20   the power series, with h = x/2, t_k = (-h²)^k h^n/(k! (k+n)!)
//               and the harmonic numbers H_k:
//                 J_n = sum t_k
//                 Y_0 = (2/pi)((ln h + gamma) J_0 - sum_{k>=1} H_k t_k)
//                 Y_1 = (2/pi)(ln h + gamma) J_1 - 2/(pi x) - (1/pi) sum (H_k + H_(k+1)) t_k
//               bounded by the sum of the magnitudes of everything added
//               times a few hundred rounding errors (the terms reach 2^26
//               at x = 20, so the bound is loose there and MPFR decides more
//               often);
//   |x| > 20    Hankel's expansion to its smallest term (below e^-40), with
//               sin and cos of x - (2n + 1) pi/4 from a reduction of x against
//               pi/2 in 24-bit chunks of 2/pi (each product of the float's
//               significand with a chunk exact in long double, the parts that
//               are multiples of 4 left out, the rest summed in two long
//               doubles): the error is about 2^-60 of the modulus, absolute.
//
// The spherical j0 = sin x/x, j1 = sin x/x^2 - cos x/x, y0 = -cos x/x and
// y1 = -cos x/x^2 - sin x/x take sin x and cos x from the same reduction
// (j1 below |x| = 1 from its series x/3 - x^3/30 + ..., where the closed form
// cancels); I0 and I1 are the series sum (x/2)^(2k+n)/(k! (k+n)!) of positive
// terms up to |x| = 30 and Hankel's expansion of e^x/sqrt(2 pi x) beyond.
// K0 and K1 (x > 0):
//   x <= 2      the power series with h = x/2, q = h², t_k = q^k h^n/(k! (k+n)!):
//                 K_0 = -(ln h + gamma) sum t_k + sum_{k>=1} H_k t_k
//                 K_1 = 1/x + (ln h + gamma) sum t_k - (1/2) sum (H_k + H_(k+1)) t_k
//               bounded by the sum of magnitudes (at most 4 bits cancel);
//   x > 2       the trapezoidal rule on
//                 K_n(x) = e^-x int_0^inf e^(-2x sinh²(t/2)) cosh(nt) dt
//               with the step h = min(0.1, 0.45/sqrt(x)). The integrand is
//               entire and decays doubly exponentially, so the rule's error is
//               about e^(x(1 - cos d) - 2 pi d/h) of the value for any strip
//               half-width d < pi/2: below e^-50 (2^-72) for every x >= 2
//               with this step. The nodes run until a term falls below 2^-72
//               of the sum (they fall faster than geometrically beyond).
//               Above x = 105 both are below half the least subnormal float.
//
// The chunks of 2/pi come from MPFR at start-up.
#ifndef MIREL_SWEEP_BESSEL_ESTIMATES_HPP
#define MIREL_SWEEP_BESSEL_ESTIMATES_HPP

#include <mpfr.h>

#include <cmath>
#include <limits>

#include "estimates.hpp"

namespace mirel_sweep {

constexpr long double bessel_series_limit = 20.0L;

// 2/pi in 24-bit chunks: 2/pi = sum_j chunk[j] 2^(-24 (j + 1)).
struct TwoOverPiChunks {
  static constexpr int count = 12;  // 288 bits: past the last float exponent
  long double chunk[count];
  TwoOverPiChunks() {
    mpfr_t v;
    mpfr_init2(v, 400);
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_ui_div(v, 2, v, MPFR_RNDN);
    for (int j = 0; j < count; ++j) {
      mpfr_mul_2ui(v, v, 24, MPFR_RNDN);
      const long double whole = floorl(mpfr_get_ld(v, MPFR_RNDZ));
      chunk[j] = whole;
      mpfr_sub_d(v, v, static_cast<double>(whole), MPFR_RNDN);
    }
    mpfr_clear(v);
  }
};

// x - (offset_halves/2)(pi/2) = (quadrant + f) pi/2 with |f| <= 1/2, for a
// float x >= 1; f as a long double accurate to about 2^-62.
struct QuarterTurns {
  int quadrant;
  long double f;
};

inline QuarterTurns quarter_turns(float x, int offset_halves) {
  static const TwoOverPiChunks table;
  int exponent = 0;
  const long double mantissa = frexpl(static_cast<long double>(x), &exponent);
  const long double m = ldexpl(mantissa, 24);  // x = m 2^(exponent - 24)
  const int e = exponent - 24;
  // Terms m chunk[j] 2^(e - 24 (j+1)); those with e - 24 (j+1) >= 2 are
  // multiples of 4. Each kept term is reduced mod 4 exactly and the sum is
  // carried as an integer part (mod 4) and a fraction in two long doubles.
  long double whole = 0;  // multiple of 1/2^k, small: exact
  long double hi = 0, lo = 0;
  for (int j = 0; j < TwoOverPiChunks::count; ++j) {
    const int shift = e - 24 * (j + 1);
    if (shift >= 2) continue;
    if (shift < -140) break;  // the term is below 2^-92
    const long double term = ldexpl(m * table.chunk[j], shift);  // exact
    const long double integral = floorl(term);
    whole = fmodl(whole + fmodl(integral, 4.0L), 4.0L);
    const long double frac = term - integral;  // exact
    const long double s = hi + frac;
    const long double bb = s - hi;
    lo += (hi - (s - bb)) + (frac - bb);
    hi = s;
  }
  const long double carry = floorl(hi);
  hi -= carry;
  whole = fmodl(whole + carry - 0.5L * offset_halves + 8.0L, 4.0L);
  // whole may now end in .5: move it into the fraction.
  const long double whole_int = floorl(whole);
  long double f = (hi + (whole - whole_int)) + lo;
  int quadrant = static_cast<int>(whole_int);
  if (f >= 1) {
    f -= 1;
    ++quadrant;
  }
  if (f > 0.5L) {
    f -= 1;
    ++quadrant;
  }
  return {quadrant & 3, f};
}

inline Estimate bessel_series(int n, bool second_kind, long double x) {
  const long double h = x / 2;
  const long double minus_q = -h * h;
  long double term = n == 0 ? 1.0L : h;
  long double j_sum = term, j_size = fabsl(term);
  long double harmonic = 0, next_harmonic = 1;
  long double weighted = n == 1 ? term : 0.0L, weighted_size = fabsl(weighted);
  for (int k = 1; k < 500; ++k) {
    term = term * minus_q / (static_cast<long double>(k) * (k + n));
    harmonic = next_harmonic;
    next_harmonic += 1.0L / (k + 1);
    const long double w = term * (n == 0 ? harmonic : harmonic + next_harmonic);
    j_sum += term;
    j_size += fabsl(term);
    weighted += w;
    weighted_size += fabsl(w);
    if (k > h + 2 && fabsl(term) * next_harmonic < 0x1p-72L * j_size) break;
  }
  if (!second_kind) return {j_sum, j_size * rounding_slack};
  const long double log_term = logl(h) + euler_gamma_ld;
  const long double two_over_pi = 2 / pi_ld;
  if (n == 0) {
    const long double value = two_over_pi * (log_term * j_sum - weighted);
    const long double size = two_over_pi * (fabsl(log_term) * j_size + weighted_size + fabsl(log_term * j_sum));
    return {value, size * rounding_slack};
  }
  const long double pole = two_over_pi / x;
  const long double value = two_over_pi * log_term * j_sum - pole - weighted / pi_ld;
  const long double size = two_over_pi * (fabsl(log_term) * j_size + fabsl(log_term * j_sum)) + pole +
                           weighted_size / pi_ld;
  return {value, size * rounding_slack};
}

inline Estimate bessel_hankel(int n, bool second_kind, float xf) {
  const long double x = xf;
  const long double mu = 4.0L * n * n;
  // Summed while the terms fall and matter; the first term left out bounds
  // the truncation.
  long double c = 1, p = 1, q = 0, previous = 1;
  for (int j = 1; j < 1000; ++j) {
    const long double odd = 2 * j - 1;
    c = c * (mu - odd * odd) / (8.0L * j * x);
    if (fabsl(c) > previous || fabsl(c) < 0x1p-80L) break;
    previous = fabsl(c);
    const long double signed_c = (j / 2) % 2 == 1 ? -c : c;
    if (j % 2 == 0) {
      p += signed_c;
    } else {
      q += signed_c;
    }
  }
  const QuarterTurns w = quarter_turns(xf, 2 * n + 1);
  const long double r = w.f * (pi_ld / 2);
  const long double s = sinl(r), co = cosl(r);
  const long double cos_w[4] = {co, -s, -co, s};
  const long double sin_w[4] = {s, co, -s, -co};
  const long double cw = cos_w[w.quadrant], sw = sin_w[w.quadrant];
  const long double modulus = sqrtl(2 / (pi_ld * x));
  const long double value = modulus * (second_kind ? p * sw + q * cw : p * cw - q * sw);
  // The reduction's 2^-62 and the truncation, absolute.
  return {value, modulus * (0x1p-57L + 2 * fabsl(c)) + fabsl(value) * rounding_slack};
}

// J_n (n = 0, 1) at every float.
inline Estimate bessel_j_estimate(int n, float xf) {
  if (std::isnan(xf)) return exact(xf);
  const long double ax = fabsl(static_cast<long double>(xf));
  const long double sign = n == 1 && xf < 0 ? -1.0L : 1.0L;
  if (std::isinf(xf)) return exact(0.0L);
  if (ax == 0) return exact(n == 0 ? 1.0L : static_cast<long double>(xf));
  const Estimate e = ax <= bessel_series_limit ? bessel_series(n, false, ax) : bessel_hankel(n, false, std::fabs(xf));
  return {sign * e.value, e.error};
}

// Y_n (n = 0, 1) at every float: NaN below 0; at 0 the library's convention,
// -inf for Y0 and NaN (EDOM) for Y1, as for every Y_v(0) with v != 0.
inline Estimate bessel_y_estimate(int n, float xf) {
  if (std::isnan(xf)) return exact(xf);
  if (xf == 0) return exact(n == 0 ? -HUGE_VALL : std::numeric_limits<long double>::quiet_NaN());
  if (xf < 0) return exact(std::numeric_limits<long double>::quiet_NaN());
  if (std::isinf(xf)) return exact(0.0L);
  const long double x = xf;
  return x <= bessel_series_limit ? bessel_series(n, true, x) : bessel_hankel(n, true, xf);
}

// sin x and cos x with their errors: relative below |x| = 1 (sinl and cosl
// of x itself), 2^-60 absolute beyond (the reduction).
struct SinCos {
  long double sin, cos, sin_error, cos_error;
};

inline SinCos sin_cos(float x) {
  const long double ax = fabsl(static_cast<long double>(x));
  if (ax < 1) {
    const long double s = sinl(ax), c = cosl(ax);
    return {x < 0 ? -s : s, c, fabsl(s) * rounding_slack, c * rounding_slack};
  }
  const QuarterTurns w = quarter_turns(std::fabs(x), 0);
  const long double r = w.f * (pi_ld / 2);
  const long double sr = sinl(r), cr = cosl(r);
  const long double sines[4] = {sr, cr, -sr, -cr};
  const long double cosines[4] = {cr, -sr, -cr, sr};
  const long double s = sines[w.quadrant];
  return {x < 0 ? -s : s, cosines[w.quadrant], 0x1p-60L, 0x1p-60L};
}

// j_n and y_n (n = 0, 1) at x >= 0 (NaN with EDOM below, as the library).
inline Estimate sph_estimate(int n, bool second_kind, float xf) {
  if (std::isnan(xf)) return exact(xf);
  if (xf < 0) return exact(std::numeric_limits<long double>::quiet_NaN());
  if (xf == 0) return exact(second_kind ? -HUGE_VALL : (n == 0 ? 1.0L : 0.0L));
  if (std::isinf(xf)) return exact(0.0L);
  const long double x = xf;
  if (n == 1 && !second_kind && x < 1) {
    long double term = x / 3, sum = term, size = fabsl(term);
    for (int k = 1; k < 60 && fabsl(term) > 0x1p-70L * size; ++k) {
      term *= -x * x / 2 / (static_cast<long double>(k) * (2 * k + 3));
      sum += term;
      size += fabsl(term);
    }
    return {sum, size * rounding_slack};
  }
  const SinCos t = sin_cos(xf);
  if (n == 0) {
    const long double v = second_kind ? -t.cos / x : t.sin / x;
    return {v, (second_kind ? t.cos_error : t.sin_error) / x + fabsl(v) * rounding_slack};
  }
  const long double x2 = x * x;
  const long double v = second_kind ? -t.cos / x2 - t.sin / x : t.sin / x2 - t.cos / x;
  const long double first = second_kind ? t.cos_error : t.sin_error;
  const long double second = second_kind ? t.sin_error : t.cos_error;
  return {v, first / x2 + second / x + (fabsl(t.cos) / x2 + fabsl(t.sin) / x + fabsl(v)) * rounding_slack};
}

// I_n (n = 0, 1) at every float: I0 even, I1 odd.
inline Estimate bessel_i_estimate(int n, float xf) {
  if (std::isnan(xf)) return exact(xf);
  const long double ax = fabsl(static_cast<long double>(xf));
  const long double sign = n == 1 && xf < 0 ? -1.0L : 1.0L;
  if (std::isinf(xf)) return exact(sign * HUGE_VALL);
  // Beyond 100 the value exceeds the float range by far (I0(92) > 3.6e38).
  if (ax > 100) return exact(sign * 1e60L);
  if (ax <= 30) {
    const long double h = ax / 2;
    long double term = n == 0 ? 1.0L : h, sum = term;
    for (int k = 1; k < 400; ++k) {
      term *= h * h / (static_cast<long double>(k) * (k + n));
      sum += term;
      if (term < 0x1p-70L * sum) break;
    }
    return {sign * sum, sum * rounding_slack};
  }
  // e^x/sqrt(2 pi x) sum_k (-1)^k a_k(n)/x^k, a_k = prod (4n^2 - (2j-1)^2)/(k! 8^k).
  const long double mu = 4.0L * n * n;
  long double c = 1, sum = 1;
  for (int j = 1; j < 200; ++j) {
    const long double odd = 2 * j - 1;
    const long double next = -c * (mu - odd * odd) / (8.0L * j * ax);
    if (fabsl(next) > fabsl(c) || fabsl(next) < 0x1p-80L) {
      c = next;
      break;
    }
    c = next;
    sum += c;
  }
  const long double value = expl(ax) / sqrtl(2 * pi_ld * ax) * sum;
  return {sign * value, fabsl(value) * (rounding_slack + 2 * fabsl(c))};
}

// K_n (n = 0, 1) at every float: +inf at 0 (the pole), NaN below.
inline Estimate bessel_k_estimate(int n, float xf) {
  if (std::isnan(xf)) return exact(xf);
  if (xf < 0) return exact(std::numeric_limits<long double>::quiet_NaN());
  if (xf == 0) return exact(HUGE_VALL);
  if (xf > 105) return exact(0x1p-200L);  // below 2^-151 (K_1(105) < 1e-46)
  const long double x = xf;
  if (x <= 2) {
    const long double h = x / 2;
    const long double q = h * h;
    long double term = n == 0 ? 1.0L : h;
    long double sum = term, harmonic = 0, next_harmonic = 1;
    long double weighted = n == 1 ? term : 0.0L;  // sum H_k t_k, or sum (H_k + H_(k+1)) t_k
    for (int k = 1; k < 200; ++k) {
      term *= q / (static_cast<long double>(k) * (k + n));
      harmonic = next_harmonic;
      next_harmonic += 1.0L / (k + 1);
      sum += term;
      weighted += term * (n == 0 ? harmonic : harmonic + next_harmonic);
      if (term * next_harmonic < 0x1p-72L * sum) break;
    }
    const long double log_term = logl(h) + euler_gamma_ld;
    const long double value = n == 0 ? -log_term * sum + weighted : 1 / x + log_term * sum - weighted / 2;
    const long double size = fabsl(log_term * sum) + weighted + (n == 1 ? 1 / x : 0.0L);
    return {value, size * rounding_slack};
  }
  const long double step = std::fmin(0.1L, 0.45L / sqrtl(x));
  long double sum = 0.5L;  // the node t = 0, halved
  long double term = 1;
  for (int j = 1; j < 10000; ++j) {
    const long double u = j * step / 2;
    const long double e = expm1l(u);
    const long double sinh_u = (e + e / (1 + e)) / 2;
    term = expl(-2 * x * sinh_u * sinh_u);
    if (n == 1) term *= 1 + 2 * sinh_u * sinh_u;  // cosh t
    sum += term;
    if (term < 0x1p-72L * sum) break;
  }
  const long double value = expl(-x) * step * sum;
  return {value, value * (rounding_slack + 0x1p-70L)};
}

inline Estimate j0_estimate(float x) { return bessel_j_estimate(0, x); }
inline Estimate j1_estimate(float x) { return bessel_j_estimate(1, x); }
inline Estimate y0_estimate(float x) { return bessel_y_estimate(0, x); }
inline Estimate y1_estimate(float x) { return bessel_y_estimate(1, x); }
inline Estimate sph_j0_estimate(float x) { return sph_estimate(0, false, x); }
inline Estimate sph_j1_estimate(float x) { return sph_estimate(1, false, x); }
inline Estimate sph_y0_estimate(float x) { return sph_estimate(0, true, x); }
inline Estimate sph_y1_estimate(float x) { return sph_estimate(1, true, x); }
inline Estimate i0_estimate(float x) { return bessel_i_estimate(0, x); }
inline Estimate i1_estimate(float x) { return bessel_i_estimate(1, x); }
inline Estimate k0_estimate(float x) { return bessel_k_estimate(0, x); }
inline Estimate k1_estimate(float x) { return bessel_k_estimate(1, x); }

}  // namespace mirel_sweep

#endif
