// Gamma and log-gamma in double (with lanczos13m53) and long double (with
// lanczos17m64), and Γ(1 + x) − 1 in double.
//
// Γ(z), gamma_imp:
//   z a non-positive integer       pole (EDOM, NaN)
//   −20 < z < 0                    shift: Γ(z) = Γ(z + n) / (z(z + 1)···(z + n − 1))
//                                  with z + n in (0, 1)
//   z <= −20                       reflection Γ(z) = −π / (z sin(πz) Γ(−z)), the
//                                  sine of the distance to the nearest integer
//   z an integer below 170         factorial table
//   z below √ε                     1/z − γ (overflow below 2^−1024 or 2^−16384)
//   otherwise                      Lanczos: L(z) (z + g − ½)^(z − ½) / e^(z + g − ½),
//                                  the power split in two halves once the
//                                  whole would overflow before the division
// ln|Γ(z)|, lgamma_imp, with the sign of Γ(z) through an optional pointer:
//   z <= −√ε                       reflection ln π − ln Γ(−z) − ln|z sin(πz)|
//   |z| < √ε                       −ln|z| or ln|1/z − γ|
//   √ε <= z < 15                   lgamma_small_imp
//   15 <= z < 100                  ln Γ(z)
//   z >= 100                       ln L_e(z) + (z − ½)(ln(z + g − ½) − 1)
// lgamma_small_imp (0 < z < 15): the argument is reduced to [1, 3] by
//   ln Γ(z + 1) = ln z + ln Γ(z), and ln Γ is a fixed part plus a fitted
//   rational correction times (z − 1)(z − 2), which keeps the zeros at 1 and 2
//   exact; one fit per interval (1, 1.5], (1.5, 2], (2, 3), made for 64 bits
//   and used rounded to double in the double instance.
// Γ(1 + x) − 1, tgammap1m1_imp: Γ(1 + x) − 1 directly outside [−0.5, 2);
//   inside, e^(ln Γ(1 + x)) − 1 from the small log-gamma, without the
//   cancellation of the direct form near x = 0 and x = 1.
//
// Accuracy (measured against mpmath, in ulps of the working precision): Γ
// within 8 in double and 10 in long double (integers below 170 and tiny z
// correctly rounded); ln|Γ| within 2, except next to its zeros on the negative
// axis, where the three logarithms of the reflection cancel (about 10 at
// z = −2.5); Γ(1 + x) − 1 within 3, 8 below x = −0.5.
#ifndef MIREL_GAMMA_GAMMA_HPP
#define MIREL_GAMMA_GAMMA_HPP

#include <cmath>
#include <limits>
#include <type_traits>

#include "gamma/factorials.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "tools/rational.hpp"
#include "tools/rounding.hpp"

namespace mirel::math {

namespace detail {

// Tag of the small log-gamma fits, made for a 64-bit significand.
using lgamma_fit_tag = std::integral_constant<int, 64>;

template <class T>
struct gamma_constants;

template <>
struct gamma_constants<double> {
  static constexpr double root_epsilon = 0x1p-26;         // below it Γ(z) = 1/z − γ
  static constexpr double reciprocal_overflow = 0x1p-1024;  // 1/z overflows below it
  static constexpr double log_max = 709;                  // ln of the largest value, truncated
  static constexpr double euler = 0.5772156649015329;
  static constexpr double pi = 3.141592653589793;
  static constexpr double epsilon = 0x1p-52;
  static double log_pi() { return 1.1447298858494002; }
};

template <>
struct gamma_constants<long double> {
  static constexpr long double root_epsilon = 3.2927225399135962333e-10L;  // 2^−31.5
  static constexpr long double reciprocal_overflow = 0x1p-16384L;
  static constexpr long double log_max = 11356;
  static constexpr long double euler = 0.57721566490153286061L;
  static constexpr long double pi = 3.14159265358979323851L;
  static constexpr long double epsilon = 0x1p-63L;
  static long double log_pi() { return std::log(pi); }
};

// ln(1 + x) with the reports of the errno policies for x <= −1.
template <class T, class Policy>
inline T guarded_log1p(T x, const Policy& pol) {
  static const char* const function = "mirel::math::log1p<%1%>(%1%)";
  if (x < -1) return policies::raise_domain_error<T>(function, "log1p(x) requires x > -1, but got x = %1%.", x, pol);
  if (x == -1) return -policies::raise_overflow_error<T>(function, "log1p(-1) is -infinity.", pol);
  return std::log1p(x);
}

// +∞ with the sign of s, after an overflow report.
template <class T, class Policy>
inline T signed_overflow(T s, const char* function, const Policy& pol) {
  const T inf = policies::raise_overflow_error<T>(function, "Result of tgamma is too large to represent.", pol);
  return s < 0 ? -inf : inf;
}

// y · sin(π(−y)) · (−1) = z sin(πz) for z = −y < 0 not an integer, with the
// sine taken of the distance of y to its nearest integer (at most 1/2), so
// that the product by π never meets a large argument.
template <class T>
inline T reflection_sine(T y) {
  const T fl = std::floor(y);
  // The parity only decides a sign; above 2^31 the callers' Γ(y) has
  // overflowed and the sign no longer matters, so the exact parity is as good
  // as any and stays defined for every finite y.
  const bool odd = std::fmod(fl, T(2)) != 0;
  T dist = odd ? fl + 1 - y : y - fl;
  if (dist > T(0.5)) dist = 1 - dist;
  return y * (odd ? T(-1) : T(1)) * std::sin(gamma_constants<T>::pi * dist);
}

template <class T, class Policy, class Lanczos>
T gamma_imp(T z, const Policy& pol, const Lanczos& l);

// Γ(z) for z <= −20, not an integer.
template <class T, class Policy, class Lanczos>
T gamma_reflection(T z, const Policy& pol, const Lanczos& l) {
  using C = gamma_constants<T>;
  static const char* const function = "mirel::math::tgamma<%1%>(%1%)";
  const T t = gamma_imp(T(-z), pol, l);
  const T v = reflection_sine(T(-z)) * t;
  if (std::fabs(v) < 1 && std::fabs(v) * std::numeric_limits<T>::max() < C::pi) {
    return signed_overflow(T(-v), function, pol);
  }
  const T r = -C::pi / v;
  if (r == 0) return policies::raise_underflow_error<T>(function, "Result of tgamma is too small to represent.", pol);
  if (std::fpclassify(r) == FP_SUBNORMAL) {
    return policies::raise_denormal_error<T>(function, "Result of tgamma is denormalised.", r, pol);
  }
  return r;
}

template <class T, class Policy, class Lanczos>
T gamma_imp(T z, const Policy& pol, const Lanczos& l) {
  using C = gamma_constants<T>;
  static const char* const function = "mirel::math::tgamma<%1%>(%1%)";
  lanczos::lanczos_initializer<Lanczos, T>::force_instantiate();

  T p = 1;
  if (z <= 0) {
    if (std::floor(z) == z) {
      return policies::raise_pole_error<T>(function, "Evaluation of tgamma at a negative integer %1%.", z, pol);
    }
    if (z <= -20) return gamma_reflection(z, pol, l);
    while (z < 0) {
      p /= z;
      z += 1;
    }
  }
  if (std::floor(z) == z && z < unchecked_factorial<long double>::max_argument) {
    return p * static_cast<T>(unchecked_factorial<long double>::factorials[itrunc(z, pol) - 1]);
  }
  if (z < C::root_epsilon) {
    if (z < C::reciprocal_overflow) p = policies::raise_overflow_error<T>(function, "Overflow Error", pol);
    return p * (1 / z - C::euler);
  }
  p *= Lanczos::lanczos_sum(z);
  const T zgh = z + Lanczos::g() - T(0.5);
  const T lzgh = std::log(zgh) * z;
  if (lzgh > C::log_max) {
    // zgh^(z − ½) alone would overflow although Γ(z) may not: apply it in
    // two halves around the division by e^zgh.
    if (lzgh / 2 > C::log_max) return signed_overflow(p, function, pol);
    const T h = std::pow(zgh, z / 2 - T(0.25));
    p = p * h / std::exp(zgh);
    if (p > std::numeric_limits<T>::max() / h) return signed_overflow(p, function, pol);
    return p * h;
  }
  return p * std::pow(zgh, z - T(0.5)) / std::exp(zgh);
}

// ln Γ(z) for 0 < z < 15 with zm1 = z − 1 and zm2 = z − 2 as the caller
// formed them (exact where the caller's argument was).
template <class T, class Policy, class Lanczos>
T lgamma_small_imp(T z, T zm1, T zm2, lgamma_fit_tag, const Policy&, const Lanczos&) {
  if (z < gamma_constants<T>::epsilon) return -std::log(z);
  if (zm1 == 0 || zm2 == 0) return 0;

  T result = 0;
  if (z > 2) {
    if (z >= 3) {
      do {
        z -= 1;
        result += std::log(z);
      } while (z >= 3);
      zm2 = z - 2;
    }
    // ln Γ(z) = (z − 2)(z + 1)(Y + R(z − 2)) on (2, 3): Y carries most of the
    // value exactly, the rational R the small rest.
    static constexpr T Y = static_cast<T>(0.158963680267333984375L);
    static constexpr T P[7] = {
        static_cast<T>(-0.018035568567844937912L),
        static_cast<T>(0.025126649619989678683L),
        static_cast<T>(0.049410315156753223426L),
        static_cast<T>(0.017249160870961399396L),
        static_cast<T>(-0.00025945356320543810890L),
        static_cast<T>(-0.00054100986921520439637L),
        static_cast<T>(-0.000032458864982594849208L),
    };
    static constexpr T Q[8] = {
        static_cast<T>(1L),
        static_cast<T>(1.9620298719779520069L),
        static_cast<T>(1.480196694242313267L),
        static_cast<T>(0.54139143207172095836L),
        static_cast<T>(0.098850425112801012946L),
        static_cast<T>(0.008213096746488933933L),
        static_cast<T>(0.00022493629192211575760L),
        static_cast<T>(-2.2335276320861709296e-7L),
    };
    const T r = zm2 * (z + 1);
    return result + r * Y + r * tools::evaluate_poly_ratio(P, Q, zm2);
  }

  if (z < 1) {
    result = -std::log(z);
    zm2 = zm1;
    zm1 = z;
    z += 1;
  }
  const T r = zm1 * zm2;
  if (z <= T(1.5)) {
    static constexpr T Y = static_cast<T>(0.52815341949462890625L);
    static constexpr T P[7] = {
        static_cast<T>(0.049062245406903954353L),
        static_cast<T>(-0.096911753015952121456L),
        static_cast<T>(-0.41498335835949538196L),
        static_cast<T>(-0.40656712421193841735L),
        static_cast<T>(-0.15841358639069219221L),
        static_cast<T>(-0.024014982064857155989L),
        static_cast<T>(-0.0010034668769627955741L),
    };
    static constexpr T Q[7] = {
        static_cast<T>(1L),
        static_cast<T>(3.0234982984646303875L),
        static_cast<T>(3.4873958536072385257L),
        static_cast<T>(1.914155882744266792L),
        static_cast<T>(0.50713773861436351083L),
        static_cast<T>(0.057703972269045184964L),
        static_cast<T>(0.0019576810260110718918L),
    };
    return result + r * Y + r * tools::evaluate_poly_ratio(P, Q, zm1);
  }
  // (1.5, 2], fitted in 2 − z.
  static constexpr T Y = static_cast<T>(0.452017307281494140625L);
    static constexpr T P[6] = {
        static_cast<T>(-0.029232972183027001235L),
        static_cast<T>(0.14421626775719230919L),
        static_cast<T>(-0.14244039073863127414L),
        static_cast<T>(0.054280969405505355814L),
        static_cast<T>(-0.008505359768683364377L),
        static_cast<T>(0.00043117134267929733123L),
    };
    static constexpr T Q[7] = {
        static_cast<T>(1L),
        static_cast<T>(-1.5016935605448504449L),
        static_cast<T>(0.8469732488764950161L),
        static_cast<T>(-0.22009515181499574556L),
        static_cast<T>(0.025582797155975869989L),
        static_cast<T>(-0.0010066679553914337276L),
        static_cast<T>(-8.2719352189129055362e-7L),
    };
  return result + r * Y + r * tools::evaluate_poly(P, T(-zm2)) / tools::evaluate_poly(Q, T(-zm2));
}

template <class T, class Policy>
struct lgamma_initializer;

template <class T, class Policy, class Lanczos>
T lgamma_imp(T z, const Policy& pol, const Lanczos& l, int* sign = nullptr) {
  using C = gamma_constants<T>;
  static const char* const function = "mirel::math::lgamma<%1%>(%1%)";
  lgamma_initializer<T, Policy>::force_instantiate();

  T result;
  int s = 1;
  if (z <= -C::root_epsilon) {
    if (std::floor(z) == z) {
      return policies::raise_pole_error<T>(function, "Evaluation of lgamma at a negative integer %1%.", z, pol);
    }
    const T v = reflection_sine(T(-z));
    s = v < 0 ? 1 : -1;
    result = C::log_pi() - lgamma_imp(T(-z), pol, l) - std::log(std::fabs(v));
  } else if (z < C::root_epsilon) {
    if (z == 0) return policies::raise_pole_error<T>(function, "Evaluation of lgamma at %1%.", z, pol);
    result = std::fabs(z) < C::reciprocal_overflow ? -std::log(std::fabs(z))
                                                   : std::log(std::fabs(1 / z - C::euler));
    s = z < 0 ? -1 : 1;
  } else if (z < 15) {
    result = lgamma_small_imp(z, T(z - 1), T(z - 2), lgamma_fit_tag(), pol, l);
  } else if (z < 100) {
    result = std::log(gamma_imp(z, pol, l));
  } else {
    const T zgh = z + Lanczos::g() - T(0.5);
    result = std::log(Lanczos::lanczos_sum_expG_scaled(z)) + (z - T(0.5)) * (std::log(zgh) - 1);
  }
  if (sign) *sign = s;
  return result;
}

// e^x − 1 in double, with the rational fit x·Y + x·P(x)/Q(x) on [−0.5, 0.5];
// ERANGE for an infinite or subnormal result.
template <class Policy>
double expm1_imp(double x, const Policy& pol) {
  static const char* const function = "mirel::math::expm1<%1%>(%1%)";
  const double a = std::fabs(x);
  double result;
  if (a < 0x1p-52) {
    result = x;
  } else if (a <= 0.5) {
    static constexpr double Y = 1.0281276702880859375;
    static constexpr double P[6] = {
        -0.028127670288085938,
        0.5127818629906453,
        -0.06310029069350198,
        0.011638457975729296,
        -0.00052143390687521,
        2.1491399776965687e-05,
    };
    static constexpr double Q[6] = {
        1,
        -0.45442309511354756,
        0.09085038957091171,
        -0.010088963629815501,
        0.0006300340747869227,
        -1.7976570003654403e-05,
    };
    result = x * Y + x * tools::evaluate_poly_ratio(P, Q, x);
  } else if (a >= 709) {
    result = x > 0 ? policies::raise_overflow_error<double>(function, "Overflow Error", pol) : -1.0;
  } else {
    result = std::exp(x) - 1;
  }
  return policies::narrow_result<double>(result, function, pol);
}

// Γ(1 + dz) − 1 in double.
template <class T, class Policy, class Lanczos>
T tgammap1m1_imp(T dz, const Policy& pol, const Lanczos& l) {
  static_assert(std::is_same_v<T, double>, "the e^x - 1 fit is made for double");
  static const char* const function = "mirel::math::tgamma1pm1<%1%>(%1%)";
  if (dz < 0) {
    if (dz < T(-0.5)) return policies::narrow_result<T>(gamma_imp(T(1 + dz), pol, l), function, pol) - 1;
    return std::expm1(lgamma_small_imp(T(dz + 2), T(dz + 1), dz, lgamma_fit_tag(), pol, l) -
                      guarded_log1p(dz, pol));
  }
  if (dz < 2) return expm1_imp(lgamma_small_imp(T(dz + 1), dz, T(dz - 1), lgamma_fit_tag(), pol, l), pol);
  return policies::narrow_result<T>(gamma_imp(T(1 + dz), pol, l), function, pol) - 1;
}

// Load-time warm-up of the small log-gamma: one argument in each of its three
// intervals. The values are finite and normal, so nothing is reported and
// errno is untouched. Constructed once for the library, in libraries whose
// code calls force_instantiate (lgamma_imp does).
template <class T, class Policy>
struct lgamma_initializer {
  struct init {
    init() { do_init(lgamma_fit_tag()); }
    static void do_init(lgamma_fit_tag tag) {
      static const char* const function = "mirel::math::lgamma_initializer";
      const Policy pol;
      const lanczos::lanczos_for_t<T> l;
      static_cast<void>(policies::narrow_result<T>(
          lgamma_small_imp(T(2.5), T(1.5), T(0.5), tag, pol, l), function, pol));
      static_cast<void>(policies::narrow_result<T>(
          lgamma_small_imp(T(1.25), T(0.25), T(-0.75), tag, pol, l), function, pol));
      static_cast<void>(policies::narrow_result<T>(
          lgamma_small_imp(T(1.75), T(0.75), T(-0.25), tag, pol, l), function, pol));
    }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T, class Policy>
const typename lgamma_initializer<T, Policy>::init lgamma_initializer<T, Policy>::initializer;

}  // namespace detail

// Public entry points: evaluated in the type chosen by the policy's
// promotion flags (double arguments in long double under errno_policy),
// narrowed back with the range reports of narrow_result.
template <class T, class Policy>
inline T tgamma(T z, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::gamma_imp(static_cast<E>(z), typename Policy::no_promotion(), lanczos::lanczos_for_t<E>());
  return policies::narrow_result<T>(r, "mirel::math::tgamma<%1%>(%1%)", pol);
}

template <class T, class Policy>
inline T lgamma(T z, int* sign, const Policy& pol) {
  using E = policies::evaluation_type_t<T, Policy>;
  const E r = detail::lgamma_imp(static_cast<E>(z), typename Policy::no_promotion(), lanczos::lanczos_for_t<E>(), sign);
  return policies::narrow_result<T>(r, "mirel::math::lgamma<%1%>(%1%)", pol);
}

template <class T, class Policy>
inline T lgamma(T z, const Policy& pol) {
  return mirel::math::lgamma(z, static_cast<int*>(nullptr), pol);
}

}  // namespace mirel::math

#endif
