// mirel_sph_legendref: the spherical associated Legendre function, the real
// spherical harmonic of spherical_harmonic_r (legendre.hpp) at phi = 0 with
// the Condon-Shortley phase removed; an underflow gives +0.
#include <cmath>
#include <cstdint>

#include "mirel.h"
#include "policies/arguments.hpp"
#include "policies/call_frame.hpp"
#include "policies/narrow_result.hpp"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"

MIREL_EXPORT float mirel_sph_legendref(unsigned l, unsigned m, float theta) noexcept {
  using namespace mirel::math;
  // The degree stays unsigned; the order is read as a signed int (2^31 and
  // above arrive negative).
  const std::int64_t degree = l;
  const std::int64_t order = static_cast<int>(m);
  // An order above the degree is 0 for every theta, and the degree 0 a
  // constant; elsewhere the function is odd in theta for odd m.
  const std::int64_t k = order < 0 ? -order : order;
  if (k <= degree && degree != 0 && std::isnan(theta)) return policies::first_nan(theta);
  if (theta == 0 && k <= degree && (k & 1) != 0) return theta;
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    const char* const function = "mirel_sph_legendref(unsigned, unsigned, float)";
    // The phase (-1)^m cancels the Condon-Shortley phase (-1)^|m| (m and |m|
    // have the same parity); what remains is the sign of sin(theta)^|m| for
    // odd |m| and that of a negative odd order.
    const std::int64_t a = order < 0 ? -order : order;
    bool negate = order < 0 && (order & 1);
    if (a & 1) {
      constexpr double pi = 3.141592653589793;
      constexpr double two_pi = 6.283185307179586;
      double t = std::fmod(static_cast<double>(theta), two_pi);
      if (t < 0) t = t + two_pi;
      if (t > pi) negate = !negate;
    }
    double rounded = 0;
    if (detail::sph_legendre_rounding(degree, a, negate, theta, rounded)) {
      return policies::narrow_result<float>(rounded, function, pol);
    }
    // (-1)^m is applied in double, exactly, before the narrowing, whose
    // underflow is then +0 whatever the sign of the value lost. The NaN of a
    // domain error passes unchanged: a product with -1 may be compiled as a
    // negation, which would turn its sign on one compiler and not another.
    const double r = detail::spherical_harmonic_r(degree, order, static_cast<double>(theta), 0.0, pol);
    return policies::narrow_result<float>((m & 1u) && !std::isnan(r) ? -r : r, function, pol);
  });
}
