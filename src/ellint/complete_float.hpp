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
// 8e-14 for E. Both terms are positive, so the evaluation adds a few ulps at
// most, and the rounding of m1 (for |k| < 2^-2.5) moves the result by less
// than an ulp. The bound handed to the rounding test, 1e-12, keeps a factor
// above ten over all of it; the float of the fitted value is taken only when
// every value within that bound rounds to it (tools::rounds_to_one_float), so
// no float result differs from the correctly rounded one where the form
// decides, and the AGM decides wherever it did before.
#ifndef MIREL_ELLINT_COMPLETE_FLOAT_HPP
#define MIREL_ELLINT_COMPLETE_FLOAT_HPP

#include <cmath>
#include <cstddef>

#include "ellint/complete.hpp"
#include "tools/float_rounding.hpp"
#include "tools/rational.hpp"

namespace mirel::math::detail {

inline constexpr double complete_ellint_fit_error = 1e-12;

// P(m1) - ln(m1)·Q(m1), P and Q side by side (evaluate_poly_pair).
template <std::size_t N>
inline double logarithmic_form(const double (&P)[N], const double (&Q)[N], double m1) {
  // The logarithm first: nothing else is then live across its call.
  const double log_m1 = std::log(m1);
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
