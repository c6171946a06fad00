/*
 * mirel: single-precision special functions with a C interface.
 *
 * Every function takes float arguments (and unsigned degrees or orders),
 * evaluates in double (some pieces in x87 long double) and returns a float.
 * Every function reports the same situation the same way, through errno as
 * the C mathematical library does:
 *   overflow      +-HUGE_VALF with the sign of the true value (+-FLT_MAX
 *                 within half an ulp above it), also when the double
 *                 evaluation itself overflowed: ERANGE;
 *   underflow     a nonzero true value that comes out as 0, in the narrowing
 *                 or already inside the evaluation: +0 whatever the sign of
 *                 the value lost, ERANGE;
 *   subnormal     the subnormal value (FLT_MIN when it rounds up to it),
 *                 ERANGE;
 *   pole          where the function tends to one infinity, that infinity
 *                 with ERANGE (Ei(0), K(+-1), Pi(nu, +-1) for nu < 1,
 *                 Y_0(0), K_n(0), y_n(0)); where it has no value, or an
 *                 integral runs through a pole of its integrand, NaN with
 *                 EDOM (zeta(1), Pi(nu, k) for nu >= 1);
 *   domain error  an argument outside the domain: NaN, EDOM;
 *   iteration     an iteration that stopped without meeting its tolerance:
 *                 the best value reached, EDOM;
 *   NaN argument  NaN at once, without a report, in every function and
 *                 whatever the other arguments (a domain error of another
 *                 argument included); the NaN is the first NaN argument,
 *                 quieted. Where the value is a number that does not depend
 *                 on that argument, that number: a degree-0 polynomial is 1
 *                 for every x, P_l^m and the spherical function with m > l
 *                 are 0, F, E and Pi over the empty range phi = +-0 are +-0
 *                 for a NaN k or nu.
 * An exact zero (a zero of a polynomial at 0, a trivial zero of zeta, an
 * order above the degree, an empty range of integration, an exact limit at
 * an infinite argument) is returned without a report. Where a function is
 * odd in an argument, a zero argument gives the zero of its own sign:
 * H_n, P_l, j_n, J_n and I_n of odd degree or order, P_l^m with l + m odd,
 * the spherical function of odd m in theta, and F, E and Pi in phi
 * (H_3(-0) = -0, F(+0, k) = +0). A call that reports nothing leaves errno
 * exactly as it was; when a call reports more than once, errno holds the
 * last report. No function ever throws. All functions are reentrant.
 *
 * Floating-point exception flags. errno is the interface. A call that
 * reports also raises the flag of its outcome: FE_INVALID with EDOM; with
 * ERANGE, FE_DIVBYZERO at a pole, FE_UNDERFLOW for a zero or subnormal
 * result (or FLT_MIN rounded up to), FE_OVERFLOW otherwise. No call lowers a
 * flag. Beyond that there is no promise: the evaluation may raise any flag on
 * the way (an intermediate overflow or underflow, FE_INEXACT), also in a call
 * that reports nothing; a quiet NaN argument raises none, a signalling one
 * FE_INVALID. With floating-point traps enabled the behaviour is undefined.
 *
 * Accuracy. A function described below as correctly rounded returns the
 * float nearest to the true value at its float arguments (ties to even), and
 * the description says how that was shown: "for every float" by comparing
 * the result for each float argument with MPFR (the exhaustive sweep);
 * "on N sampled calls" by the accuracy campaign, which compares N random
 * calls of the function, weighted toward the arguments where results
 * are hard to get right (next to zeros, large degrees and orders, the edges
 * of the domain and of the float range), with a reference rounded correctly
 * at two precisions, and found none misrounded. Every function below is
 * so described; README.md (Accuracy) and docs/accuracy/campaign.md give the
 * regions sampled and the figures.
 */
#ifndef MIREL_H
#define MIREL_H

#include "mirel_version.h"

/* The functions never throw; C++11 and later can say so. */
#if defined(__cplusplus) && (__cplusplus >= 201103L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201103L))
#define MIREL_NOEXCEPT noexcept
#else
#define MIREL_NOEXCEPT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Orthogonal polynomials ------------------------------------------- */

/* Hermite polynomial H_n(x), physicists' normalisation (H_1(x) = 2x); ERANGE
   when the value leaves the float range: +-infinity with the sign of H_n(x),
   also where the recurrence leaves the double range (never NaN), and the
   limit of the leading term at x = +-inf. Correctly rounded on 10^6
   sampled calls (degrees up to 2000, most next to zeros). */
float mirel_hermitef(unsigned n, float x) MIREL_NOEXCEPT;

/* Laguerre polynomial L_n(x); ERANGE when the value leaves the float range,
   with the sign of L_n(x) as for mirel_hermitef. Correctly rounded on 10^6
   sampled calls. */
float mirel_laguerref(unsigned n, float x) MIREL_NOEXCEPT;

/* Associated Laguerre polynomial L_n^m(x) (m = 0 evaluated in long double);
   ERANGE when the value leaves the double or the float range. Correctly
   rounded on 10^6 sampled calls. */
float mirel_assoc_laguerref(unsigned n, unsigned m, float x) MIREL_NOEXCEPT;

/* ---- Legendre functions ---------------------------------------------- */

/*
 * Sign conventions.
 *
 * mirel_assoc_legendref(l, m, x) is P_l^m(x) = (1 - x^2)^(m/2) d^m/dx^m P_l(x),
 * without the Condon-Shortley phase (-1)^m, as ISO/IEC 29124's assoc_legendre:
 *     mirel_assoc_legendref(1, 1, 0.5f) == +0.8660254f    (+sqrt(1 - x^2))
 * mirel_sph_legendref(l, m, theta) is
 *     sqrt((2l + 1)/(4 pi) (l - m)!/(l + m)!) P_l^m(cos theta)
 * with that same P_l^m, so it has no phase either. ISO/IEC 29124's
 * sph_legendre includes (-1)^m, so for odd m the two differ in sign:
 *     mirel_sph_legendref(1, 1, 1.5707964f) == +0.34549415f
 *     std::sph_legendre(1, 1, 1.5707964f)   == -0.34549415f
 * Code written for the standard function gets its values back by negating
 * mirel_sph_legendref for odd m; for even m the two agree.
 *
 * For odd m and theta outside [0, pi], mirel_sph_legendref follows the sign
 * of sin(theta)^m (the harmonic continued through the poles): the value at
 * pi + d is minus the value at pi - d.
 *
 * Degrees and orders of 2^31 or more are read as the negative int value - 2^32
 * (the degree of mirel_sph_legendref excepted, which stays unsigned):
 *     degree -l - 1 is degree l (4294967295 is degree 0);
 *     order -k of mirel_assoc_legendref is (-1)^k (l-k)!/(l+k)! P_l^k(x), and
 *     EDOM with NaN when k > l (2147483648 always is);
 *     order -k of mirel_sph_legendref is (-1)^k times the value of order k.
 * An order m > l that is not read as negative gives 0, signed -0 for odd m.
 */

/* Legendre polynomial P_l(x) for -1 <= x <= 1; EDOM and NaN outside, ERANGE
   for a subnormal result. Correctly rounded on 10^6 sampled calls. */
float mirel_legendref(unsigned l, float x) MIREL_NOEXCEPT;

/* Associated Legendre function P_l^m(x), -1 <= x <= 1, without the
   Condon-Shortley phase; EDOM and NaN for |x| > 1 or an order -k with k > l,
   ERANGE when the value leaves the float (or an intermediate the double)
   range: +-infinity with the sign of the value, or +0 for an underflow.
   Correctly rounded on 10^6 sampled calls (degrees up to 2000, orders up
   to the degree, negative orders among them). */
float mirel_assoc_legendref(unsigned l, unsigned m, float x) MIREL_NOEXCEPT;

/* Spherical associated Legendre function sqrt((2l+1)/(4 pi) (l-m)!/(l+m)!)
   P_l^m(cos theta), theta in radians, P_l^m as for mirel_assoc_legendref;
   every degree and order up to 4294967295 (within 35 us on the latency
   probe's grid; see README.md, Latency, for what is still slower off it);
   ERANGE with +0 below the float range; EDOM with NaN for an
   infinite theta. Correctly rounded on 10^6 sampled calls (degrees up to
   2000). */
float mirel_sph_legendref(unsigned l, unsigned m, float theta) MIREL_NOEXCEPT;

/* ---- Gamma and beta functions ----------------------------------------- */

/* Beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b); EDOM (NaN) when
   a <= 0 or b <= 0; ERANGE when the value leaves the float range.
   Correctly rounded on 10^6 sampled calls (a and b from 1e-38 to 1e30),
   each normal result through a rounding test with a double-double
   evaluation behind it. */
float mirel_betaf(float a, float b) MIREL_NOEXCEPT;

/* ---- Elliptic integrals -----------------------------------------------
 * Modulus k (not the parameter m = k^2), characteristic nu with the sign
 * convention Pi(nu, phi, k) = int_0^phi dt / ((1 - nu sin^2 t)
 * sqrt(1 - k^2 sin^2 t)), so that the integrand has a pole where
 * nu sin^2 t = 1. Argument order: k first, then nu, then phi. */

/* Complete elliptic integral of the first kind K(k); EDOM for |k| > 1,
   ERANGE (+inf, a pole) for |k| = 1. Correctly rounded for every float. */
float mirel_comp_ellint_1f(float k) MIREL_NOEXCEPT;

/* Incomplete elliptic integral of the first kind F(phi, k), odd in phi;
   EDOM for |k| > 1; ERANGE for infinite phi, for |k| = 1 with |phi| beyond
   pi/2 (+-inf, a pole), and for a result beyond FLT_MAX. Correctly rounded
   on 10^6 sampled calls (k next to +-1, phi next to multiples of pi/2 and
   up to 1e30 among them), each result through a rounding test with a
   double-double evaluation behind it. */
float mirel_ellint_1f(float k, float phi) MIREL_NOEXCEPT;

/* Complete elliptic integral of the second kind E(k); EDOM for |k| > 1.
   Correctly rounded for every float. */
float mirel_comp_ellint_2f(float k) MIREL_NOEXCEPT;

/* Incomplete elliptic integral of the second kind E(phi, k), odd in phi;
   EDOM for |k| > 1, ERANGE for infinite phi (tested before k) and for a
   result beyond FLT_MAX. Correctly rounded on 10^6 sampled calls, each
   result through a rounding test with a double-double evaluation behind
   it. */
float mirel_ellint_2f(float k, float phi) MIREL_NOEXCEPT;

/* Complete elliptic integral of the third kind Pi(nu, k); EDOM for |k| > 1
   and for nu >= 1 (the pole of the integrand lies inside the range; its
   principal value is not given); +inf with ERANGE at |k| = 1 for every
   nu < 1, the pole of K(+-1); Pi(-inf, k) is the limit +0 for |k| < 1.
   Correctly rounded on 10^6 sampled calls (nu next to 1 and down to
   -1e30, k next to +-1), each result through a rounding test with a
   double-double evaluation behind it. */
float mirel_comp_ellint_3f(float k, float nu) MIREL_NOEXCEPT;

/* Incomplete elliptic integral of the third kind Pi(nu, phi, k), odd in phi;
   EDOM for |k| > 1, for a pole of the integrand inside [0, phi]
   (nu sin^2 phi > 1 below pi/2, and for nu >= 1 every |phi| beyond pi/2,
   infinite phi included), and for nu = -inf with an infinite phi; ERANGE
   for |k| = 1 with |phi| beyond pi/2 (+-inf with the sign of phi, as for F,
   also for nu = -inf) and for a result beyond FLT_MAX (an infinite phi).
   Pi(-inf, phi, k) is the limit +-0 (the sign of phi) wherever the integral
   converges, and every nu with phi = +-0 gives +-0. Correctly rounded on
   10^6 sampled calls (nu next to 1, nu sin^2 phi next to the pole, nu down
   to -1e30, also with phi beyond pi/2, k next to +-1), each result through
   a rounding test with a double-double evaluation behind it. */
float mirel_ellint_3f(float k, float nu, float phi) MIREL_NOEXCEPT;

/* ---- Exponential integral --------------------------------------------- */

/* Exponential integral Ei(x); ERANGE with -HUGE_VALF at x = 0, with
   +HUGE_VALF above about 93.25, and for the subnormal or vanishing (+0)
   results below about -82.9; Ei(-inf) is -0 without a report. Correctly
   rounded for every float. */
float mirel_expintf(float x) MIREL_NOEXCEPT;

/* ---- Riemann zeta function -------------------------------------------- */

/* Riemann zeta function zeta(x); EDOM with NaN at the pole x = 1, ERANGE
   with +-HUGE_VALF where |zeta(x)| exceeds the float range (x < -65).
   Correctly rounded for every float. */
float mirel_riemann_zetaf(float x) MIREL_NOEXCEPT;

/* ---- Bessel functions of the first and second kind -------------------
 * Cylindrical Bessel functions of real order nu; the order comes first.
 * Every real order is accepted, negative ones included (J_-nu and Y_-nu by
 * the reflection formulas). Orders of 2^31 or more in magnitude (all even
 * integers) give the limits where x is far enough below the order: J = +0
 * and Y = -HUGE_VALF, both with ERANGE (an infinite order: J = +0 without
 * a report); nearer to the order and beyond it they are values for every
 * float order, from expansions in 1/nu whose phase is reduced exactly. J_nu(x)
 * and Y_nu(x) at x = +inf (J_n at -inf too) are +0 without a report, the
 * limit of an oscillation about 0, for negative orders too. */

/* Bessel function of the first kind J_nu(x). Negative x is accepted for
   integer orders (J_n(-x) = (-1)^n J_n(x)); a non-integer order with x < 0
   gives NaN with EDOM, as does a negative non-integer order at x = 0.
   ERANGE for a result beyond the float range (+-HUGE_VALF with the sign of
   the true value) or below it (subnormal, or +0 where the true value is
   not 0). The orders 0 and +-1 are correctly rounded for every float x,
   every order on 10^6 sampled calls (orders to 150 and half-integers, next
   to zeros, about the turning point x ~ nu, negative orders, tiny and large
   x, orders from 1000 to 10^5), each result of every order through a
   rounding test with a double-double evaluation behind it. */
float mirel_cyl_bessel_jf(float nu, float x) MIREL_NOEXCEPT;

/* Bessel function of the second kind (Neumann function) Y_nu(x), for x > 0:
   x < 0, and x = 0 with nu != 0, give NaN with EDOM; Y_0(0) = -HUGE_VALF
   with ERANGE. A result beyond the float range is +-HUGE_VALF with ERANGE
   and the sign of the true value (for negative non-integer orders it can be
   either). The orders 0 and +-1 are correctly rounded for every float x,
   every order on 10^6 sampled calls and through a rounding test (as for
   mirel_cyl_bessel_jf). */
float mirel_cyl_neumannf(float nu, float x) MIREL_NOEXCEPT;

/* ---- Modified Bessel functions I and K --------------------------------
 * Order first, then the argument. Every real order is accepted; negative
 * orders follow I_-nu = I_nu + (2/pi) sin(nu pi) K_nu and K_-nu = K_nu.
 * A negative x is accepted by I for an integer order only
 * (I_n(-x) = (-1)^n I_n(x)); otherwise it is EDOM with NaN, as is x <= 0
 * for K of a non-integer order. Results beyond the float range are
 * +-HUGE_VALF with ERANGE, vanishing ones +0 with ERANGE; orders far beyond
 * the argument (|nu| >= 2^31 included) give these at once. */

/* Modified Bessel function of the first kind I_nu(x). I_nu(0) is 1 for
   nu = 0, 0 for nu > 0 and for negative integers, and EDOM with NaN for a
   negative non-integer nu (a pole); I_nu(+inf) is +HUGE_VALF with ERANGE;
   an infinite order gives +0. The orders 0 and 1 are correctly rounded for
   every positive float x, every order on 10^6 sampled calls (orders to
   10^5, next to the zero of I_-nu, the edge of overflow among them), each
   result of a finite order through a rounding test with a double-double
   evaluation behind it. */
float mirel_cyl_bessel_if(float nu, float x) MIREL_NOEXCEPT;

/* Modified Bessel function of the second kind K_nu(x), x > 0. K_n(0) is
   +HUGE_VALF with ERANGE for an integer n; K_nu(+inf) is +0; an infinite
   order gives +HUGE_VALF with ERANGE. The orders 0 and 1 are correctly
   rounded for every positive float x, every order on 10^6 sampled calls
   (orders to 10^5, x about the order and at the edge of underflow among
   them), each result of a finite order through a rounding test as for
   mirel_cyl_bessel_if. */
float mirel_cyl_bessel_kf(float nu, float x) MIREL_NOEXCEPT;

/* ---- Spherical Bessel functions ---------------------------------------
 * Order n first (unsigned, every value accepted), then x >= 0:
 *   j_n(x) = sqrt(pi/(2x)) J_{n+1/2}(x),  y_n(x) = sqrt(pi/(2x)) Y_{n+1/2}(x).
 * x < 0 is EDOM with NaN. Both tend to +0 as x -> +inf, which they return
 * at x = +inf without a report. Orders far beyond x give the limits at once
 * (j_n = +0, y_n = -HUGE_VALF, both with ERANGE) up to n = 4294967295;
 * nearer to the order and beyond it every order has its value, from the
 * same expansions in 1/nu as J and Y. */

/* Spherical Bessel function of the first kind j_n(x); j_0(0) = 1 and
   j_n(0) = +0 for n >= 1; ERANGE with +0 where j_n is below the float range
   (small x against a large order). Correctly rounded on 10^6 sampled calls
   (orders to 10^5, next to zeros and about the turning point among them);
   every order below 501 and from 1000 on (and every order below x = 1)
   through a rounding test with a double-double evaluation behind it. */
float mirel_sph_besself(unsigned n, float x) MIREL_NOEXCEPT;

/* Spherical Bessel function of the second kind (spherical Neumann function)
   y_n(x); ERANGE with -HUGE_VALF at x = +-0 (a pole) and wherever y_n is
   beyond the float range (small x against the order). Correctly rounded on
   10^6 sampled calls; the orders below 501 and from 1000 on through a
   rounding test (as for mirel_sph_besself). */
float mirel_sph_neumannf(unsigned n, float x) MIREL_NOEXCEPT;

/* ---- Version ----------------------------------------------------------
 * The header's version is MIREL_VERSION_MAJOR, MIREL_VERSION_MINOR and
 * MIREL_VERSION_PATCH, also as the string MIREL_VERSION_STRING and the
 * number MIREL_VERSION_NUMBER. A program may run with another libmirel.so.1
 * than the one it was built against; these two functions tell the version of
 * the library that is loaded. Neither writes errno:
 *     if (mirel_version_number() < MIREL_VERSION_NUMBER)
 *       fprintf(stderr, "mirel %s is older than its header %s\n",
 *               mirel_version(), MIREL_VERSION_STRING);
 */

/* The version of the loaded library as "MAJOR.MINOR.PATCH", a string with
   static storage that the caller must not free. */
const char* mirel_version(void) MIREL_NOEXCEPT;

/* The version of the loaded library as one number,
   MAJOR * 10000 + MINOR * 100 + PATCH (10000 for 1.0.0). */
int mirel_version_number(void) MIREL_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#undef MIREL_NOEXCEPT

#endif /* MIREL_H */
