// Ratios of gamma functions and the double factorial. The ratios are
// evaluated in long double (their callers reach them through the public
// entry points under errno_policy, which promotes double arguments), so that
// numerator and denominator may each overflow double while the quotient
// does not.
//
// Γ(a)/Γ(b), tgamma_ratio_imp:
//   a or b not positive or infinite   EDOM, NaN
//   a subnormal                       rescaled by 2^64 (Γ(a) ≈ 1/a)
//   a, b < 170                        the quotient of the two gamma values
//   a >= 1, b < 1, a < 340            a brought below 170 by Γ(a) = (a − 1)Γ(a − 1)
//   a < 1, b < 340                    b brought below 170 likewise
//   a, b >= 1                         the delta ratio with δ = b − a
//   otherwise                         exp(ln Γ(a) − ln Γ(b))
// Γ(z)/Γ(z + δ), tgamma_delta_ratio_imp:
//   z or z + δ not positive           the quotient of the two gamma values
//   δ integral: factorial table when both arguments are integers up to 170,
//               otherwise for |δ| < 20 the product of the |δ| factors
//   otherwise                         the Lanczos form: the two Lanczos sums and
//               (z + g − ½)^(z − ½) / (z + δ + g − ½)^(z + δ − ½) e^δ rearranged
//               so that only the quotient of the two bases is raised to a
//               large power (log1p for |δ| < 10)
// n!!, double_factorial: the table for odd n <= 169 (n!/(2^k k!)) and even
//   n <= 340 (2^k k!), Γ(k + 1) in long double above; ERANGE and +∞ beyond
//   the double range.
//
// Every gamma value passes the range check of narrow_result in its own type,
// so an infinite or subnormal intermediate sets ERANGE; the quotient itself
// is returned as computed.
//
// Accuracy in long double ulps: about 10 while the arguments stay below a
// few hundred; the logarithmic branch and the Lanczos delta ratio lose digits
// in proportion to the arguments (up to about z/2 ulps, i.e. a few double ulps
// once narrowed, for arguments in the thousands). n!! within 1.5 double ulps.
#ifndef MIREL_GAMMA_GAMMA_RATIO_HPP
#define MIREL_GAMMA_GAMMA_RATIO_HPP

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gamma/factorials.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/rounding.hpp"

namespace mirel::math {

namespace detail {

inline constexpr int max_factorial = unchecked_factorial<long double>::max_argument;

template <class T>
inline T factorial_entry(int n) {
  return static_cast<T>(unchecked_factorial<long double>::factorials[n]);
}

// Γ(z) in T with its range check (ERANGE for an infinite or subnormal value).
template <class T, class Policy>
inline T checked_gamma(T z, const char* function, const Policy& pol) {
  return policies::narrow_result<T>(gamma_imp(z, pol, lanczos::lanczos_for_t<T>()), function, pol);
}

template <class T, class Policy>
inline T checked_lgamma(T z, const char* function, const Policy& pol) {
  return policies::narrow_result<T>(lgamma_imp(z, pol, lanczos::lanczos_for_t<T>()), function, pol);
}

// Γ(z)/Γ(z + δ) for z > 0, z + δ > 0 from the Lanczos sums.
template <class T, class Policy, class Lanczos>
T tgamma_delta_ratio_imp_lanczos(T z, T delta, const Policy& pol, const Lanczos& l) {
  static const char* const function = "mirel::math::tgamma_delta_ratio<%1%>(%1%, %1%)";
  if (z < std::numeric_limits<T>::epsilon()) {
    // Γ(z) = 1/z to working precision.
    if (delta > max_factorial) {
      // Γ(δ) = 169! · Γ(δ)/Γ(170) keeps the large gamma value out of range
      // trouble.
      const T ratio = tgamma_delta_ratio_imp_lanczos(delta, T(max_factorial - delta), pol, l);
      return 1 / (factorial_entry<T>(max_factorial - 1) * z * ratio);
    }
    return 1 / (z * checked_gamma(T(z + delta), function, pol));
  }
  const T zgh = z + Lanczos::g() - T(0.5);
  T result;
  if (z + delta == z) {
    result = std::fabs(delta) < 10 ? std::exp((T(0.5) - z) * guarded_log1p(T(delta / zgh), pol)) : T(1);
  } else {
    result = std::fabs(delta) < 10 ? std::exp((T(0.5) - z) * guarded_log1p(T(delta / zgh), pol))
                                   : std::pow(zgh / (zgh + delta), z - T(0.5));
    result = result * Lanczos::lanczos_sum(z) / Lanczos::lanczos_sum(T(z + delta));
  }
  const T e = static_cast<T>(2.7182818284590452354L);
  return result * std::pow(e / (zgh + delta), delta);
}

template <class T, class Policy>
T tgamma_delta_ratio_imp(T z, T delta, const Policy& pol) {
  static const char* const function = "mirel::math::tgamma_delta_ratio<%1%>(%1%, %1%)";
  if (z <= 0 || z + delta <= 0) {
    return checked_gamma(z, function, pol) / checked_gamma(T(z + delta), function, pol);
  }
  if (std::floor(delta) == delta) {
    if (std::floor(z) == z && z <= max_factorial && z + delta <= max_factorial) {
      return factorial_entry<T>(itrunc(z, pol) - 1) / factorial_entry<T>(itrunc(T(z + delta), pol) - 1);
    }
    if (std::fabs(delta) < 20) {
      // A product of |δ| factors: (z − 1)···(z + δ) or 1/(z···(z + δ − 1)).
      if (delta == 0) return 1;
      if (delta < 0) {
        T w = z - 1;
        T result = w;
        for (T d = delta + 1; d != 0; d += 1) {
          w -= 1;
          result *= w;
        }
        return result;
      }
      T w = z;
      T result = 1 / z;
      for (T d = delta - 1; d != 0; d -= 1) {
        w += 1;
        result /= w;
      }
      return result;
    }
  }
  return tgamma_delta_ratio_imp_lanczos(z, delta, pol, lanczos::lanczos_for_t<T>());
}

template <class T, class Policy>
T tgamma_ratio_imp(T a, T b, const Policy& pol) {
  static const char* const function = "mirel::math::tgamma_ratio<%1%>(%1%, %1%)";
  if (a <= 0 || std::isinf(a) || b <= 0 || std::isinf(b)) {
    return policies::raise_domain_error<T>(function, "Gamma function ratios need positive finite arguments, got a = %1%.", a, pol);
  }
  if (a <= std::numeric_limits<T>::min()) {
    // Γ(a) = 1/a would overflow against the shifted form; scale a up first.
    const T shift = std::ldexp(T(1), std::numeric_limits<T>::digits);
    return shift * tgamma_ratio_imp(T(a * shift), b, pol);
  }
  if (a < max_factorial && b < max_factorial) {
    return checked_gamma(a, function, pol) / checked_gamma(b, function, pol);
  }
  if (a >= 1) {
    if (b < 1 && a < 2 * max_factorial) {
      T c = b;
      while (a >= max_factorial) {
        a -= 1;
        c *= a;
      }
      return c * checked_gamma(a, function, pol) / checked_gamma(T(b + 1), function, pol);
    }
    if (b >= 1) return policies::narrow_result<T>(tgamma_delta_ratio_imp(a, T(b - a), pol), function, pol);
  } else if (b < 2 * max_factorial) {
    T c = 1 / a;
    while (b >= max_factorial) {
      b -= 1;
      c /= b;
    }
    return c * checked_gamma(T(a + 1), function, pol) / checked_gamma(b, function, pol);
  }
  return std::exp(checked_lgamma(a, function, pol) - checked_lgamma(b, function, pol));
}

}  // namespace detail

// Public entry points: the evaluation type follows the policy's promotion
// flags (double arguments in long double under errno_policy), and the result
// is narrowed back with the range reports of narrow_result.
template <class T, class Policy>
inline T tgamma_ratio(T a, T b, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::tgamma_ratio_imp(static_cast<E>(a), static_cast<E>(b), typename Policy::no_promotion());
  return policies::narrow_result<T>(r, "mirel::math::tgamma_ratio<%1%>(%1%, %1%)", pol);
}

template <class T, class Policy>
inline T tgamma_delta_ratio(T z, T delta, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::tgamma_delta_ratio_imp(static_cast<E>(z), static_cast<E>(delta), typename Policy::no_promotion());
  return policies::narrow_result<T>(r, "mirel::math::tgamma_delta_ratio<%1%>(%1%, %1%)", pol);
}

// i!! in T (double in the library). Its gamma values come from tgamma, so
// under errno_policy they are evaluated in long double.
template <class T = double, class Policy>
T double_factorial(unsigned i, const Policy& pol) {
  static const char* const function = "mirel::math::double_factorial<%1%>(unsigned)";
  constexpr T largest = std::numeric_limits<T>::max();
  // Exponents of 2 beyond this give 0 or ∞ in any floating type here, and
  // keep the conversion to int exact for every unsigned i.
  constexpr std::uint64_t exponent_cap = 100000;
  if (i & 1) {
    if (i <= static_cast<unsigned>(detail::max_factorial - 1)) {
      // i!! = i! / (2^k k!), k = (i − 1)/2; both table entries are exact
      // enough for the rounding to the nearest integer below 2^53.
      const int k = static_cast<int>((i - 1) / 2);
      return std::ceil(detail::factorial_entry<T>(static_cast<int>(i)) /
                           (std::ldexp(T(1), k) * detail::factorial_entry<T>(k)) -
                       T(0.5));
    }
    // i!! = 2^((i+1)/2) Γ(i/2 + 1) / √π.
    const int e = static_cast<int>(std::min<std::uint64_t>((std::uint64_t{i} + 1) / 2, exponent_cap));
    T t = mirel::math::tgamma(static_cast<T>(i) / 2 + 1, pol);
    t = t / static_cast<T>(1.7724538509055159);
    if (t < largest * std::ldexp(T(1), -e)) return std::ceil(t * std::ldexp(T(1), e) - T(0.5));
  } else {
    // i!! = 2^k k!, k = i/2.
    const int k = static_cast<int>(i / 2);
    T f;
    if (i <= static_cast<unsigned>(2 * detail::max_factorial + 1)) {
      f = detail::factorial_entry<T>(k);
    } else {
      f = mirel::math::tgamma(static_cast<T>(k) + 1, pol);
      if (f <= largest) f = std::floor(f + T(0.5));
    }
    if (f < largest * std::ldexp(T(1), -k)) return f * std::ldexp(T(1), k);
  }
  return policies::raise_overflow_error<T>(function, "Result of double_factorial is too large to represent.", pol);
}

}  // namespace mirel::math

#endif
