"""I_nu(x) and K_nu(x) of float orders from 2^50 to the largest float
(mirel_cyl_bessel_if, mirel_cyl_bessel_kf), where the library takes the
exponent nu eta about its zero z0 = 0.66274... (src/bessel/bessel_ik_huge_order.hpp).

At these orders the two functions lie inside the float range only for x
within a few hundred of z0 nu, and a float x comes that close only where
x/nu is one of the best approximations of z0 by a ratio of two floats:
huge_order_candidates finds every pair within 1024 of it (every 24-bit
significand b of the order, 2 z0 b against the nearest integer in 128-bit
fixed point), all below the order 2^57: the whole of what the library
evaluates at these orders rather than deciding the side of the range from
the offset. The grid holds all of them, the floats next to z0 nu at orders
up to the largest float (beyond the range, on either side), and tiny and
huge x.

The reference is Debye's expansion (DLMF 10.41.3, 10.41.4) as
tools/reference/bessel_large_order.py takes it (U_0 .. U_19 at 60 + log10 nu
digits), which at these orders converges like nu^-k. Every row inside the
float range is confirmed by a second method that shares only the exponent
with it: the integrals K_nu(x) = int_0^inf e^(-x cosh t) cosh(nu t) dt
and I_nu(x) = (1/pi) int_0^pi e^(x cos t) cos(nu t) dt (nu an integer) taken
through their saddle points at sinh t0 = nu/x (on the real axis for K, on
the line Re t = t0 for I), where with R = sqrt(x^2 + nu^2)
    K = e^(-nu eta)/2 int e^(-R (cosh s - 1) - nu (sinh s - s)) ds,
    I = e^(nu eta)/(2 pi) int e^(R (cos s - 1)) cos(nu (sin s - s)) ds,
by mpmath's quadrature at 256 bits (agreement to 2^-150 asserted).

    /usr/bin/python3 tools/gen_reference.py bessel_ik_huge_order_i bessel_ik_huge_order_k
"""

from mpmath import mp, mpf, sqrt, log, exp, pi, sinh, sin, cos, quad, findroot

from reference.bessel_large_order import debye_ik
from reference.common import FLT_MAX, f32, float_neighbours

QUAD_BITS = 256


def z0_value():
    with mp.workprec(400):
        return findroot(lambda z: sqrt(1 + z * z) + log(z / (1 + sqrt(1 + z * z))), mpf("0.6627"))


def saddle_integrals(nu, x):
    """I_nu(x), K_nu(x) by the integrals through the saddle point (above),
    for an integer nu."""
    with mp.workprec(QUAD_BITS):
        nu = abs(mpf(nu))
        x = mpf(x)
        with mp.workprec(4 * QUAD_BITS):
            z = x / nu
            root = sqrt(1 + z * z)
            nu_eta = nu * (root + log(z / (1 + root)))
            big_r = sqrt(x * x + nu * nu)
        scale = 1 / sqrt(big_r)

        def k_integrand(tau):
            with mp.workprec(4 * QUAD_BITS):
                s = tau * scale
                return exp(-2 * big_r * sinh(s / 2) ** 2 - nu * (sinh(s) - s))

        def i_integrand(tau):
            with mp.workprec(4 * QUAD_BITS):
                s = tau * scale
                return exp(-2 * big_r * sin(s / 2) ** 2) * cos(nu * (sin(s) - s))

        nodes = [-48, -24, -12, -6, 0, 6, 12, 24, 48]
        k = exp(-nu_eta) / 2 * scale * quad(k_integrand, nodes)
        i = exp(nu_eta) / (2 * pi) * scale * quad(i_integrand, nodes)
        return +i, +k


def huge_order_ik(nu, x, which):
    value = value_of(nu, x, which)
    if inside_float_range(value):
        second = saddle_integrals(nu, x)[which]
        with mp.workprec(QUAD_BITS):
            assert abs(second - value) <= mpf(2) ** -150 * abs(value), (nu, x, second, value)
    return value


def huge_order_candidates(reach):
    """Every pair (nu, x) of floats with nu >= 2^50 and |x - z0 nu| <= reach:
    nu = b 2^E (b of 24 bits, E >= 27) and x the float nearest z0 nu (its
    spacing, 2^(E-1) or 2^E, is far above reach, so no other float comes
    that close), kept where 2 z0 b lies within reach/2^(E-1) of an integer
    (an even one where x reaches the binade of nu)."""
    z0 = z0_value()
    scale = 1 << 128
    with mp.workprec(256):
        two_z0 = int(2 * z0 * scale)
    lowest_exponent, highest_exponent = 27, 104
    cases = []
    for b in range(1 << 23, 1 << 24):
        r = (b * two_z0) % scale
        offset = min(r, scale - r)  # |x - z0 nu| in units of 2^(E-1), times scale
        if (b * two_z0 + scale // 2) // scale >= 1 << 24:
            # x in the binade of nu, its spacing 2^E: z0 b against an integer.
            r = (b * two_z0 // 2) % scale
            offset = 2 * min(r, scale - r)
        for e in range(lowest_exponent, highest_exponent + 1):
            if offset * 2 ** (e - 1) > reach * scale:
                break
            nu = float(b) * 2.0 ** e
            cases.append((nu, f32(float(z0 * nu))))
    return sorted(cases)


def value_of(nu, x, which):
    return debye_ik(abs(mpf(nu)), x)[which]


def inside_float_range(v):
    return mpf(2) ** -150 <= abs(v) <= mpf(FLT_MAX)


def huge_order_grid(which):
    """Every pair of floats of order 2^50 or more whose offset from z0 nu is
    within the limit of bessel_ik_huge_order.hpp (1024, beyond which the
    library decides the side of the range from the offset alone): those
    inside the float range for I or K, the rest outside; for I the ones
    inside again at the negative order (I_-n = I_n). Then the floats next to
    z0 nu at orders up to the largest float, and tiny and huge x."""
    cases = huge_order_candidates(1024)
    if which == 0:
        cases += [(-nu, x) for nu, x in cases if inside_float_range(value_of(nu, x, 0))]
    z0 = z0_value()
    for nu in [2.0 ** 50, 3.0 * 2 ** 51, 2.0 ** 57, 1e20, 2.0 ** 64, 1e30, 2.0 ** 100, 2.0 ** 127, FLT_MAX]:
        nu = f32(nu)
        cases += [(nu, x) for x in float_neighbours(f32(float(z0 * nu)), (-2, -1, 0, 1, 2))]
        cases += [(nu, f32(x)) for x in (1e-30, 1.0, nu * 0.25, nu, FLT_MAX) if 0 < f32(x) <= FLT_MAX]
    return cases


TABLES = {
    "bessel_ik_huge_order_i": (lambda nu, x: huge_order_ik(nu, x, 0), lambda: huge_order_grid(0)),
    "bessel_ik_huge_order_k": (lambda nu, x: huge_order_ik(nu, x, 1), lambda: huge_order_grid(1)),
}
