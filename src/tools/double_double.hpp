// Double-double arithmetic: a value carried as the unevaluated sum hi + lo of
// two doubles with |lo| <= ulp(hi)/2, about 106 significant bits, for the
// accurate paths that decide a float rounding the double evaluation could not.
//
// Every operation is built from the error-free transformations
//   two_sum(a, b)  = s + e with s = fl(a + b), exact (Knuth),
//   two_prod(a, b) = p + e with p = fl(a * b), exact (Dekker, by Veltkamp's
//                    split; no fused multiply-add, so that every compiler and
//                    flag set gives the same bits),
// and renormalised after each step. Relative error of a product or quotient
// about 2^-104, of a sum or difference about 2^-104 of the larger operand.
// The split overflows for |a| above about 2^996: callers keep their values
// below that (they fall back to their double result otherwise).
#ifndef MIREL_TOOLS_DOUBLE_DOUBLE_HPP
#define MIREL_TOOLS_DOUBLE_DOUBLE_HPP

#include <cmath>
#include <limits>

namespace mirel::math::tools {

struct double_double {
  double hi;
  double lo;
};

// s + e = a + b exactly, |a| >= |b| (or a = 0).
inline double_double fast_two_sum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// s + e = a + b exactly.
inline double_double two_sum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// hi + lo = a with hi holding the upper 26 bits: 2^27 + 1 splits a double.
inline double_double split(double a) {
  constexpr double veltkamp = 134217729.0;
  const double c = veltkamp * a;
  const double hi = c - (c - a);
  return {hi, a - hi};
}

// p + e = a * b exactly (barring overflow and underflow).
inline double_double two_prod(double a, double b) {
  const double p = a * b;
  const double_double x = split(a);
  const double_double y = split(b);
  return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

inline double_double operator-(double_double a) { return {-a.hi, -a.lo}; }

inline double_double operator+(double_double a, double_double b) {
  double_double s = two_sum(a.hi, b.hi);
  const double_double t = two_sum(a.lo, b.lo);
  s = fast_two_sum(s.hi, s.lo + t.hi);
  return fast_two_sum(s.hi, s.lo + t.lo);
}

inline double_double operator-(double_double a, double_double b) { return a + (-b); }

inline double_double operator*(double_double a, double_double b) {
  const double_double p = two_prod(a.hi, b.hi);
  return fast_two_sum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline double_double operator*(double_double a, double b) {
  const double_double p = two_prod(a.hi, b);
  return fast_two_sum(p.hi, p.lo + a.lo * b);
}

inline double_double operator/(double_double a, double b) {
  const double q = a.hi / b;
  const double_double p = two_prod(q, b);
  const double r = ((a.hi - p.hi) - p.lo) + a.lo;
  return fast_two_sum(q, r / b);
}

inline double_double operator/(double_double a, double_double b) {
  const double q1 = a.hi / b.hi;
  const double_double r = a - b * q1;
  const double q2 = r.hi / b.hi;
  const double_double r2 = r - b * q2;
  return fast_two_sum(q1, q2) + double_double{r2.hi / b.hi, 0};
}

// The square root of a >= 0: one Newton step from the double root.
inline double_double sqrt(double_double a) {
  if (a.hi <= 0) return {0, 0};
  const double root = std::sqrt(a.hi);
  const double_double r = a - two_prod(root, root);
  return fast_two_sum(root, r.hi / (2 * root));
}

// sin t and cos t for |t| below 2^20: t - k pi/2 in double-double from pi/2
// in three parts (k pi/2 is exact in the first two for k below 2^20), then
// the Taylor series on [-pi/4, pi/4] to 27th order (the first term left out
// below 2^-106 of the sum), then the quadrant.
inline void sin_cos(double t, double_double& sine, double_double& cosine) {
  constexpr double half_pi_1 = 0x1.921fb54442d18p+0;
  constexpr double half_pi_2 = 0x1.1a62633145c07p-54;
  constexpr double half_pi_3 = -0x1.f1976b7ed8fbcp-110;
  const double k = std::nearbyint(t / half_pi_1);
  const double_double r = ((double_double{t, 0} - two_prod(k, half_pi_1)) - two_prod(k, half_pi_2)) -
                          double_double{k * half_pi_3, 0};
  const double_double r2 = r * r;
  // Horner from the highest term: sin r = r (1 - r^2/(2 3) (1 - r^2/(4 5) (...))).
  double_double s{1, 0};
  double_double c{1, 0};
  for (int j = 13; j >= 1; --j) {
    s = double_double{1, 0} - r2 * s / (static_cast<double>(2 * j) * static_cast<double>(2 * j + 1));
    c = double_double{1, 0} - r2 * c / (static_cast<double>(2 * j - 1) * static_cast<double>(2 * j));
  }
  s = r * s;
  const int quadrant = static_cast<int>(static_cast<long long>(k) & 3);
  switch (quadrant) {
    case 0: sine = s, cosine = c; break;
    case 1: sine = c, cosine = -s; break;
    case 2: sine = -s, cosine = -c; break;
    default: sine = -c, cosine = s; break;
  }
}

// The double whose rounding to float is the float nearest to hi + lo: hi
// itself, except where hi lies exactly halfway between two floats and lo
// says on which side of that midpoint the value is (every float midpoint is
// a double, so no other case can round differently). Handing this double to
// the float narrowing keeps its range reports.
inline double rounding_to_float_as(double_double v) {
  const float f = static_cast<float>(v.hi);
  if (v.lo == 0 || !std::isfinite(v.hi) || static_cast<double>(f) == v.hi) return v.hi;
  const double other = static_cast<double>(
      std::nextafter(f, v.hi > static_cast<double>(f) ? std::numeric_limits<float>::infinity()
                                                      : -std::numeric_limits<float>::infinity()));
  const double midpoint = 0.5 * static_cast<double>(f) + 0.5 * other;
  if (v.hi != midpoint) return v.hi;
  return std::nextafter(v.hi, v.lo > 0 ? std::numeric_limits<double>::infinity()
                                       : -std::numeric_limits<double>::infinity());
}

}  // namespace mirel::math::tools

#endif
