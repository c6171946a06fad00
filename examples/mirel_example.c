/* A tour of mirel: a few values of each available function with the errno
   outcome of each call. */
#include <errno.h>
#include <mirel.h>
#include <stdio.h>
#include <string.h>

/* Any code other than the two math errors falls through to strerror, so an unexpected errno is
   shown by its text. */
static const char* outcome(int e) {
  if (e == 0) return "ok";
  if (e == EDOM) return "EDOM";
  if (e == ERANGE) return "ERANGE";
  return strerror(e);
}

/* errno is cleared first because a successful call leaves an old value standing, and copied before
   printf, which may change it. The argument is evaluated once; #call prints its source text. */
#define SHOW(call)                                                 \
  do {                                                             \
    errno = 0;                                                     \
    float value_ = (call);                                         \
    int error_ = errno;                                            \
    printf("%-40s = %-14.8g %s\n", #call, (double)value_, outcome(error_)); \
  } while (0)

int main(void) {
  SHOW(mirel_hermitef(3u, 0.5f));
  SHOW(mirel_hermitef(10u, 2.0f));
  /* H_30(100) is near 200^30, about 1e69, already past the float maximum of about 3.4e38. */
  SHOW(mirel_hermitef(30u, 100.0f));
  SHOW(mirel_hermitef(200u, 100.0f));
  SHOW(mirel_laguerref(5u, 1.5f));
  SHOW(mirel_laguerref(60u, -300.0f));
  SHOW(mirel_assoc_laguerref(4u, 2u, 0.75f));
  /* L_1^m(0) = m + 1 = 4294967296 here, one more than a 32-bit unsigned can hold, though a float
     represents it exactly. */
  SHOW(mirel_assoc_laguerref(1u, 4294967295u, 0.0f));
  SHOW(mirel_betaf(2.0f, 3.0f));
  SHOW(mirel_betaf(0.0f, 1.0f));
  /* B(1000, 1000) is far below the smallest subnormal float, so this one underflows. */
  SHOW(mirel_betaf(1000.0f, 1000.0f));
  SHOW(mirel_legendref(5u, 0.3f));
  SHOW(mirel_legendref(2u, 1.5f));
  SHOW(mirel_assoc_legendref(3u, 1u, 0.5f));
  SHOW(mirel_sph_legendref(3u, 1u, 1.0f));
  SHOW(mirel_comp_ellint_1f(0.5f));
  SHOW(mirel_comp_ellint_1f(1.0f));
  SHOW(mirel_ellint_2f(0.5f, 1.0f));
  SHOW(mirel_ellint_3f(0.5f, 0.25f, 1.0f));
  SHOW(mirel_comp_ellint_3f(0.5f, 1.5f));
  SHOW(mirel_expintf(1.0f));
  /* Next to the positive zero of Ei, where the terms nearly cancel and relative accuracy is
     hardest to keep. */
  SHOW(mirel_expintf(0.3725074f));
  SHOW(mirel_expintf(-2.5f));
  SHOW(mirel_expintf(0.0f));
  SHOW(mirel_expintf(100.0f));
  SHOW(mirel_riemann_zetaf(2.0f));
  SHOW(mirel_riemann_zetaf(0.5f));
  SHOW(mirel_riemann_zetaf(-1.0f));
  SHOW(mirel_riemann_zetaf(-7.5f));
  SHOW(mirel_riemann_zetaf(1.0f));
  SHOW(mirel_riemann_zetaf(-80.5f));
  SHOW(mirel_cyl_bessel_jf(2.3f, 5.0f));
  SHOW(mirel_cyl_bessel_jf(-0.5f, 1.0f));
  /* An integer order stays real at negative x: J_3(-1) = -J_3(1). The order 2.5 on the next line
     has no real value there. */
  SHOW(mirel_cyl_bessel_jf(3.0f, -1.0f));
  SHOW(mirel_cyl_bessel_jf(2.5f, -1.0f));
  SHOW(mirel_cyl_neumannf(2.3f, 5.0f));
  SHOW(mirel_cyl_neumannf(0.0f, 0.0f));
  SHOW(mirel_cyl_neumannf(-1001.3f, 10.0f));
  SHOW(mirel_cyl_bessel_if(2.5f, 1.0f));
  SHOW(mirel_cyl_bessel_if(-2.5f, 1.0f));
  SHOW(mirel_cyl_bessel_if(3.0f, -1.0f));
  SHOW(mirel_cyl_bessel_if(-0.5f, 0.0f));
  SHOW(mirel_cyl_bessel_if(2.5f, 100.0f));
  SHOW(mirel_cyl_bessel_kf(0.5f, 1.0f));
  SHOW(mirel_cyl_bessel_kf(2.0f, 0.0f));
  SHOW(mirel_cyl_bessel_kf(1100.5f, 746.0f));
  SHOW(mirel_cyl_bessel_kf(3e9f, 1.0f));
  SHOW(mirel_sph_besself(0u, 0.0f));
  SHOW(mirel_sph_besself(2u, 0.5f));
  SHOW(mirel_sph_besself(5u, 10.0f));
  /* Near zero j_n(x) behaves as x^n / (2n+1)!!, so x^40 = 1e-120 alone is below float range. */
  SHOW(mirel_sph_besself(40u, 0.001f));
  SHOW(mirel_sph_neumannf(1u, 2.0f));
  SHOW(mirel_sph_neumannf(3u, 0.0f));
  /* About -19!! / x^11 = -6.5e30: huge, but still a finite float. */
  SHOW(mirel_sph_neumannf(10u, 0.01f));
  return 0;
}
