/* The loop a C caller writes over arrays, for compare.py to time beside the
 * ufuncs in the same process: out[i] = mirel_NAMEf(args[0][i], ...), each
 * argument a contiguous array of float, or of unsigned for degrees and
 * orders, in the order of the C function. Returns 0, or -1 for an unknown
 * NAME. */
#include <stddef.h>
#include <string.h>

#include "mirel.h"

#define REAL(k) (((const float*)args[k])[i])
#define WHOLE(k) (((const unsigned*)args[k])[i])
#define OVER_ARRAYS(function, call)                  \
  if (strcmp(name, #function) == 0) {                \
    for (size_t i = 0; i < n; ++i) out[i] = call;    \
    return 0;                                        \
  }

__attribute__((visibility("default"))) int mirel_c_loop(const char* name, const void* const* args, float* out,
                                                        size_t n) {
  OVER_ARRAYS(assoc_laguerre, mirel_assoc_laguerref(WHOLE(0), WHOLE(1), REAL(2)))
  OVER_ARRAYS(assoc_legendre, mirel_assoc_legendref(WHOLE(0), WHOLE(1), REAL(2)))
  OVER_ARRAYS(beta, mirel_betaf(REAL(0), REAL(1)))
  OVER_ARRAYS(comp_ellint_1, mirel_comp_ellint_1f(REAL(0)))
  OVER_ARRAYS(comp_ellint_2, mirel_comp_ellint_2f(REAL(0)))
  OVER_ARRAYS(comp_ellint_3, mirel_comp_ellint_3f(REAL(0), REAL(1)))
  OVER_ARRAYS(cyl_bessel_i, mirel_cyl_bessel_if(REAL(0), REAL(1)))
  OVER_ARRAYS(cyl_bessel_j, mirel_cyl_bessel_jf(REAL(0), REAL(1)))
  OVER_ARRAYS(cyl_bessel_k, mirel_cyl_bessel_kf(REAL(0), REAL(1)))
  OVER_ARRAYS(cyl_neumann, mirel_cyl_neumannf(REAL(0), REAL(1)))
  OVER_ARRAYS(ellint_1, mirel_ellint_1f(REAL(0), REAL(1)))
  OVER_ARRAYS(ellint_2, mirel_ellint_2f(REAL(0), REAL(1)))
  OVER_ARRAYS(ellint_3, mirel_ellint_3f(REAL(0), REAL(1), REAL(2)))
  OVER_ARRAYS(expint, mirel_expintf(REAL(0)))
  OVER_ARRAYS(hermite, mirel_hermitef(WHOLE(0), REAL(1)))
  OVER_ARRAYS(laguerre, mirel_laguerref(WHOLE(0), REAL(1)))
  OVER_ARRAYS(legendre, mirel_legendref(WHOLE(0), REAL(1)))
  OVER_ARRAYS(riemann_zeta, mirel_riemann_zetaf(REAL(0)))
  OVER_ARRAYS(sph_bessel, mirel_sph_besself(WHOLE(0), REAL(1)))
  OVER_ARRAYS(sph_legendre, mirel_sph_legendref(WHOLE(0), WHOLE(1), REAL(2)))
  OVER_ARRAYS(sph_neumann, mirel_sph_neumannf(WHOLE(0), REAL(1)))
  return -1;
}
