// Bessel functions of the first and second kind of orders 0 and 1, J0, J1,
// Y0, Y1, in double: the starting values of the integer-order recurrences
// bessel_jn and bessel_yn (bessel_jn_yn.hpp), and their orders 0 and 1.
//
// Method, by region (R is a fitted rational function P/Q, evaluated by
// tools::evaluate_rational: Horner in its variable up to 1, in the
// reciprocal above):
//   J0   x = 0:        1; the sign of x is dropped (J0 is even)
//        x <= 4:       (x - z1)(x + z1)·R1(x²)
//        4 < x <= 8:   (x - z2)(x + z2)·R2(1 - x²/64)
//   J1   x = 0:        +0 (callers pass x >= 0)
//        x <= 4:       (x - z1)·x(x + z1)·R1(x²)
//        4 < x <= 8:   (x - z2)·x(x + z2)·R2(x²)
//   Y0   x <= 3, <= 5.5, <= 8: (2/π) ln(x/z)·J0(x) + (x - z)(x + z)·R(x²)
//                      around the first, second and third zero of Y0
//   Y1   x <= 4, <= 8: (x - z)(x + z)/x·R(x²) + (2/π) ln(x/z)·J1(x)
//                      around the first and second zero of Y1
//   all  x > 8:        the modulus-phase form with P0 = RC(y²), Q0 = y·RS(y²),
//                      y = 8/x:
//                        J = √(2/(πx))·(P0 cos χ - Q0 sin χ),
//                        Y = √(2/(πx))·(P0 sin χ + Q0 cos χ),
//                      χ = x - π/4 (order 0) or x - 3π/4 (order 1), with
//                      cos χ and sin χ expanded through sin x and cos x so
//                      that no multiple of π/4 is ever subtracted from x.
//                      The tables RC, RS are shared by J and Y of one order.
// Every region bound belongs to the lower region. The evaluation scheme
// (bessel_fit_horner for the double workers, bessel_fit_two_chains for the
// first evaluation of the correctly rounded orders 0 and ±1) is a template
// argument; the formulas are the same.
//
// Zeros: each zero z of a factor x - z is stored as z_hi/256 + z_lo with an
// integer z_hi, so that (x - z_hi/256) is exact near the zero and only the
// small z_lo is rounded: next to a zero the result keeps its full relative
// accuracy. The plain double z serves in x + z and in the logarithms.
//
// Special cases: Y0(0) = -inf with ERANGE; Y0(x < 0) and Y1(x <= 0) are NaN
// with EDOM (Y1(0) is a domain error, not a pole report). At x = ±inf every
// function is its limit +0; a NaN x gives NaN without a report.
//
// Accuracy against mpmath, largest errors measured in double ulps:
//   J0  x <= 4: 8.0   4 < x <= 8: 5.2   x > 8: 95
//   J1  x <= 4: 5.9   4 < x <= 8: 16    x > 8: 25
//   Y0  x <= 3: 13    3 < x <= 5.5: 7.6   5.5 < x <= 8: 8.3   x > 8: 103
//   Y1  x <= 4: 11    4 < x <= 8: 28    x > 8: 75
// Beyond 8 the error is absolute (the large values are next to zeros); the
// fits keep about 2^-50 of the modulus up to the largest float, and the
// integer-order entry points round them correctly with the bound and the
// accurate paths of bessel_jn_yn.hpp and bessel_jy_fixed_accurate.hpp. Next
// to the split zeros J keeps its relative accuracy down to an absolute
// error of about 1e-19 (the stored zero's own error); Y only to about 1e-16
// absolute, as the logarithm ln(x/z) takes the rounding of the quotient.
#ifndef MIREL_BESSEL_BESSEL_JY_FIXED_HPP
#define MIREL_BESSEL_BESSEL_JY_FIXED_HPP

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "policies/error_handling.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

// (x - z_hi/256) - z_lo: exact up to the rounding of the small z_lo.
template <class T>
inline T bessel_jy_zero_distance(T x, T z_hi, T z_lo) {
  return (z_hi * T(-0.00390625) + x) - z_lo;
}

// Up to here bessel_sin_cos_moderate serves the first evaluations.
inline constexpr double bessel_moderate_x_limit = 0x1p14;

// sin x and cos x for a float 8 <= x <= 2^14 (k = round(2x/pi) < 2^14):
// r = x - k pi/2 with pi/2 in two parts, the first of 33 bits, so that
// k·C1 is exact and x - k·C1 too (Sterbenz: k·C1 lies within a factor 2 of
// x), and k·C2 within 2^-73; then the Taylor series of sin and cos on
// |r| <= pi/4, whose first omitted terms are below 2^-63. Within 2^-51.67
// of the true values for every float of the range (against sinl and cosl),
// and a third faster than the C library's sincos, which serves every double.
inline void bessel_sin_cos_moderate(double x, double* s, double* c) {
  static constexpr double S[] = {1.0,
                                 -0.16666666666666666,
                                 0.008333333333333333,
                                 -0.0001984126984126984,
                                 2.7557319223985893e-06,
                                 -2.505210838544172e-08,
                                 1.6059043836821613e-10,
                                 -7.647163731819816e-13,
                                 2.8114572543455206e-15};
  static constexpr double C[] = {1.0,
                                 -0.5,
                                 0.041666666666666664,
                                 -0.001388888888888889,
                                 2.48015873015873e-05,
                                 -2.755731922398589e-07,
                                 2.08767569878681e-09,
                                 -1.1470745597729725e-11,
                                 4.779477332387385e-14,
                                 -1.5619206968586225e-16};
  constexpr double two_over_pi = 0.6366197723675814;
  constexpr double half_pi_1 = 1.5707963267341256;     // 0x1.921fb544p+0, 33 bits
  constexpr double half_pi_2 = 6.077100506506192e-11;  // pi/2 - half_pi_1
  constexpr double round_shift = 0x1.8p52;             // adding it rounds to an integer
  const double k = (x * two_over_pi + round_shift) - round_shift;
  const double r = (x - k * half_pi_1) - k * half_pi_2;
  const double r2 = r * r;
  const double sr = r * tools::evaluate_poly(S, r2);
  const double cr = tools::evaluate_poly(C, r2);
  switch (static_cast<int>(k) & 3) {
    case 0: *s = sr; *c = cr; break;
    case 1: *s = cr; *c = -sr; break;
    case 2: *s = -sr; *c = -cr; break;
    default: *s = -cr; *c = sr; break;
  }
}

// How the fits are evaluated. bessel_fit_horner: the rational functions by
// tools::evaluate_rational (Horner's rule, in 1/t above 1) and sin, cos by
// the C library: the double workers bessel_j0 .. bessel_y1, the starting
// values of the recurrences, with the accuracy stated above.
// bessel_fit_two_chains: the first evaluation of the correctly rounded
// orders 0 and +-1 in the regions the callers time most (bessel_jn_yn.hpp),
// the rational functions by two interleaved Horner chains in t
// (tools::evaluate_poly_ratio) and sin, cos by bessel_sin_cos_moderate:
// shorter chains of dependent operations and no division by pi or by the
// zero in the logarithm, within the error bound of the rounding test (shown
// by the sweep of every float where it is used).
struct bessel_fit_horner {
  template <class T, std::size_t N>
  static T rational(const T (&P)[N], const T (&Q)[N], T t) {
    return tools::evaluate_rational(P, Q, t);
  }
  template <class T>
  static void sin_cos(T x, T* s, T* c) {
    ::sincos(x, s, c);
  }
  // ln(x/z) and (2/pi) ln(x/z) J of Y0 and Y1.
  template <class T>
  static T log_ratio(T x, T z) {
    return std::log(x / z);
  }
  template <class T>
  static T log_term(T log, T j) {
    constexpr T pi = 3.141592653589793;
    return 2 * log * j / pi;
  }
};

struct bessel_fit_two_chains {
  template <class T, std::size_t N>
  static T rational(const T (&P)[N], const T (&Q)[N], T t) {
    return tools::evaluate_poly_ratio(P, Q, t);
  }
  template <class T>
  static void sin_cos(T x, T* s, T* c) {
    if (x <= bessel_moderate_x_limit) {
      bessel_sin_cos_moderate(x, s, c);
    } else {
      ::sincos(x, s, c);
    }
  }
  // x times the reciprocal of the constant z: no division on the way to the
  // logarithm.
  template <class T>
  static T log_ratio(T x, T z) {
    return std::log(x * (1 / z));
  }
  template <class T>
  static T log_term(T log, T j) {
    constexpr T two_over_pi = 0.6366197723675814;
    return log * j * two_over_pi;
  }
};

// The pieces of the large-x form shared by J and Y of one order: the modulus
// factor f = 1/√(πx) (the caller's form of it), P0 = rc, Q0 = y·rs and
// sin x, cos x.
template <class T>
struct bessel_jy_large_x_terms {
  T f;
  T rc;
  T y;
  T rs;
  T s;
  T c;
};

// sin x and cos x, the pair the large-x forms of both orders share.
template <class T>
struct bessel_sin_cos {
  T s;
  T c;
};

template <class Eval, class T>
inline bessel_sin_cos<T> bessel_sin_cos_of(T x) {
  bessel_sin_cos<T> r{0, 0};
  Eval::sin_cos(x, &r.s, &r.c);
  return r;
}

template <class Eval, class T, std::size_t N>
inline bessel_jy_large_x_terms<T> bessel_jy_large_x(T x, T f, const T (&PC)[N], const T (&QC)[N], const T (&PS)[N],
                                               const T (&QS)[N], bessel_sin_cos<T> sc) {
  const T y = 8 / x;
  const T y2 = y * y;
  return {f, Eval::rational(PC, QC, y2), y, Eval::rational(PS, QS, y2), sc.s, sc.c};
}

// Order 0, x > 8, variable (8/x)²: the tables of J0 and Y0.
template <class Eval, class T>
inline bessel_jy_large_x_terms<T> bessel_jy_large_x_order_0(T x, bessel_sin_cos<T> sc) {
  static constexpr T PC[] = {22779.090197304686, 41345.38663958076, 21170.523380864943,
                             3480.648644324927,  153.76201909008356, 0.8896154842421046};
  static constexpr T QC[] = {22779.090197304686, 41370.41249551042, 21215.350561880117,
                             3502.8735138235606, 157.11159858080893, 1.0};
  static constexpr T PS[] = {-89.22660020080009, -185.91953644342993, -111.83429920482737,
                             -22.300261666214197, -1.244102674583564, -0.008803330304868075};
  static constexpr T QS[] = {5710.502412851206, 11951.131543434614, 7264.278016921102,
                             1488.7231232283757, 90.59376959499312,  1.0};
  constexpr T one_over_root_pi = 0.5641895835477563;
  return bessel_jy_large_x<Eval>(x, T(one_over_root_pi / std::sqrt(x)), PC, QC, PS, QS, sc);
}

// Order 1, x > 8: the tables of J1 and Y1.
template <class Eval, class T>
inline bessel_jy_large_x_terms<T> bessel_jy_large_x_order_1(T x, bessel_sin_cos<T> sc) {
  static constexpr T PC[] = {-4435757.816794128,  -9942246.505077641,  -6603373.248364939, -1523529.3511811374,
                             -109824.05543459347, -1611.6166443246102, 0.0};
  static constexpr T QC[] = {-4435757.816794128, -9934124.389934586, -6585339.4797230875, -1511809.5066341609,
                             -107263.8599110382, -1455.0094401904962, 1.0};
  static constexpr T PS[] = {33220.913409857225, 85145.1606753357,  66178.83658127084, 18494.262873223866,
                             1706.375429020768,  35.26513384663603, 0.0};
  static constexpr T QS[] = {708712.8194102874, 1819458.0422439973, 1419460.669603721, 400294.43582266977,
                             37890.2297457722,  863.8367769604992,  1.0};
  constexpr T root_pi = 1.772453850905516;
  return bessel_jy_large_x<Eval>(x, T(1 / (std::sqrt(x) * root_pi)), PC, QC, PS, QS, sc);
}

// The large-x forms of the four functions from their terms.
template <class T>
inline T bessel_j0_large_x(const bessel_jy_large_x_terms<T>& a) {
  return a.f * (a.rc * (a.c + a.s) - a.y * a.rs * (a.s - a.c));
}
template <class T>
inline T bessel_j1_large_x(const bessel_jy_large_x_terms<T>& a) {
  return a.f * (a.rc * (a.s - a.c) + a.y * a.rs * (a.s + a.c));
}
template <class T>
inline T bessel_y0_large_x(const bessel_jy_large_x_terms<T>& a) {
  return a.f * (a.rc * (a.s - a.c) + a.y * a.rs * (a.c + a.s));
}
template <class T>
inline T bessel_y1_large_x(const bessel_jy_large_x_terms<T>& a) {
  return a.f * ((a.s - a.c) * a.y * a.rs - (a.s + a.c) * a.rc);
}

// Load-time warm-ups: an object with static storage duration that calls
// Warm() while the library is loaded. Each function below references its
// initializer, so every object file that uses the function carries one; the
// first constructed does the work. Each warm-up evaluates its function at 1,
// where the value is finite and nothing is reported: errno is untouched.
template <void (*Warm)()>
struct bessel_jy_warm_up {
  struct init {
    init() { Warm(); }
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};
template <void (*Warm)()>
const typename bessel_jy_warm_up<Warm>::init bessel_jy_warm_up<Warm>::initializer;

template <class T, class Eval = bessel_fit_horner>
T bessel_j0(T x);
template <class T, class Eval = bessel_fit_horner>
T bessel_j1(T x);
template <class T, class Policy, class Eval = bessel_fit_horner>
T bessel_y0(T x, const Policy& pol);
template <class T, class Policy, class Eval = bessel_fit_horner>
T bessel_y1(T x, const Policy& pol);

template <class T>
void warm_bessel_j0() { static_cast<void>(bessel_j0(T(1))); }
template <class T>
void warm_bessel_j1() { static_cast<void>(bessel_j1(T(1))); }
template <class T, class Policy>
void warm_bessel_y0() { static_cast<void>(bessel_y0(T(1), Policy())); }
template <class T, class Policy>
void warm_bessel_y1() { static_cast<void>(bessel_y1(T(1), Policy())); }

template <class T>
using bessel_j0_initializer = bessel_jy_warm_up<&warm_bessel_j0<T>>;
template <class T>
using bessel_j1_initializer = bessel_jy_warm_up<&warm_bessel_j1<T>>;
template <class T, class Policy>
using bessel_y0_initializer = bessel_jy_warm_up<&warm_bessel_y0<T, Policy>>;
template <class T, class Policy>
using bessel_y1_initializer = bessel_jy_warm_up<&warm_bessel_y1<T, Policy>>;

// Each of the four functions is compiled with every call inside it inlined
// (the fits, J0 and J1 inside Y0 and Y1, the constant zeros folded into the
// logarithm's argument): the same operations, without the calls between
// them.

template <class T, class Eval>
__attribute__((flatten)) T bessel_j0(T x) {
  static_assert(std::is_same_v<T, double>, "the fits are for double");
  bessel_j0_initializer<T>::force_instantiate();
  static constexpr T P1[] = {-412986685009.9087, 27282507878.60594,  -621407004.2354012,  6630299.79048338,
                             -36629.81465510709, 103.44222815443189, -0.12117036164593528};
  static constexpr T Q1[] = {2388378799633.229, 26328198300.85965, 139850973.72263435, 456126.9622421994,
                             936.1402239233771, 1.0,               0.0};
  static constexpr T P2[] = {-1831.9397969392085, -12254.07816137899, -7287.970246446462, 10341.910641583727,
                             11725.046279757104,  4417.670702532509,  743.2119668062425,  48.5917033559165};
  static constexpr T Q2[] = {-357834.78026152303, 245991.0226258631,  -84055.06259116957,  18680.99000835919,
                             -2945.876654550934,  333.07310774649073, -25.258076240801554, 1.0};
  // First two zeros of J0.
  static constexpr T x1 = 2.404825557695773, x11 = 616, x12 = -0.0014244423042272315;
  static constexpr T x2 = 5.520078110286311, x21 = 1413, x22 = 0.0005468602863106496;

  x = std::fabs(x);
  if (x == 0) return 1;
  if (x <= 4) {
    return bessel_jy_zero_distance(x, x11, x12) * (x1 + x) * Eval::rational(P1, Q1, T(x * x));
  }
  if (x <= 8) {
    const T y = x * x * T(-0.015625) + 1;  // 1 - x²/64
    return bessel_jy_zero_distance(x, x21, x22) * (x2 + x) * Eval::rational(P2, Q2, y);
  }
  if (std::isinf(x)) return 0;
  return bessel_j0_large_x(bessel_jy_large_x_order_0<Eval>(x, bessel_sin_cos_of<Eval>(x)));
}

template <class T, class Eval>
__attribute__((flatten)) T bessel_j1(T x) {
  static_assert(std::is_same_v<T, double>, "the fits are for double");
  bessel_j1_initializer<T>::force_instantiate();
  static constexpr T P1[] = {-142585098013.66644, 6678104126.14924,  -115486967.64841276,  980629.0409895825,
                             -4461.579298277507,  10.650724020080236, -0.010767857011487301};
  static constexpr T Q1[] = {4186860446082.0176, 42091902282.58013, 202283751.40097034, 591176.1449417479,
                             1074.227223951738,  1.0,               0.0};
  static constexpr T P2[] = {-1.7527881995806512e+16, 1660853173129901.8, -36658018905416.664, 355806656709.1062,
                             -1811393126.9860668,     5079326.614801118,  -7502.334222078161,  4.6179191852758255};
  static constexpr T Q2[] = {1.725390588844768e+18, 1.7128800897135812e+16, 84899346165481.42, 276227772862.44086,
                             648725028.9959639,     1126712.5065029138,     1388.6978985861358, 1.0};
  // First two zeros of J1 after 0.
  static constexpr T x1 = 3.8317059702075125, x11 = 981, x12 = -0.0003252797924876844;
  static constexpr T x2 = 7.015586669815619, x21 = 1796, x22 = -3.8330184381246464e-05;

  if (x == 0) return 0;
  if (x <= 4) {
    return bessel_jy_zero_distance(x, x11, x12) * (x * (x1 + x)) * Eval::rational(P1, Q1, T(x * x));
  }
  if (x <= 8) {
    return bessel_jy_zero_distance(x, x21, x22) * (x * (x2 + x)) * Eval::rational(P2, Q2, T(x * x));
  }
  if (std::isinf(x)) return 0;
  return bessel_j1_large_x(bessel_jy_large_x_order_1<Eval>(x, bessel_sin_cos_of<Eval>(x)));
}

template <class T, class Policy, class Eval>
__attribute__((flatten)) T bessel_y0(T x, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the fits are for double");
  bessel_y0_initializer<T, Policy>::force_instantiate();
  static const char* const function = "mirel::math::bessel_y0<%1%>(%1%,%1%)";
  static constexpr T P1[] = {107235387820.03177, -8371625545.12605,  204222743.5737662,
                             -2128754.84744018,  10102.532948020907, -18.402381979244993};
  static constexpr T Q1[] = {588738657389.9703,  8161718777.729036, 55662956.624278255,
                             238893.93209447255, 664.7598668924019, 1.0};
  static constexpr T P2[] = {-22213976967566.19, -551074352067.2264,  43600098638.60306, -695904393.9461962,
                             4690528.861167863,  -14566.865832663636, 17.427031242901595};
  static constexpr T Q2[] = {433861465807072.6,  5426682441941.234, 34015103849.97124, 139602027.7098683,
                             406699.82352539554, 830.3085761207029, 1.0};
  static constexpr T P3[] = {-8072872690515021.0, 670166418691732.4,  -128299123640.88687, -193630512667.72083,
                             2195882717.0518103,  -10085539.923498211, 21363.5341693139,    -17.439661319197498};
  static constexpr T Q3[] = {3.456372462884646e+17, 3927242556964031.0, 22598377924042.9,  86926121104.20982,
                             247272194.75672302,    539247.3920976806,  879.0336216812844, 1.0};
  // First three zeros of Y0.
  static constexpr T x1 = 0.8935769662791675, x11 = 228, x12 = 0.0029519662791675214;
  static constexpr T x2 = 3.957678419314858, x21 = 1013, x22 = 0.0006471693148578684;
  static constexpr T x3 = 7.086051060301773, x31 = 1814, x32 = 0.00011356030177269763;

  if (x < 0) return policies::raise_domain_error(function, "Got x = %1% but x must be non-negative.", x, pol);
  if (x == 0) return -policies::raise_infinite_pole_error<T>(function, nullptr, pol);
  // (2/π) ln(x/z) J0(x) carries the logarithmic singularity; the fit the rest.
  const auto near_zero = [x](const auto& P, const auto& Q, T z, T z_hi, T z_lo) {
    const T r = Eval::rational(P, Q, T(x * x));
    return Eval::log_term(Eval::log_ratio(x, z), bessel_j0<T, Eval>(x)) + bessel_jy_zero_distance(x, z_hi, z_lo) * (z + x) * r;
  };
  if (x <= 3) return near_zero(P1, Q1, x1, x11, x12);
  if (x <= 5.5) return near_zero(P2, Q2, x2, x21, x22);
  if (x <= 8) return near_zero(P3, Q3, x3, x31, x32);
  if (std::isinf(x)) return 0;
  return bessel_y0_large_x(bessel_jy_large_x_order_0<Eval>(x, bessel_sin_cos_of<Eval>(x)));
}

template <class T, class Policy, class Eval>
__attribute__((flatten)) T bessel_y1(T x, const Policy& pol) {
  static_assert(std::is_same_v<T, double>, "the fits are for double");
  bessel_y1_initializer<T, Policy>::force_instantiate();
  static const char* const function = "mirel::math::bessel_y1<%1%>(%1%,%1%)";
  static constexpr T P1[] = {40535726612579.55, 5470861171652.543, -375959744978.196, 7214454821.450256,
                             -59157479.9974084, 221579.5322228026, -317.1442466004613};
  static constexpr T Q1[] = {307378739210792.9,  4127228620040.646,  27800352738.690586, 122504351.22182964,
                             381364.70753052575, 820.7990816839387, 1.0};
  static constexpr T P2[] = {1.1514276357909012e+19, -5.680809457472421e+18, -2.3638408497043136e+16,
                             4068627528980474.5,     -59530713129741.984,    374536739624.3849,
                             -1195796191.2070618,    1915380.6858264203,     -1233.7180442012952};
  static constexpr T Q2[] = {5.332184431331618e+20, 5.696819882285718e+18, 3.083717954811288e+16,
                             111870100658569.7,     302217668529.60406,    635503180.8708892,
                             1045374.8201934079,    1285.516484932161,     1.0};
  // First two zeros of Y1.
  static constexpr T x1 = 2.197141326031017, x11 = 562, x12 = 0.001828826031017035;
  static constexpr T x2 = 5.429681040794135, x21 = 1390, x22 = -6.459205864867228e-06;

  if (x <= 0) return policies::raise_domain_error(function, "Got x = %1% but x must be positive.", x, pol);
  const auto near_zero = [x](const auto& P, const auto& Q, T z, T z_hi, T z_lo) {
    const T r = Eval::rational(P, Q, T(x * x));
    return bessel_jy_zero_distance(x, z_hi, z_lo) * (z + x) / x * r + Eval::log_term(Eval::log_ratio(x, z), bessel_j1<T, Eval>(x));
  };
  if (x <= 4) return near_zero(P1, Q1, x1, x11, x12);
  if (x <= 8) return near_zero(P2, Q2, x2, x21, x22);
  if (std::isinf(x)) return 0;
  return bessel_y1_large_x(bessel_jy_large_x_order_1<Eval>(x, bessel_sin_cos_of<Eval>(x)));
}

// The orders 0 and 1 of one kind together, the starting values of the
// recurrences: the values of bessel_j0 and bessel_j1 (second_kind false) or
// of bessel_y0 and bessel_y1, bit for bit, with one sine-cosine for both
// above x = 8. x > 0 finite.
template <class T>
struct bessel_order_01 {
  T order0;
  T order1;
};

template <class T, class Policy, class Eval = bessel_fit_horner>
bessel_order_01<T> bessel_jy01(T x, bool second_kind, const Policy& pol) {
  if (!(x > 8 && x < std::numeric_limits<T>::infinity())) {
    if (second_kind) return {bessel_y0<T, Policy, Eval>(x, pol), bessel_y1<T, Policy, Eval>(x, pol)};
    return {bessel_j0<T, Eval>(x), bessel_j1<T, Eval>(x)};
  }
  const bessel_sin_cos<T> sc = bessel_sin_cos_of<Eval>(x);
  const bessel_jy_large_x_terms<T> a0 = bessel_jy_large_x_order_0<Eval>(x, sc);
  const bessel_jy_large_x_terms<T> a1 = bessel_jy_large_x_order_1<Eval>(x, sc);
  if (second_kind) return {bessel_y0_large_x(a0), bessel_y1_large_x(a1)};
  return {bessel_j0_large_x(a0), bessel_j1_large_x(a1)};
}

}  // namespace mirel::math::detail

#endif
