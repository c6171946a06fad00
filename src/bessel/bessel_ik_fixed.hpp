// Modified Bessel functions of orders 0 and 1, I0, I1, K0, K1, for x > 0 in
// double, by fitted polynomials and rational functions on three ranges each,
// and the exponentially scaled e^x·K0(x), e^x·K1(x).
//
// I0, bessel_i0_imp:
//   x < 7.75:        1 + a·P(a), a = x²/4: the power series with fitted tail
//   7.75 <= x < 500: Q(1/x)·e^x/√x, Q of degree 21
//   x >= 500:        (R(1/x)·h/√x)·h with h = e^(x/2), so that the result
//                    stays finite up to the end of the double range
//                    (I0(713.98) is near DBL_MAX) although e^x overflows
//                    from 709.78 on
//   x = +inf:        +inf (the split form would give inf/inf)
// I1, bessel_i1_imp: the same ranges; below 7.75
//                    (x/2)·(1 + a/2 + a²·P(a)).
// K0, bessel_k0_imp:
//   x <= 1:          R(x²) − ln(x)·I0~(x), where I0~ = 1 + e·(Y + N(e)/D(e)),
//                    e = x²/4, is a short fit of I0: K0(x) + ln(x)·I0(x) is
//                    a regular power series in x², fitted by R
//   1 < x < 709:     e^−x·(1 + r)/√x, r = P(1/x)/Q(1/x) of order 9
//   x >= 709:        ((1 + r)·h/√x)·h with h = e^(−x/2): each half stays a
//                    normal number just above 709; K0 underflows to 0 quietly
//                    from about 745 on
// K1, bessel_k1_imp:
//   x <= 1:          1/x + x·P1(x²)/Q1(x²) + ln(x)·I1~(x), I1~ the fit
//                    (x/2)·(1 + t/2 + t²·(Y + N2(t)/D2(t))), t = x²/4
//   1 < x < 709:     e^−x·(Y + r)/√x
//   x >= 709:        ((Y + r)·h/√x)·h
// The constants Y carry most of each fitted value in at most 20 significant
// bits, so the fitted remainder is small and so is its relative error.
//
// e^x·K0(x), e^x·K1(x), bessel_k0_scaled_imp, bessel_k1_scaled_imp: for
//   x > 1 the bracket over √x of the forms above, (1 + r)/√x and
//   (Y + r)/√x, with no exponential at all, so they stay normal numbers for
//   every x (they decay like √(π/(2x))); for x <= 1, K·e^x. The integer-order
//   recurrence bessel_kn (bessel_kn.hpp) carries these once K0 leaves the
//   normal range, and the general-order K can scale its continued fraction the
//   same way.
//
// None of the four takes a policy or reports: the callers (the general-order
// I for the orders 0 and 1, and bessel_kn) have disposed of x <= 0, and
// report overflow of I and underflow of K themselves. A NaN falls
// through every test into the last range and comes out NaN.
//
// Accuracy (against mpmath, in double ulps), measured per range:
//   I0: 2.9 below 7.75, 3.4 up to 500, 2.6 above; I1: 2.7, 3.2, 2.5
//   K0: 2.1 up to 1, 2.4 up to 709; K1: 2.0, 2.1 (above 709 every value is
//   subnormal or zero, within half a subnormal unit)
//   e^x·K0: 1.9 up to 1, 1.5 above; e^x·K1: 2.5, 1.8
#ifndef MIREL_BESSEL_BESSEL_IK_FIXED_HPP
#define MIREL_BESSEL_BESSEL_IK_FIXED_HPP

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

#include "bessel/bessel_tags.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

// Load-time hook of routines whose tables are all constants: there is nothing
// to build, so the warm-up is empty and only the flag of the static member is
// set, as for the families that do fill tables. Owner is the initializer
// class, which makes the static member its own.
template <class Owner>
struct constant_tables_initializer {
  struct init {
    init() {}
    void force_instantiate() const {}
  };
  static const init initializer;
  static void force_instantiate() { initializer.force_instantiate(); }
};

template <class Owner>
const typename constant_tables_initializer<Owner>::init
    constant_tables_initializer<Owner>::initializer;

template <class T, int Precision>
struct bessel_i0_initializer : constant_tables_initializer<bessel_i0_initializer<T, Precision>> {};
template <class T, int Precision>
struct bessel_i1_initializer : constant_tables_initializer<bessel_i1_initializer<T, Precision>> {};
template <class T, int Precision>
struct bessel_k0_initializer : constant_tables_initializer<bessel_k0_initializer<T, Precision>> {};
template <class T, int Precision>
struct bessel_k1_initializer : constant_tables_initializer<bessel_k1_initializer<T, Precision>> {};

// I for x >= 7.75: Q(1/x)·e^x/√x below 500; above, (R(1/x)·h/√x)·h with
// h = e^(x/2), so that no factor overflows before the result does. +inf is
// the limit itself (the split form would give inf/inf).
template <class T, std::size_t NQ, std::size_t NR>
T bessel_i_growth(const T& x, const T (&Q)[NQ], const T (&R)[NR]) {
  if (x < 500) return tools::evaluate_poly(Q, T(1 / x)) * std::exp(x) / std::sqrt(x);
  if (x == std::numeric_limits<T>::infinity()) return x;
  const T h = std::exp(x / 2);
  return (tools::evaluate_poly(R, T(1 / x)) * h / std::sqrt(x)) * h;
}

template <class T>
T bessel_i0_imp(const T& x, const bessel_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  bessel_i0_initializer<T, 53>::force_instantiate();
  if (x < 7.75) {
    // The power series sum (x²/4)^k/(k!)², with the coefficients from k = 1
    // on refitted: P[k] is close to 1/((k+1)!)².
    static constexpr T P[] = {
        1.0,                    0.24999999999999992,    0.027777777777778227,
        0.001736111111110238,   6.944444444533525e-05,  1.9290123451321993e-06,
        3.936759911025107e-08,  6.151186727044393e-10,  7.594070020589734e-12,
        7.593897933698364e-14,  6.277677736362927e-16,  4.347097041532723e-18,
        2.6341774269010917e-20, 1.1394303774482283e-22, 9.079269200856249e-25,
    };
    const T a = x * x * T(0.25);
    return a * tools::evaluate_poly(P, a) + 1;
  }
  // The asymptotic series e^x/√(2πx)·(1 + 1/(8x) + ...) refitted; Q[0] and
  // R[0] are 1/√(2π).
  static constexpr T Q[] = {
      0.3989422804014251,   0.049867785060496196, 0.02805062339283126,
      0.02922112251660479,  0.04442072994936595,  0.13097057460585673,
      -3.35052280231727,    233.02571158351472,   -11336.635069717235,
      424057.6743178673,    -12315702.859569874,  280231938.15526754,
      -5018839997.137779,   70802924301.51091,    -784261082124.8112,
      6768257378540.966,    -44903484969613.805,  224155239966959.0,
      -813426467865659.4,   2023910973916877.8,   -3086757152953709.0,
      2175875438638190.8,
  };
  static constexpr T R[] = {
      0.3989422804014329,   0.04986778504914346, 0.02805063089165061,
      0.029217909685391518, 0.04533712087625794,
  };
  return bessel_i_growth(x, Q, R);
}

template <class T>
T bessel_i1_imp(const T& x, const bessel_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  bessel_i1_initializer<T, 53>::force_instantiate();
  if (x < 7.75) {
    // I1(x) = (x/2)·sum (x²/4)^k/(k!(k+1)!); P[k] is close to the coefficient
    // of a^(k+2).
    static constexpr T P[] = {
        0.08333333333333334,    0.006944444444444342,   0.0003472222222225921,
        1.1574074073549872e-05, 2.7557319262547905e-07, 4.920949692800671e-09,
        6.834657311305622e-11,  7.593969849687574e-13,  6.9048226527419176e-15,
        5.220157095351373e-17,  3.4107204947277713e-19, 1.625212890947171e-21,
        1.332898928162291e-23,
    };
    const T a = x * x * T(0.25);
    return ((tools::evaluate_poly(P, a) * a + T(0.5)) * a + 1) * x * T(0.5);
  }
  // e^x/√(2πx)·(1 − 3/(8x) − ...) refitted.
  static constexpr T Q[] = {
      0.3989422804014406,   -0.14960335516131115, -0.046751042535985374,
      -0.04090895951581638, -0.05719036414430206, -0.15281895543744928,
      3.4582844709771723,   -242.6181371595021,   11787.858659934407,
      -440465.55824434874,  12776777.793414464,   -290339039.8236657,
      5192386898.222206,    -73137844389.67834,   808782448499.486,
      -6967602516005.787,   46140408096165.83,    -229884963945717.25,
      832555407333461.8,    -2067285045778906.0,  3146401654361325.0,
      -2213318202179222.0,
  };
  static constexpr T R[] = {
      0.3989422804014315,    -0.1496033551467584,  -0.04675105322571776,
      -0.040904215973769927, -0.05843630344778927,
  };
  return bessel_i_growth(x, Q, R);
}

// K0 for x <= 1.
template <class T>
T bessel_k0_small(const T& x) {
  // The regular part: K0(x) + ln(x)·I0(x) is a power series in x².
  static constexpr T R[] = {
      0.11593151565841245,    0.27898287891460316,   0.02524892993216122,
      0.0008460350907213638,  1.4914719243096176e-05, 1.6271068924220885e-07,
      1.208266102392756e-09,  6.611686391749704e-12,
  };
  static constexpr T Y = 1.1372509002685547;
  static constexpr T N[] = {
      -0.13725090026855463, 0.2574916117833313,    0.013954746021468694,
      0.0005445476986653927, 7.125159422136622e-06,
  };
  static constexpr T D[] = {
      1.0,
      -0.054583334380177886,
      0.0012910528169752513,
      -1.3676539469785865e-05,
  };
  const T a = x * x;
  const T e = a / 4;
  const T i0 = 1 + e * (Y + tools::evaluate_poly_ratio(N, D, e));
  return tools::evaluate_poly(R, a) - std::log(x) * i0;
}

// K1 for x <= 1.
template <class T>
T bessel_k1_small(const T& x) {
  // The regular part: K1(x) − 1/x − ln(x)·I1(x) is x times a series in x².
  static constexpr T P1[] = {
      -0.3079657578292062,
      -0.07809297036730749,
      -0.0027061934375405164,
      -2.4954952222907202e-05,
  };
  static constexpr T Q1[] = {
      1.0,
      -0.02363168364121631,
      0.00026452457752596274,
      -1.4974961800416278e-06,
  };
  static constexpr T Y = 0.08695471286773682;
  static constexpr T N2[] = {
      -0.0036213795344035024,
      0.007118420874903303,
      1.003025602566143e-05,
      1.7723108538104081e-06,
  };
  static constexpr T D2[] = {
      1.0,
      -0.048041479442904385,
      0.0009859726419344165,
      -8.911968593970703e-06,
  };
  const T z = x * x;
  const T t = z / 4;
  const T i1 = (t * T(0.5) + (tools::evaluate_rational(N2, D2, t) + Y) * t * t + 1) * x * T(0.5);
  return 1 / x + x * tools::evaluate_rational(P1, Q1, z) + std::log(x) * i1;
}

// r(x) of K0(x) = e^−x·(1 + r)/√x for x > 1: the asymptotic series
// √(π/2)·(1 − 1/(8x) + ...) − 1 refitted in 1/x.
template <class T>
T bessel_k0_large_ratio(const T& x) {
  static constexpr T P[] = {
      0.25331413731550023, 3.6283421339845954,   18.68441889406606,
      43.062439810634125,  44.24116209627428,    15.620953393562205,
      -1.8101389782294108, -1.4142379942699959,  -0.09369168119754924,
  };
  static constexpr T Q[] = {
      1.0,                14.941946948799083, 82.65296455388554,
      216.2779506621867,  284.51451551842223, 185.1714491916335,
      54.865407174397234, 6.1180758376289575, 0.1586261269326235,
  };
  return tools::evaluate_rational(P, Q, T(1 / x));
}

// r(x) of K1(x) = e^−x·(Y + r)/√x for x > 1, with Y = bessel_k1_large_y.
inline constexpr double bessel_k1_large_y = 1.4503421783447266;

template <class T>
T bessel_k1_large_ratio(const T& x) {
  static constexpr T P[] = {
      -0.1970280410292263, -2.3240896154808763, -7.982697845076999,
      -2.399684107742216,  32.83140437808587,   56.771376115849606,
      33.090778846650984,  6.625822889337398,   0.3088518406452867,
  };
  static constexpr T Q[] = {
      1.0,                14.181140929882611, 73.59794663175565,
      177.82179393708086, 211.01450159870598, 119.42526295106445,
      28.84480643024476,  2.2791292710413975, 0.025035818695347867,
  };
  return tools::evaluate_rational(P, Q, T(1 / x));
}

// e^−x·c/√x for the exponential ranges of K: in one piece below 709, and as
// (c·h/√x)·h with h = e^(−x/2) above, where e^−x alone would leave the normal
// range before the result does.
template <class T>
T bessel_k_decay(const T& x, const T& c) {
  if (x < 709) return std::exp(-x) * c / std::sqrt(x);
  const T h = std::exp(-x / 2);
  return (c * h / std::sqrt(x)) * h;
}

template <class T>
T bessel_k0_imp(const T& x, const bessel_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  bessel_k0_initializer<T, 53>::force_instantiate();
  if (x <= 1) return bessel_k0_small(x);
  return bessel_k_decay(x, T(1 + bessel_k0_large_ratio(x)));
}

template <class T>
T bessel_k1_imp(const T& x, const bessel_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  bessel_k1_initializer<T, 53>::force_instantiate();
  if (x <= 1) return bessel_k1_small(x);
  return bessel_k_decay(x, T(bessel_k1_large_y + bessel_k1_large_ratio(x)));
}

// e^x·K0(x). For x > 1 the fitted bracket over √x, exact to the rounding of
// the fit for every x up to +inf (where it gives 0); below, K0(x)·e^x.
template <class T>
T bessel_k0_scaled_imp(const T& x, const bessel_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  if (x <= 1) return bessel_k0_small(x) * std::exp(x);
  return (1 + bessel_k0_large_ratio(x)) / std::sqrt(x);
}

// e^x·K1(x), as bessel_k0_scaled_imp.
template <class T>
T bessel_k1_scaled_imp(const T& x, const bessel_precision_53&) {
  static_assert(std::is_same_v<T, double>, "the 53-bit tables are for double");
  if (x <= 1) return bessel_k1_small(x) * std::exp(x);
  return (bessel_k1_large_y + bessel_k1_large_ratio(x)) / std::sqrt(x);
}

}  // namespace mirel::math::detail

#endif
