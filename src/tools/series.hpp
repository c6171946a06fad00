// Power-series summation and continued fractions by the modified Lentz
// method: one stopping rule, one iteration limit and one non-convergence
// report for every family.
//
// series_sum(gen, eps, limit, s0)
//   gen is any callable whose successive calls return the terms t1, t2, ...
//   (a lambda with mutable state, or an object with a call operator). From
//   s = s0 it adds terms while |t| > |eps·s| (eps·s formed first), so the
//   term that meets the test is still added, a first term of 0 ends the sum
//   at once, and a NaN term or sum ends it too. At most `limit` terms are
//   taken. The result holds the sum and terms = limit - (the counter left),
//   which reaches `limit` exactly when the terms ran out before the test was
//   met; the caller then reports an evaluation error, or lets
//   series_sum_checked do it. The family tolerance is series_epsilon<T>
//   (2^-52 for double); the limit is the policy's max_series_iterations.
//
// lentz_fraction(next, b0, tolerance, limit, function, pol, stop)
//   f = b0 + a1/(b1 + a2/(b2 + ...)), next() returning the pair (a_k, b_k)
//   for k = 1, 2, ... (std::pair or any type with two members for a
//   structured binding). With f = C = b0 (or tiny if b0 is 0) and D = 0, step
//   k forms C = b_k + a_k/C and D = 1/(b_k + a_k·D), substitutes tiny for a
//   zero C and 1/tiny for the reciprocal of a zero denominator, and
//   multiplies f by delta = C·D. It stops when |delta - 1| < tolerance
//   (stop = lentz_stop::below), or <= tolerance (lentz_stop::at_or_below).
//   Steps run for k = 1 .. limit - 1; when they run out, the evaluation
//   error is reported and the current f is returned. The result also says
//   whether an odd number of the D were negative (the sign of the
//   denominator product, which some recurrences need). tiny is the square
//   root of the smallest normal value (2^-511 for double): its reciprocal
//   cannot overflow, and a start of f = tiny when b0 = 0 cancels out of the
//   result to a relative amount of order tiny. The usual tolerance is
//   lentz_tolerance<T> (2·epsilon).
//
// Non-convergence is never fatal: under the errno policies the report sets
// EDOM and the last partial sum or convergent is used.
#ifndef MIREL_TOOLS_SERIES_HPP
#define MIREL_TOOLS_SERIES_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"

namespace mirel::math::tools {

// Relative tolerance of every power series: the machine epsilon of T.
template <class T>
inline constexpr T series_epsilon = std::numeric_limits<T>::epsilon();

// The usual stopping tolerance of a continued fraction: twice the epsilon.
template <class T>
inline constexpr T lentz_tolerance = 2 * std::numeric_limits<T>::epsilon();

// Square root of the smallest normal value, the stand-in for a zero divisor.
template <class T>
inline constexpr T lentz_tiny = T(0);
template <>
inline constexpr double lentz_tiny<double> = 0x1p-511;
template <>
inline constexpr long double lentz_tiny<long double> = 0x1p-8191L;

template <class T>
inline constexpr T lentz_tiny_reciprocal = T(0);
template <>
inline constexpr double lentz_tiny_reciprocal<double> = 0x1p511;
template <>
inline constexpr long double lentz_tiny_reciprocal<long double> = 0x1p8191L;

template <class T>
struct series_result {
  T sum;
  std::uintmax_t terms;  // limit - counter: equals the limit when the terms ran out
};

template <class Generator, class T>
inline series_result<T> series_sum(Generator&& gen, T eps, std::uintmax_t limit, T s0 = T(0)) {
  T s = s0;
  std::uintmax_t counter = limit;
  for (;;) {
    const T t = gen();
    s = s + t;
    // Written so that a NaN in either side ends the loop.
    if (!(std::fabs(t) > std::fabs(eps * s))) break;
    // A limit of 0 takes a single term instead of wrapping the counter.
    if (counter == 0 || --counter == 0) break;
  }
  return {s, limit - counter};
}

// series_sum with the policy's limit, reporting the evaluation error when the
// terms run out; returns the sum either way.
template <class Generator, class T, class Policy>
inline T series_sum_checked(Generator&& gen, T eps, T s0, const char* function, const Policy& pol) {
  constexpr std::uintmax_t limit = Policy::max_series_iterations;
  const series_result<T> r = series_sum(gen, eps, limit, s0);
  if (r.terms >= limit) {
    policies::raise_evaluation_error(function, "Series did not converge; partial sum %1%.", r.sum, pol);
  }
  return r.sum;
}

enum class lentz_stop {
  below,        // stop when |delta - 1| < tolerance
  at_or_below,  // stop when |delta - 1| <= tolerance
};

template <class T>
struct fraction_result {
  T value;
  std::uintmax_t steps;
  bool odd_negative_denominators;  // an odd number of the reciprocals D were negative
};

template <class Coefficients, class T, class Policy>
inline fraction_result<T> lentz_fraction(Coefficients&& next, T b0, T tolerance, std::uintmax_t limit,
                                         const char* function, const Policy& pol,
                                         lentz_stop stop = lentz_stop::below) {
  constexpr T tiny = lentz_tiny<T>;
  static_assert(tiny != 0, "no continued-fraction constants for this type");
  T f = b0 == 0 ? tiny : b0;
  T C = f;
  T D = 0;
  bool odd_negative = false;
  for (std::uintmax_t k = 1; k < limit; ++k) {
    const auto [a, b] = next();
    const T denominator = b + a * D;
    C = b + a / C;
    if (C == 0) C = tiny;
    D = denominator == 0 ? lentz_tiny_reciprocal<T> : 1 / denominator;
    if (D < 0) odd_negative = !odd_negative;
    const T delta = C * D;
    f = f * delta;
    const T distance = std::fabs(delta - 1);
    if (stop == lentz_stop::below ? distance < tolerance : distance <= tolerance) {
      return {f, k, odd_negative};
    }
  }
  policies::raise_evaluation_error(function, "Continued fraction did not converge; value %1%.", f, pol);
  return {f, limit == 0 ? 0 : limit - 1, odd_negative};
}

}  // namespace mirel::math::tools

#endif
