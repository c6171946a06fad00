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

/* ---- Exponential integral --------------------------------------------- */

/* Exponential integral Ei(x); ERANGE with -HUGE_VALF at x = 0, with
   +HUGE_VALF above about 93.25, and for the subnormal or vanishing results
   of -708 < x < -82.9 (from -708 down, -0 without a report). */
float mirel_expintf(float x) MIREL_NOEXCEPT;

/* ---- Riemann zeta function -------------------------------------------- */

/* Riemann zeta function zeta(x); EDOM with NaN at the pole x = 1, ERANGE
   with +-HUGE_VALF where |zeta(x)| exceeds the float range (x < -65). */
float mirel_riemann_zetaf(float x) MIREL_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#undef MIREL_NOEXCEPT

#endif /* MIREL_H */
