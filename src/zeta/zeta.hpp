// Riemann zeta function zeta(s) for every real s, in double. The caller
// passes sc = 1 - s beside s (formed in double, exact for float s near the
// pole), and every pole term is taken from it.
//
//   s = 1 (sc = 0):           pole report, NaN
//   NaN:                      NaN, no report
//   s > 53:                   1 (2^-s is below half an ulp of 1)
//   integers s:               closed forms and tables
//     s < 0 even:             +0, the trivial zeros
//     -257 <= s < 0 odd:      -B_(1-s)/(1-s), B from bernoulli_b2n
//     3 <= s <= 53 odd:       zeta_imp_odd_integer
//     0 <= s <= 52 even:      (-1)^(s/2+1) pi^s 2^(s-1) B_s / s!
//                             (so zeta(0) = -1/2)
//   |s| < 2^-26:              -1/2 - s ln(2 pi)/2, the Taylor expansion at 0
//   0 < s <= 53, non-integer: zeta_imp_prec (rational approximations)
//   s < 0, non-integer:       the functional equation
//                               zeta(s) = 2 sin(pi s/2) (2 pi)^(s-1)
//                                         Gamma(1-s) zeta(1-s),
//                             with Gamma for 1 - s <= 170 and, at the end
//                             of the double range of Gamma, with lnGamma
//                             and one exp, tested for overflow before the
//                             product
// The integer branch takes the integers of the int range only: -inf and
// integers below -2^31 go straight to the non-integer path (+0 for the even
// ones, which is all of them for float s), tested before any conversion, so
// no argument ever makes a conversion fail. Odd integers below -257 take
// the functional equation too, since B_260 is beyond the double range.
// Accuracy (against mpmath): the tables are correctly rounded, the rational
// parts within 2.5 double ulps, the even integers within 9 (pi^s). For large
// negative s the functional equation loses up to about 2^-42 relative, from
// the rounding of 2 pi raised to the power 1 - s, from Gamma(1 - s) and from
// the exponent near 700 of the lnGamma form: far below a float ulp. Every
// float result measured is correctly rounded.
#ifndef MIREL_ZETA_ZETA_HPP
#define MIREL_ZETA_ZETA_HPP

#include <cfloat>
#include <cmath>

#include "gamma/factorials.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/trig.hpp"
#include "zeta/zeta_tables.hpp"

namespace mirel::math::detail {

// zeta(s) for integral s inside the int range that has a closed form or a
// table entry; returns false (and leaves r alone) for the odd s below -257.
// The caller sees to -2^31 <= s <= 53, so the conversion is exact.
template <class T, class Policy>
bool zeta_imp_integer(T s, T sc, const Policy& pol, const zeta_precision_53& tag, T& r) {
  const int v = static_cast<int>(s);
  if (v < 0) {
    if (v % 2 == 0) {
      r = 0;
      return true;
    }
    // zeta(v) = -B_n/n with n = 1 - v; B_n is a double up to n = 258.
    if (v < -257) return false;
    const int n = 1 - v;
    r = -bernoulli_b2n(n / 2) / n;
    return true;
  }
  if (v % 2 == 1) {
    r = zeta_imp_odd_integer(v, sc, pol, tag);
    return true;
  }
  // zeta(v) = (-1)^(v/2+1) (2 pi)^v B_v / (2 v!); k carries the sign.
  static constexpr T pi = 3.141592653589793;
  const T k = static_cast<T>((v & 2) - 1);
  const T factorial = static_cast<T>(unchecked_factorial<long double>::factorials[v]);
  r = ((std::pow(pi, v) * (k * std::ldexp(T(1), v - 1))) * bernoulli_b2n(v / 2)) / factorial;
  return true;
}

template <class T, class Policy, int Precision>
struct zeta_initializer;

template <class T, class Policy>
T zeta_imp(T s, T sc, const Policy& pol, const zeta_precision_53& tag) {
  static const char* const function = "mirel::math::zeta<%1%>(%1%)";
  zeta_initializer<T, Policy, 53>::force_instantiate();
  if (sc == 0) {
    return policies::raise_pole_error<T>(function, "Evaluation of zeta function at pole %1%", s,
                                         pol);
  }
  if (std::isnan(s)) return s;
  if (s > 53) return 1;
  // -inf and the integers below the int range (all even as floats) find
  // their trivial zero on the non-integer path below.
  constexpr T int_min = -2147483648.0;
  if (std::floor(s) == s && s >= int_min) {
    T r;
    if (zeta_imp_integer(s, sc, pol, tag, r)) return r;
  }
  if (std::fabs(s) < 1.4901161193847656e-8) {  // 2^-26
    static constexpr T half_log_two_pi = 0.9189385332046728;
    return s * -half_log_two_pi + T(-0.5);
  }
  if (s >= 0) return zeta_imp_prec(s, sc, pol, tag);

  // s < 0: the functional equation.
  const T h = s / 2;
  if (std::floor(h) == h) return 0;  // even integers handed over, and -inf
  static constexpr T two_pi = 6.283185307179586;
  const lanczos::lanczos13m53 lanczos;
  // sin(pi s/2), Gamma and lnGamma are checked as their public forms check
  // them: an infinite or subnormal value reports ERANGE and is used as is.
  const auto checked = [&](T v) { return policies::narrow_result<T>(v, function, pol); };
  if (sc <= 170) {
    T r = checked(sin_pi_imp(h, pol));
    r = 2 * r;
    r = std::pow(two_pi, -sc) * r;
    const T g = checked(gamma_imp(sc, pol, lanczos));
    r = r * g;
    return zeta_imp(sc, s, pol, tag) * r;
  }
  // Gamma(sc) overflows: combine lnGamma(sc) and (2 pi)^-sc in one exponent.
  static constexpr T log_two_pi = 1.8378770664093453;
  const T r = 2 * checked(sin_pi_imp(h, pol));
  const T z = zeta_imp(sc, s, pol, tag);
  const T l = checked(lgamma_imp(sc, pol, lanczos));
  const T m = r * z;
  const T e = l + sc * -log_two_pi;
  const auto overflow = [&] {
    const T big = policies::raise_overflow_error<T>(function, nullptr, pol);
    return m < 0 ? -big : big;
  };
  if (e > 709) return overflow();
  const T x = std::exp(e);
  if (x > DBL_MAX / std::fabs(m)) return overflow();
  return m * x;
}

// Load-time warm-up: zeta(5), which reads the table of the odd integers.
// The tables are constants, so this only brings their pages and the code in
// before the first call, the same load-time hook as the other families.
// zeta(5) is a normal value reached without any report, so errno is
// untouched. A static member of a class template is constructed once for
// the whole library, and only where a call of zeta_imp references it.
template <class T, class Policy, int Precision>
struct zeta_initializer {
  struct init {
    init() { do_init(std::integral_constant<int, Precision>()); }
    static void do_init(const zeta_precision_53& tag) {
      static_cast<void>(policies::narrow_result<T>(zeta_imp(T(5), T(-4), Policy(), tag),
                                                   "zeta_initializer", Policy()));
    }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T, class Policy, int Precision>
const typename zeta_initializer<T, Policy, Precision>::init
    zeta_initializer<T, Policy, Precision>::initializer;

}  // namespace mirel::math::detail

#endif
