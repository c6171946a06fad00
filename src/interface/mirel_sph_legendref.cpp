// mirel_sph_legendref: the spherical associated Legendre function, the real
// spherical harmonic of spherical_harmonic_r (legendre.hpp) at phi = 0 with
// the Condon-Shortley phase removed.
#include <cstdint>

#include "mirel.h"
#include "policies/call_frame.hpp"
#include "policies/policy.hpp"
#include "polynomials/legendre.hpp"

MIREL_EXPORT float mirel_sph_legendref(unsigned l, unsigned m, float theta) noexcept {
  using namespace mirel::math;
  // The degree stays unsigned; the order is read as a signed int (2^31 and
  // above arrive negative).
  const std::int64_t degree = l;
  const std::int64_t order = static_cast<int>(m);
  return policies::with_errno_frame([&] {
    const policies::errno_policy pol;
    return detail::without_condon_shortley_phase(
        m, detail::spherical_harmonic_r(degree, order, static_cast<double>(theta), 0.0, pol),
        "mirel_sph_legendref(unsigned, unsigned, float)", pol);
  });
}
