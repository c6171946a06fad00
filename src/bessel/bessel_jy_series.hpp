// Closed forms of J_v(x) and Y_v(x) at the two ends of the x range, where
// the recurrences and continued fractions of bessel_jy (bessel_jy.hpp) and
// of bessel_jn / bessel_yn (bessel_jn_yn.hpp) are unnecessary or unstable.
//
// bessel_j_small_z_series(v, x), v >= 0, x >= 0: small x, or v large
//   against x. With h = x/2,
//     J_v(x) = h^v/Γ(v + 1) · Σ_k (-h²)^k / (k! (v + 1)_k).
//   The prefix is h^v/Γ(v + 1) for v < 170 and exp(v ln h - lnΓ(v + 1))
//   beyond, where Γ(v + 1) leaves the double range. A prefix that
//   underflows for x > 0 is a lost nonzero value: +0 with ERANGE; J_v(0) = 0
//   for v > 0 is exact and reports nothing.
//
// bessel_jn_series_bounded(m, x), integer 2 <= m <= 170: the same series
//   with h^m by products and m! from the factorial table, one product a
//   term on the chain, and a bound on its relative error, for the first
//   evaluation of J_m (bessel_jn_yn.hpp).
//
// bessel_y_small_z_series(v, x, &s), v > 0 not an integer, 0 < x < 1:
//     Y_v = -J_{-v}/sin(πv) + J_v cot(πv)
//         = -(Γ(v)/(π h^v))·S1 - (Γ(-v) cos(πv) h^v/π)·S2,
//   S1 = Σ (-h²)^k/(k! (1 - v)_k), S2 = Σ (-h²)^k/(k! (v + 1)_k). The first
//   term grows like h^-v: it is returned scaled, Y·s with s written through
//   the pointer, and the caller divides by s once at the end. The prefix is
//   formed directly (Γ(v), h^v) unless v >= 170 or |v ln h| > 709, then
//   through the logarithm; when it exceeds the double range, s = 1/Γ(v)
//   (direct) or s = 2^-1022 (1 + 2^-52) (logarithmic) takes the excess, and
//   a prefix beyond even that is -inf with ERANGE (s not written).
//
// bessel_yn_small_z(n, x, &s), n >= 0, 0 < x < ε: the leading terms of the
//   expansion of Y_n, exact to double precision below ε:
//     Y_0 = (2/π)(ln(x/2) + γ)
//     Y_1 = -2/(πx) + (x/π) ln(x/2) + (x/2π)(2γ - 1)
//     Y_2 = -4/(πx²) + (x²/4π) ln(x/2) - (x²/8π)(3/2 - 2γ)
//     Y_n = -(n - 1)!/π · (x/2)^-n,  n >= 3
//   (n - 1)! comes from the factorial table up to 170!; beyond it is outside
//   the double range: ERANGE and -inf. The result may be -inf for the
//   caller to detect (the factorial, or (x/2)^n lost to underflow); s is
//   left unchanged.
//
// asymptotic_bessel_j_large_x_2(v, x), asymptotic_bessel_y_large_x_2(v, x),
//   x large against v: the modulus-phase form J = M cos θ, Y = M sin θ,
//   θ = x - (v/2 + 1/4)π + t, with μ = 4v² and the first terms of
//     t  = (μ - 1)/(2(4x)) + (μ - 1)(μ - 25)/(6(4x)³) + ...
//     M² = (2/(πx))(1 + (μ - 1)/(2(2x)²) + 3(μ - 1)(μ - 9)/(8(2x)⁴) + ...).
//   cos θ and sin θ are expanded through sin x, cos x and the π-scaled sine
//   and cosine of w = v/2 + 1/4 (in long double), so that the reduction of
//   wπ stays exact for every order; only the small t meets sin and cos
//   directly. At x = +inf both functions are +0 (M → 0), returned at once
//   instead of the NaN of 0·sin(inf).
//
// Accuracy against mpmath, largest errors measured in double ulps where the
// callers use each form: J series 76 for v < 170 (next to zeros of J_v, for
// x up to 5), 592 with the logarithmic prefix (the rounding of an exponent
// near -1000); Y series 3.8 direct, 794 logarithmic (of the scaled value);
// Y_n below ε 1.6 (4.2 where (x/2)^n is subnormal); asymptotic J 14 for
// v <= 1 and 222 beyond, Y 25 and 28, the large values next to zeros.
#ifndef MIREL_BESSEL_BESSEL_JY_SERIES_HPP
#define MIREL_BESSEL_BESSEL_JY_SERIES_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "gamma/factorials.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/float_rounding.hpp"
#include "tools/series.hpp"
#include "tools/trig.hpp"

namespace mirel::math::detail {

// Γ(z) and ln|Γ(z)| in double, each through the range check of a public
// result (ERANGE for an infinite or subnormal value, which is used as it is).
template <class T, class Policy>
inline T bessel_jy_gamma(T z, const Policy& pol) {
  return policies::narrow_result<T>(gamma_imp(z, pol, lanczos::lanczos13m53()),
                                    "mirel::math::tgamma<%1%>(%1%)", pol);
}

template <class T, class Policy>
inline T bessel_jy_lgamma(T z, const Policy& pol, int* sign = nullptr) {
  return policies::narrow_result<T>(lgamma_imp(z, pol, lanczos::lanczos13m53(), sign),
                                    "mirel::math::lgamma<%1%>(%1%)", pol);
}

// Σ_k t_k with t_0 = 1 and t_k = t_{k-1}·(-h²)/((k + shift)·k): the
// hypergeometric sums 0F1(; shift + 1; -h²) of the J and Y series.
template <class T>
class bessel_jy_small_z_terms {
 public:
  bessel_jy_small_z_terms(T shift, T h) : mult_(-(h * h)), shift_(shift) {}
  T operator()() {
    const T r = term_;
    ++k_;
    term_ = term_ * mult_ / ((k_ + shift_) * k_);
    return r;
  }

 private:
  T term_ = 1;
  T mult_;
  T shift_;
  T k_ = 0;
};

template <class T, class Policy>
T bessel_j_small_z_series(T v, T x, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the range constants are for double");
  static const char* const function = "mirel::math::bessel_j_small_z_series<%1%>(%1%,%1%)";
  // Γ(v + 1) is finite below 171; 170 keeps a margin.
  constexpr T gamma_limit = 170;
  const T h = x / 2;
  T prefix;
  if (v < gamma_limit) {
    prefix = std::pow(h, v) / bessel_jy_gamma(T(v + 1), pol);
  } else {
    prefix = std::exp(v * std::log(h) - bessel_jy_lgamma(T(v + 1), pol));
  }
  if (prefix == 0) {
    // At x = 0 the value is exactly 0 (v > 0); elsewhere h^v/Γ(v + 1) has
    // dropped below the double range and so has J_v(x) <= it.
    if (x == 0) return 0;
    return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  }
  bessel_jy_small_z_terms<T> terms(v, h);
  const T sum = tools::series_sum_checked(terms, tools::series_epsilon<T>, T(0), function, pol);
  return prefix * sum;
}

// J_m(x) by the same series for the fast first evaluation of the integer
// orders 2 <= m <= 170 (bessel_jn_yn.hpp), 0 < x, with a bound on its
// relative error and without the library's pow and Γ:
//   h^m        by binary powering; every product rounds once, and a
//              rounding of the power h^j moves h^m by the same factor
//              whatever j, so the error is at most (m - 1)u
//              (u = 2^-53, first order);
//   m!         the factorial table's entry rounded to double (exact to
//              22!; at most u beyond, the entry being the nearest long
//              double), the quotient and the final product round once
//              more: (m + 2)u;
//   the sum    t_k = t_{k-1}·(q·(1/d_k)), q = -h² and d_k = k(m + k)
//              (exact): the reciprocals are off the chain of dependent
//              operations, which is one product a term; each term carries
//              at most 4k·u (q, the reciprocal and two products), each
//              partial sum u of the running sum of magnitudes A, so the
//              sum is within 5K·u·A after K terms. The run stops once a
//              term is below 2^-50 of the sum and the ratio of the next
//              two terms, |q|/d_{k+1}, is at most 1/2: the tail is then
//              at most the last term.
// Relative error <= 2·((m + 2)u + (5K·u·A + |t_K|)/|S|), twice the first-
// order sum (tests/test_bessel_jn_yn_recurrence: the largest error measured
// is far inside it). A sum that has not settled in 64 terms, or cancelled
// to nothing, gives the bound 1, the whole value (callers take the full
// evaluation; a product of the bound with a zero value stays 0).
inline tools::bounded_double bessel_jn_series_bounded(unsigned m, double x) {
  constexpr double u = 0x1p-53;
  constexpr double tolerance = 0x1p-50;
  constexpr unsigned max_terms = 64;
  const double h = x / 2;
  double power = 1;
  double base = h;
  for (unsigned e = m;; base *= base) {
    if (e & 1) power *= base;
    e >>= 1;
    if (e == 0) break;
  }
  const double prefix = power / static_cast<double>(unchecked_factorial<long double>::factorials[m]);

  const double q = -(h * h);
  const double order = m;
  double term = 1;
  double sum = 1;
  double magnitudes = 1;
  unsigned k = 1;
  for (; k <= max_terms; ++k) {
    const double d = k * (order + k);
    term *= q * (1 / d);
    sum += term;
    magnitudes += std::fabs(term);
    if (std::fabs(term) <= tolerance * std::fabs(sum) && 2 * std::fabs(q) <= (k + 1) * (order + k + 1)) break;
  }
  if (k > max_terms || !(sum != 0)) return {prefix * sum, 1};
  const double relative = 2 * ((order + 2) * u + (5 * k * u * magnitudes + std::fabs(term)) / std::fabs(sum));
  return {prefix * sum, relative};
}

template <class T, class Policy>
T bessel_y_small_z_series(T v, T x, T* scale, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the range constants are for double");
  static const char* const function = "mirel::math::bessel_y_small_z_series<%1%>(%1%,%1%)";
  constexpr T gamma_limit = 170;
  constexpr T log_max = 709;                           // exp is finite below it
  constexpr T log_min_normal = 708.3964185322641;      // 1022 ln 2
  constexpr T min_normal_scale = 2.225073858507202e-308;  // 2^-1022 (1 + 2^-52) = e^-log_min_normal
  constexpr T log_pi = 1.1447298858494002;
  constexpr T pi = 3.141592653589793;
  constexpr T max_value = std::numeric_limits<T>::max();

  const T h = x / 2;
  const T p = std::log(h);
  const bool logarithmic = v >= gamma_limit || std::fabs(p) > log_max / v;

  // First series, with the prefix -Γ(v)/(π h^v).
  T local_scale = 1;
  T prefix;
  T q = 0;  // h^v, direct form only
  if (!logarithmic) {
    T g = bessel_jy_gamma(v, pol);
    q = std::pow(h, v);
    if (g > max_value * q) {
      if (max_value * q < 1) {
        return -policies::raise_overflow_error<T>(function, nullptr, pol);
      }
      local_scale = 1 / g;
      g = 1;
    }
    prefix = g / (q * -pi);
  } else {
    const T lg = bessel_jy_lgamma(v, pol);
    T e = lg - log_pi - v * p;
    if (e > log_max) {
      e = e - log_min_normal;
      if (e > log_max) {
        return -policies::raise_overflow_error<T>(function, nullptr, pol);
      }
      local_scale = min_normal_scale;
    }
    prefix = -std::exp(e);
  }
  *scale = local_scale;
  bessel_jy_small_z_terms<T> first_terms(-v, h);
  const T s1 = tools::series_sum_checked(first_terms, tools::series_epsilon<T>, T(0), function, pol);

  // Second series, with the coefficient Γ(-v) cos(πv) h^v (times -1/π).
  const T cos_v = static_cast<T>(cos_pi_imp(static_cast<long double>(v), policies::throwing_policy()));
  T b;
  if (!logarithmic) {
    b = bessel_jy_gamma(T(-v), pol) * cos_v * q;
  } else {
    int sign = 1;
    const T lg = bessel_jy_lgamma(T(-v), pol, &sign);
    b = sign * std::exp(v * p + lg) * cos_v;
  }
  // The second sum's size is bounded by its first term; its limit is not
  // reported, as it cannot be reached before the first sum's.
  bessel_jy_small_z_terms<T> second_terms(v, h);
  const T s2 = tools::series_sum(second_terms, tools::series_epsilon<T>, Policy::max_series_iterations).sum;
  return prefix * s1 - local_scale * (b / pi) * s2;
}

template <class T, class Policy>
T bessel_yn_small_z(int n, T x, T* /* scale: the leading terms need none */, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the expansion constants are for double");
  static const char* const function = "mirel::math::bessel_yn_small_z<%1%>(%1%,%1%)";
  constexpr T euler = 0.5772156649015329;
  constexpr T two_over_pi = 0.6366197723675814;
  constexpr T two_euler_minus_1 = 0.15443132980306573;
  constexpr T three_halves_minus_two_euler = 0.34556867019693427;
  constexpr T pi = 3.141592653589793;
  constexpr T two_pi = 6.283185307179586;
  constexpr T four_pi = 12.566370614359172;
  constexpr T minus_eight_pi = -25.132741228718345;

  if (n == 0) return (std::log(x / 2) + euler) * two_over_pi;
  if (n == 1) return (-2 / (pi * x) + std::log(x / 2) * (x / pi)) + (x / two_pi) * two_euler_minus_1;
  if (n == 2) {
    const T x2 = x * x;
    return (-4 / (pi * x * x) + std::log(x / 2) * (x2 / four_pi)) +
           (x2 / minus_eight_pi) * three_halves_minus_two_euler;
  }
  // (n - 1)! from the table while it is finite; from 171! on it exceeds the
  // double range.
  T factorial;
  if (n - 1 <= unchecked_factorial<long double>::max_argument) {
    factorial = static_cast<T>(unchecked_factorial<long double>::factorials[n - 1]);
  } else {
    factorial = policies::raise_overflow_error<T>(function, "(n - 1)! exceeds the double range.", pol);
  }
  return -factorial / pi / std::pow(x / 2, T(n));
}

// The parts of the modulus-phase form shared by J and Y: M, the cosine and
// sine of x - wπ (w = v/2 + 1/4), and the cosine and sine of the phase
// correction t.
template <class T>
struct bessel_jy_large_x_phase {
  T modulus;
  T cos_x_w;
  T sin_x_w;
  T cos_t;
  T sin_t;
};

template <class T>
bessel_jy_large_x_phase<T> asymptotic_bessel_jy_phase(T v, T x) {
  constexpr T pi = 3.141592653589793;
  const T w = v * 0.5 + 0.25;
  T cw, sw;
  if (std::floor(v) == v) {
    // An integer order: w is an odd multiple of 1/4, and the cosine and sine
    // of (2q + 1)π/4, q = v mod 4, are ±√½, the values the π-scaled
    // functions round to, without their long double cost.
    constexpr T root_half = 0.7071067811865476;
    const T r = std::fmod(v, T(4));
    const T q = r < 0 ? r + 4 : r;
    cw = q == 0 || q == 3 ? root_half : -root_half;
    sw = q < 2 ? root_half : -root_half;
  } else {
    // |w| < 2^31 for every order the callers pass (|v| <= 2^31), where the
    // long double π-scaled functions raise nothing.
    cw = static_cast<T>(cos_pi_imp(static_cast<long double>(w), policies::throwing_policy()));
    sw = static_cast<T>(sin_pi_imp(static_cast<long double>(w), policies::throwing_policy()));
  }

  const T mu = v * 4 * v;
  const T g = mu - 1;
  const T z = 4 * x;
  const T z3 = z * z * z;
  const T z5 = z3 * z * z;
  const T z7 = z5 * z * z;
  const T t = g / (2 * z) + g * (mu - 25) / (6 * z3) + g * (mu * mu - 114 * mu + 1073) / (5 * z5) +
              g * (5 * mu * mu * mu - 1535 * mu * mu + 54703 * mu - 375733) / (14 * z7);

  const T y = 2 * x;
  const T y2 = y * y;
  const T y4 = y2 * y2;
  const T y6 = y4 * y2;
  const T m2 = (2 / (pi * x)) *
               (1 + g / (2 * y2) + 3 * g * (mu - 9) / (8 * y4) + 15 * g * (mu - 9) * (mu - 25) / (48 * y6));

  T s, c, st, ct;
  ::sincos(x, &s, &c);
  ::sincos(t, &st, &ct);
  return {std::sqrt(m2), s * sw + c * cw, s * cw - c * sw, ct, st};
}

template <class T>
T asymptotic_bessel_j_large_x_2(T v, T x) {
  static_assert(std::is_same_v<T, double>, "the phase reduction is written for double");
  if (x == std::numeric_limits<T>::infinity()) return 0;
  const bessel_jy_large_x_phase<T> a = asymptotic_bessel_jy_phase(v, x);
  return a.modulus * (a.cos_x_w * a.cos_t - a.sin_x_w * a.sin_t);
}

template <class T>
T asymptotic_bessel_y_large_x_2(T v, T x) {
  static_assert(std::is_same_v<T, double>, "the phase reduction is written for double");
  if (x == std::numeric_limits<T>::infinity()) return 0;
  const bessel_jy_large_x_phase<T> a = asymptotic_bessel_jy_phase(v, x);
  return a.modulus * (a.sin_x_w * a.cos_t + a.cos_x_w * a.sin_t);
}

}  // namespace mirel::math::detail

#endif
