"""The README's table from scipy.special to mirel: every row gives mirel's values (needs SciPy)."""
import os
import sys

import numpy as np
import pytest

import mirel

pytest.importorskip("scipy.special")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from scipy_calls import CALLS  # noqa: E402

# Arguments that tell the conventions apart: odd and even orders, negative x,
# k != phi and |k| not small (m = k^2), an angle beyond pi/2 for sph_legendre.
ARGUMENTS = {
    "assoc_laguerre": ([0, 3, 7], [0, 2, 5], [0.5, -1.25, 3.0]),
    "assoc_legendre": ([1, 3, 6], [1, 2, 3], [0.3, -0.7, 0.9]),
    "beta": ([0.5, 2.5, 7.0], [1.5, 0.25, 3.0]),
    "comp_ellint_1": ([0.0, 0.6, -0.95],),
    "comp_ellint_2": ([0.0, 0.6, -0.95],),
    "comp_ellint_3": ([0.2, 0.6, -0.9], [-2.0, 0.3, 0.8]),
    "cyl_bessel_i": ([0.0, 1.5, -2.3], [0.7, 4.0, 12.0]),
    "cyl_bessel_j": ([0.0, 1.5, -2.3], [0.7, 4.0, 12.0]),
    "cyl_bessel_k": ([0.0, 1.5, -2.3], [0.7, 4.0, 12.0]),
    "cyl_neumann": ([0.0, 1.5, -2.3], [0.7, 4.0, 12.0]),
    "ellint_1": ([0.3, 0.8, -0.95], [0.4, 1.2, -1.5]),
    "ellint_2": ([0.3, 0.8, -0.95], [0.4, 1.2, -1.5]),
    "ellint_3": ([0.3, 0.8, -0.95], [-1.5, 0.4, 0.7], [0.4, 1.2, -1.5]),
    "expint": ([-3.0, 0.5, 10.0],),
    "hermite": ([0, 3, 8], [0.5, -1.25, 2.0]),
    "laguerre": ([0, 3, 8], [0.5, -1.25, 2.0]),
    "legendre": ([0, 3, 8], [0.5, -0.25, 0.9]),
    "riemann_zeta": ([-7.5, 0.5, 3.0],),
    "sph_bessel": ([0, 1, 5], [0.5, 3.0, 11.0]),
    "sph_legendre": ([1, 3, 6], [1, 2, 3], [0.4, 2.0, 2.9]),
    "sph_neumann": ([0, 1, 5], [0.5, 3.0, 11.0]),
}


@pytest.mark.parametrize("name", sorted(CALLS))
def test_the_scipy_call_gives_mirel_s_values(name):
    f = getattr(mirel, name)
    parameters = list(f.__signature__.parameters)[:f.nin]
    arguments = [np.array(a, dtype=np.int64) if p in ("n", "m", "l") else np.float32(a)
                 for p, a in zip(parameters, ARGUMENTS[name])]
    expected = f(*arguments)
    got = CALLS[name](*[a.astype(np.float64) if a.dtype == np.float32 else a for a in arguments])
    np.testing.assert_allclose(got, expected, rtol=2e-6, atol=0)


def test_sph_harm_is_sph_legendre_with_the_phase_and_the_azimuth_factor():
    # sph_harm(m, l, azimuth, polar) = (-1)^m sph_legendre(l, m, polar) e^{i m azimuth}
    import scipy.special as sc
    l, m, polar, azimuth = np.array([2, 5, 7]), np.array([1, 2, 5]), np.float32([0.3, 1.9, 2.6]), 0.7
    expected = (-1.0) ** m * mirel.sph_legendre(l, m, polar) * np.exp(1j * m * azimuth)
    np.testing.assert_allclose(sc.sph_harm(m, l, azimuth, polar.astype(np.float64)), expected, rtol=2e-6)


def test_negative_orders_map_as_the_unsigned_order_two_to_the_32_below():
    import scipy.special as sc
    l, m, x, azimuth = np.array([2, 3, 5]), np.array([-1, -2, -3]), np.float32([0.5, -0.3, 0.8]), 0.4
    np.testing.assert_allclose(sc.lpmv(m, l, x.astype(np.float64)),
                               (-1.0) ** m * mirel.assoc_legendre(l, m % 2**32, x), rtol=2e-6)
    np.testing.assert_allclose(sc.sph_harm(m, l, azimuth, x.astype(np.float64) + 1),
                               (-1.0) ** m * mirel.sph_legendre(l, m % 2**32, x + 1) * np.exp(1j * m * azimuth),
                               rtol=2e-6)
