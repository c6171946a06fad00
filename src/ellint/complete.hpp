// Complete elliptic integrals in Legendre form, modulus k, characteristic nu
// (the integrand of the third kind has 1 - nu sin^2):
//
//   K(k)      = RF(0, 1 - k^2, 1)                     (the AGM form of RF)
//   E(k)      = 2 RG(0, 1 - k^2, 1)                   (the AGM form of RG)
//   Pi(nu, k) = RF(0, 1 - k^2, 1) + nu/3 RJ(0, 1 - k^2, 1, 1 - nu)
//               for 0 < nu < 1; a negative nu is first mapped to
//               N = (k^2 - nu)/(1 - nu) in (0, 1).
//
// Special cases: K(0) = pi/2 exactly; K(+-1) is the pole +inf (ERANGE), and
// so is Pi(nu, +-1) for every nu < 1; E(+-1) = 1; Pi(0, k) = K(k);
// Pi(-inf, k) = 0, the limit for |k| < 1. |k| > 1 is a domain error for all
// three, and so is nu >= 1 for Pi: the integrand's pole lies inside the range
// (its principal value, K(k) - Pi(k^2/nu, k), tends to -inf as |k| -> 1, so
// no value at |k| = 1 joins the two sides either). The caller of Pi passes 1 - nu itself, so that it can
// carry the rounding of the argument's own type. All run in double; the
// results are within a few ulps.
#ifndef MIREL_ELLINT_COMPLETE_HPP
#define MIREL_ELLINT_COMPLETE_HPP

#include <cmath>
#include <limits>

#include "ellint/carlson.hpp"
#include "policies/error_handling.hpp"

namespace mirel::math::detail {

template <class T, class Policy>
T ellint_k_imp(T k, const Policy& pol) {
  static const char* const function = "mirel::math::ellint_k<%1%>(%1%)";
  if (std::fabs(k) > 1) {
    return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k,
                                        pol);
  }
  if (std::fabs(k) == 1) return policies::raise_infinite_pole_error<T>(function, nullptr, pol);
  return ellint_rf_imp(T(0), 1 - k * k, T(1), pol);
}

template <class T, class Policy>
T ellint_e_complete_imp(T k, const Policy& pol) {
  if (std::fabs(k) > 1) {
    return policies::raise_domain_error("mirel::math::ellint_e<%1%>(%1%)",
                                        "Got k = %1%, function requires |k| <= 1", k, pol);
  }
  return 2 * ellint_rg_imp(T(0), 1 - k * k, T(1), pol);
}

// Pi(nu, k) with nuc = 1 - nu as the caller computed it.
template <class T, class Policy>
T ellint_pi_imp(T nu, T k, T nuc, const Policy& pol) {
  static const char* const function = "mirel::math::ellint_pi<%1%>(%1%,%1%)";
  if (std::fabs(k) > 1) {
    return policies::raise_domain_error(function, "Got k = %1%, function requires |k| <= 1", k,
                                        pol);
  }
  if (nuc <= 0) {
    return policies::raise_domain_error(function, "Got nu = %1%, function requires nu < 1", nu,
                                        pol);
  }
  // At |k| = 1 the integrand behaves as 1/((1 - nu) cos t) at pi/2 for every
  // nu < 1 (nu = -inf included): the pole of K(1), +inf.
  if (std::fabs(k) == 1) return policies::raise_infinite_pole_error<T>(function, nullptr, pol);
  if (nu == 0) return k == 0 ? carlson_constants<T>::half_pi : ellint_k_imp(k, pol);
  // Pi(nu, k) ~ pi/(2 sqrt(-nu)) as nu -> -inf: the limit is 0, where the
  // transformation below would divide infinities.
  if (nu == -std::numeric_limits<T>::infinity() && !std::isnan(k)) return 0;
  const T k2 = k * k;
  if (nu < 0) {
    // Pi(nu, k) = k^2 K/(k^2 - nu) - nu/(1 - nu) Pi(N, k) (1 - k^2)/(k^2 - nu)
    // with 0 < N = (k^2 - nu)/(1 - nu) < 1.
    const T N = (k2 - nu) / (1 - nu);
    const T Nc = (1 - k2) / (1 - nu);
    const T t = (nu / (1 - nu)) * ellint_pi_imp(N, k, Nc, pol);
    return k2 * ellint_k_imp(k, pol) / (k2 - nu) - t * (1 - k2) / (k2 - nu);
  }
  const T y = 1 - k2;
  return ellint_rf_imp(T(0), y, T(1), pol) + nu * ellint_rj_imp(T(0), y, T(1), nuc, pol) / 3;
}

}  // namespace mirel::math::detail

#endif
