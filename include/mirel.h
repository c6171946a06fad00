/*
 * mirel: single-precision special functions with a C interface.
 *
 * Every function takes float arguments (and unsigned degrees or orders),
 * evaluates in double (some pieces in x87 long double) and returns a float.
 * Failures are reported as the C mathematical library does:
 *   EDOM    argument outside the domain, a pole, or an iteration that did not
 *           converge (the best value reached is returned);
 *   ERANGE  result too large for float (±HUGE_VALF), too small (+0), or
 *           subnormal (the subnormal value).
 * A call that reports nothing leaves errno exactly as it was; no function
 * ever throws. All functions are reentrant.
 */
#ifndef MIREL_H
#define MIREL_H

#ifdef __cplusplus
#define MIREL_NOEXCEPT noexcept
extern "C" {
#else
#define MIREL_NOEXCEPT
#endif

/* ---- Orthogonal polynomials ------------------------------------------- */

/* Hermite polynomial H_n(x), physicists' normalisation (H_1(x) = 2x); ERANGE
   when the value leaves the float range. */
float mirel_hermitef(unsigned n, float x) MIREL_NOEXCEPT;

/* Laguerre polynomial L_n(x); ERANGE when the value leaves the float range. */
float mirel_laguerref(unsigned n, float x) MIREL_NOEXCEPT;

/* Associated Laguerre polynomial L_n^m(x) (m = 0 evaluated in long double);
   ERANGE when the value leaves the double or the float range. */
float mirel_assoc_laguerref(unsigned n, unsigned m, float x) MIREL_NOEXCEPT;

/* ---- Gamma and beta functions ----------------------------------------- */

/* Beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b); EDOM (NaN) when
   a <= 0 or b <= 0; ERANGE when the value leaves the float range. */
float mirel_betaf(float a, float b) MIREL_NOEXCEPT;

/* ---- Elliptic integrals -----------------------------------------------
 * Modulus k (not the parameter m = k^2), characteristic nu with the sign
 * convention Pi(nu, phi, k) = int_0^phi dt / ((1 - nu sin^2 t)
 * sqrt(1 - k^2 sin^2 t)), so that the integrand has a pole where
 * nu sin^2 t = 1. Argument order: k first, then nu, then phi. */

/* Complete elliptic integral of the first kind K(k); EDOM for |k| > 1,
   ERANGE (+inf) for |k| = 1. */
float mirel_comp_ellint_1f(float k) MIREL_NOEXCEPT;

/* Incomplete elliptic integral of the first kind F(phi, k), odd in phi;
   EDOM for |k| > 1 and for a NaN phi; ERANGE for infinite phi, for |k| = 1
   with |phi| beyond pi/2, and for a result beyond FLT_MAX. */
float mirel_ellint_1f(float k, float phi) MIREL_NOEXCEPT;

/* Complete elliptic integral of the second kind E(k); EDOM for |k| > 1. */
float mirel_comp_ellint_2f(float k) MIREL_NOEXCEPT;

/* Incomplete elliptic integral of the second kind E(phi, k), odd in phi;
   EDOM for |k| > 1 and for a NaN phi, ERANGE for infinite phi (tested before
   k) and for a result beyond FLT_MAX. */
float mirel_ellint_2f(float k, float phi) MIREL_NOEXCEPT;

/* Complete elliptic integral of the third kind Pi(nu, k); EDOM for |k| >= 1
   and for nu >= 1, where it diverges. */
float mirel_comp_ellint_3f(float k, float nu) MIREL_NOEXCEPT;

/* Incomplete elliptic integral of the third kind Pi(nu, phi, k), odd in phi;
   EDOM for |k| > 1, for a pole of the integrand inside [0, phi]
   (nu sin^2 phi > 1, or nu = 1 = |k| with |phi| beyond pi/2), for |k| = 1
   with |phi| beyond pi/2, for nu > 1 with |phi| > 2^52, and for most NaN
   arguments; ERANGE for a result beyond FLT_MAX (an infinite phi). */
float mirel_ellint_3f(float k, float nu, float phi) MIREL_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#undef MIREL_NOEXCEPT

#endif /* MIREL_H */
