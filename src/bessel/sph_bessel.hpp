// Spherical Bessel functions of the first and second kind, j_n(x) and
// y_n(x), for an unsigned order n and x >= 0, in double. Both are cylindrical
// functions of half-integer order,
//
//   j_n(x) = sqrt(π/(2x)) J_{n+1/2}(x),   y_n(x) = sqrt(π/(2x)) Y_{n+1/2}(x),
//
// and take J and Y from cyl_bessel_j_imp and bessel_jy (cyl_bessel_jy.hpp,
// bessel_jy.hpp); j_n adds the sinus cardinal and its own power series.
// The float functions try the recurrences from the closed forms of
// sph_bessel_recurrence.hpp first and come here where their bound does not
// decide the float.
//
// j_n(x), sph_bessel_j_imp:
//   x < 0                 domain error, NaN (-0 is not below 0)
//   x = +inf              +0, the limit of j_n(x) = O(1/x)
//   n = 0                 sin(x)/x; for |x| < 3.3·2^-13 the Taylor form
//                         1 - x²/6, so j_0(0) = 1 (a NaN gives NaN here)
//   x = 0                 +0 (n >= 1)
//   0 < x < 1             (√π/2) Σ t_k with h = x/2,
//                           t_0 = h^n / Γ(n + 3/2),
//                           t_k = t_{k-1}·(-h²) / ((n + k + 1/2)·k),
//                         from sph_bessel_j_small_z_series_term; a handful
//                         of terms for x < 1
//   x >= 1 or NaN         sqrt(π/(x + x)) · J_{n+1/2}(x); a NaN x gives NaN
//                         with the EDOM of bessel_jy, at once
//   A result of 0 for 0 < x < inf is a lost nonzero value (the series for a
//   large order, or J below the double range): +0 with ERANGE.
//
// y_n(x), sph_neumann_imp:
//   x < 0                 domain error, NaN
//   x < 2^-1021, ±0 too   overflow, -inf: Y_{n+1/2}(x) < 0 below the first
//                         zero, so every overflow here is towards -inf
//   x = +inf              +0, the limit
//   NaN                   NaN with ERANGE at once: the report every
//                         non-finite Y gets, as the cylindrical Y gives it
//   otherwise             sqrt(π/(x + x)) · Y_{n+1/2}(x), Y from bessel_jy,
//                         which also settles at once the orders so far
//                         beyond x that Y is beyond the double range. An
//                         infinite Y is an overflow, -inf; the product is
//                         tested before it overflows.
//
// Orders at the end of the unsigned range. Every quantity derived from n is
// formed in double (n + 1/2, n + k + 1/2, n·ln h), and the choice of the first
// series term compares n itself, so nothing wraps. From n = 2^31 - 1 on,
// n + 1/2 is beyond the int range of the cylindrical orders; bessel_jy gives
// the limits there where x is far enough below the order (J: +0 with ERANGE,
// Y: -inf with ERANGE), else the expansions for large orders.
//
// Accuracy (against mpmath, in double ulps): j_0 within 0.8, the series of
// j_n within 2.7, y_n below x = 1 within 4; from x = 1 on both carry the
// error of J and Y of half-integer order, a few hundred ulps for orders from
// 170 on and thousands next to the zeros of Y at large x. The float results
// measured are correctly rounded but next to zeros (within 0.64 ulp).
#ifndef MIREL_BESSEL_SPH_BESSEL_HPP
#define MIREL_BESSEL_SPH_BESSEL_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "bessel/bessel_jy.hpp"
#include "bessel/bessel_tags.hpp"
#include "bessel/cyl_bessel_jy.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "tools/series.hpp"

namespace mirel::math::detail {

// Terms of the power series of j_n(x) / (√π/2) for n >= 1:
//   t_0 = h^n / Γ(n + 3/2),  t_k = t_{k-1}·(-h²) / ((n + k + 1/2)·k),  h = x/2.
// The first call returns t_0.
template <class T, class Policy>
struct sph_bessel_j_small_z_series_term {
  static_assert(std::is_same_v<T, double>, "the first term uses the double gamma functions");

  sph_bessel_j_small_z_series_term(unsigned n, T x) : count(0), order(n) {
    static const char* const function = "mirel::math::sph_bessel_j_small_z_series_term<%1%>(%1%)";
    // Γ(n + 3/2) is finite up to n = 170; 167 keeps n + 3 within 170,
    // the largest argument of the factorial table. Beyond it h^n/Γ(n + 3/2)
    // is formed through logarithms (and is below the double range for
    // h < 1/2, so the term, the sum and the result are +0).
    constexpr unsigned largest_direct_order = 167;
    const Policy pol;
    const T h = x / 2;
    multiplier = h;
    const T a = T(order) + T(1.5);
    if (order <= largest_direct_order) {
      const T g = policies::narrow_result<T>(gamma_imp(a, pol, lanczos::lanczos13m53()), function, pol);
      term = std::pow(multiplier, T(order)) / g;
    } else {
      const T lg = policies::narrow_result<T>(lgamma_imp(a, pol, lanczos::lanczos13m53()), function, pol);
      term = std::exp(T(order) * std::log(multiplier) - lg);
    }
    multiplier = -h * h;
  }

  T operator()() {
    const T r = term;
    ++count;
    // n + k in double: in unsigned arithmetic it would wrap for the largest
    // orders.
    term *= multiplier / ((T(order) + T(count) + T(0.5)) * T(count));
    return r;
  }

 private:
  unsigned count;  // terms handed out so far
  unsigned order;
  T multiplier;
  T term;  // the term the next call returns
};

template <class T>
struct sph_bessel_constants {
  static constexpr T pi = 3.141592653589793;
  static constexpr T root_pi_over_two = 0.8862269254527579;  // √π/2
  // Below it sin(x)/x is 1 - x²/6 but for the term x⁴/120, at most about
  // 2^-52 at the bound.
  static constexpr T sinc_taylor_bound = 3.3 * 0x1p-13;
  // Below it |y_n(x)| >= |y_0(x)| = cos(x)/x exceeds 2^1021: the edge of
  // the double range for n = 0, beyond it for every n >= 1.
  static constexpr T neumann_smallest_x = 0x1p-1021;
};

template <class T, class Policy>
T sph_bessel_j_imp(unsigned n, T x, const Policy& pol) {
  using C = sph_bessel_constants<T>;
  static const char* const function = "mirel::math::sph_bessel_j<%1%>(%1%,%1%)";
  if (x < 0) {
    return policies::raise_domain_error<T>(function, "Got x = %1%, but function requires x >= 0.", x, pol);
  }
  if (std::isinf(x)) return 0;
  if (n == 0) {
    if (std::fabs(x) < C::sinc_taylor_bound) return x * x / -6 + 1;
    return std::sin(x) / x;
  }
  if (x == 0) return 0;

  T r;
  if (x < 1) {
    sph_bessel_j_small_z_series_term<T, Policy> term(n, x);
    r = C::root_pi_over_two * tools::series_sum_checked(term, tools::series_epsilon<T>, T(0), function, pol);
  } else {
    const T f = std::sqrt(C::pi / (x + x));
    r = f * cyl_bessel_j_imp(T(n) + T(0.5), x, bessel_no_int_tag(), pol);
  }
  if (r == 0) {
    return policies::raise_underflow_error<T>(function, "j_n(x) is below the double range.", pol);
  }
  return r;
}

template <class T, class Policy>
T sph_neumann_imp(unsigned n, T x, const Policy& pol) {
  using C = sph_bessel_constants<T>;
  static const char* const function = "mirel::math::sph_neumann<%1%>(%1%,%1%)";
  static const char* const overflow = "y_n(x) is beyond the double range (-inf).";
  if (x < 0) {
    return policies::raise_domain_error<T>(function, "Got x = %1%, but function requires x >= 0.", x, pol);
  }
  if (x == 0) return -policies::raise_infinite_pole_error<T>(function, "y_n(0) is -inf.", pol);
  if (x < C::neumann_smallest_x) return -policies::raise_overflow_error<T>(function, overflow, pol);
  if (std::isinf(x)) return 0;
  if (std::isnan(x)) {
    policies::raise_overflow_error<T>(function, "y_n(NaN) is not finite.", pol);
    return x;
  }

  T J;
  T Y;
  bessel_jy(T(n) + T(0.5), x, &J, &Y, kind_y, pol);
  if (std::isinf(Y)) Y = -policies::raise_overflow_error<T>(function, overflow, pol);
  const T f = std::sqrt(C::pi / (x + x));
  if (f > 1 && std::fabs(Y) > std::numeric_limits<T>::max() / f) {
    return -policies::raise_overflow_error<T>(function, overflow, pol);
  }
  return f * Y;
}

}  // namespace mirel::math::detail

#endif
