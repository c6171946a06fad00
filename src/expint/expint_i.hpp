// Exponential integral Ei(x), the principal value of the integral of e^t/t
// from -inf to x, for every real x, in double.
//
// Minimax rational approximations R = P(t)/Q(t) on fixed intervals; no
// series or iteration, so every argument costs a bounded handful of
// operations:
//   x < 0:          Ei(x) = -E1(-x), E1 by expint_1_rational below; from
//                   -708 down Ei is lost below the double range: underflow
//                   report, +0 (as the float narrowing does from -99.4 on);
//                   Ei(-inf) = -0 exactly
//   x = ±0:         the logarithmic pole: overflow report, -inf
//   0 < x <= 6:     Ei(x) = d·R(x/3 - 1) + log(x/x0) with d = x - x0, so the
//                   zero x0 = 0.37250741078136663... comes out with a small
//                   relative error: d is formed from the exact head r1 and
//                   the tail r2 of x0, and log(x/x0) as log1p(d/x0) when
//                   |d| < 0.1
//   6 < x <= 40:    Ei(x) = e^x/x · (Y + R(t)) + x on three intervals, with t
//                   mapping each interval onto [-1, 1]
//   x > 40:         the same form in t = 1/x; from x = 41 on, e^x is split
//                   into e^(x-40)·e^40 so that results up to the double range
//                   are reached without overflowing e^x first
//   x - 40 > 709:   overflow report, +inf (this includes +inf)
//   NaN:            NaN through the arithmetic, no report
// E1(z), z > 0:
//   z <= 1:         E1(z) = (z - log z) + Y + R(z)
//   1 < z < 708:    E1(z) = e^-z/z · (1 + R(1/z))
//   z >= 708:       +0: E1(z) < e^-z/z is at most a subnormal double
//                   here (2^-1022 > e^-708/708), lost in every float
//                   result; the cut keeps e^-z above the underflow of exp
// Y are short dyadic constants: the fits are for the small remainder R,
// which keeps the relative error of the result small. Each polynomial is
// evaluated separately by evaluate_poly (even/odd form for the table lengths
// here) and the two are divided.
// Accuracy (against mpmath): within 4.5 double ulps on every interval, 1.7
// next to the zero; every float result measured is correctly rounded.
#ifndef MIREL_EXPINT_EXPINT_I_HPP
#define MIREL_EXPINT_EXPINT_I_HPP

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <type_traits>

#include "policies/error_handling.hpp"
#include "policies/narrow_result.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

// The approximation set for a 53-bit significand (double).
using expint_precision_53 = std::integral_constant<int, 53>;

// E1(z) for z > 0.
template <class T>
T expint_1_rational(const T& z, const expint_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  if (z <= 1) {
    // E1(z) = -gamma - log z + z - ...: the fit absorbs everything but the
    // logarithm and the linear term.
    static constexpr T Y = -0.66373538970947265625;
    static constexpr T P[] = {
        0.0865197248079398,    0.03209136653035592,   -0.2450882166397615,
        -0.036803173625794376, -0.003991671060811133, -0.00011150779292119786,
    };
    static constexpr T Q[] = {
        1.0,
        0.3709138765939701,
        0.05677067710420753,
        0.004273476000171037,
        0.00013104990079843468,
        -5.286110295202171e-07,
    };
    return ((z - std::log(z)) + Y) + tools::evaluate_poly_ratio(P, Q, z);
  }
  if (z < 708) {
    // e^-z stays a normal double here, so exp neither underflows nor
    // touches errno.
    static constexpr T P[] = {
        -1.2101319065772557e-19, -0.9999999999999988, -43.3058660811818,
        -724.5814827914625,      -6046.825011271104,  -27182.625446673395,
        -66598.26523454186,      -86273.15677116495,  -54844.45872264021,
        -14751.489578612845,     -1185.4572031520104,
    };
    static constexpr T Q[] = {
        1.0,
        45.30586608118015,
        809.1932149545503,
        7417.376244546896,
        38129.55944848185,
        113057.05869159632,
        192104.04779022798,
        180329.4983805018,
        86722.34034673347,
        18455.412473772205,
        1229.2078418240305,
        -0.776491285282331,
    };
    const T t = 1 / z;
    return (std::exp(-z) * t) * (1 + tools::evaluate_poly_ratio(P, Q, t));
  }
  return 0;
}

// Ei(x) = e^x/x · c + x above x = 6, with c = Y + R; the products are formed
// in exactly this order.
template <class T>
inline T expint_i_large(T x, T c) {
  return (std::exp(x) / x) * c + x;
}

template <class T, class Policy, int Precision>
struct expint_i_initializer;

template <class T, class Policy>
T expint_i_imp(T x, const Policy& pol, const expint_precision_53& tag) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  static const char* const function = "mirel::math::expint<%1%>(%1%)";
  expint_i_initializer<T, Policy, 53>::force_instantiate();
  if (x < 0) {
    // From -708 down E1 is below the double range of its formula and comes
    // back as 0; the true Ei is a tiny negative number, so this is an
    // underflow like the one the float narrowing reports from -99.4 on, and
    // it is reported the same way (ERANGE, +0). Ei(-inf) is the exact limit
    // -0 and reports nothing.
    if (x <= -708 && !std::isinf(x)) {
      return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
    }
    return -expint_1_rational(T(-x), tag);
  }
  if (x == 0) return -policies::raise_infinite_pole_error<T>(function, nullptr, pol);
  if (x <= 6) {
    // x0 = r1 + r2: r1 is exactly representable (c1/c2 with c2 = 2^52), r2
    // is the rest to double precision, so x - r1 is exact near x0.
    static constexpr T c1 = 1677624236387711.0;
    static constexpr T c2 = 4503599627370496.0;
    static constexpr T r1 = c1 / c2;
    static constexpr T r2 = 1.3140183414386028e-17;
    static constexpr T r = 0.3725074107813666;  // x0 rounded: the same double as r1
    static constexpr T P[] = {
        2.986772243435986,     0.3563436187693774,    0.7808360762837308,
        0.114670926327032,     0.049943477357651526,  0.007262245933412282,
        0.001154782372278043,  0.0001164195236097652, 7.982963656792697e-06,
        2.777056254402009e-07,
    };
    static constexpr T Q[] = {
        1.0,
        -1.170904123654139,
        0.6221510984601675,
        -0.1951147820694954,
        0.039152343139296726,
        -0.005048001586637057,
        0.0003890340074360654,
        -1.389725896017817e-05,
    };
    const T t = x / 3 - 1;
    const T R = tools::evaluate_poly_ratio(P, Q, t);
    const T d = (x - r1) - r2;
    const T L = std::fabs(d) < 0.1 ? std::log1p(d / r) : std::log(x / r);
    return R * d + L;
  }
  if (x <= 10) {
    static constexpr T P[] = {
        0.001393240861994028,    -0.034992122182388875,   -0.026409552075413484,
        -0.007612240030054764,   -0.0024749620959214364,  -0.00037488591794210025,
        -5.5408627202488183e-05, -3.964876489248045e-06,
    };
    static constexpr T Q[] = {
        1.0,
        0.7446255668232721,
        0.32906109501176706,
        0.10012862497731387,
        0.022385109912850636,
        0.0036533419074231666,
        0.0004024534085124768,
        2.6364963072025568e-05,
    };
    return expint_i_large(x, T(1.158985137939453125) + tools::evaluate_poly_ratio(P, Q, T(0.5 * x - 4)));
  }
  if (x <= 20) {
    static constexpr T P[] = {
        -0.008938910943569457,  -0.048460773012713405,  -0.06528104442222368,
        -0.04784475726473097,   -0.02260592189237771,   -0.007206036369174821,
        -0.0015594194703597204, -0.0002097500226602009, -1.386522003491826e-05,
    };
    static constexpr T Q[] = {
        1.0,
        1.970172140390612,
        1.8623246504307316,
        1.0960143709033752,
        0.4388732857730889,
        0.12253773197968611,
        0.02334584782757693,
        0.002781707691633037,
        0.00015915028116610875,
    };
    return expint_i_large(x, T(1.0869731903076171875) + tools::evaluate_poly_ratio(P, Q, T(x / 5 - 3)));
  }
  if (x <= 40) {
    static constexpr T P[] = {
        -0.003561651489144476, -0.022993032035798232,  -0.04498143504822779,
        -0.04537593830481934,  -0.02720508372093807,   -0.009944030598833508,
        -0.002075922678122917, -0.0001921780458577337, -1.131617847059114e-10,
    };
    // The fit has a zero top denominator coefficient; it stays in the
    // table because the even/odd split depends on the table length.
    static constexpr T Q[] = {
        1.0,
        2.8435440884014858,
        3.6599610090072394,
        2.750884643442931,
        1.2985244073998399,
        0.3832131985107945,
        0.06511654554962813,
        0.004880710775192278,
        0.0,
    };
    return expint_i_large(x, T(1.03937530517578125) + tools::evaluate_poly_ratio(P, Q, T(x / 10 - 3)));
  }
  // x > 40, and NaN, which fails every test above and below.
  static constexpr T Y = 1.013065338134765625;
  static constexpr T P[] = {
      -0.013065338134765625, 0.19029710559486576, 94.73650945371972,
      -2516.3532367984426,   18932.0850014926,    -38703.14313620567,
  };
  static constexpr T Q[] = {
      1.0,
      61.97335928494399,
      -2354.562113234202,
      22329.14594898931,
      -70126.24514039657,
      54738.28331477755,
      8297.162963565184,
  };
  // The fit makes P_0 = 1 - Y exactly, so c tends to 1 as x grows.
  const T c = Y + tools::evaluate_poly_ratio(P, Q, T(1 / x));
  if (x < 41) return expint_i_large(x, c);
  // e^x overflows from x = 709.78 on while Ei(x) itself stays finite up to
  // about x = 716: take e^(x-40)·e^40 and test before the last product.
  static constexpr T exp40 = 2.3538526683702e17;
  if (x - 40 > 709) return policies::raise_overflow_error<T>(function, nullptr, pol);
  const T s = (std::exp(x - 40) / x) * c;
  if (s > DBL_MAX / exp40) return policies::raise_overflow_error<T>(function, nullptr, pol);
  return s * exp40 + x;
}

// Load-time warm-up: one argument in each interval of positive x. The
// tables are constants, so this only brings their pages and the code in
// before the first call, the same load-time hook as the other families. The
// values are finite, normal and computed from normal intermediates, so
// nothing is reported and errno is untouched. A static member of a class
// template is constructed once for the whole library, and only where a call
// of expint_i_imp references it.
template <class T, class Policy, int Precision>
struct expint_i_initializer {
  struct init {
    init() { do_init(std::integral_constant<int, Precision>()); }
    static void do_init(const expint_precision_53& tag) {
      for (const T x : {T(5), T(7), T(18), T(38), T(45)}) {
        static_cast<void>(policies::narrow_result<T>(expint_i_imp(x, Policy(), tag),
                                                     "expint_i_initializer", Policy()));
      }
    }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class T, class Policy, int Precision>
const typename expint_i_initializer<T, Policy, Precision>::init
    expint_i_initializer<T, Policy, Precision>::initializer;

}  // namespace mirel::math::detail

#endif
