// Complete elliptic integrals K(k) and E(k) for the float functions
// mirel_comp_ellint_1f and mirel_comp_ellint_2f: a fitted form first, the
// arithmetic-geometric mean of complete.hpp where the form cannot decide the
// float.
//
// With the complementary parameter m1 = 1 - k² in (0, 1], both integrals
// have a logarithmic singularity at m1 = 0 and are otherwise analytic:
//
//   K(k) = P_K(m1) - ln(m1)·Q_K(m1),   P_K(0) = ln 4, Q_K(0) = 1/2,
//   E(k) = P_E(m1) - ln(m1)·Q_E(m1),   P_E(0) = 1,    Q_E(0) = 0.
//
// P and Q are polynomials of degree 8, fitted together by least squares in
// the relative error to mpmath's K and E on 300 Chebyshev nodes of (0, 1]
// (tools/fit/complete_ellint.py). Their error, measured against
// mpmath at 4000 random parameters and at every 2^-j: below 2e-14 for K and
// 8e-14 for E. The logarithm is log_for_fit's, within 2e-15. Both terms
// are positive, so the evaluation adds a few ulps at most, and the rounding
// of m1 (for |k| < 2^-2.5) moves the result by less
// than an ulp. The bound handed to the rounding test, 1e-12, keeps a factor
// above ten over all of it; the float of the fitted value is taken only when
// every value within that bound rounds to it (tools::rounds_to_one_float), so
// no float result differs from the correctly rounded one where the form
// decides, and the AGM decides wherever it did before.
#ifndef MIREL_ELLINT_COMPLETE_FLOAT_HPP
#define MIREL_ELLINT_COMPLETE_FLOAT_HPP

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ellint/complete.hpp"
#include "tools/float_rounding.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

inline constexpr double complete_ellint_fit_error = 1e-12;

// ln x for a normal x > 0, to an absolute 2e-15 for |ln x| <= 17 (the
// fitted forms take m1 = 1 - k^2 >= 2^-24 for float k; an absolute error d
// in ln(m1) moves K by d·Q_K(m1) <= d/2 and E by d·Q_E(m1) <= d/4, far below
// the fit's 1e-12): x = 2^e·f with f in [1, 2) from its bits, f next to a
// centre c_i = 1 + i/64 (i the nearest), r = f·inv_i - 1 with inv_i the
// float nearest 1/c_i (|r| < 0.0079, one rounding), and
//   ln x = e ln 2 + ln_i + ln(1 + r),   ln_i = -ln(inv_i),
// the last by its series to r^6 (the next term is below 3e-16). It takes
// about half the time of the C library's log, whose last bits the forms do
// not need, and is exact at x = 1 (K(0), E(0)).
struct reciprocal_and_log {
  double inv;
  double ln;
};

inline double log_for_fit(double x) {
  // {inv_i, ln_i} for i = 0..64 (tools/coefficients/log_for_fit.py).
  static constexpr reciprocal_and_log table[] = {
      {1.0, 0.0},
      {0.9846153855323792, 0.01550418560464268},
      {0.9696969985961914, 0.030771628864431744},
      {0.9552238583564758, 0.04580955931435884},
      {0.9411764740943909, 0.06062461809114455},
      {0.9275362491607666, 0.0752234026111362},
      {0.9142857193946838, 0.0896121531017517},
      {0.9014084339141846, 0.10379681230809523},
      {0.8888888955116272, 0.11778302820580289},
      {0.8767123222351074, 0.1315763652392999},
      {0.8648648858070374, 0.14518198563011125},
      {0.8533333539962769, 0.15860500596225194},
      {0.8421052694320679, 0.17185024947607866},
      {0.8311688303947449, 0.18492233942533456},
      {0.8205128312110901, 0.19782573029140393},
      {0.8101266026496887, 0.21056474396164043},
      {0.800000011920929, 0.22314353641304868},
      {0.790123462677002, 0.23556606386218634},
      {0.7804877758026123, 0.24783620115748495},
      {0.7710843086242676, 0.25995756168982975},
      {0.761904776096344, 0.27193369685719043},
      {0.7529411911964417, 0.2837681535728707},
      {0.7441860437393188, 0.2954642166191262},
      {0.7356321811676025, 0.3070250390202022},
      {0.7272727489471436, 0.31845370131621265},
      {0.7191011309623718, 0.3297532761279197},
      {0.7111111283302307, 0.3409265627562066},
      {0.7032967209815979, 0.35197639801146896},
      {0.695652186870575, 0.36290547506291715},
      {0.6881720423698425, 0.37371641072490663},
      {0.6808510422706604, 0.3844117305753001},
      {0.6736842393875122, 0.39499376540003145},
      {0.6666666865348816, 0.40546507830584244},
      {0.6597937941551208, 0.4158279258773564},
      {0.6530612111091614, 0.4260844157999969},
      {0.6464646458625793, 0.43623676770624065},
      {0.6399999856948853, 0.44628712498016154},
      {0.6336633563041687, 0.4562374493140715},
      {0.6274510025978088, 0.466089694534342},
      {0.6213592290878296, 0.47584589555673823},
      {0.6153846383094788, 0.4855077785287985},
      {0.6095238327980042, 0.4950772286136267},
      {0.6037735939025879, 0.5045559958512342},
      {0.5981308221817017, 0.5139457827672024},
      {0.5925925970077515, 0.5232481363139673},
      {0.5871559381484985, 0.5324648417103112},
      {0.581818163394928, 0.5415973140977124},
      {0.5765765905380249, 0.5506470937382756},
      {0.5714285969734192, 0.5596157432319401},
      {0.5663716793060303, 0.5685047390779591},
      {0.5614035129547119, 0.577315357584243},
      {0.5565217137336731, 0.5860490906383854},
      {0.5517241358757019, 0.5947071114719831},
      {0.5470085740089417, 0.603290802077989},
      {0.5423728823661804, 0.6118015392433478},
      {0.5378151535987854, 0.6202403585291172},
      {0.5333333611488342, 0.6286086072683114},
      {0.5289255976676941, 0.6369075041465859},
      {0.5245901346206665, 0.6451380172529407},
      {0.5203251838684082, 0.6533013092656493},
      {0.5161290168762207, 0.6613985120476878},
      {0.5120000243186951, 0.669430606445179},
      {0.5079365372657776, 0.6773987658498082},
      {0.5039370059967041, 0.6853040068242098},
      {0.5, 0.6931471805599453},
  };
  constexpr double ln2 = 0.6931471805599453;
  constexpr std::uint64_t mantissa_mask = 0x000fffffffffffffull;
  constexpr std::uint64_t one_bits = 0x3ff0000000000000ull;  // 1.0
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const int e = static_cast<int>(bits >> 52) - 1023;
  // The top 7 bits of the fraction, rounded to 6: the nearest centre.
  const std::uint64_t i = (((bits & mantissa_mask) >> 45) + 1) >> 1;
  const std::uint64_t f_bits = (bits & mantissa_mask) | one_bits;
  double f;
  std::memcpy(&f, &f_bits, sizeof f);
  const double r = f * table[i].inv - 1;
  const double r2 = r * r;
  // ln(1 + r) = r - r^2/2 + r^3/3 - r^4/4 + r^5/5 - r^6/6, in pairs of powers.
  const double series = r + r2 * ((-0.5 + r * (1.0 / 3)) + r2 * ((-0.25 + r * 0.2) + r2 * (-1.0 / 6)));
  return static_cast<double>(e) * ln2 + (table[i].ln + series);
}

// P(m1) - ln(m1)·Q(m1), P and Q side by side (evaluate_poly_pair).
template <std::size_t N>
inline double logarithmic_form(const double (&P)[N], const double (&Q)[N], double m1) {
  const double log_m1 = log_for_fit(m1);
  const tools::poly_pair pq = tools::evaluate_poly_pair(P, Q, m1);
  return pq.p - log_m1 * pq.q;
}

// The float of a fitted K or E for |k| < 1 where the bound decides it (as
// tools::rounds_to_one_float, whose range test is not needed: K lies in
// [pi/2, 10) and E in [1, pi/2] there); false otherwise.
inline bool fitted_float(const tools::bounded_double& r, float& result) {
  const double spread = r.value * r.relative_error;
  result = static_cast<float>(r.value);
  return static_cast<float>(r.value - spread) == static_cast<float>(r.value + spread);
}

// K(k) from m1 = 1 - k² in (0, 1].
inline tools::bounded_double ellint_k_fitted(double m1) {
  static constexpr double P[] = {
      1.3862943611203797,   0.09657359351676267, 0.03088633500164284,
      0.015012988749222377, 0.010004896152413584, 0.01197646996290578,
      0.013609083234153184, 0.005914651683750422, 0.0005239473736647159,
  };
  static constexpr double Q[] = {
      0.4999999999999586,  0.12499999956378512, 0.07031227352060224,
      0.04880814948435862, 0.03690830393248979, 0.02641669933883774,
      0.01295323975968336, 0.0027168620849379833, 0.0001193583869004491,
  };
  return {logarithmic_form(P, Q, m1), complete_ellint_fit_error};
}

// E(k) from m1 = 1 - k² in (0, 1].
inline tools::bounded_double ellint_e_fitted(double m1) {
  static constexpr double P[] = {
      1.0000000000002311,   0.4431471825339325,  0.05680606373910787,
      0.02189451452900984,  0.012697310686882088, 0.01344741643692352,
      0.015242711104161203, 0.0069186702094830264, 0.0006424575551621167,
  };
  static constexpr double Q[] = {
      -1.9137013914434447e-14, 0.2499999997414219,  0.09374983901164757,
      0.05857751805739813,     0.04229650852902187, 0.029885954494200773,
      0.014905337681983101,    0.0032339035453717506, 0.0001476543052482609,
  };
  return {logarithmic_form(P, Q, m1), complete_ellint_fit_error};
}

}  // namespace mirel::math::detail

#endif
