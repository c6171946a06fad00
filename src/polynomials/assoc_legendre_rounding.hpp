// The associated Legendre function of a float x, correctly rounded:
// P_l^m(x) without the Condon-Shortley phase (the value of
// mirel_assoc_legendref), 1 <= |m| <= l, -1 < x < 1.
//
//   P_m^m = (2m - 1)!! (1 - x^2)^(m/2),  P_{m+1}^m = (2m + 1) x P_m^m,
//   (k + 1 - m) P_{k+1}^m = (2k + 1) x P_k^m - (k + m) P_{k-1}^m,
//   P_l^-m = (-1)^m (l - m)!/(l + m)! P_l^m.
//
// Each pass below gives a value with a bound on its error; where the
// interval rounds to one float (or lies wholly beyond the float range or
// below half its smallest subnormal), that is the result. In order:
//   1. Next to x = +-1, for degrees at least 64 above the order: the series
//      about the nearer pole, sigma = (1 - |x|)/2,
//        P_l^m(x) = +-A F(m - l, l + m + 1; m + 1; sigma),
//        A = (l + m)!/((l - m)! m! 2^m) (1 - x^2)^(m/2),
//      F summed in double, A from Stirling's ln n! (assoc_legendre_pole_pass):
//      a few terms in place of l - m steps.
//   2. The recurrence in double (orders up to 1605), from P_m^m scaled into
//      [1/2, 1) by a binary exponent (so that neither (2m - 1)!! nor
//      (1 - x^2)^(m/2) leaves the range), with the error estimate of
//      upward_recurrence_estimated (rounding_check.hpp; amplification
//      min(l - m + 1, 1/sin theta)) and the relative error of the start and
//      of the ratio of a negative order (a rounding a factor).
//   3. Beyond the range at once: the terms of F fall by at most z/(j + 1) a
//      step, z = (l - m)(l + m + 1) sigma/(m + 1), so |F| <= e^z, and for
//      z <= 1/2 they alternate and fall, so 1/2 <= F <= 1; beside that
//      |P_l^m| <= sqrt((l + m)!/(2 (l - m)!)) (the addition theorem). Where
//      these bounds (Stirling's log2 n!) put the value below half the
//      smallest subnormal or beyond the largest float with a margin, +0 or
//      +-infinity without a recurrence.
//   4. The recurrence in long double, where a value left the double range
//      on the way or the float is not decided.
//   5. The recurrence in double-double, with 1 - x^2 = 1 + (-x x) exact
//      (x x is exact in double for a float x), its square root where m is
//      odd, and every value carried with a binary exponent, so that no start
//      or ratio leaves the range. Its relative error is a few units of
//      2^-106 a step on the largest value, far below the distance of all but
//      exact midpoints from the nearest midpoint; exact midpoints (an even
//      order, whose P_l^m is a polynomial with dyadic coefficients, at a
//      float of few bits: P_2^2 = 3 (1 - x^2)) come out exact, and so do the
//      values next to midpoints at tiny x (P_2^1 = 3 x (1 - x^2)^(1/2) just
//      below the midpoint 3 x), whose deviation the low part keeps.
// Beyond 2^17 steps (or orders) only passes 1 to 3 run, the double pass
// where its estimate can decide a float at all; the caller keeps its own
// evaluation where this returns false, as the largest degrees of P_l keep
// theirs.
#ifndef MIREL_POLYNOMIALS_ASSOC_LEGENDRE_ROUNDING_HPP
#define MIREL_POLYNOMIALS_ASSOC_LEGENDRE_ROUNDING_HPP

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "polynomials/legendre_pole.hpp"
#include "polynomials/rounding_check.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// P_n^a (a >= 1, no phase) from P_a^a = p0 by the recurrence in the degree,
// with its error estimate. The division by k + 1 - a goes into the two
// coefficients, out of the chain of dependent operations (a product and a
// difference a step); that adds two roundings of the coefficients, inside
// the allowance of the estimate.
template <class T>
inline estimated<T> associated_legendre_estimated(std::int64_t n, std::int64_t a, T x, T p0,
                                                  T amplification) {
  if (n == a) return {p0, 0, true};
  const T p1 = (static_cast<T>(2 * a + 1) * x) * p0;
  return upward_recurrence_estimated<T>(
      static_cast<std::uint64_t>(a + 1), static_cast<std::uint64_t>(n), p0, p1, amplification,
      [x, a](std::uint64_t step, T prev, T cur) {
        const auto k = static_cast<std::int64_t>(step);
        const T r = 1 / static_cast<T>(k + 1 - a);
        const T t1 = ((static_cast<T>(2 * k + 1) * r) * x) * cur;
        const T t2 = (static_cast<T>(k + a) * r) * prev;
        return step_with_size<T>{t1 - t2, std::fabs(t1) + std::fabs(t2), 1};
      });
}

// The amplification of the recurrence over `steps` steps at |sin theta| = s:
// the phase advances by about theta a step, 1/s, and never more than
// steps + 1 (next to x = +-1).
template <class T>
inline T associated_legendre_amplification(std::int64_t steps, T s) {
  const T count = static_cast<T>(steps + 1);
  return s * count > 1 ? 1 / s : count;
}

// The first passes take orders up to this (f^(k/2) below stays inside the
// double range); the bound or the double-double recurrence takes the rest.
inline constexpr std::int64_t largest_first_pass_order = 1605;

// Pass 3: +-2^200 (beyond the float range) or +2^-200 (below half its
// smallest subnormal) where the bounds above make that certain, for the
// narrowing to report; false elsewhere.
inline bool assoc_legendre_beyond_range(std::int64_t l, std::int64_t m, double x, double& result) {
  const std::int64_t k = m < 0 ? -m : m;
  const double dl = static_cast<double>(l);
  const double dk = static_cast<double>(k);
  constexpr double log2_e = 1.4426950408889634;
  // Each log2 n! within 0.01, log2(1 - x^2) within an ulp: a margin of 2.
  constexpr double margin = 2;
  const double sigma = (1 - std::fabs(x)) / 2;
  const double z = (dl - dk) * (dl + dk + 1) * sigma / (dk + 1);
  const double log2_rising = log2_factorial(dl + dk) - log2_factorial(dl - dk);
  // The ratio (l - k)!/(l + k)! of a negative order.
  const double log2_ratio = m < 0 ? -log2_rising : 0;
  const double log2_a =
      log2_rising - log2_factorial(dk) - dk + dk / 2 * std::log2(1 - x * x) + log2_ratio;
  const double log2_upper = std::fmin(log2_a + z * log2_e, (log2_rising - 1) / 2 + log2_ratio);
  if (log2_upper < -151 - margin) {
    result = 0x1p-200;
    return true;
  }
  if (z <= 0.5 && log2_a - 1 > 128 + margin) {
    // F > 0: the sign of A, (-1)^(l + k) for x < 0, and (-1)^k of a
    // negative order.
    const bool negative = ((x < 0) && ((l + k) & 1)) != ((m < 0) && (k & 1));
    result = negative ? -0x1p200 : 0x1p200;
    return true;
  }
  return false;
}

// A first pass: value 2^exponent within error 2^exponent of P_l^m (no
// phase), the ratio of a negative order included.
template <class T>
struct first_pass {
  T value;
  T error;
  long exponent;
};

// Passes 2 and 4: the recurrence in T from P_k^k scaled into [1/2, 1), with
// its error estimate; false where a value leaves the range of T on the way.
template <class T>
inline bool assoc_legendre_first_pass(std::int64_t l, std::int64_t m, T x, first_pass<T>& r) {
  constexpr T u = std::numeric_limits<T>::epsilon() / 2;
  const std::int64_t k = m < 0 ? -m : m;
  if (k > largest_first_pass_order) return false;
  const T one_minus_square = 1 - x * x;
  const T s = std::sqrt(one_minus_square);
  // (1 - x^2)^(k/2) by squaring; where that falls below 2^-900, as
  // f^(k/2) 2^(e floor(k/2)) (times s for odd k) with 1 - x^2 = f 2^e
  // (f^(k/2) is at least 2^-k/2, inside the range of T). Then (2k - 1)!! by
  // its factors, scaled by 2^-512 whenever the product passes 2^512.
  const auto power_of = [k, s](T base) {
    T power = (k & 1) ? s : T(1);
    T square = base;
    for (std::int64_t e = k / 2; e > 0; e >>= 1) {
      if (e & 1) power *= square;
      square *= square;
    }
    return power;
  };
  long exponent = 0;
  T power = power_of(one_minus_square);
  if (!(power > static_cast<T>(0x1p-900))) {
    int binary_exponent = 0;
    power = power_of(std::frexp(one_minus_square, &binary_exponent));
    exponent = static_cast<long>(binary_exponent) * static_cast<long>(k / 2);
  }
  const T large = std::ldexp(T(1), 512);
  T factorial = 1;
  for (std::int64_t j = 1; j <= k; ++j) {
    factorial *= static_cast<T>(2 * j - 1);
    if (factorial > large) {
      factorial = std::ldexp(factorial, -512);
      exponent += 512;
    }
  }
  // A start far from the float range, or a recurrence that left the range
  // of T from it, starts again from P_k^k scaled to 2^-headroom, which
  // leaves room for a growth by 2^(1.6 headroom) and keeps (2k + 1) x P_k^k
  // normal for every float x.
  constexpr int headroom = std::numeric_limits<T>::max_exponent * 3 / 5;
  const T amplification = associated_legendre_amplification(l - k, s);
  T p0 = factorial * power;
  const auto scaled_start = [&p0, &exponent] {
    int start_exponent = 0;
    p0 = std::ldexp(std::frexp(p0, &start_exponent), -headroom);
    exponent += start_exponent + headroom;
  };
  const bool scaled = exponent != 0 || !(p0 > std::ldexp(T(1), -headroom) && p0 < 0x1p100);
  if (scaled) scaled_start();
  estimated<T> e = associated_legendre_estimated<T>(l, k, x, p0, amplification);
  if (!e.finite && !scaled) {
    scaled_start();
    e = associated_legendre_estimated<T>(l, k, x, p0, amplification);
  }
  if (!e.finite) return false;
  // The start: 1 - x^2, its root, the squarings (k/2 + 2 log2 k + 2
  // roundings) and the double factorial (k), with room.
  T relative = static_cast<T>(2 * k + 16) * u;
  r.value = e.value;
  T bound = e.error;
  if (m < 0) {
    // (l - k)!/(l + k)!: one division by the product of its 2k factors,
    // scaled as the double factorial.
    T product = 1;
    for (std::int64_t j = l - k + 1; j <= l + k; ++j) {
      product *= static_cast<T>(j);
      if (product > large) {
        product = std::ldexp(product, -512);
        exponent -= 512;
      }
    }
    const T sign = (k & 1) ? T(-1) : T(1);
    r.value = sign * r.value / product;
    bound = bound / product;
    relative += static_cast<T>(2 * k + 2) * u;
  }
  r.error = bound * (1 + relative) + std::fabs(r.value) * relative;
  r.exponent = exponent;
  return true;
}

// The same for a value within error of the true one, both in the range of T.
template <class T>
inline bool assoc_legendre_decided(T value, T error, double& result) {
  if (!rounds_to_one_float(value, error)) return false;
  if (std::fabs(value) < static_cast<T>(0x1p-150)) {
    result = 0x1p-200;
    return true;
  }
  const double hi = static_cast<double>(value);
  result = std::isfinite(hi) ? rounding_to_float_as({hi, static_cast<double>(value - hi)}) : hi;
  return true;
}

// The double that the narrowing turns into the float nearest to every value
// of a first pass's interval, as rounding_to_float_as does, or false where
// two floats are possible. Values beyond the float range come as +-2^200
// and values below half its smallest subnormal as 2^-200, for the narrowing
// to report.
template <class T>
inline bool assoc_legendre_decided(const first_pass<T>& r, double& result) {
  if (r.exponent == 0) return assoc_legendre_decided(r.value, r.error, result);
  // Beyond 2^200 or below 2^-200 only where the error leaves at least half
  // the value (the rest, next to a zero, goes on to the next pass).
  if (!(2 * r.error < std::fabs(r.value))) return false;
  int value_exponent = 0;
  std::frexp(r.value, &value_exponent);
  const long magnitude = value_exponent + r.exponent;  // 2^(magnitude - 1) <= |value 2^exponent|
  if (magnitude > 200) {
    result = r.value < 0 ? -0x1p200 : 0x1p200;
    return true;
  }
  if (magnitude < -200) {
    result = 0x1p-200;
    return true;
  }
  const int e = static_cast<int>(r.exponent);
  return assoc_legendre_decided(std::ldexp(r.value, e),
                                std::ldexp(r.error, e) * (1 + std::numeric_limits<T>::epsilon()),
                                result);
}

// ln n! in double for n >= 0, with a bound on its error: the exact product
// below 16, above that Stirling's series to the term in n^-7 (remainder
// below 1/(1188 n^9) < 2^-46), each operation within an ulp of its result.
struct log_with_error {
  double value;
  double error;
};

inline log_with_error log_factorial(double n) {
  constexpr double u = 0x1p-53;
  if (n < 16) {
    double f = 1;
    for (double j = 2; j <= n; ++j) f *= j;  // exact: 15! < 2^53
    const double v = std::log(f);
    return {v, 2 * u * v};
  }
  constexpr double half_log_two_pi = 0.91893853320467274;
  const double inverse = 1 / n;
  const double square = inverse * inverse;
  const double series =
      inverse * (1.0 / 12 - square * (1.0 / 360 - square * (1.0 / 1260 - square * (1.0 / 1680))));
  const double main = (n + 0.5) * std::log(n);
  const double v = ((main - n) + half_log_two_pi) + series;
  return {v, 8 * u * (main + n + 1) + 0x1p-46};
}

// Pass 1, next to +-1 for degrees well above the order: the series about the
// nearer pole (as pole_series of legendre_pole.hpp sums it in double-double
// for its own path), P_l^m = +-A F, in double, with A from
// the logarithms of its factorials, ln A within some 2^-30 (so that the
// pass decides most floats, and values far outside the float range at
// once), in place of l - |m| steps. False where it does not apply: where
// the series needs many terms, l - |m| < 64 (the recurrence is cheaper),
// and degrees above 2^14 (ln l! too large for the bound).
inline bool assoc_legendre_pole_pass(std::int64_t l, std::int64_t m, double x,
                                     first_pass<double>& r) {
  constexpr double u = 0x1p-53;
  constexpr double ln_two = 0.69314718055994531;
  constexpr double log2_e = 1.4426950408889634;
  const std::int64_t k = m < 0 ? -m : m;
  const double dl = static_cast<double>(l);
  const double dk = static_cast<double>(k);
  const double sigma = (1 - std::fabs(x)) / 2;  // exact for |x| >= 1/2
  if (l - k < 64 || l > 16384 || !(std::fabs(x) >= 0.5) ||
      !(dl * (dl + 1) * sigma <= 8 * (dk + 1))) {
    return false;
  }
  // F(k - l, l + k + 1; k + 1; sigma) in double: each term within
  // 8 (j + 1) u of its value (six roundings a step), the sum within u of
  // the sum of the magnitudes a term; once the ratio of the terms is below
  // 1/2 (it only falls) and a term below 2^-60 of that sum, the rest is
  // below twice that term.
  double term = 1;
  double f = 1;
  double magnitudes = 1;
  double weighted = 0;  // sum of (j + 1) |t_j|
  for (std::int64_t j = 0; j < l - k; ++j) {
    const double dj = static_cast<double>(j);
    const double ratio = ((dj + dk - dl) * (dj + dl + dk + 1)) * sigma / ((dj + 1) * (dj + dk + 1));
    term *= ratio;
    f += term;
    magnitudes += std::fabs(term);
    weighted += (dj + 2) * std::fabs(term);
    if (std::fabs(ratio) < 0.5 && std::fabs(term) < 0x1p-60 * magnitudes) break;
  }
  const double f_error = 8 * u * weighted + 2 * u * magnitudes + 2 * std::fabs(term);
  if (!(f_error < std::fabs(f) / 2)) return false;  // next to a zero
  // ln A = ln (l + k)! - ln (l - k)! (positive orders) - ln k! - k ln 2
  //        + (k/2) ln(1 - x^2), 1 - x^2 = (1 - x)(1 + x) exact.
  const log_with_error rising_top = log_factorial(dl + dk);
  const log_with_error rising_bottom = log_factorial(dl - dk);
  const log_with_error order = log_factorial(dk);
  const double power = dk / 2 * std::log((1 - x) * (1 + x));
  double ln_a = -order.value - dk * ln_two + power;
  double ln_error = order.error + 4 * u * (dk * ln_two + std::fabs(power) + std::fabs(ln_a));
  if (m > 0) {
    ln_a += rising_top.value - rising_bottom.value;
    ln_error += rising_top.error + rising_bottom.error +
                2 * u * (rising_top.value + rising_bottom.value + std::fabs(ln_a));
  }
  // A = 2^t, t = whole + fraction.
  const double t = ln_a * log2_e;
  const double whole = std::floor(t);
  const double significand = std::exp2(t - whole);
  const double relative = (ln_error + 2 * u * std::fabs(ln_a)) * (1 + 0x1p-20) + 4 * u;
  const bool negative = ((f < 0) != (m < 0 && (k & 1))) != (x < 0 && ((l + k) & 1));
  const double magnitude = significand * std::fabs(f);
  r.value = negative ? -magnitude : magnitude;
  r.error = magnitude * (relative + 2 * u) + significand * f_error * (1 + 4 * u);
  r.exponent = static_cast<long>(whole);
  return true;
}

// A double-double carried as v 2^exponent, v.hi in [1/2, 1) (or 0).
struct scaled_double_double {
  tools::double_double v;
  long exponent;
};

inline scaled_double_double normalised(tools::double_double v, long exponent) {
  if (v.hi == 0) return {v, 0};
  int e = 0;
  std::frexp(v.hi, &e);
  return {{std::ldexp(v.hi, -e), std::ldexp(v.lo, -e)}, exponent + e};
}

inline scaled_double_double operator*(scaled_double_double a, scaled_double_double b) {
  return normalised(a.v * b.v, a.exponent + b.exponent);
}

// Pass 5: the recurrence in double-double, for l - |m| and |m| up to
// largest_accurate_recurrence.
inline double assoc_legendre_accurate(std::int64_t l, std::int64_t m, double x) {
  using tools::double_double;
  const std::int64_t k = m < 0 ? -m : m;
  const double_double one_minus_square = tools::two_sum(1, -(x * x));
  scaled_double_double start =
      (k & 1) ? normalised(tools::dd_sqrt(one_minus_square), 0) : normalised({1, 0}, 0);
  scaled_double_double square = normalised(one_minus_square, 0);
  for (std::int64_t e = k / 2; e > 0; e >>= 1) {
    if (e & 1) start = start * square;
    if (e > 1) square = square * square;
  }
  for (std::int64_t j = 2; j <= k; ++j) {
    start = normalised(start.v * static_cast<double>(2 * j - 1), start.exponent);
  }
  // Both values of the recurrence share one exponent, moved by 2^-500
  // whenever they pass 2^500 (the recurrence is linear and homogeneous).
  long exponent = start.exponent;
  double_double prev = start.v;
  double_double cur = prev * tools::two_prod(static_cast<double>(2 * k + 1), x);
  if (l == k) cur = prev;
  for (std::int64_t n = k + 1; n < l; ++n) {
    const double_double next =
        (cur * tools::two_prod(static_cast<double>(2 * n + 1), x) -
         prev * static_cast<double>(n + k)) /
        static_cast<double>(n + 1 - k);
    prev = cur;
    cur = next;
    if (std::fabs(cur.hi) > 0x1p500) {
      prev = prev * 0x1p-500;
      cur = cur * 0x1p-500;
      exponent += 500;
    }
  }
  scaled_double_double value = normalised(cur, exponent);
  if (m < 0) {
    for (std::int64_t j = l - k + 1; j <= l + k; ++j) {
      value = normalised(value.v / static_cast<double>(j), value.exponent);
    }
    if (k & 1) value.v = -value.v;
  }
  // Into the float range, or beyond it either way (|v| in [1/2, 1)).
  if (value.exponent > 130) return value.v.hi < 0 ? -0x1p200 : 0x1p200;
  if (value.exponent < -152 || value.v.hi == 0) return 0x1p-200;
  const int e = static_cast<int>(value.exponent);
  return rounding_to_float_as({std::ldexp(value.v.hi, e), std::ldexp(value.v.lo, e)});
}

// P_l^m(x) without the Condon-Shortley phase for a float x in (-1, 1) and
// 1 <= |m| <= l, as a double that the float narrowing turns into the float
// nearest to it (or that reports its overflow or underflow), by passes 1 to
// 5; false where the caller's evaluation stands.
inline bool assoc_legendre_rounding(std::int64_t l, std::int64_t m, double x, double& result) {
  const std::int64_t k = m < 0 ? -m : m;
  // (x = 0 with l + k odd is an exact zero, which the caller returns.)
  if (k < 1 || k > l || !(std::fabs(x) < 1) || (x == 0 && ((l + k) & 1))) return false;
  first_pass<double> narrow{};
  if (assoc_legendre_pole_pass(l, m, x, narrow) && assoc_legendre_decided(narrow, result)) {
    return true;
  }
  // The estimate is about 32 u reach of the largest value: the double pass
  // can decide a float only below reach 2^20.
  const auto steps = static_cast<std::uint64_t>(l - k);
  const double count = static_cast<double>(steps + 1);
  const double reach = count * std::fmin(count, 1 / std::sqrt((1 - x) * (1 + x)));
  if (reach < 0x1p20 && assoc_legendre_first_pass<double>(l, m, x, narrow) &&
      assoc_legendre_decided(narrow, result)) {
    return true;
  }
  if (assoc_legendre_beyond_range(l, m, x, result)) return true;
  // Beyond 2^17 steps there is no accurate rerun, and the caller's
  // evaluation stands, as before the rounding test (the recurrences of the
  // largest degrees keep the accuracy of their working precision).
  if (steps > largest_accurate_recurrence ||
      static_cast<std::uint64_t>(k) > largest_accurate_recurrence) {
    return false;
  }
  first_pass<long double> wide{};
  if (assoc_legendre_first_pass<long double>(l, m, x, wide) && assoc_legendre_decided(wide, result)) {
    return true;
  }
  result = assoc_legendre_accurate(l, m, x);
  return true;
}

}  // namespace mirel::math::detail

#endif
