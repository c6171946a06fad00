// Hermite polynomials in the physicists' normalisation by the upward
// recurrence
//
//   H_0 = 1,  H_1 = 2x,  H_{k+1} = 2x H_k - 2k H_{k-1}.
//
// 2x is formed once (as x + x, exact) and 2k in 64 bits, so nothing wraps for
// any 32-bit degree. Values beyond the range of T are carried with a binary
// exponent (scaled_recurrence.hpp), so a result beyond it is +-infinity with
// the sign of H_n(x), and one within it is exact to the recurrence's own
// rounding. At x = +-inf H_n is infinite with the sign of its leading term
// 2^n x^n, and so it is wherever |x| >= sqrt(2n + 1), beyond every zero of
// H_n and of the lower degrees (all lie inside (-sqrt(2n + 1), sqrt(2n + 1))):
// there |H_k(x)| grows with k, so the recurrence stops once it leaves the
// range. Inside, degrees up to largest_recurrence_degree (4096) run the
// whole recurrence, n - 1 steps; above it every value but the exact zero at
// x = 0 of odd n is beyond the float range, and the phase of the asymptotic
// form gives the sign (hermite_asymptotic.hpp) in a few hundred nanoseconds,
// with the recurrence behind it only where the phase is too close to a zero
// to decide in double-double. A NaN x gives NaN for n >= 1 at once.
//
// Float results are correctly rounded. Up to degree 4096 mirel_hermitef
// first runs the recurrence over every other degree (hermite_two_step), half
// the chain of dependent steps, with an error estimate of its own; where
// that does not decide the float, hermite_float runs the double recurrence
// with an estimate of its rounding error (rounding_check.hpp), and where
// that leaves two floats possible it runs again in double-double (exact
// coefficients 2x and 2k), which decides all but values within about 2^-50
// of a float ulp of a midpoint (such as -12x + 8x^3 = H_3(x) at |x| below
// 2^-40, where 12x can be a midpoint and 8x^3 is beyond 106 bits of it).
// See also laguerre.hpp.
#ifndef MIREL_POLYNOMIALS_HERMITE_HPP
#define MIREL_POLYNOMIALS_HERMITE_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/narrow_result.hpp"
#include "polynomials/hermite_asymptotic.hpp"
#include "polynomials/rounding_check.hpp"
#include "polynomials/scaled_recurrence.hpp"
#include "tools/double_double.hpp"

namespace mirel::math::detail {

template <class T>
inline T hermite_imp(unsigned n, T x) {
  if (n == 0) return T(1);
  if (std::isnan(x)) return x;
  const T inf = std::numeric_limits<T>::infinity();
  const T limit = x < 0 && (n & 1) ? -inf : inf;
  if (std::isinf(x)) return limit;
  // x^2 >= 2n + 1, exact for a float x (and only needed with a margin: the
  // largest zero lies well inside).
  const bool beyond_the_zeros = x * x >= 2 * static_cast<T>(n) + 1;
  const T two_x = x + x;
  const scaled_value<T> h = upward_recurrence_scaled<T>(
      1, n, 1, two_x,
      [two_x](std::uint64_t k, T prev, T cur) {
        return two_x * cur - static_cast<T>(2 * k) * prev;
      },
      0, beyond_the_zeros ? once_beyond_range::stop : once_beyond_range::go_on);
  if (beyond_the_zeros && h.exponent > 0) return limit;
  return scale_back(h);
}

// H_n(x), n >= 2, by the double recurrence (the same steps as hermite_imp)
// with its error estimate. The phase advances by about arccos(x/sqrt(2k)) a
// step, far from 0 but next to the turning point; there the envelope grows
// so fast that no amplification beyond the growth arises (A = 1).
inline estimated<double> hermite_estimated(unsigned n, double x) {
  const double two_x = x + x;
  return upward_recurrence_estimated<double>(
      1, n, 1, two_x, 1.0, [two_x](std::uint64_t k, double prev, double cur) {
        const double t1 = two_x * cur;
        const double t2 = static_cast<double>(2 * k) * prev;
        return step_with_size<double>{t1 - t2, std::fabs(t1) + std::fabs(t2), 1};
      });
}

// H_n(x) = (estimate.value +- estimate.error) 2^exponent.
struct two_step_estimate {
  estimated<double> estimate;
  long exponent;
};

// Values beyond this are carried times 2^-two_step_shift: a step multiplies
// them by at most 2^260 (z < 2^258 for a float x), far inside the range.
inline constexpr int two_step_shift = 600;
inline constexpr double two_step_rescale = 0x1p600;

// H_n(x), 2 <= n <= largest_recurrence_degree, by the recurrence over every
// other degree (two steps of the one above with H_{k+1} eliminated):
//
//   H_{k+2} = (z - (4k + 2)) H_k - 4k(k - 1) H_{k-2},   z = 4x^2,
//
// from H_0 = 1 for even n, and for odd n on G_k = H_k/(2x) from G_1 = 1 (the
// same recurrence), times 2x at the end. Each two degrees wait for one
// multiplication and one subtraction: half the dependency chain of the
// recurrence of every degree, which is what its time is made of. z is exact
// for a float x and the integers 4k + 2 and 4k(k - 1) are exact; z - (4k + 2)
// is rounded once, so a step's rounding errors are at most 3.01 u of
// S_k = |t1| + |t2| (u = 2^-53), as in rounding_check.hpp. A value beyond
// 2^600 is scaled by 2^-600 with the one before it and the largest S_k
// (exact, but for a value below it that becomes subnormal, whose error of
// 2^-1074 is nothing beside u S_k >= u 8), and the exponent counts it.
// Beyond the zeros (x^2 >= 2n + 1, as in hermite_imp) |H_k| grows with k and
// has the sign of x^k, so the run stops at the first value beyond 2^600: H_n
// lies beyond it as well, and the estimate returned (that of H_k, whose
// sign for odd n is that of 2x G_k) tells the same.
//
// Error. The recurrence carries an error made at step k to degree n as its
// Green's function G(n, k) does. Its two solutions are the two of the
// recurrence of every degree taken at every other degree, whose phases
// advance by 2 arccos(x/sqrt(2k)) per step; next to x = 0 that is next to pi,
// the two nearly coincide (at x = 0 the characteristic roots are one double
// root -2k), and G grows with the square of the number of steps s. Measured
// (tools/hermite_two_step/amplification.py: the Green's function at every
// degree to 300 and two in fifteen to 4096, on 7000 x each from 10^-12 to
// 2 10^4, refined about the sharp peaks at the smallest zeros of H_n; the
// largest, 0.634 at n = 4096, rises slowly with the degree, 0.598 at 128):
//   sum_k |G(n, k)| S_k <= 0.64 (s + 1)^3 max_k S_k,
// so 3.01 u times that bounds the error to first order, and the estimate
// taken, 32 u (s + 1)^3 max S_k, is sixteen times that. For odd n the
// product by 2x adds u |H_n|. Up to degree 64 the estimate stays below
// 2^-33 max S_k, up to 128 below 2^-29: the float is decided but next to
// zeros and in fewer than one call in 250 over the range of the zeros up to
// degree 64 (from degree 48 nearly every value there is beyond the float
// range, and decided as such), where the recurrence of every degree follows.
// At degree 4096 it is 2^-15 max S_k, enough to tell the sign of a value
// beyond the float range but next to a zero.
inline two_step_estimate hermite_two_step(unsigned n, double x) {
  const unsigned odd = n & 1u;
  const double z = 4 * (x * x);
  double prev = 0;  // the value two degrees below cur (none before the first)
  double cur = 1;   // H_k, or G_k for odd n
  double c = 4.0 * odd + 2;  // 4k + 2
  double d = 0;              // 4k(k - 1)
  double largest_size = 1;
  long exponent = 0;
  const bool beyond_the_zeros = x * x >= 2 * static_cast<double>(n) + 1;
  for (unsigned k = odd; k + 2 <= n; k += 2) {
    const double t1 = (z - c) * cur;
    const double t2 = d * prev;
    const double size = std::fabs(t1) + std::fabs(t2);
    largest_size = size > largest_size ? size : largest_size;
    prev = cur;
    cur = t1 - t2;
    d += 4 * c;  // 4(k + 2)(k + 1) = 4k(k - 1) + 4(4k + 2)
    c += 8;
    if (std::fabs(cur) > two_step_rescale) {
      prev /= two_step_rescale;
      cur /= two_step_rescale;
      largest_size /= two_step_rescale;
      exponent += two_step_shift;
      if (beyond_the_zeros) break;
    }
  }
  constexpr double u = std::numeric_limits<double>::epsilon() / 2;
  const double s1 = static_cast<double>((n - odd) / 2 + 1);
  double error = (recurrence_error_factor * u) * (s1 * s1 * s1) * largest_size;
  double value = cur;
  if (odd) {
    value = (x + x) * cur;
    error = std::fabs(x + x) * error + u * std::fabs(value);
  }
  return {{value, error, std::fabs(value) <= std::numeric_limits<double>::max()}, exponent};
}

// True where hermite_two_step(n, x) is taken.
inline bool takes_two_step(unsigned n) { return n >= 2 && n <= largest_recurrence_degree; }

// A scaled estimate (exponent > 0, so beyond 2^600) whose interval holds no
// zero and lies beyond 2^200: its float is the infinity of its sign.
inline bool beyond_float_range(const two_step_estimate& t) {
  constexpr double margin = 0x1p-400;
  return t.exponent > 0 && t.estimate.finite &&
         std::fabs(t.estimate.value) - t.estimate.error > margin;
}

// H_n(x) in double-double; the coefficients 2x and 2k are exact.
inline tools::double_double hermite_accurate(unsigned n, double x) {
  const double two_x = x + x;
  tools::double_double prev{1, 0};
  tools::double_double cur{two_x, 0};
  for (std::uint64_t k = 1; k < n; ++k) {
    const tools::double_double next = cur * two_x - prev * static_cast<double>(2 * k);
    prev = cur;
    cur = next;
  }
  return cur;
}

// H_n(x) for a float argument, correctly rounded: above
// largest_recurrence_degree inside the zeros +-infinity with the sign the
// phase gives (in double, long double, then double-double); otherwise, and
// where no phase decides, the double recurrence with its error estimate, the
// double-double one where that does not decide the float (and its values
// stay inside the reach of the split). mirel_hermitef takes
// hermite_two_step before it, up to largest_recurrence_degree.
template <class Policy>
inline float hermite_float(unsigned n, float x, const char* function, const Policy& pol) {
  if (n > largest_recurrence_degree && std::isfinite(x) && !(x == 0 && (n & 1))) {
    const double a = std::fabs(x);
    if (a * a < 2 * static_cast<double>(n) + 1) {
      long above = hermite_zeros_above<double>(n, a);
      if (above < 0) above = hermite_zeros_above<long double>(n, a);
      if (above < 0) above = hermite_zeros_above_accurate(n, a);
      if (above >= 0) {
        const bool negative = ((above & 1) != 0) != (x < 0 && (n & 1));
        const double inf = std::numeric_limits<double>::infinity();
        return policies::narrow_result<float>(negative ? -inf : inf, function, pol);
      }
    }
  }
  if (n >= 2 && n <= largest_accurate_recurrence && std::isfinite(x)) {
    const estimated<double> e = hermite_estimated(n, x);
    // At x = +-0 an odd degree is an exact zero with the sign of x.
    if (e.finite && !rounds_to_one_float(e.value, e.error) && !(x == 0 && (n & 1)) &&
        std::fabs(e.value) < double_double_reach) {
      const tools::double_double accurate = hermite_accurate(n, x);
      const double value =
          std::isfinite(accurate.hi) ? rounding_to_float_as(accurate) : e.value;
      return policies::narrow_result<float>(value, function, pol);
    }
    if (e.finite) return policies::narrow_result<float>(e.value, function, pol);
  }
  return policies::narrow_result<float>(hermite_imp<double>(n, static_cast<double>(x)), function,
                                        pol);
}

}  // namespace mirel::math::detail

#endif
