// The beta function B(a, b) = Γ(a)Γ(b)/Γ(a + b) for a, b > 0, in double with
// lanczos13m53.
//
//   a or b not positive           EDOM, NaN
//   a or b NaN, the other > 0     NaN, no report
//   a or b = +∞ (the other > 0)   0, the limit, also for a tiny other argument
//   one argument negligible       B = 1/b or 1/a (b < ε and a + b = a, or the
//                                 other way round)
//   a = 1 or b = 1                1/b or 1/a
//   a + b < ε                     (a + b)/(ab), i.e. 1/a + 1/b
//   otherwise, with a >= b        the three scaled Lanczos sums and
//       B = L_e(a)L_e(b)/L_e(c) · agh^(a−½) bgh^(b−½) cgh^(½−c) · √e
//       (c = a + b, xgh = x + g − ½), rearranged so that large powers apply
//       only to quotients of comparable size: t = (agh/cgh)^(a−½−b), taken as
//       exp(d·log1p(−b/cgh)) when a > 100 and the exponent is moderate, and
//       q^b with q = agh·bgh/cgh².
//
// Gamma values are never formed, so B stays finite wherever it is finite in
// double; above 2^80 the scaled sums are evaluated in 1/z (lanczos.hpp), so
// huge arguments give the limit of the formula instead of NaN. A result too
// large or too small for float is reported by the final narrowing; one that
// already underflows in double reports ERANGE here. Accuracy
// in double: within 10 ulps for arguments up to 10, up to about 60 beyond,
// where powers of rounded quotients dominate; well inside float rounding.
//
// mirel_betaf takes beta_first_for_float (below) first: a cheaper
// evaluation per region, with a bound on its error that decides the float;
// where that bound leaves two normal floats, beta_accurate
// (beta_accurate.hpp) in double-double; beta_imp where a report is due or
// the result is at the edges of the float range.
#ifndef MIREL_GAMMA_BETA_HPP
#define MIREL_GAMMA_BETA_HPP

#include <cmath>
#include <limits>
#include <utility>

#include "gamma/factorials.hpp"
#include "gamma/gamma.hpp"
#include "gamma/lanczos.hpp"
#include "policies/error_handling.hpp"
#include "tools/float_rounding.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

template <class T, class Lanczos, class Policy>
T beta_imp(T a, T b, const Lanczos&, const Policy& pol) {
  static const char* const function = "mirel::math::beta<%1%>(%1%,%1%)";
  constexpr T epsilon = std::numeric_limits<T>::epsilon();
  if (a <= 0 || b <= 0) {
    return policies::raise_domain_error<T>(function, "The arguments of the beta function must be positive, got %1%.",
                                           a <= 0 ? a : b, pol);
  }
  const T c = a + b;
  // A NaN argument passed the test above; B depends on both arguments, so
  // B(+inf, NaN) is NaN as well, not the limit 0 below.
  if (std::isnan(c)) return c;
  // B(a, b) → 0 as a → ∞ for any b > 0. Before the shortcuts for a tiny
  // argument: 1/b is B(a, b) only while a is finite, the formula below would
  // form ∞/∞.
  if (std::isinf(c)) return 0;
  if (b < epsilon && c == a) return 1 / b;
  if (a < epsilon && c == b) return 1 / a;
  if (b == 1) return 1 / a;
  if (a == 1) return 1 / b;
  if (c < epsilon) return (c / a) / b;
  if (b > a) std::swap(a, b);

  T s = Lanczos::lanczos_sum_expG_scaled(b) / Lanczos::lanczos_sum_expG_scaled(c);
  s *= Lanczos::lanczos_sum_expG_scaled(a);
  const T agh = a + Lanczos::g() - T(0.5);
  const T bgh = b + Lanczos::g() - T(0.5);
  const T cgh = c + Lanczos::g() - T(0.5);
  const T d = a - T(0.5) - b;
  // (agh/cgh)^d: when b is small against a the base is close to 1 and the
  // log1p form keeps its digits.
  const T t = a > 100 && std::fabs(d * b) < 100 * cgh ? std::exp(d * guarded_log1p(T(-b / cgh), pol))
                                                      : std::pow(agh / cgh, d);
  // Dividing first keeps agh·bgh from overflowing for huge arguments.
  const T q = cgh > T(1e10) ? (agh / cgh) * (bgh / cgh) : agh * bgh / (cgh * cgh);
  const T e = static_cast<T>(2.718281828459045);
  const T result = std::sqrt(e / bgh) * (s * t * std::pow(q, b));
  // Every factor is at most about 1, so a zero here is a positive B lost below
  // the double range (B(1000, 1000) ≈ 1e-602): report it as the underflow it
  // is, as the float narrowing does for B(100, 100) ≈ 1e-61.
  if (result == 0) return policies::raise_underflow_error<T>(function, "Result underflows.", pol);
  return result;
}

// 1/Γ(x) for 0 < x < 12, without a reduction loop: on [n, n + 1]
// (n = 1 ... 11) a polynomial of degree 14 in t = x − n − ½ by Estrin's
// scheme (tools/fit/reciprocal_gamma.py: within 5.7e-16 relative in double),
// below 1 x·(1/Γ(x + 1)) from the table of [1, 2]. t is exact from ¼ on;
// below, x − ½ rounds by at most 2^-55, which moves 1/Γ by less than that
// relative (|ψ| < 0.6 on [1, 2]).
inline double reciprocal_gamma_small(double x) {
  static constexpr double reciprocal_gamma[11][15] = {
      // [1, 2]: double evaluation within 3.77e-16 relative
      {1.1283791670955126, -0.04117452644528216, -0.5266544355255445, 0.17510202604379396,
       0.05096686024771327, -0.04215516936245979, 0.006612897826512947, 0.002120731326787741,
       -0.00111073024865264, 0.00015235875380774502, 2.5355146572834772e-05, -1.3902747279703676e-05,
       2.1565111610410453e-06, 7.383394654158106e-08, -8.996935696824659e-08},
      // [2, 3]: double evaluation within 3.92e-16 relative
      {0.7522527780636751, -0.5289515363393055, 0.0015314005425072805, 0.11571375033428698,
       -0.043164593391049146, 0.0006729493482514761, 0.003959965652174314, -0.0012261561380400889,
       7.695059292496599e-05, 5.027133594209708e-05, -1.6610792912841537e-05, 1.8094026312363983e-06,
       2.3140568653643123e-07, -1.1581816215965263e-07, 1.7232536794270696e-08},
      // [3, 4]: double evaluation within 3.36e-16 relative
      {0.30090111122547003, -0.3319410590259102, 0.133388983827367, -0.0070700933972274935,
       -0.01443779999752866, 0.006044299738117081, -0.0008337336343771065, -0.00015696899775140798,
       9.356783627054959e-05, -1.731863644394525e-05, 2.8313741244148486e-07, 6.106962333089271e-07,
       -1.5171621870899834e-07, 1.3852167177173745e-08, 1.3521478468387809e-09},
      // [4, 5]: double evaluation within 4.43e-16 relative
      {0.08597174606442, -0.11940365859723719, 0.07222646926417263, -0.02265616076040224,
       0.002348103075106737, 0.0010560561895267893, -0.0005399399496868274, 0.00010942027016702262,
       -4.529266827563722e-06, -3.6540878626504443e-06, 1.1249215071691226e-06, -1.470144105378851e-07,
       -1.34337376317521e-09, 4.589326380977679e-09, -9.249081526111136e-10},
      // [5, 6]: double evaluation within 4.31e-16 relative
      {0.01910483245876, -0.03077966467911049, 0.02289025198739625, -0.01012142505506637,
       0.0027710062511495793, -0.00038110001369222676, -3.52977635543557e-05, 3.215956301630777e-05,
       -8.153073298638109e-06, 9.99774862896385e-07, 2.7810365393941732e-08, -3.885163404249645e-08,
       8.335168950960276e-09, -8.279192321992889e-10, -2.155309342484992e-11},
      // [6, 7]: double evaluation within 4.21e-16 relative
      {0.0034736059015927274, -0.006227867378309676, 0.0052942035210374406, -0.002802841559291538,
       0.0010134268746256577, -0.0002535503433332862, 3.968228723253281e-05, -1.3677679867095296e-06,
       -1.2336918748961053e-06, 4.060843470654728e-07, -6.877708757664201e-08, 5.443684882335024e-09,
       5.25724376113682e-10, -2.53299234819123e-10, 4.213566207168602e-11},
      // [7, 8]: double evaluation within 4.43e-16 relative
      {0.0005344009079373427, -0.0010403489671149259, 0.0009745465366388256, -0.0005811366301431282,
       0.0002453174622721209, -7.674889317026476e-05, 1.7912489292738088e-05, -2.966193423757117e-06,
       2.66538699824771e-07, 2.146852346746789e-08, -1.3883940160632292e-08, 2.9736779065326074e-09,
       -3.7660823544906545e-10, 1.844493363757749e-11, 3.644727451401312e-12},
      // [8, 9]: double evaluation within 5.01e-16 relative
      {7.125345439164569e-05, -0.0001482136562008762, 0.00014970135904529357, -9.744506522512452e-05,
       4.570167033296606e-05, -1.6326741800360974e-05, 4.565230812413208e-06, -1.0041898994856092e-06,
       1.6943047990805068e-07, -1.972824785854601e-08, 7.792410263884959e-10, 2.9252351025324394e-10,
       -8.921756609364125e-11, 1.4536530006751672e-11, -1.4522403407133813e-12},
      // [9, 10]: double evaluation within 4.02e-16 relative
      {8.38275934019361e-06, -1.8423107710714093e-05, 1.977934903011855e-05, -1.3791107559440742e-05,
       6.999150340283153e-06, -2.7442226047652394e-06, 8.599356961386409e-07, -2.1930889391566356e-07,
       4.5734043979260496e-08, -7.701443039972939e-09, 9.977275372189923e-10, -8.298119554574611e-11,
       -7.33690652693546e-13, 1.8392056220817267e-12, -3.8722893679942447e-13},
      // [10, 11]: double evaluation within 5.67e-16 relative
      {8.823957200203801e-07, -2.0321582558667867e-06, 2.2959481353668776e-06, -1.6933742836639747e-06,
       9.150025919944345e-07, -3.851815996582763e-07, 1.3106497850493864e-07, -3.688146026692857e-08,
       8.696368868019903e-09, -1.7260853454110323e-09, 2.867171455400026e-10, -3.891623582214384e-11,
       4.019215280994768e-12, -2.2781877823848206e-13, -1.6780016690625517e-14},
      // [11, 12]: double evaluation within 5.7e-16 relative
      {8.403768762098858e-08, -2.015424708083596e-07, 2.3785624820716545e-07, -1.8392671732105162e-07,
       1.0465993422052248e-07, -4.6651574655527384e-08, 1.692538601528248e-08, -5.124461542997458e-09,
       1.3162695629540342e-09, -2.8974816169531254e-10, 5.4901457831934775e-11, -8.934624750629306e-12,
       1.2336990506308643e-12, -1.4024202115476888e-13, 1.1758286139442226e-14},
  };
  const int n = static_cast<int>(x);
  const bool below_one = n == 0;
  // Below 1, x times the fit of [1, 2] at t = x − ½ (x + 1 − 3/2): chosen
  // by index rather than by a branch, which the mixed arguments of a call
  // sequence would mispredict.
  const double factor[2] = {1, x};
  const double t = x - (n + 0.5);
  return tools::evaluate_poly_estrin(reciprocal_gamma[n - 1 + below_one], t) * factor[below_one];
}

// ln Γ(x) − ((x − ½) ln x − x + ½ ln 2π) for x >= 12: Stirling's series
// Σ B_2k / (2k(2k − 1) x^(2k−1)) to k = 6; the first omitted term,
// 1/(156 x^13) < 2^-53, bounds the truncation.
inline double stirling_correction(double x) {
  const double y = 1 / x;
  const double y2 = y * y;
  return y * (1.0 / 12 +
              y2 * (-1.0 / 360 + y2 * (1.0 / 1260 + y2 * (-1.0 / 1680 + y2 * (1.0 / 1188 + y2 * (-691.0 / 360360))))));
}

// The form of beta_imp for float (a >= b >= 2^-52, c = a + b finite), with t =
// (agh/cgh)^d by the same choice of log1p(-b/cgh) or log(agh/cgh) and its two
// powers as one exponential e^(d log(agh/cgh) + b log q); below 2^80 the three
// scaled Lanczos sums come from their numerators and denominators side by
// side. The bound, relative, in units of 2^-53: the roundings of agh, bgh and
// cgh (this one twice, with that of a + b) and of the quotients by cgh (formed
// with its reciprocal, two roundings each) move the exponent by up to
// (|d| + b) + b + 2(|d| + 2b) + 2|d| + 4b in the log form, and by
// 4|d log1p| + 8b in the log1p form, where agh does not enter and cgh enters
// through b/cgh; each logarithm adds its own rounding times d or b, the
// exponent and the final products theirs, the Lanczos sums (positive terms at
// positive z) a few each, which vary slowly with their argument. The bound
// takes each of these with a factor of two and more.
inline tools::bounded_double beta_lanczos_for_float(double a, double b, double c) {
  constexpr tools::bounded_double declined = {0, HUGE_VAL};
  using lanczos = lanczos::lanczos13m53;
  const double agh = a + lanczos::g() - 0.5;
  const double bgh = b + lanczos::g() - 0.5;
  const double cgh = c + lanczos::g() - 0.5;
  const double d = a - 0.5 - b;
  const bool near_one = a > 100 && std::fabs(d * b) < 100 * cgh;
  // One division for the quotients by cgh (a rounding more in each).
  const double r = 1 / cgh;
  const double log_ratio = near_one ? std::log1p(-b * r) : std::log(agh * r);
  const double log_q = std::log((agh * r) * (bgh * r));
  const double exponent = d * log_ratio + b * log_q;
  // Below -125 the result is below the normal float range (the other
  // factors are at most 1.43/b < 2^52, from the sum at b), which the rounding
  // test would refuse; beyond 700 exp could report (write errno) on its way
  // to overflow, and the caller runs this outside its errno frame. Tested
  // before the Lanczos sums, which such arguments then skip.
  if (!(exponent > -125 && exponent < 700)) return declined;
  double s;
  if (c <= 0x1p20) {
    // The numerators and denominators of degree 12 stay below 2^750 here:
    // one division for the three sums.
    const tools::poly_pair la = lanczos::lanczos_sum_expG_scaled_parts(a);
    const tools::poly_pair lb = lanczos::lanczos_sum_expG_scaled_parts(b);
    const tools::poly_pair lc = lanczos::lanczos_sum_expG_scaled_parts(c);
    s = (la.p * lb.p * lc.q) / (la.q * lb.q * lc.p);
  } else if (c <= 0x1p80) {
    const tools::poly_pair la = lanczos::lanczos_sum_expG_scaled_parts(a);
    const tools::poly_pair lb = lanczos::lanczos_sum_expG_scaled_parts(b);
    const tools::poly_pair lc = lanczos::lanczos_sum_expG_scaled_parts(c);
    s = (lb.p / lb.q) / (lc.p / lc.q) * (la.p / la.q);
  } else {
    s = lanczos::lanczos_sum_expG_scaled(b) / lanczos::lanczos_sum_expG_scaled(c) *
        lanczos::lanczos_sum_expG_scaled(a);
  }
  const double value = std::sqrt(2.718281828459045 / bgh) * (s * std::exp(exponent));
  const double ratio_error = std::fabs(d) * (near_one ? std::fabs(log_ratio) : 2 + std::fabs(log_ratio));
  const double error = (ratio_error + b * (3 + std::fabs(log_q)) + std::fabs(exponent)) * 0x1p-50 + 0x1p-46;
  return {value, error};
}

// B(a, b) for the float function mirel_betaf, first evaluation, with a
// bound on its relative error; it declines (an infinite bound) where the
// exact shortcuts or the reports of beta_imp are needed. With a >= b and
// c = a + b:
//
//   b <= 0, NaN or a = +inf        declined (beta_imp: EDOM, NaN or the
//                                  limit 0)
//   b < 2^-52, c = a               1/b; B·b = Γ(a)Γ(1 + b)/Γ(a + b) lies
//                                  within b(|ψ(a)| + γ) + 2^-53 < 2^-45.3 of 1
//   c < 2^-52                      (c/a)/b, three roundings, and B·ab/c
//                                  within ζ(2)ab < 2^-100 of 1
//   a = 1 or b = 1                 1/b or 1/a, one rounding
//   a, b integers, c <= 171        (a − 1)!(b − 1)!/(c − 1)!, three factorials
//                                  rounded to double (exact to 22!) and two
//                                  roundings
//   a < 12, c < 22                 1/Γ(c) / (1/Γ(a) · 1/Γ(b)), all three from
//                                  reciprocal_gamma_small, 1/Γ(c) from c = 11
//                                  on after ten exact steps down: three fits,
//                                  fifteen roundings and c's own (ψ(c)·c·2^-53
//                                  < 2^-46.9): below 2^-46.1, bounded by 2^-44
//   b < 11, 12 <= a < 512          Γ(b) · e^E, E = ln Γ(a) − ln Γ(c) =
//                                  (a − ½) ln a − (c − ½) ln c + b + S(a) − S(c)
//                                  with Stirling's S: the two logarithms (an
//                                  ulp each), their products and sums (at most
//                                  c ln c each) and c's rounding (ψ(c)·c·2^-53)
//                                  leave E within 2^-50 (a ln a + c ln c);
//                                  E lies in [−70, 0]
//   b < 11, a >= 512               Γ(b) · e^E, E = ln Γ(a) − ln Γ(a + b) by the
//                                  expansion in w = a + (b − 1)/2, s = b/2:
//                                  E = −b ln w + Σ_{k=1,2,3} B_{2k+1}(½ + s) /
//                                  (k(2k + 1) w^2k), only odd Bernoulli
//                                  polynomials (B_n(1 − x) = (−1)^n B_n(x)),
//                                  each odd in s; the first omitted term,
//                                  |B_9(½ + s)|/(36 w^8) <= (s + 3/2)^9/(36 w^8)
//                                  < 2^-51.8 (|B_k| <= 1 for k <= 9), taken
//                                  eight times; w's rounding and ln w leave E
//                                  within 2^-51 b(|ln w| + 1), taken twice
//   otherwise                      beta_lanczos_for_float
//
// In the last three the exponential adds 2^-52, Γ(b) = 1/(1/Γ(b)) and the
// products 2^-50, and the bound 2^-47 takes these with room. Results outside
// the normal float range fail the rounding test and go to beta_imp with its
// reports. None of the C library calls here writes errno: the arguments of
// log, log1p and sqrt are positive, and every exponent that could leave
// exp's range is tested first.
inline tools::bounded_double beta_first_for_float(double a, double b) {
  constexpr tools::bounded_double declined = {0, HUGE_VAL};
  constexpr double epsilon = 0x1p-52;
  if (b > a) std::swap(a, b);
  const double c = a + b;
  if (!(b >= epsilon && c < HUGE_VAL)) {
    if (!(b > 0 && c < HUGE_VAL)) return declined;
    if (c == a) return {1 / b, 0x1p-44};
    if (c < epsilon) return {(c / a) / b, 0x1p-50};
  }
  if (a == 1) return {1 / b, 0x1p-51};
  if (b == 1) return {1 / a, 0x1p-51};
  if (c <= 171 && static_cast<int>(a) == a && static_cast<int>(b) == b) {
    const auto& factorial = unchecked_factorial<double>::factorials;
    const int m = static_cast<int>(a);
    const int n = static_cast<int>(b);
    return {factorial[m - 1] * factorial[n - 1] / factorial[m + n - 1], 0x1p-49};
  }
  if (a < 12 && c < 22) {
    double denominator = reciprocal_gamma_small(a) * reciprocal_gamma_small(b);
    double reduced = c;
    if (c >= 11) {
      // 1/Γ(c) = 1/Γ(c − 10) / ((c − 1)···(c − 10)), each factor exact.
      reduced = c - 10;
      double rising = 1;
      for (int k = 1; k <= 10; ++k) rising *= c - k;
      denominator *= rising;
    }
    return {reciprocal_gamma_small(reduced) / denominator, 0x1p-44};
  }
  if (!(b < 11 && a >= 12)) return beta_lanczos_for_float(a, b, c);
  // The division for Γ(b) runs beside the logarithm.
  const double gamma_b = 1 / reciprocal_gamma_small(b);
  if (a < 512) {
    const double log_a = std::log(a);
    const double log_c = std::log(c);
    const double small_terms = b + (stirling_correction(a) - stirling_correction(c));
    const double exponent = ((a - 0.5) * log_a + small_terms) - (c - 0.5) * log_c;
    const double error = (a * log_a + c * log_c) * 0x1p-50 + 0x1p-47;
    return {std::exp(exponent) * gamma_b, error};
  }
  const double w = a + (b - 1) * 0.5;
  const double log_w = std::log(w);
  const double s = b * 0.5;
  const double s2 = s * s;
  const double y2 = 1 / (w * w);
  const double b3 = s * (s2 - 0.25);
  const double b5 = s * (s2 * (s2 - 5.0 / 6) + 7.0 / 48);
  const double b7 = s * (s2 * (s2 * (s2 - 7.0 / 4) + 49.0 / 48) - 31.0 / 192);
  const double exponent = y2 * (b3 / 3 + y2 * (b5 / 10 + y2 * (b7 / 21))) - b * log_w;
  // Below -700 the result is far below the float range (Γ(b) < 2^52), and
  // exp would underflow and write errno.
  if (!(exponent > -700)) return declined;
  const double error = b * (log_w + 1) * 0x1p-50 + 0x1p-47;
  return {std::exp(exponent) * gamma_b, error};
}

}  // namespace mirel::math::detail

#endif
