"""SciPy's call for each mirel function, on mirel's arguments in mirel's order.

These are the rows of README.md's table "From scipy.special to mirel": the
conventions that differ are mapped here (argument order, the Condon-Shortley
phase, the parameter m = k^2 of SciPy's elliptic integrals, sph_harm's order
of the angles). python/tests/test_scipy_calls.py checks every row against
mirel; bench/compare.py times them.
"""
import numpy as np
import scipy.special as sc


def _phase(m):
    """(-1)^m, the Condon-Shortley phase that SciPy includes and mirel leaves out."""
    return np.where(np.asarray(m) % 2 == 1, -1.0, 1.0)


def _comp_ellint_3(k, nu):
    # Pi(nu, k) = RF(0, 1 - k^2, 1) + nu/3 RJ(0, 1 - k^2, 1, 1 - nu)
    return sc.elliprf(0, 1 - k * k, 1) + nu / 3 * sc.elliprj(0, 1 - k * k, 1, 1 - nu)


def _ellint_3(k, nu, phi):
    # Pi(nu, phi, k) for |phi| <= pi/2, s = sin(phi), c = cos(phi):
    # s RF(c^2, 1 - k^2 s^2, 1) + nu/3 s^3 RJ(c^2, 1 - k^2 s^2, 1, 1 - nu s^2)
    s, c = np.sin(phi), np.cos(phi)
    return (s * sc.elliprf(c * c, 1 - k * k * s * s, 1)
            + nu / 3 * s**3 * sc.elliprj(c * c, 1 - k * k * s * s, 1, 1 - nu * s * s))


CALLS = {
    "assoc_laguerre": lambda n, m, x: sc.eval_genlaguerre(n, m, x),
    "assoc_legendre": lambda l, m, x: _phase(m) * sc.lpmv(m, l, x),
    "beta": sc.beta,
    "comp_ellint_1": lambda k: sc.ellipk(k * k),
    "comp_ellint_2": lambda k: sc.ellipe(k * k),
    "comp_ellint_3": _comp_ellint_3,
    "cyl_bessel_i": sc.iv,
    "cyl_bessel_j": sc.jv,
    "cyl_bessel_k": sc.kv,
    "cyl_neumann": sc.yv,
    "ellint_1": lambda k, phi: sc.ellipkinc(phi, k * k),
    "ellint_2": lambda k, phi: sc.ellipeinc(phi, k * k),
    "ellint_3": _ellint_3,
    "expint": sc.expi,
    "hermite": sc.eval_hermite,
    "laguerre": sc.eval_laguerre,
    "legendre": sc.eval_legendre,
    "riemann_zeta": sc.zeta,
    "sph_bessel": sc.spherical_jn,
    "sph_legendre": lambda l, m, theta: _phase(m) * sc.sph_harm(m, l, 0, theta).real,
    "sph_neumann": sc.spherical_yn,
}
