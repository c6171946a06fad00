// Bessel functions of large order, nu >= 1000, by the expansions in 1/nu
// that hold uniformly in z = x/nu (DLMF 10.19, 10.20, 10.41): a fixed amount
// of work for every order, where the recurrences take nu steps. The callers
// (bessel_jy, bessel_jn, bessel_yn, bessel_ik, bessel_kn) keep their own
// branches for small x against the order (power series), for x far beyond
// it (the modulus-phase and Hankel forms) and for the results known to lie
// beyond the double range.
//
// J_nu(x), Y_nu(x), bessel_jy_large_order, by t = nu^(2/3) zeta(z) (zeta is
// the variable of the uniform expansion, zeta > 0 for z < 1):
//   t > 20    Debye's form, z = sech a < 1:
//               J = e^(-nu (a - tanh a))/sqrt(2 pi nu tanh a) sum U_k(coth a)/nu^k
//               Y = -e^(nu (a - tanh a))/sqrt(pi nu tanh a/2) sum (-1)^k U_k(coth a)/nu^k
//   |t| <= 20 the uniform expansion about the turning point:
//               J = phi (Ai(t)/nu^(1/3) (1 + A_1/nu^2 + A_2/nu^4) + Ai'(t)/nu^(5/3) (B_0 + B_1/nu^2))
//               Y = -phi (the same with Bi, Bi'),  phi = (4 zeta/(1 - z^2))^(1/4)
//   t < -20   Debye's form, z = sec b > 1, with xi = nu (tan b - b) - pi/4:
//               J = sqrt(2/(pi nu tan b)) (cos xi E + sin xi O)
//               Y = sqrt(2/(pi nu tan b)) (sin xi E - cos xi O)
//             E and O the even and odd parts of sum U_k(i cot b)/nu^k made
//             real: E = sum_m (-1)^m U'_2m, O = sum_m (-1)^m U'_2m+1 with
//             U'_k = (cot b/nu)^k U_k(i cot b)/(i cot b)^k.
// I_nu(x), K_nu(x), bessel_ik_large_order, for every z > 0 (no turning
// point), p = 1/sqrt(1 + z^2), eta = sqrt(1 + z^2) + ln(z/(1 + sqrt(1 + z^2))):
//               I = e^(nu eta)/(sqrt(2 pi nu) (1 + z^2)^(1/4)) sum U_k(p)/nu^k
//               K = e^(-nu eta) sqrt(pi/(2 nu))/(1 + z^2)^(1/4) sum (-1)^k U_k(p)/nu^k
//
// Error bounds. Debye's sums take U_0 .. U_11. Their terms fall like
// (p^3/nu)^k, and p^3/nu = 1/(2 t^(3/2)) at the turning point, so the
// first omitted term is below 1e-17 from |t| = 20 on (8e-18 at |t| = 20, for
// every order) and far below that away from it; for I and K (p <= 1) below
// 1e-30 from nu = 1000 on. The uniform expansion omits A_3/nu^6 and
// B_2/nu^(16/3) (below 1e-19 relative from nu = 1000 on); A_k, B_k and zeta
// are polynomial fits about the turning point (relative error 1e-16), and
// Ai, Ai', Bi, Bi' come from their Taylor series (the Airy equation
// w'' = t w) about the nearest integer t, whose values are tabulated. The
// coefficients come from tools/coefficients/bessel_large_order.py. Each
// region of J and Y also gives a bound on the error of its double result
// (bessel_jy_values, before bessel_jy_large_order), for the rounding tests
// of the float functions; bessel_large_order_accurate.hpp holds those tests
// and the same expansions in double-double behind them.
//
// Exponents and phases. nu (a - tanh a) and nu (tan b - b) are differences
// of terms of the size nu: near the turning point they are taken from the
// series a - tanh a = s^3/3 + s^5/5 + ... (s = tanh a) and
// tan b - b = w^3/3 - w^5/5 + ... (w = tan b), with the relative error of
// double; away from it in x87 long double. Below the order 2^31 the phase
// is split as
//   xi = x - (nu/2 + 1/4) pi + nu (asin r - r/(1 + sqrt(1 - r^2))),  r = nu/x,
// so that only the last term, below nu (pi/2 - 1), goes through a long
// double sine: x itself and (nu/2 + 1/4) mod 2 are reduced exactly. Its
// absolute error is about 2^-64 nu, below 2^-44. From the order 2^21 on
// (every float order up to the largest float) the same phase is formed in
// 320-bit fixed point and reduced modulo 2 pi exactly (debye_phase_exact):
// an error of about 2^-52, that of sin x and cos x. Only a double order
// from 2^245 on is beyond that format: phase_lost tells the caller
// (bessel_jy gives NaN with EDOM there). The exponent of I and K is formed
// in long double, an absolute error near 2^-64 nu.
//
// Accuracy (tools/reference/bessel_large_order.py, tests/test_bessel_large_order.cpp,
// orders 100 to 4294967295.5, and J, Y, j, y from the order 2^21 on where
// they oscillate, J and Y up to the float order 2^127.6, x up to the
// largest float): every float result of the tables is correctly rounded
// (3560 cases of J, Y, I, K, j, y). In double the error is that of
// the exponent or the phase, about 2^-64 nu absolute (for J and Y below the
// order 2^21, and near the turning point): a relative error of about 1.6e-10
// (up to 2.5e6 double ulps) at nu = 2e9, more next to a zero of J or Y; in
// the oscillatory region from 2^21 on within 120 double ulps on the tables
// (the phase to 2^-52); a few ulps far from the turning point at orders
// below 1000.
#ifndef MIREL_BESSEL_BESSEL_LARGE_ORDER_HPP
#define MIREL_BESSEL_BESSEL_LARGE_ORDER_HPP

#include <cmath>
#include <cstdint>
#include <limits>

#include "policies/error_handling.hpp"
#include "tools/double_double.hpp"
#include "tools/wide_fixed.hpp"

namespace mirel::math::detail {

// Orders from which the callers use the expansions of this file; from the
// second on, bessel_jy takes Debye's oscillatory form for x >= 4 nu, where
// its terms fall at least as fast as at |t| = 20 for nu >= 1000.
inline constexpr double bessel_large_order_min = 1000;
inline constexpr double bessel_debye_order_min = 100;

// Debye's polynomials U_k(p) = p^k P_k(p^2) (DLMF 10.41.10), k = 0 .. 11:
// P_k(q) = sum_j c_kj q^j, row k of the table holding c_k0 .. c_kk.
inline constexpr int debye_terms = 12;

template <class T>
T debye_polynomial(int k, T q) {
  static constexpr T c[] = {
      1.0,
      0.125, -0.20833333333333334,
      0.0703125, -0.4010416666666667, 0.3342013888888889,
      0.0732421875, -0.8912109375, 1.8464626736111112, -1.0258125964506173,
      0.112152099609375, -2.3640869140625, 8.78912353515625, -11.207002616222994, 4.669584423426247,
      0.22710800170898438, -7.368794359479632, 42.53499874538846, -91.81824154324002, 84.63621767460073, -28.212072558200244,
      0.5725014209747314, -26.491430486951554, 218.1905117442116, -699.5796273761325, 1059.9904525279999, -765.2524681411817, 212.57013003921713,
      1.7277275025844574, -108.09091978839466, 1200.9029132163525, -5305.646978613403, 11655.393336864534, -13586.550006434138, 8061.722181737309, -1919.457662318407,
      6.074042001273483, -493.915304773088, 7109.514302489364, -41192.65496889755, 122200.46498301746, -203400.17728041555, 192547.00123253153, -96980.59838863752, 20204.29133096615,
      24.380529699556064, -2499.8304818112097, 45218.76898136273, -331645.1724845636, 1268365.2733216248, -2813563.226586534, 3763271.297656404, -2998015.9185381066, 1311763.6146629772, -242919.18790055133,
      110.01714026924674, -13886.08975371704, 308186.4046126624, -2785618.1280864547, 13288767.166421818, -37567176.66076335, 66344512.27472903, -74105148.21153265, 50952602.49266464, -19706819.118432228, 3284469.853072038,
      551.3358961220206, -84005.43360302408, 2243768.1779224495, -24474062.72573873, 142062907.7975331, -495889784.2750303, 1106842816.8230145, -1621080552.1083372, 1553596899.57058, -939462359.6815784, 325573074.18576574, -49329253.66450996,
  };
  const T* row = c + k * (k + 1) / 2;
  T poly = row[k];
  for (int j = k - 1; j >= 0; --j) poly = poly * q + row[j];
  return poly;
}

// sum_k U_k(p) (s/nu)^k = sum_k w^k P_k(p^2), w = s p/nu, s = +-1.
template <class T>
T debye_sum(T p, T w) {
  const T q = p * p;
  T sum = 0;
  for (int k = debye_terms - 1; k >= 0; --k) sum = sum * w + debye_polynomial(k, q);
  return sum;
}

// The two real parts E and O of sum_k U_k(i c)/nu^k (see the top of the
// file): with U_k(i c) = (i c)^k P_k(-c^2), E = sum_m (-w^2)^m P_2m(-c^2)
// and O = w sum_m (-w^2)^m P_2m+1(-c^2), w = c/nu.
template <class T>
void debye_sum_oscillatory(T c, T inv_nu, T* even, T* odd) {
  const T w = c * inv_nu;
  const T q = -c * c;
  const T w2 = -w * w;
  T e = 0;
  T o = 0;
  for (int m = debye_terms / 2 - 1; m >= 0; --m) {
    e = e * w2 + debye_polynomial(2 * m, q);
    o = o * w2 + debye_polynomial(2 * m + 1, q);
  }
  *even = e;
  *odd = w * o;
}

// Polynomial p_0 + p_1 x + ... by Horner's rule.
template <class T, int N>
T bessel_large_order_poly(const T (&p)[N], T x) {
  T r = p[N - 1];
  for (int i = N - 2; i >= 0; --i) r = r * x + p[i];
  return r;
}

// zeta(z)/d for z = 1 - d, |d| <= 0.18: zeta = 2^(1/3) d (1 + 3d/10 + 32d^2/175 + ...).
template <class T>
T turning_point_zeta_ratio(T d) {
  static constexpr T p[] = {
      1.0, 0.3, 0.18285714285714286,
      0.13168253968253968, 0.10263648732220161, 0.08387863818720961,
      0.07077425964914401, 0.06111505876706549, 0.05371015637698659,
      0.04785968544415109, 0.0431253145465597, 0.039218637585529854,
      0.03594224534478532, 0.03315655240858047, 0.030760133009438143,
      0.028677558549001263, 0.026851614307680252, 0.025238073833784735,
      0.02380156582327753, 0.022516049893231176, 0.021379699121274968,
      0.020331468249260447, 0.018989338119314383, 0.018134099065311413,
      0.0215283430735507, 0.020649495322034046,
  };
  constexpr T cbrt_two = 1.2599210498948732;
  return cbrt_two * bessel_large_order_poly(p, d);
}

// The coefficients A_1, A_2, B_0, B_1 of the uniform expansion, |zeta| <= 0.21.
template <class T>
struct uniform_coefficients {
  T a1, a2, b0, b1;
};

template <class T>
uniform_coefficients<T> uniform_expansion_coefficients(T zeta) {
  static constexpr T A1[] = {
      -0.0044444444444444444, -0.001463707463503145, 0.0007064172724196895,
      0.0006728876062209396, 0.0001540027672092351, -5.766301847639425e-05,
      -4.988652219516832e-05, -1.0429604367829555e-05, 3.875233119897875e-06,
      3.149058476155677e-06, 6.283287926118145e-07, -2.3288740817602857e-07,
      -1.8282849503530224e-07, -3.551662329903226e-08, 1.3117001514275248e-08,
      1.0086470236532074e-08, 1.926640905389961e-09, -7.088934440950011e-10,
      -5.3776945797291e-10, -1.0154648040468516e-10, 3.723830304441876e-11,
      2.7981250021741468e-11, 5.2362497492112165e-12, -1.9185885724688917e-12,
      -1.4011732619996099e-12, -2.456148737174455e-13,
  };
  static constexpr T A2[] = {
      0.000693735541354589, 0.00036866079061430036, -0.0002698633097062688,
      -0.00035133514343855664, -0.00010447400839117945, 5.240810645254742e-05,
      5.530219219546458e-05, 1.39301300186933e-05, -6.300269515351112e-06,
      -5.982906208067452e-06, -1.3836191775567954e-06, 5.934375076425787e-07,
      5.299063850667274e-07, 1.1634435490271319e-07, -4.82684925931469e-08,
      -4.1408823231211755e-08, -8.780199904654048e-09, 3.559851249297798e-09,
      2.969349375201193e-09, 6.140746316009046e-10, -2.447992188114296e-10,
      -1.9999212769540714e-10, -4.055140590336976e-11, 1.60004464331961e-11,
      1.2547821283322778e-11, 2.343546685316058e-12,
  };
  static constexpr T B0[] = {
      0.01799887214135533, 0.008888888888888889, 0.0016256871626835734,
      -0.0003642848652199096, -0.0003020604489992245, -5.844357254566871e-05,
      1.676987092017009e-05, 1.301640251645854e-05, 2.446810161235558e-06,
      -7.726359892556074e-07, -5.790288733920437e-07, -1.0686924823038649e-07,
      3.524600772267924e-08, 2.5953663677903894e-08, 4.740286749705128e-09,
      -1.598760755578589e-09, -1.1660522461731651e-09, -2.1163703688519482e-10,
      7.23079937196733e-11, 5.2436883075154696e-11, 9.47870151508773e-12,
      -3.2652548983342703e-12, -2.3597739396271365e-12, -4.2500162663316693e-13,
      1.5257723463559e-13, 1.0422042618798911e-13,
  };
  static constexpr T B1[] = {
      -0.0014928295321342917, -0.0013940630797773656, -0.00038209541455316257,
      0.00016909214802859955, 0.0001709853491354951, 4.105607390988507e-05,
      -1.706623532653438e-05, -1.5505462076725412e-05, -3.4226070875631647e-06,
      1.3772001697435935e-06, 1.177585527022616e-06, 2.475276240814876e-07,
      -9.752250441852816e-08, -8.034135711311044e-08, -1.6368639044930383e-08,
      6.352526287331743e-09, 5.105072481767632e-09, 1.0179836643347215e-09,
      -3.906379161688529e-10, -3.084294069939453e-10, -6.054737158879097e-11,
      2.3032602660160394e-11, 1.7953272002120935e-11, 3.4785808812902255e-12,
      -1.3685200507183968e-12, -9.92865919747006e-13,
  };
  return {bessel_large_order_poly(A1, zeta), bessel_large_order_poly(A2, zeta),
          bessel_large_order_poly(B0, zeta), bessel_large_order_poly(B1, zeta)};
}

// Ai(t), Ai'(t), Bi(t), Bi'(t) for |t| <= 20.5: the Taylor series about the
// nearest integer t0, w(t0 + h) = sum a_k h^k with a_k+2 = (t0 a_k + a_k-1)/((k + 1)(k + 2))
// (the Airy equation w'' = t w), started from the tabulated values. With
// |h| <= 1/2 the terms fall like (sqrt|t0| |h|)^k/k!: 32 terms reach 1e-19
// of the largest.
template <class T>
struct airy_values {
  T ai, ai1, bi, bi1;
};

template <class T>
airy_values<T> airy_near_turning_point(T t) {
  static constexpr T nodes[][4] = {
      {-0.1764061270779847, 0.8928628567364713, -0.20013930932265134, -0.7914290338395364},
      {-0.14166127688042265, -1.0049611250051396, 0.2301210900945883, -0.6144737539560741},
      {0.2712045408044142, -0.15903891520496802, 0.038372488508384, 1.1511870941086417},
      {-0.10526230029095239, 1.05868457664466, -0.25713592100234317, -0.4378020657909875},
      {-0.1430579316690997, -0.9747644416212727, 0.2431231514282272, -0.5684556059761354},
      {0.2782174908708289, 0.272374204308642, -0.06912659453101005, 1.0764297530843747},
      {-0.2659834827840778, 0.44302487700284365, -0.11966555279762452, -0.9974118189493335},
      {0.17151043937053703, -0.8715196778799533, 0.2426132290926272, 0.6230972488192877},
      {-0.06655517505437313, 1.0231104533679707, -0.2957199120780731, -0.23673219783112331},
      {-0.008759589255702381, -1.0273278736645794, 0.3096547674267819, -0.022022995314464465},
      {0.04024123848644319, 0.99626504413279, -0.3146798296438386, 0.11941411339990923},
      {-0.022133721547341403, -0.9756639809263316, 0.3249473234552449, -0.05740051384366925},
      {-0.0527050503563862, 0.9355609381983065, -0.33125158075113786, -0.1594504978129814},
      {0.18428083525050565, -0.7710081684101265, 0.293762071854414, 0.4982445900581135},
      {-0.3291451736298231, 0.3459354872813429, -0.14669837667055705, -0.812898785105067},
      {0.35076100902411433, 0.32719281855444315, -0.13836913490160058, 0.7784117730018992},
      {-0.07026553294928951, -0.7906285753685813, 0.3922347057069993, -0.1166705674383409},
      {-0.37881429367765806, 0.3145837692165988, -0.19828962637492653, -0.6756112226852585},
      {0.22740742820168558, 0.618259020741691, -0.4123025879563985, 0.2787951669211695},
      {0.5355608832923521, -0.01016056711664521, 0.1039973894969446, 0.5923756264227924},
      {0.3550280538878172, -0.2588194037928068, 0.6149266274460007, 0.4482883573538264},
      {0.13529241631288141, -0.1591474412967932, 1.2074235949528713, 0.9324359333927756},
      {0.03492413042327438, -0.05309038443365363, 3.2980949999782148, 4.10068204993289},
      {0.006591139357460719, -0.011912976705951319, 14.037328963730232, 22.92221496638217},
      {0.0009515638512048018, -0.001958640950204179, 83.84707140846814, 161.9266835046134},
      {0.00010834442813607442, -0.0002474138908684625, 657.7920441711711, 1435.8190802179824},
      {9.947694360252889e-06, -2.4765200397034955e-05, 6536.446104809864, 15725.602621930477},
      {7.492128863997167e-07, -2.008150894738792e-06, 80327.79070943025, 209552.6708739713},
      {4.6922076160992316e-08, -1.3414392979067865e-07, 1199586.00412446, 3354342.3127445388},
      {2.47116843087249e-09, -7.480641389658946e-09, 21472868.891435347, 63807489.78090821},
      {1.1047532552898686e-10, -3.5206336767389237e-10, 455641153.54822516, 1429236134.4828658},
      {4.2262758649603595e-12, -1.4111441246628517e-11, 11355782530.430477, 37400168196.92698},
      {1.3931846888753607e-13, -4.854736554985309e-13, 329807225829.07416, 1135507502443.3708},
      {3.981776078833335e-15, -1.4432080573972625e-14, 11086706719059.404, 39757544969908.34},
      {9.920205491192377e-17, -3.729310110017901e-16, 428805361786534.1, 1596691411588002.8},
      {2.1649625207379925e-18, -8.420567954017772e-18, 1.8982099567493588e+16, 7.319749203407011e+16},
      {4.1568888289170244e-20, -1.669188676838181e-19, 9.572123906049187e+17, 3.8137435071218627e+18},
      {7.050197298388614e-22, -2.917148219293314e-21, 5.475303811330587e+19, 2.249400291065727e+20},
      {1.0600466825247956e-23, -4.512001860681942e-23, 3.538918250356569e+21, 1.4964796503287851e+22},
      {1.4177043777933528e-25, -6.198145827130015e-25, 2.5755355522344584e+23, 1.1192350063395888e+24},
      {1.6916728686705404e-27, -7.586391625748354e-27, 2.103765049651104e+25, 9.381839336133965e+25},
  };
  constexpr int first_node = -20;
  constexpr int terms = 32;
  const T t0 = std::round(t);
  const T h = t - t0;
  const T* w = nodes[static_cast<int>(t0) - first_node];
  const auto taylor = [&](T w0, T w1, T* value, T* derivative) {
    T a[terms];
    a[0] = w0;
    a[1] = w1;
    a[2] = t0 * w0 / 2;
    for (int k = 1; k + 2 < terms; ++k) a[k + 2] = (t0 * a[k] + a[k - 1]) / ((k + 1) * (k + 2));
    T sum = a[terms - 1];
    T dsum = (terms - 1) * a[terms - 1];
    for (int k = terms - 2; k >= 1; --k) {
      sum = sum * h + a[k];
      dsum = dsum * h + k * a[k];
    }
    *value = sum * h + a[0];
    *derivative = dsum;
  };
  airy_values<T> r;
  taylor(w[0], w[1], &r.ai, &r.ai1);
  taylor(w[2], w[3], &r.bi, &r.bi1);
  return r;
}

// The phase of the oscillatory region from the order 2^21 on, where the
// long double one below would err by more than 2^-44 (and the modulus-phase
// forms of bessel_jy_series.hpp, whose phase correction grows like
// nu^2/(2x), by as much): with r = nu/x, s = tan(asin(r)/2) = r/(1 + sqrt(1 - r^2))
// and asin r = 2 atan s,
//   xi = nu (tan b - b) - pi/4 = x + nu (2 atan s - s) - (nu/2 + 1/4) pi.
// f = 2 atan s - s < pi/2 - 1 is formed in the 320-bit fixed point of
// tools/wide_fixed.hpp, its turns f/(2 pi) multiplied by nu = m 2^e exactly
// modulo 1 (the bits of f/(2 pi) from 2^-e on), less the turns of
// (nu/2 + 1/4) pi; the error of that angle is about 2^(e - 310), below
// 2^-100 for every float order. x itself is reduced by sincos, and the two
// angles are added by a rotation: cos xi and sin xi to about 2^-52.
// The callers take Debye's form with this phase for every x above the order
// from bessel_exact_phase_order on, the modulus-phase forms below it. Orders
// from 2^245 on (double callers only) are beyond the format.
inline constexpr double bessel_exact_phase_order = 0x1p21;
inline constexpr double bessel_exact_phase_limit = 0x1p245;

struct debye_phase_rotation {
  long double cos_xi;
  long double sin_xi;
};

// xi - x = nu (2 atan s - s) - (nu/2 + 1/4) pi as a quadrant q and an angle
// |a| <= pi/4 in double-double: xi - x = q pi/2 + a modulo 2 pi.
struct debye_phase_angle {
  int quadrant;
  tools::double_double angle;
};

// x > nu > 0, nu < bessel_exact_phase_limit, and x - nu not below 2^-52 nu.
inline debye_phase_angle debye_phase_without_x(double nu, double x) {
  using tools::wide_fixed;
  using tools::wide_word;
  constexpr tools::double_double two_pi = {6.283185307179586, 2.4492935982947064e-16};
  int nu_exponent = 0;
  int x_exponent = 0;
  const auto nu_bits = static_cast<std::uint64_t>(std::ldexp(std::frexp(nu, &nu_exponent), 53));
  const auto x_bits = static_cast<std::uint64_t>(std::ldexp(std::frexp(x, &x_exponent), 53));
  const int e = nu_exponent - 53;  // nu = nu_bits 2^e

  const wide_fixed one = tools::wide_from_scaled(1, 0);
  const wide_fixed r = tools::wide_div_small(tools::wide_from_scaled(nu_bits, nu_exponent - x_exponent), x_bits);
  const wide_fixed s = r * tools::wide_reciprocal(one + tools::wide_sqrt(one - r * r));
  const wide_fixed f = tools::wide_mul_small(tools::wide_atan(s), 2) - s;

  // (nu/2 + 1/4)/2 turns: nu/4 mod 1 from the low bits of nu_bits, and 1/8.
  wide_word quarter_nu = 0;
  if (e < 2) {
    const int bits = 2 - e;  // at most 45 for nu >= 1000
    quarter_nu = static_cast<wide_word>(nu_bits & ((std::uint64_t(1) << bits) - 1)) << (128 - bits);
  }
  const wide_word eighth = static_cast<wide_word>(1) << 125;
  const wide_word turns = tools::wide_turns(f * tools::wide_inverse_two_pi, nu_bits, e) - quarter_nu - eighth;

  // The turns as quadrant + angle, |angle| <= pi/4.
  const wide_word quarter = static_cast<wide_word>(1) << 126;
  int quadrant = static_cast<int>(turns >> 126);
  tools::wide_signed_word within = static_cast<tools::wide_signed_word>(turns & (quarter - 1));
  if (within >= static_cast<tools::wide_signed_word>(quarter >> 1)) {
    within -= static_cast<tools::wide_signed_word>(quarter);
    quadrant = (quadrant + 1) & 3;
  }
  const double hi = static_cast<double>(within);
  const double lo = static_cast<double>(within - static_cast<tools::wide_signed_word>(hi));
  return {quadrant, tools::double_double{std::ldexp(hi, -128), std::ldexp(lo, -128)} * two_pi};
}

// cos xi and sin xi to about 2^-52: the angle above, and x reduced by sincos.
inline debye_phase_rotation debye_phase_exact(double nu, double x) {
  const debye_phase_angle p = debye_phase_without_x(nu, x);
  const tools::double_double_sin_cos a = tools::dd_sin_cos(p.angle);
  const double cos_q[4] = {a.cos.hi, -a.sin.hi, -a.cos.hi, a.sin.hi};
  const double sin_q[4] = {a.sin.hi, a.cos.hi, -a.sin.hi, -a.cos.hi};
  const long double cp = cos_q[p.quadrant];
  const long double sp = sin_q[p.quadrant];
  double sx;
  double cx;
  ::sincos(x, &sx, &cx);
  return {cx * cp - sx * sp, sx * cp + cx * sp};
}

// J_nu(x) and Y_nu(x) for nu >= 1000 and 0 < x <= 90.6 nu (the modulus-phase
// forms take larger x), or nu >= 100 and x >= 4 nu, and for every x > 0 from
// the order bessel_exact_phase_order on. Y may be -inf and J 0, the values beyond the double
// range; phase_lost tells that the phase of the oscillatory region is beyond
// the reach of debye_phase_exact (double orders from 2^245 on). j_error and
// y_error bound |J - j| and |Y - y| (bessel_jy_large_order_bounds below).
template <class T>
struct bessel_jy_values {
  T j;
  T y;
  bool phase_lost;
  T j_error = std::numeric_limits<T>::infinity();
  T y_error = std::numeric_limits<T>::infinity();
};

// |U_12(i c)|/nu^12 <= (c/nu)^12 sum_j |c_12,j| c^2j (DLMF 10.41.10; the
// polynomial after the last of debye_polynomial, from the same recurrence
// in exact rationals, tools/coefficients/bessel_large_order.py), the first
// term the sums leave out; with c = p it bounds |U_12(p)|/nu^12 too.
template <class T>
T debye_first_omitted_term(T c, T inv_nu) {
  static constexpr T p12[] = {
      3038.090510922384, 549842.3275722887, 17395107.553978164, 225105661.88941526, 1559279864.8792574,
      6563293792.619285, 17954213731.1556, 33026599749.800724, 41280185579.753975, 34632043388.158775,
      18688207509.295826, 5866481492.051847, 814789096.1183121,
  };
  const T w = c * inv_nu;
  const T w2 = w * w;
  const T w4 = w2 * w2;
  return w4 * w4 * w4 * bessel_large_order_poly(p12, c * c);
}

// Error bounds of the double evaluation, for the rounding tests of the
// float functions (bessel_large_order_accurate.hpp), by region:
//   oscillatory (t < -20)  f (4 |U_12 term| + e_phase (|E| + |O|)) + 2^-50 |value|,
//                          f = sqrt(2/(pi nu tan b)): four times the first
//                          omitted term; cos xi and sin xi within e_phase:
//                          2^-49 with the exact phase (sincos of x and the
//                          rotation), 2^-49 + 2^-59 nu with the long double
//                          one (its nu (asin r - ...) to a few units of
//                          2^-64 nu, nu (tan b - b) from its series, for
//                          tan b <= 0.3, 2^-59 nu 4 tan^3 b: the rounding
//                          of tan b moves it by nu tan^2 b d(tan b)); the double sums E
//                          and O to a few units of 2^-53; the products and
//                          the long double modulus inside 2^-50 of the value
//   monotone (t > 20)      |value| (4 |U_12 term| + 2^-48 + 2^-59 nu (atanh
//                          s + s)): the exponent nu (atanh s - s) in long
//                          double to a few units of 2^-64 of its two terms
//                          (from its series, for s <= 0.3, 4 s^3 in place
//                          of atanh s + s), the exponential, the logarithm
//                          and the sum
//   turning point          phi (2^-46 (1 + |t|) |W'| + 2^-46 (|W| + |W' b|)),
//                          W = Ai or Bi: t from the fitted zeta to about
//                          2^-51 |t| + 2^-52, moving W by W' dt; the Taylor
//                          sums (terms up to ten times the value at t = -20),
//                          the fits of A_k, B_k and the products
// Measured against the accurate paths of bessel_large_order_accurate.hpp and
// the tables of tools/reference/bessel_large_order.py (orders 10^3 to
// 2^127.6): the error stays below 0.064 of the bound where J and Y
// oscillate from the order 2^21 on (tests/test_bessel_large_order.cpp; the
// other regions there too).
template <class T>
T debye_oscillatory_error_bound(long double f, T first_omitted, T phase_error, T even, T odd, T j, T y) {
  const T magnitude = std::fmax(std::fabs(j), std::fabs(y));
  return static_cast<T>(f * (4 * first_omitted + phase_error * (std::fabs(even) + std::fabs(odd)))) +
         0x1p-50 * magnitude;
}

template <class T>
bessel_jy_values<T> bessel_jy_large_order(T nu, T x) {
  using L = long double;
  constexpr L pi = 3.14159265358979323846264338327950288L;
  constexpr T turning_point_region = 20;  // |t| up to which the Airy form is used
  constexpr T series_bound = 0.3;         // tanh a, tan b up to which the series give the exponent or phase
  constexpr T long_double_phase_error = 0x1p-59;  // per unit of nu, of the exponents and phases in long double
  const T inv_nu = 1 / nu;
  const T d = (nu - x) / nu;  // 1 - z; nu - x is exact for x in [nu/2, 2 nu]

  if (std::fabs(d) <= T(0.18)) {
    const T zeta = d * turning_point_zeta_ratio(d);
    const T nu13 = std::cbrt(nu);
    const T t = nu13 * nu13 * zeta;
    if (std::fabs(t) <= turning_point_region) {
      const uniform_coefficients<T> c = uniform_expansion_coefficients(zeta);
      const airy_values<T> w = airy_near_turning_point(t);
      const T inv_nu2 = inv_nu * inv_nu;
      const T a = 1 + (c.a1 + c.a2 * inv_nu2) * inv_nu2;
      const T b = (c.b0 + c.b1 * inv_nu2) / (nu * nu13);
      // (4 zeta/(1 - z^2))^(1/4)/nu^(1/3), with 1 - z^2 = d (2 - d).
      const T phi = std::sqrt(std::sqrt(4 * turning_point_zeta_ratio(d) / (2 - d))) / nu13;
      const T dt = 0x1p-46 * (1 + std::fabs(t));
      const auto bound = [&](T value, T derivative) {
        return phi * (dt * std::fabs(derivative) + 0x1p-46 * (std::fabs(value) + std::fabs(derivative * b)));
      };
      return {phi * (w.ai * a + w.ai1 * b), -phi * (w.bi * a + w.bi1 * b), false, bound(w.ai, w.ai1),
              bound(w.bi, w.bi1)};
    }
  }

  // sqrt|1 - z^2| in long double: the exponent and the phase below are nu
  // times functions of it. x - nu is exact (or x far from nu), x + nu holds
  // in the 64-bit significand.
  const L root = std::sqrt(std::fabs((static_cast<L>(nu) - x) * (static_cast<L>(nu) + x))) / nu;
  if (d > 0) {
    // z = sech a < 1: root = tanh a, exponent nu (a - tanh a).
    L exponent;
    L exponent_terms;  // atanh s + s, for the bound
    if (root <= series_bound) {
      // atanh s - s = s^3/3 + s^5/5 + ...: 18 terms reach 0.09^18 < 1e-18.
      const L s2 = root * root;
      L sum = 0;
      for (int k = 18; k >= 1; --k) sum = sum * s2 + L(1) / (2 * k + 1);
      exponent = nu * (s2 * root * sum);
      exponent_terms = 4 * s2 * root;  // the exponent moves by nu s^2 ds/(1 - s^2) with the rounding of s
    } else {
      const L a = std::atanh(root);
      exponent = nu * (a - root);
      exponent_terms = a + root;
    }
    const T p = static_cast<T>(1 / root);
    const L half_log = L(0.5) * std::log(2 * pi * nu * root);
    const T j = static_cast<T>(std::exp(-exponent - half_log) * static_cast<L>(debye_sum(p, T(p * inv_nu))));
    const T y = static_cast<T>(-2 * std::exp(exponent - half_log) * static_cast<L>(debye_sum(p, T(-p * inv_nu))));
    const T relative = 4 * debye_first_omitted_term(p, inv_nu) + 0x1p-48 +
                       long_double_phase_error * nu * static_cast<T>(exponent_terms);
    return {j, y, false, relative * std::fabs(j), relative * std::fabs(y)};
  }

  // z = sec b > 1: root = tan b, and J, Y turn with xi = nu (tan b - b) - pi/4.
  L cos_xi;
  L sin_xi;
  T phase_error = 0x1p-49;
  if (nu >= bessel_exact_phase_order) {
    if (nu >= bessel_exact_phase_limit) return {T(0), T(0), true};
    const debye_phase_rotation q = debye_phase_exact(static_cast<double>(nu), static_cast<double>(x));
    cos_xi = q.cos_xi;
    sin_xi = q.sin_xi;
  } else if (root <= series_bound) {
    // Near the turning point, from the series tan b - b = w^3/3 - w^5/5 + ...
    const L w2 = -root * root;
    L sum = 0;
    for (int k = 18; k >= 1; --k) sum = sum * w2 + L(1) / (2 * k + 1);
    const L xi = nu * (-w2 * root * sum) - pi / 4;
    cos_xi = std::cos(xi);
    sin_xi = std::sin(xi);
    phase_error += long_double_phase_error * nu * static_cast<T>(4 * -w2 * root);
  } else {
    // xi = x - phase, phase = (nu/2 + 1/4) pi - nu (asin r - r/(1 + sqrt(1 - r^2))),
    // r = 1/z: x reduced by sincos, (nu/2 + 1/4) mod 2 exactly.
    const L r = static_cast<L>(nu) / x;
    const L correction = nu * (std::asin(r) - r / (1 + root * r));
    const L phase = (std::fmod(static_cast<L>(nu) / 2, L(2)) + L(0.25)) * pi - correction;
    const L cp = std::cos(phase);
    const L sp = std::sin(phase);
    T sx;
    T cx;
    ::sincos(x, &sx, &cx);
    cos_xi = cx * cp + sx * sp;
    sin_xi = sx * cp - cx * sp;
    phase_error += long_double_phase_error * nu;
  }
  const T w = static_cast<T>(root);
  T even;
  T odd;
  debye_sum_oscillatory(T(1 / w), inv_nu, &even, &odd);
  const L f = std::sqrt(2 / (pi * nu * root));
  const T j = static_cast<T>(f * (cos_xi * even + sin_xi * odd));
  const T y = static_cast<T>(f * (sin_xi * even - cos_xi * odd));
  const T error = debye_oscillatory_error_bound(f, debye_first_omitted_term(T(1 / w), inv_nu), phase_error, even,
                                                odd, j, y);
  return {j, y, false, error, error};
}

// Whether bessel_jy_large_order takes the uniform expansion about the
// turning point at (nu, x): the same test.
template <class T>
bool bessel_large_order_turning_point(T nu, T x) {
  const T d = (nu - x) / nu;
  if (!(std::fabs(d) <= T(0.18))) return false;
  const T nu13 = std::cbrt(nu);
  return std::fabs(nu13 * nu13 * (d * turning_point_zeta_ratio(d))) <= 20;
}

// The bound j_error = y_error of bessel_jy_large_order for x above the
// order from bessel_exact_phase_order on, outside the turning point region
// (Debye's oscillatory form with the exact phase), without the phase: the
// same sums, with max(|J|, |Y|) taken as f (|E| + |O|), which it does not
// exceed. The phase is most of the cost of the value.
template <class T>
T debye_exact_phase_error_bound(T nu, T x) {
  using L = long double;
  constexpr L pi = 3.14159265358979323846264338327950288L;
  const T inv_nu = 1 / nu;
  const L root = std::sqrt(std::fabs((static_cast<L>(nu) - x) * (static_cast<L>(nu) + x))) / nu;
  const T w = static_cast<T>(root);
  T even;
  T odd;
  debye_sum_oscillatory(T(1 / w), inv_nu, &even, &odd);
  const L f = std::sqrt(2 / (pi * nu * root));
  const T magnitude = static_cast<T>(f * (std::fabs(even) + std::fabs(odd)));
  return debye_oscillatory_error_bound(f, debye_first_omitted_term(T(1 / w), inv_nu), T(0x1p-49), even, odd,
                                       magnitude, T(0));
}

// ln I_nu(x), ln K_nu(x) without their Debye sums, and the two sums, for
// x > 0 and any nu >= 1000: I = e^log_i sum_i, K = e^log_k sum_k. The
// exponent nu eta is formed in long double: eta changes sign at
// z = 0.6627..., where its two terms cancel, and nu eta must keep its
// absolute error far below 1 for orders of 2^31 and more.
template <class T>
struct bessel_ik_large_order_terms {
  long double log_i;
  long double log_k;
  T sum_i;
  T sum_k;
};

template <class T>
bessel_ik_large_order_terms<T> bessel_ik_large_order(T nu, T x) {
  using L = long double;
  constexpr L log_2pi = 1.83787706640934548356L;   // ln(2 pi)
  constexpr L log_pi_2 = 0.451582705289454864726L;  // ln(pi/2)
  const L z = static_cast<L>(x) / nu;
  const L root = std::hypot(L(1), z);  // sqrt(1 + z^2)
  const L exponent = nu * (root + (std::log(z) - std::log1p(root)));
  const L log_nu = std::log(static_cast<L>(nu));
  const L quarter_log = L(0.5) * std::log(root);  // ln (1 + z^2)^(1/4)
  const T p = static_cast<T>(1 / root);
  const T w = p / nu;
  return {exponent - L(0.5) * (log_2pi + log_nu) - quarter_log, -exponent + L(0.5) * (log_pi_2 - log_nu) - quarter_log,
          debye_sum(p, w), debye_sum(p, T(-w))};
}

}  // namespace mirel::math::detail

#endif
