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

// P(m1) - ln(m1)·Q(m1), with P and Q in the even/odd form of evaluate_poly
// (the same operations in the same order, so the same doubles), evaluated
// side by side in the two lanes of a vector of two doubles: one multiply and
// one add serve a step of both.
template <std::size_t N>
inline double logarithmic_form(const double (&P)[N], const double (&Q)[N], double m1) {
  static_assert(N >= 5 && N <= 20, "the even/odd form of evaluate_poly");
  typedef double pair __attribute__((vector_size(16)));
  // The logarithm first: nothing else is then live across its call.
  const double log_m1 = std::log(m1);
  const double x2 = m1 * m1;
  const pair x2_pair = {x2, x2};
  constexpr std::size_t top_even = (N - 1) / 2 * 2;
  constexpr std::size_t top_odd = 1 + (N - 2) / 2 * 2;
  pair even = {P[top_even], Q[top_even]};
  for (std::size_t i = top_even; i > 0;) {
    i -= 2;
    even = even * x2_pair + pair{P[i], Q[i]};
  }
  pair odd = {P[top_odd], Q[top_odd]};
  for (std::size_t i = top_odd; i > 1;) {
    i -= 2;
    odd = odd * x2_pair + pair{P[i], Q[i]};
  }
  const pair m1_pair = {m1, m1};
  const pair pq = odd * m1_pair + even;
  return pq[0] - log_m1 * pq[1];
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
