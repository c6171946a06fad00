// Double-double arithmetic: a value carried as the unevaluated sum hi + lo of
// two doubles with |lo| <= ulp(hi)/2, about 106 significant bits, for the
// accurate paths behind a rounding test (policies/narrow_correctly.hpp).
//
// The error-free transformations are the classical ones: Knuth's two_sum
// (a + b = s + e exactly), Dekker's split and two_prod (a·b = p + e exactly,
// without a fused multiply-add, which the library's evaluation order rules
// out). The operations on pairs follow Dekker and Bailey; each leaves a
// relative error of a few units of 2^-106, and none of them is used where a
// double would overflow (the callers' values stay far inside the range).
//
// Also here: the exact reduction of a float argument against π/2
// (reduce_half_pi_multiple), by the bits of 2/π (Payne and Hanek), valid for
// every float, and sin and cos of the reduced argument in double-double.
#ifndef MIREL_TOOLS_DOUBLE_DOUBLE_HPP
#define MIREL_TOOLS_DOUBLE_DOUBLE_HPP

#include <cmath>
#include <cstdint>

namespace mirel::math::tools {

struct double_double {
  double hi;
  double lo;
};

// a + b = s + e exactly.
inline double_double two_sum(double a, double b) {
  const double s = a + b;
  const double v = s - a;
  return {s, (a - (s - v)) + (b - v)};
}

// a + b = s + e exactly, given |a| >= |b| (or a = 0).
inline double_double quick_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a = hi + lo with hi carrying the upper 26 bits.
inline double_double split(double a) {
  constexpr double splitter = 134217729.0;  // 2^27 + 1
  const double t = splitter * a;
  const double hi = t - (t - a);
  return {hi, a - hi};
}

// a·b = p + e exactly (no overflow of the split for |a|, |b| < 2^996).
inline double_double two_prod(double a, double b) {
  const double p = a * b;
  const double_double as = split(a);
  const double_double bs = split(b);
  const double e = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
  return {p, e};
}

inline double_double operator-(double_double a) { return {-a.hi, -a.lo}; }

inline double_double operator+(double_double a, double_double b) {
  const double_double s = two_sum(a.hi, b.hi);
  const double_double t = two_sum(a.lo, b.lo);
  const double_double u = quick_two_sum(s.hi, s.lo + t.hi);
  return quick_two_sum(u.hi, u.lo + t.lo);
}

inline double_double operator-(double_double a, double_double b) { return a + -b; }

inline double_double operator*(double_double a, double_double b) {
  const double_double p = two_prod(a.hi, b.hi);
  return quick_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline double_double operator*(double_double a, double b) {
  const double_double p = two_prod(a.hi, b);
  return quick_two_sum(p.hi, p.lo + a.lo * b);
}

inline double_double operator/(double_double a, double b) {
  const double q1 = a.hi / b;
  const double_double r = a - two_prod(q1, b);
  const double q2 = r.hi / b;
  const double_double r2 = r - two_prod(q2, b);
  return quick_two_sum(q1, q2) + double_double{r2.hi / b, 0};
}

inline double_double operator/(double_double a, double_double b) {
  const double q1 = a.hi / b.hi;
  const double_double r = a - b * q1;
  const double q2 = r.hi / b.hi;
  const double_double r2 = r - b * q2;
  return quick_two_sum(q1, q2) + double_double{r2.hi / b.hi, 0};
}

inline double_double dd_sqrt(double_double a) {
  const double s = std::sqrt(a.hi);
  const double_double r = a - two_prod(s, s);
  return quick_two_sum(s, r.hi / (2 * s));
}

// 2 atanh(s) = ln((1 + s)/(1 - s)) for |s| <= 0.2 by its series in s²
// (terms below 2^-112 of the sum after at most 24 steps).
inline double_double dd_two_atanh(double_double s) {
  const double_double s2 = s * s;
  double_double power = s;
  double_double sum = s;
  for (int j = 3; j < 64; j += 2) {
    power = power * s2;
    const double_double term = power / static_cast<double>(j);
    sum = sum + term;
    if (std::fabs(term.hi) < 0x1p-112 * std::fabs(sum.hi)) break;
  }
  return sum * 2.0;
}

// ln x for a positive finite double x: x = 2^k·m with √½ <= m < √2, and
// ln m = 2 atanh(s), s = (m - 1)/(m + 1), |s| <= 0.172 (22 steps of the
// series).
inline double_double dd_log(double x) {
  constexpr double_double ln2 = {0.6931471805599453, 2.3190468138462996e-17};
  int k = 0;
  double m = std::frexp(x, &k);  // m in [1/2, 1)
  if (m < 0.7071067811865476) {
    m *= 2;
    --k;
  }
  const double_double s = (double_double{m, 0} - double_double{1, 0}) / (double_double{m, 0} + double_double{1, 0});
  return ln2 * static_cast<double>(k) + dd_two_atanh(s);
}

// ln v for a positive finite double-double v: ln(hi) + ln(1 + lo/hi), the
// second term lo/hi to within (lo/hi)²/2 < 2^-106.
inline double_double dd_log(double_double v) { return dd_log(v.hi) + double_double{v.lo / v.hi, 0}; }

// ln(1 + q) for a double-double q >= 0, with its relative accuracy also for
// a tiny q: 2 atanh(q/(2 + q)) below ½, ln of the sum 1 + q (rounded by
// 2^-106 of itself, ln(1 + q) > 0.4) from there on.
inline double_double dd_log1p(double_double q) {
  const double_double one = {1, 0};
  return q.hi < 0.5 ? dd_two_atanh(q / (one + q + one)) : dd_log(one + q);
}

// e^x for |x| <= 600 (where the low part of the result, 2^-53 of it, is
// still a normal number): x = k·ln 2 +
// r with |r| <= ln 2/2 (r formed with the exact product k·ln2_hi and ln2_lo,
// an absolute error near 2^-106·|k|), then m = e^(r/2^10) - 1 by its Taylor
// series (terms below 2^-112 of m after 8 steps) and ten doublings
// m -> 2m + m², which keep the relative error of m, not of 1 + m; the
// result 2^k·(1 + m) is within about 2^-98 of e^x.
inline double_double dd_exp(double x) {
  constexpr double_double ln2 = {0.6931471805599453, 2.3190468138462996e-17};
  constexpr int halvings = 10;
  const double k = std::nearbyint(x / ln2.hi);
  const double_double r = (double_double{x, 0} - two_prod(k, ln2.hi)) - double_double{k * ln2.lo, 0};
  const double_double s = {std::ldexp(r.hi, -halvings), std::ldexp(r.lo, -halvings)};
  double_double term = s;
  double_double m = s;
  for (int j = 2; j < 20; ++j) {
    term = term * s / static_cast<double>(j);
    m = m + term;
    if (std::fabs(term.hi) < 0x1p-112 * std::fabs(m.hi)) break;
  }
  for (int j = 0; j < halvings; ++j) m = m * 2.0 + m * m;
  const double_double e = quick_two_sum(1, m.hi) + double_double{m.lo, 0};
  const int scale = static_cast<int>(k);
  return {std::ldexp(e.hi, scale), std::ldexp(e.lo, scale)};
}

// e^(hi + lo) for a double-double argument: e^hi·(1 + lo + lo²/2), with
// |lo| <= 2^-44 for |hi| <= 600 (the next term is below 2^-132).
inline double_double dd_exp(double_double x) {
  return dd_exp(x.hi) * (two_sum(1, x.lo) + double_double{x.lo * x.lo / 2, 0});
}

// x - q·(π/2) for a float x = m·2^e, 1 <= |x| < inf, as the quadrant q mod 4 and the
// remainder r = (x·2/π - q - offset)·π/2 in double-double, |r| <= π/4, where
// offset is a multiple of 1/2 (x - π/4 reduces with offset 1/2). The product
// x·2/π is formed exactly modulo 4 as an integer: m times the 192 bits of
// 2/π from the position where m·2^e·2^-i stops being a multiple of 4, which
// leaves 190 bits after the point (the bits of 2/π beyond contribute less
// than 2^-166). No float lies closer than 2^-40 to a multiple of π/2 in
// relative terms far from 0, so 126 of those bits give r to full
// double-double accuracy.
__extension__ typedef unsigned __int128 reduction_word;  // a GNU extension, in g++ and clang

struct reduced_argument {
  int quadrant;
  double_double r;
};

inline reduced_argument reduce_half_pi_multiple(float xf, int half_offset) {
  // 2/π after the binary point, preceded by a word of zeros (the positions
  // at and before the point for small exponents).
  static constexpr std::uint64_t two_over_pi[] = {
      0,
      0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041,
      0xfe5163abdebbc561, 0xb7246e3a424dd2e0, 0x06492eea09d1921c};
  constexpr double_double half_pi = {1.5707963267948966, 6.123233995736766e-17};

  int exponent = 0;
  const double mantissa = std::frexp(static_cast<double>(xf), &exponent);  // |x| = mantissa·2^exponent
  const bool negative = mantissa < 0;
  const std::uint64_t m = static_cast<std::uint64_t>(std::ldexp(std::fabs(mantissa), 24));
  const int e = exponent - 24;  // |x| = m·2^e
  // Bit i of 2/π (weight 2^-i, i >= 1) sits at position i + 63 of the table;
  // the window starts at i = e - 1.
  const int first = e - 1 + 63;
  const int word = first / 64;
  const int shift = first % 64;
  std::uint64_t w[3];
  for (int j = 0; j < 3; ++j) {
    const std::uint64_t a = two_over_pi[word + j];
    const std::uint64_t b = word + j + 1 < 7 ? two_over_pi[word + j + 1] : 0;
    w[j] = shift == 0 ? a : (a << shift) | (b >> (64 - shift));
  }
  // P = m·W; |x|·2/π mod 4 = P·2^-190.
  const reduction_word p2 = static_cast<reduction_word>(m) * w[2];
  const reduction_word p1 = static_cast<reduction_word>(m) * w[1] + static_cast<std::uint64_t>(p2 >> 64);
  const reduction_word p0 = static_cast<reduction_word>(m) * w[0] + static_cast<std::uint64_t>(p1 >> 64);
  // Bits 128..191 of P are the low word of p0: 2 integer bits, 62 fraction.
  const std::uint64_t top = static_cast<std::uint64_t>(p0);
  const std::uint64_t next = static_cast<std::uint64_t>(p1);
  // |x|·2/π mod 4 in units of 2^-124 (the two integer bits at 124, 125),
  // negated for a negative x, less the offset.
  const reduction_word four = static_cast<reduction_word>(4) << 124;
  reduction_word value = (static_cast<reduction_word>(top) << 64 | next) >> 2;
  if (negative) value = (four - value) % four;
  value = (value + 2 * four - (static_cast<reduction_word>(half_offset & 7) << 123)) % four;
  int quadrant = static_cast<int>(value >> 124);
  reduction_word fraction = value & ((static_cast<reduction_word>(1) << 124) - 1);
  const reduction_word half = static_cast<reduction_word>(1) << 123;
  bool below = false;
  if (fraction >= half) {
    fraction = (static_cast<reduction_word>(1) << 124) - fraction;
    quadrant = (quadrant + 1) & 3;
    below = true;
  }
  const double f_hi = static_cast<double>(fraction);
  const reduction_word f_hi_int = static_cast<reduction_word>(f_hi);
  const double f_lo = f_hi_int > fraction ? -static_cast<double>(f_hi_int - fraction)
                                          : static_cast<double>(fraction - f_hi_int);
  double_double phi = quick_two_sum(std::ldexp(f_hi, -124), std::ldexp(f_lo, -124));
  if (below) phi = -phi;
  return {quadrant, phi * half_pi};
}

// sin r and cos r for |r| <= π/4 by their Taylor series (the terms fall
// below 2^-110 after at most 15 steps).
struct double_double_sin_cos {
  double_double sin;
  double_double cos;
};

inline double_double_sin_cos dd_sin_cos(double_double r) {
  const double_double r2 = r * r;
  double_double s_term = r, s_sum = r;
  double_double c_term = {1, 0}, c_sum = {1, 0};
  for (int k = 1; k < 20; ++k) {
    s_term = -(s_term * r2) / static_cast<double>((2 * k) * (2 * k + 1));
    c_term = -(c_term * r2) / static_cast<double>((2 * k - 1) * (2 * k));
    s_sum = s_sum + s_term;
    c_sum = c_sum + c_term;
    if (std::fabs(c_term.hi) < 0x1p-112 && std::fabs(s_term.hi) < 0x1p-112 * std::fabs(s_sum.hi)) break;
  }
  return {s_sum, c_sum};
}

// atan2(a, b), a, b >= 0, in double-double: the double angle a0 corrected by
// tan(angle - a0) = (a cos a0 - b sin a0)/(b cos a0 + a sin a0), a number
// below 2^-52 that is its own arctangent to 2^-156 (the sine and cosine of
// a0 <= pi/2 by the series above, whose terms still fall below 2^-110).
inline double_double dd_atan2(double_double a, double_double b) {
  const double a0 = std::atan2(a.hi, b.hi);
  const double_double_sin_cos sc = dd_sin_cos({a0, 0});
  return double_double{a0, 0} + (a * sc.cos - b * sc.sin) / (b * sc.cos + a * sc.sin);
}

}  // namespace mirel::math::tools

#endif
