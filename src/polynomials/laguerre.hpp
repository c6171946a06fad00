// Laguerre and associated Laguerre polynomials by their upward three-term
// recurrences from degree 0.
//
//   L_0 = 1,  L_1 = 1 - x,
//   L_k = ((2k - 1 - x) L_{k-1} - (k - 1) L_{k-2}) / k
//
//   L_0^m = 1,  L_1^m = m + 1 - x,
//   L_k^m = ((2k + m - 1 - x) L_{k-1}^m - (k + m - 1) L_{k-2}^m) / k
//
// Every degree, order and argument is evaluated; nothing is rejected. The
// integer coefficients are formed in 64 bits, so they never wrap for any
// 32-bit n and m, and are exact in the working type (below 2^53).
//
// Float results (laguerre(), for mirel_laguerref and mirel_assoc_laguerref)
// are correctly rounded. By the argument and the degree:
//   x = 0                    C(n + m, n) exactly (laguerre_large_degree.hpp)
//   n >= 256, x < 0 or       the power series, with the double-double series
//   n x <= m + 1               behind it
//   n >= 1024, x > 0         Tricomi's expansion in Bessel functions where it
//                              converges fast (every such x where the value
//                              is a float, m <= 64), the double-double
//                              recurrence behind it up to degree 2^17
//   n >= 1024, beyond the    the sign of the Liouville-Green form, where it
//     float range              is sure; next to a zero by the left turning
//                              point, Tricomi's expansion for orders up to
//                              1024; next to a zero between the turning
//                              points, the phase to second order (in long
//                              double, then double-double); next to a
//                              turning point, the differential equation
//                              integrated through it
//                              (laguerre_turning_point.hpp)
//   otherwise                the recurrence in double with an estimate of
//                              its rounding error (rounding_check.hpp), and
//                              where the estimate leaves two floats possible
//                              (next to a zero of the polynomial, where the
//                              recurrence loses relative accuracy, or at a
//                              value halfway between two floats) again in
//                              double-double, about 106 bits, which decides
//                              all but values within about 2^-50 of a float
//                              ulp of a midpoint.
// L_n and L_n^0 are the same function and give the same bits. Degrees above
// 2^17 that none of the expansions settles (beyond the float range, closer
// to a zero than the second-order phase can tell and out of the
// integration's reach, or a value of Tricomi's expansion that its bound
// leaves undecided) take the recurrence alone, in long double for m = 0 and
// in double otherwise (largest_accurate_recurrence).
//
// Values beyond the range of the working type are carried with a binary
// exponent (scaled_recurrence.hpp), so a result beyond it is +-infinity with
// the sign of the polynomial, never a NaN. At x = +-inf the polynomials are
// infinite with the sign of their leading term (-x)^n/n!. All zeros lie in
// x > 0, and for x <= 0 every coefficient of L_k^m(x) in powers of -x is
// positive and grows with k, so there the recurrence stops as soon as it
// leaves the range: the result is +infinity. Where x > 0 a result beyond the
// range below degree 1024 takes the whole recurrence for its sign. A NaN x
// gives NaN for n >= 1 at once.
// See also hermite.hpp.
#ifndef MIREL_POLYNOMIALS_LAGUERRE_HPP
#define MIREL_POLYNOMIALS_LAGUERRE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/narrow_result.hpp"
#include "polynomials/laguerre_large_degree.hpp"
#include "polynomials/laguerre_turning_point.hpp"
#include "polynomials/rounding_check.hpp"
#include "polynomials/scaled_recurrence.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

// The limit of L_n^m(x), n >= 1, at an infinite x: that of its leading term
// (-x)^n/n!, negative only for x = +inf and odd n.
template <class T>
inline T laguerre_at_infinity(unsigned n, T x) {
  const T inf = std::numeric_limits<T>::infinity();
  return x > 0 && (n & 1) ? -inf : inf;
}

// The recurrence from L_0^m = 1 and L_1^m = first, step as given.
template <class T, class Step>
inline T laguerre_recurrence(unsigned n, T x, T first, Step step) {
  const bool positive_and_growing = x <= 0;
  const scaled_value<T> l = upward_recurrence_scaled<T>(
      2, std::uint64_t{n} + 1, 1, first, step, 0,
      positive_and_growing ? once_beyond_range::stop : once_beyond_range::go_on);
  if (positive_and_growing && l.exponent > 0) return std::numeric_limits<T>::infinity();
  return scale_back(l);
}

// L_n(x) in the working type T.
template <class T>
inline T laguerre_imp(unsigned n, T x) {
  if (n == 0) return T(1);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return laguerre_at_infinity(n, x);
  // k - 1 is exact in T for every 32-bit degree: the same value a floating
  // counter would hold.
  return laguerre_recurrence(n, x, 1 - x, [x](std::uint64_t step, T prev, T cur) {
    const auto k = static_cast<std::int64_t>(step);  // signed: a cheaper conversion
    return ((static_cast<T>(2 * k - 1) - x) * cur - static_cast<T>(k - 1) * prev) /
           static_cast<T>(k);
  });
}

// L_n^m(x), m != 0, in the working type T.
template <class T>
inline T assoc_laguerre_imp(unsigned n, unsigned m, T x) {
  if (n == 0) return T(1);
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return laguerre_at_infinity(n, x);
  const std::uint64_t order = m;
  return laguerre_recurrence(
      n, x, static_cast<T>(order + 1) - x, [x, order](std::uint64_t k, T prev, T cur) {
        return ((static_cast<T>(2 * k + order - 1) - x) * cur -
                static_cast<T>(k + order - 1) * prev) /
               static_cast<T>(k);
      });
}

// L_n^m(x), n >= 1 and finite x, by the recurrence in T with its error
// estimate (rounding_check.hpp). Each step is written as
//   next = alpha_k cur - beta_k prev,  alpha_k = (2k + m - 1 - x)/k,  beta_k = (k + m - 1)/k,
// where the coefficients do not depend on the values before: only one
// multiplication and one subtraction wait for the previous step, where the
// recurrence of laguerre_imp waits for a division. The coefficients, from
// the rounded 1/k, carry three and two roundings of their own, so a step
// rounds by at most 5 units of S_k = |alpha_k cur| + |beta_k prev|, against
// the 4 units the error factor of the estimate allows for: the factor is
// taken 5/4 as large.
template <class T>
inline estimated<T> laguerre_estimated(unsigned n, std::uint64_t m, T x) {
  const T first = static_cast<T>(m + 1) - x;
  if (n == 1) return {first, std::numeric_limits<T>::epsilon() * std::fabs(first), true};
  // For x > 0 the phase advances by about sqrt(x / (k + m)) a step
  // (x < 4k), for x < 0 the solutions grow and decay by about that rate: the
  // amplification is its inverse, and at most n + 1 next to x = 0.
  const T steps = static_cast<T>(n);
  const T inverse_phase =
      x != 0 ? std::sqrt(static_cast<T>(std::uint64_t{n} + m + 1) / std::fabs(x)) + 1 : steps + 1;
  const T amplification = inverse_phase < steps + 1 ? inverse_phase : steps + 1;
  constexpr T largest = std::numeric_limits<T>::max();
  // Exact counters: 2k + m - 1, k + m - 1 and k stay below 2^34.
  T a = static_cast<T>(m + 3), b = static_cast<T>(m + 1), c = 2;
  T prev = 1, cur = first, largest_size = std::fabs(first);
  for (unsigned k = 2; k <= n; ++k) {
    const T r = 1 / c;
    const T alpha = (a - x) * r, beta = b * r;
    const T t1 = alpha * cur, t2 = beta * prev;
    const T next = t1 - t2;
    const T size = std::fabs(t1) + std::fabs(t2);
    largest_size = size > largest_size ? size : largest_size;
    prev = cur;
    cur = next;
    a += 2, b += 1, c += 1;
  }
  // A step whose value leaves the range has a size beyond it too (the sizes
  // are kept without a branch, which would cost more than the rest of the
  // step), and the values stay infinite or NaN from there on.
  if (!(largest_size <= largest) || !(std::fabs(cur) <= largest)) return {cur, 0, false};
  constexpr T u = std::numeric_limits<T>::epsilon() / 2;
  constexpr T factor = static_cast<T>(recurrence_error_factor) * 5 / 4;
  return {cur, (factor * u) * ((steps * amplification) * largest_size), true};
}

// L_n^m(x), n >= 1 and finite x, in double-double, or with times_factorial
// k! L_k^m(x) for k = n <= largest_degree_with_exact_factorial by the
// recurrence without division
//   y_k = (2k + m - 1 - x) y_{k-1} - (k + m - 1)(k - 1) y_{k-2}
// (exact while the values fit the 106 bits: what tells an exact midpoint).
// The coefficients are exact: 2k + m - 1 - x as a sum of two doubles, the
// integers below 2^34.
template <bool times_factorial = false>
inline tools::double_double laguerre_accurate(unsigned n, std::uint64_t m, double x) {
  using tools::double_double;
  double_double prev{1, 0};
  double_double cur = tools::two_sum(static_cast<double>(m + 1), -x);
  for (std::uint64_t k = 2; k <= n; ++k) {
    const double_double a = tools::two_sum(static_cast<double>(2 * k + m - 1), -x);
    double_double next;
    if constexpr (times_factorial) {
      next = a * cur - prev * tools::two_prod(static_cast<double>(k + m - 1), static_cast<double>(k - 1));
    } else {
      next = (a * cur - prev * static_cast<double>(k + m - 1)) / static_cast<double>(k);
    }
    prev = cur;
    cur = next;
  }
  return cur;
}

// The associated Laguerre polynomial for a float argument, correctly rounded
// (see the head of this file): the double recurrence, and where its result
// does not decide the float, the double-double one.
// The double whose narrowing is the correctly rounded float of a value
// with an error bound, the accurate value computed by accurate() (a
// double-double) where the bound leaves two floats possible.
template <class Accurate>
inline double laguerre_decided(estimated<double> e, Accurate accurate) {
  if (rounds_to_one_float(e.value, e.error) || std::fabs(e.value) >= double_double_reach) {
    return e.value;
  }
  return rounding_to_float_as(accurate());
}

// From this degree on the power series replaces the recurrence where it
// applies (next to x = 0 and for x < 0): it is the cheaper of the two there,
// and the recurrence's error estimate is at its widest next to x = 0.
inline constexpr unsigned smallest_power_series_degree = 256;

// The power series (laguerre_large_degree.hpp) as the double to narrow.
inline double laguerre_power_series_decided(unsigned n, unsigned m, double x) {
  const estimated<double> e = laguerre_power_series(n, m, x);
  // Not finite: positive terms beyond the range, or C(n + m, n) beyond 2^400.
  if (!e.finite) return std::numeric_limits<double>::infinity();
  return laguerre_decided(e, [&] { return laguerre_power_series_accurate(n, m, x); });
}

// From this degree on Tricomi's expansion and the sign beyond the float
// range are tried before the recurrence; each decides its own reach (with
// error bounds of the recurrence that grow with the square of the degree
// next to x = 0, the recurrence would take its double-double run for most
// such x, and beyond the float range it takes every degree for the sign).
inline constexpr unsigned smallest_bessel_expansion_degree = 1024;

// L_n^m(x) for n >= smallest_bessel_expansion_degree and a finite x > 0
// beyond the power series (laguerre_large_degree.hpp), as the double to
// narrow; false where none of the expansions decides (the caller's
// recurrence does).
inline bool laguerre_large_degree(unsigned n, unsigned m, double x, double* out) {
  const auto from_bessel_expansion = [&](const laguerre_bessel_result& b) {
    if (std::isinf(b.value) || rounds_to_one_float(b.value, b.error)) {
      *out = b.value;
      return;
    }
    // Undecided (finite values come from orders up to
    // largest_bessel_expansion_order only): the expansion again in
    // double-double, its error bound that of the double one scaled down by
    // bessel_expansion_accurate_gain.
    const tools::double_double accurate = laguerre_bessel_expansion_accurate(n, m, x);
    if (rounds_to_one_float(accurate.hi, std::fabs(accurate.lo) + b.error * bessel_expansion_accurate_gain) ||
        n > largest_accurate_recurrence) {
      *out = rounding_to_float_as(accurate);
    } else {
      *out = rounding_to_float_as(laguerre_accurate(n, m, x));
    }
  };
  const bool values_by_bessel = x > 0 && m <= largest_bessel_expansion_order;
  if (values_by_bessel) {
    const laguerre_bessel_result b = laguerre_bessel_expansion(n, m, x);
    if (b.applies) {
      from_bessel_expansion(b);
      return true;
    }
  }
  const int sign = laguerre_sign_beyond_range(n, m, x);
  if (sign != 0) {
    *out = std::copysign(std::numeric_limits<double>::infinity(), static_cast<double>(sign));
    return true;
  }
  // Higher orders: the expansion for the sign that the phase leaves open.
  if (x > 0 && !values_by_bessel) {
    const laguerre_bessel_result b = laguerre_bessel_expansion(n, m, x);
    if (b.applies) {
      from_bessel_expansion(b);
      return true;
    }
  }
  // Next to a zero: the sign from the phase to second order.
  const int sign_by_phase = x > 0 ? laguerre_sign_by_corrected_phase(n, m, x) : 0;
  if (sign_by_phase != 0) {
    *out = std::copysign(std::numeric_limits<double>::infinity(), static_cast<double>(sign_by_phase));
    return true;
  }
  // Next to a turning point: the sign from the differential equation
  // (laguerre_turning_point.hpp), where the envelope is beyond the range.
  const int sign_by_integration = x > 0 ? laguerre_sign_next_to_turning_point(n, m, x) : 0;
  if (sign_by_integration != 0) {
    *out = std::copysign(std::numeric_limits<double>::infinity(), static_cast<double>(sign_by_integration));
    return true;
  }
  return false;
}

template <class Policy>
inline float laguerre(unsigned n, unsigned m, float x, const Policy& pol) {
  static const char* const function = "mirel::math::laguerre<%1%>(unsigned, unsigned, %1%)";
  if (n == 0 || !std::isfinite(x)) {
    return policies::narrow_result<float>(assoc_laguerre_imp<double>(n, m, x), function, pol);
  }
  if (x == 0) return policies::narrow_result<float>(laguerre_at_zero(n, m), function, pol);
  if (n >= smallest_power_series_degree && laguerre_power_series_applies(n, m, x)) {
    return policies::narrow_result<float>(laguerre_power_series_decided(n, m, x), function, pol);
  }
  double large;
  if (n >= smallest_bessel_expansion_degree && laguerre_large_degree(n, m, x, &large)) {
    return policies::narrow_result<float>(large, function, pol);
  }
  if (n > largest_accurate_recurrence) {
    // Beyond the reach of the double-double recurrence: order 0 in long
    // double (for L_n as well), any other order in double, narrowed as such.
    if (m == 0) {
      const double wide = policies::narrow_result<double>(laguerre_imp<long double>(n, x),
                                                          function, pol);
      return policies::narrow_result<float>(wide, function, pol);
    }
    return policies::narrow_result<float>(assoc_laguerre_imp<double>(n, m, x), function, pol);
  }
  const estimated<double> e = laguerre_estimated<double>(n, m, x);
  if (!e.finite) {
    return policies::narrow_result<float>(assoc_laguerre_imp<double>(n, m, x), function, pol);
  }
  double value = e.value;
  if (!rounds_to_one_float(e.value, e.error) && std::fabs(value) < double_double_reach) {
    const tools::double_double accurate = laguerre_accurate(n, m, x);
    if (std::isfinite(accurate.hi)) {
      const tools::double_double scaled = n <= largest_degree_with_exact_factorial
                                              ? laguerre_accurate<true>(n, m, x)
                                              : tools::double_double{0, 0};
      value = rounding_to_float_with_ties(accurate, n, &scaled);
    }
  }
  return policies::narrow_result<float>(value, function, pol);
}

}  // namespace mirel::math::detail

#endif
