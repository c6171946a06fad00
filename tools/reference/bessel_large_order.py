"""Bessel functions of large order, 10^3 to 10^9 and the ends of the unsigned
range: J, Y, I, K (mirel_cyl_bessel_jf, _neumannf, _if, _kf) and the
spherical j, y (mirel_sph_besself, mirel_sph_neumannf), where the library
takes its expansions in 1/nu (src/bessel/bessel_large_order.hpp).

mpmath's own besselj and bessely sum hypergeometric series of about x terms
at these orders (minutes a value, and its besselk is known to go wrong near
nu ~ x ~ 700), so the references come from the expansions themselves, taken
much further and in high precision:

    J, Y   the uniform expansion in Airy functions (DLMF 10.20.4, 10.20.5),
           valid for every z = x/nu, with A_0 .. A_3 and B_0 .. B_3 from their
           defining sums (DLMF 10.20.10, 10.20.11) at 250 digits; mpmath's
           airyai, airybi. Omitted: A_4/nu^8, below 1e-24 of the value.
    I, K   Debye's expansion (DLMF 10.41.3, 10.41.4) with U_0 .. U_19.

Both are confirmed at order 1000, where they are the least accurate, against
mpmath's series (which MPFR's jn and yn agree with to 25 digits there):
confirm_against_mpmath(), a few minutes, run by hand with
    cd tools && /usr/bin/python3 -c "from reference.bessel_large_order import *; confirm_against_mpmath()"
"""

import math
import random

from mpmath import (mp, mpf, mpc, sqrt, log, acos, atan, cos, sin, airyai, airybi, cbrt, exp, pi, besselj,
                    bessely, besseli, re, im)

from reference.common import FLT_MAX, WORK_BITS, f32, float_neighbours

UNIFORM_TERMS = 4       # A_0 .. A_3, B_0 .. B_3
DEBYE_TERMS = 20        # U_0 .. U_19 for I and K
HUGE_ORDER_TERMS = (20, 28)   # U_k of the two evaluations of the huge-order tables
HUGE_ORDER_BITS = (448, 704)  # and their working precisions
SUM_DIGITS = 250        # the defining sums of A_k, B_k cancel as zeta -> 0


def debye_polynomials(count):
    """U_k(p) as lists of exact rational coefficients (DLMF 10.41.10)."""
    from fractions import Fraction
    U = [{0: Fraction(1)}]
    while len(U) < count:
        Uk = U[-1]
        R = {}
        for e, c in Uk.items():  # p^2 (1 - p^2) U_k'(p)/2
            if e > 0:
                R[e + 1] = R.get(e + 1, 0) + c * e / 2
                R[e + 3] = R.get(e + 3, 0) - c * e / 2
        for e, c in Uk.items():  # (1/8) int_0^p (1 - 5t^2) U_k(t) dt
            R[e + 1] = R.get(e + 1, 0) + c / (e + 1) / 8
            R[e + 3] = R.get(e + 3, 0) - 5 * c / (e + 3) / 8
        U.append({e: c for e, c in R.items() if c != 0})
    return U


U = debye_polynomials(max(DEBYE_TERMS, 2 * UNIFORM_TERMS, max(HUGE_ORDER_TERMS)))


def u_eval(k, p):
    return sum(mpf(c.numerator) / c.denominator * p ** e for e, c in U[k].items())


def airy_constants(count):
    u = [mpf(1)]
    for k in range(1, count):
        u.append(u[-1] * (6 * k - 5) * (6 * k - 3) * (6 * k - 1) / ((2 * k - 1) * 216 * k))
    v = [mpf(1)] + [-(6 * k + 1) * u[k] / (6 * k - 1) for k in range(1, count)]
    return u, v


def zeta_of(z):
    if z < 1:
        r = sqrt((1 - z) * (1 + z))
        return (mpf(3) / 2 * (log((1 + r) / z) - r)) ** (mpf(2) / 3)
    r = sqrt((z - 1) * (z + 1))
    return -(mpf(3) / 2 * (r - acos(1 / z))) ** (mpf(2) / 3)


def uniform_sums(z, nu):
    """zeta, sum A_k/nu^2k and sum B_k/nu^2k at z (z != 1)."""
    zeta = zeta_of(z)
    if z < 1:
        rz = sqrt(zeta)
        root = sqrt((1 - z) * (1 + z))
    else:
        rz = mpc(0, sqrt(-zeta))
        root = mpc(0, sqrt((z - 1) * (z + 1)))
    p = 1 / root
    zeta32 = rz ** 3
    u, v = airy_constants(2 * UNIFORM_TERMS + 2)
    Us = [u_eval(k, p) for k in range(2 * UNIFORM_TERMS)]
    A = B = 0
    for k in range(UNIFORM_TERMS):
        a = sum((mpf(3) / 2) ** j * v[j] * zeta32 ** (-j) * Us[2 * k - j] for j in range(2 * k + 1))
        b = -sum((mpf(3) / 2) ** j * u[j] * zeta32 ** (-j) * Us[2 * k - j + 1] for j in range(2 * k + 2)) / rz
        A += a / nu ** (2 * k)
        B += b / nu ** (2 * k)
    return zeta, re(A), re(B)


def uniform_jy(nu, x):
    """J_nu(x), Y_nu(x) by the uniform expansion."""
    nu = mpf(nu)
    x = mpf(x)
    with mp.workdps(SUM_DIGITS):
        z = x / nu
        if z == 1:
            # The sums are analytic at the turning point: the mean of the two
            # sides, an error of the order of the square of the step. (Every
            # other float x is at least 1e-10 nu away from the order.)
            h = mpf(10) ** -15
            s1 = uniform_sums(1 - h, nu)
            s2 = uniform_sums(1 + h, nu)
            zeta, A, B = mpf(0), (s1[1] + s2[1]) / 2, (s1[2] + s2[2]) / 2
            phi = cbrt(2)
        else:
            zeta, A, B = uniform_sums(z, nu)
            phi = (4 * zeta / ((1 - z) * (1 + z))) ** (mpf(1) / 4)
        t = nu ** (mpf(2) / 3) * zeta
        n13 = cbrt(nu)
        j = phi * (airyai(t) * A / n13 + airyai(t, 1) * B / (nu * n13 ** 2))
        y = -phi * (airybi(t) * A / n13 + airybi(t, 1) * B / (nu * n13 ** 2))
        return +j, +y


def debye_ik(nu, x):
    """I_nu(x), K_nu(x) by Debye's expansion."""
    nu = mpf(nu)
    x = mpf(x)
    with mp.workdps(60 + int(math.log10(float(nu)))):
        z = x / nu
        root = sqrt(1 + z * z)
        eta = root + log(z / (1 + root))
        p = 1 / root
        s_i = sum(u_eval(k, p) / nu ** k for k in range(DEBYE_TERMS))
        s_k = sum((-1) ** k * u_eval(k, p) / nu ** k for k in range(DEBYE_TERMS))
        front = 1 / sqrt(root)
        i = exp(nu * eta) / sqrt(2 * pi * nu) * front * s_i
        k = exp(-nu * eta) * sqrt(pi / (2 * nu)) * front * s_k
        return +i, +k


def cyl_j(nu, x):
    return uniform_jy(nu, x)[0]


def cyl_y(nu, x):
    return uniform_jy(nu, x)[1]


def cyl_i(nu, x):
    return debye_ik(nu, x)[0]


def cyl_k(nu, x):
    return debye_ik(nu, x)[1]


def sph_j(n, x):
    return sqrt(pi / (2 * mpf(x))) * uniform_jy(mpf(n) + mpf(1) / 2, x)[0]


def sph_y(n, x):
    return sqrt(pi / (2 * mpf(x))) * uniform_jy(mpf(n) + mpf(1) / 2, x)[1]


# Orders of the tables: each decade from 10^3 to 10^9, a few non-integers
# (the general worker) and the ends of the int range.
CYL_ORDERS = [1000.0, 1000.5, 1733.25, 3000.0, 1e4, 12345.5, 1e5, 1e6, 2e6, 1e7, 1e8, 1e9, 2147483648.0, 3e9]
SPH_ORDERS = [1000, 4000, 10 ** 4, 10 ** 5, 10 ** 6, 10 ** 7, 10 ** 8, 2147483646, 2147483647, 4294967295]


def turning_point_xs(rng, nu):
    """Floats about x = nu: within a few nu^(1/3) (the Airy region |t| <= 20
    and its edges), the exact order and its neighbours."""
    s = nu ** (1.0 / 3.0)
    xs = float_neighbours(f32(nu), (-2, -1, 0, 1, 2))
    for a in [-30, -20.5, -19.5, -10, -3, -1, 1, 3, 10, 19.5, 20.5, 30]:
        xs.append(f32(nu + a * s / 1.26))
    xs += [f32(nu + rng.uniform(-25, 25) * s) for _ in range(6)]
    return xs


def away_xs(rng, nu):
    """Debye's regions: z from 0.05 to 90 (beyond 90.5 the modulus-phase forms take over)."""
    zs = [0.05, 0.3, 0.7, 0.9, 0.97, 1.03, 1.1, 1.5, 3, 10, 50, 89]
    return [f32(nu * z) for z in zs] + [f32(nu * rng.uniform(0.5, 2)) for _ in range(4)]


def jy_grid():
    rng = random.Random(1009)
    cases = []
    for nu in CYL_ORDERS:
        nu = f32(nu)
        for x in turning_point_xs(rng, nu) + away_xs(rng, nu):
            cases.append((nu, x))
    # Next to, at and far beyond an order beyond the int range.
    cases += [(3e9, f32(2.9999e9)), (3e9, 3e9), (3e9, f32(1e30))]
    # The cases of the issue that took the recurrence over 2e6 orders.
    cases += [(float.fromhex("0x1.e84808p+20"), float.fromhex("0x1.538216p+27")),
              (float.fromhex("0x1.fffffcp+21"), float.fromhex("0x1.dffffcp+27")),
              (float.fromhex("0x1.fffffep+22"), float.fromhex("0x1.63fffep+29"))]
    return cases


def ik_grid():
    """I and K are inside the float range only near z = 0.6627 (eta = 0) at
    these orders: nu |eta| < 87 or so; the grid spans that band and beyond."""
    rng = random.Random(1013)
    cases = []
    z0 = 0.6627434193491816
    for nu in CYL_ORDERS:
        nu = f32(nu)
        # d(nu eta)/dz = nu sqrt(1 + z^2)/z = 1.81 nu at z0.
        for e in [-120, -80, -40, -10, -1, 0, 1, 10, 40, 80, 120]:
            cases.append((nu, f32(nu * z0 + e / 1.81)))
        cases += [(nu, f32(nu * z)) for z in (0.01, 0.3, 1.0, 3.0)]
        cases += [(nu, f32(nu * z0 + rng.uniform(-60, 60) / 1.81)) for _ in range(3)]
    return cases


def sph_grid():
    rng = random.Random(1019)
    cases = []
    for n in SPH_ORDERS:
        for x in turning_point_xs(rng, n + 0.5) + away_xs(rng, n + 0.5):
            cases.append((n, x))
    return cases + [(2147483647, 2147483520.0), (4294967295, f32(3e38))]


def far_grid():
    """Orders 100 to 1000 at x = 4 nu to 89 nu, where bessel_jy takes Debye's
    oscillatory form instead of CF1 (about x steps); mpmath's series are
    the reference here."""
    rng = random.Random(1021)
    cases = []
    for nu in [100.5, 150.25, 199.5, 256.5, 511.5, 999.5]:
        for z in [4, 10, 40, 89] + [rng.uniform(4, 89)]:
            cases.append((nu, f32(nu * z)))
    return cases


def series_j(nu, x):
    return besselj(nu, x, maxprec=20000)


def series_y(nu, x):
    return bessely(nu, x, maxprec=20000)


def confirm_against_mpmath():
    """At order 1000 the expansions against mpmath's series (slow: minutes)."""
    mp.prec = WORK_BITS
    for nu, x in [(1000, 999.5), (1000, 1000), (1000, 1031), (1000.5, 900), (1000, 1500)]:
        j, y = uniform_jy(nu, x)
        assert abs(j / besselj(nu, x, maxprec=20000) - 1) < mpf(10) ** -22, (nu, x)
        assert abs(y / bessely(nu, x, maxprec=20000) - 1) < mpf(10) ** -22, (nu, x)
    for nu, x in [(1000, 662.7), (1000, 300)]:
        assert abs(debye_ik(nu, x)[0] / besseli(nu, x, maxprec=20000) - 1) < mpf(10) ** -30, (nu, x)


def debye_oscillatory_jy(nu, x, bits, terms):
    """J_nu(x), Y_nu(x) for x > nu by Debye's expansion (DLMF 10.19.6, 10.19.7):
    x = nu sec b, xi = nu (tan b - b) - pi/4, with U_0 .. U_terms-1 at i cot b."""
    with mp.workprec(bits):
        nu = mpf(nu)
        x = mpf(x)
        w = sqrt((x - nu) * (x + nu)) / nu  # tan b
        xi = nu * (w - atan(w)) - pi / 4
        p = mpc(0, 1) / w
        even = sum(u_eval(k, p) / nu ** k for k in range(0, terms, 2))
        odd = sum(u_eval(k, p) / nu ** k for k in range(1, terms, 2))
        f = sqrt(2 / (pi * nu * w))
        j = f * (cos(xi) * re(even) + sin(xi) * im(odd))
        y = f * (sin(xi) * re(even) - cos(xi) * im(odd))
        return +j, +y


def huge_order_jy(nu, x):
    """Debye's expansion at two precisions and two lengths, which must agree
    to 1e-24 of the modulus (the phase, reduced from about nu, and the
    truncation both confirmed); the longer one is the reference."""
    a = debye_oscillatory_jy(nu, x, HUGE_ORDER_BITS[0], HUGE_ORDER_TERMS[0])
    b = debye_oscillatory_jy(nu, x, HUGE_ORDER_BITS[1], HUGE_ORDER_TERMS[1])
    with mp.workprec(HUGE_ORDER_BITS[1]):
        modulus = sqrt(b[0] ** 2 + b[1] ** 2)
        assert abs(a[0] - b[0]) < mpf(10) ** -24 * modulus, (nu, x)
        assert abs(a[1] - b[1]) < mpf(10) ** -24 * modulus, (nu, x)
    return b


def huge_order_grid():
    """Float orders 2^21 .. the largest float, x above the Airy region of the
    turning point (t = nu^(2/3) zeta < -20, or the next floats above nu where
    those lie beyond it) up to the largest float: Debye's form with the
    exact phase, also where x > 90.5 nu, which the modulus-phase forms take
    at lower orders."""
    rng = random.Random(1031)
    orders = [2.0 ** 21, 3e6 + 0.25, 1e7 + 0.5, 2.0 ** 24 + 2, 1e8, 1e9, 2147483520.0, 2.0 ** 31,
              2.0 ** 34, 3.0 * 2 ** 35, 1e11, 2.0 ** 40, 1e15, 2.0 ** 50, 1e20, 2.0 ** 64, 1e25, 2.0 ** 80,
              1e30, 2.0 ** 100, 1e35, 2.0 ** 120, 2.0 ** 127, 1.5 * 2.0 ** 127]
    cases = []
    for nu in orders:
        nu = f32(nu)
        # t ~ -(nu^(2/3)/2^(2/3)) w^2 with w^2 ~ 2 (z - 1) near the turning point.
        near = [f32(nu * (1 + (-t) * 2 ** (2.0 / 3) / (2 * nu ** (2.0 / 3)))) for t in (-21, -30, -100, -1000)]
        near += float_neighbours(f32(nu), (1, 2, 3))
        top = FLT_MAX / nu
        zs = [z for z in (1.01, 1.1, 1.5, 2, 3, 10, 89, 91, 100, 251, 1e4, 1e8, 1e12, 1e20) if z < top]
        zs += [math.exp(rng.uniform(0, math.log(top))) for _ in range(4)]
        xs = sorted({x for x in near + [f32(nu * z) for z in zs] if nu < x <= FLT_MAX})
        # Only x beyond the Airy region: t < -20.
        cases += [(nu, x) for x in xs if zeta_of(mpf(x) / nu) * mpf(nu) ** (mpf(2) / 3) < -20]
    return cases


def huge_order_sph_grid():
    """The spherical j_n, y_n of orders 2^21 .. 2^32 - 1 (nu = n + 1/2) where
    they oscillate, the same choice of x."""
    rng = random.Random(1033)
    cases = []
    for n in [2 ** 21, 3 * 10 ** 6, 10 ** 7 + 1, 10 ** 8, 2 ** 31 - 1, 3 * 10 ** 9, 2 ** 32 - 1]:
        nu = n + 0.5
        near = [f32(nu * (1 + (-t) * 2 ** (2.0 / 3) / (2 * nu ** (2.0 / 3)))) for t in (-21, -100)]
        zs = [1.1, 3, 89, 91, 1e3, 1e6] + [math.exp(rng.uniform(0, math.log(1e12))) for _ in range(3)]
        xs = sorted({x for x in near + [f32(nu * z) for z in zs] if nu < x <= FLT_MAX})
        cases += [(n, x) for x in xs if zeta_of(mpf(x) / nu) * mpf(nu) ** (mpf(2) / 3) < -20]
    return cases


def huge_order_sph(n, x):
    j, y = huge_order_jy(mpf(n) + mpf(1) / 2, x)
    with mp.workprec(HUGE_ORDER_BITS[1]):
        f = sqrt(pi / (2 * mpf(x)))
        return f * j, f * y


def huge_order_j(nu, x):
    return huge_order_jy(nu, x)[0]


def huge_order_y(nu, x):
    return huge_order_jy(nu, x)[1]


def confirm_huge_orders():
    """At order 2^34 Debye's expansion against the uniform one in Airy
    functions, an independent form (run by hand: a few seconds)."""
    for x in [2.0 ** 34 * 1.001, 2.0 ** 34 * 1.5, 2.0 ** 34 * 20]:
        x = f32(x)
        j, y = huge_order_jy(2.0 ** 34, x)
        with mp.workprec(WORK_BITS):
            uj, uy = uniform_jy(2.0 ** 34, x)
            modulus = sqrt(j ** 2 + y ** 2)
            assert abs(uj - j) < mpf(10) ** -20 * modulus, (x, uj, j)
            assert abs(uy - y) < mpf(10) ** -20 * modulus, (x, uy, y)


TABLES = {
    "bessel_large_order_j": (cyl_j, jy_grid),
    "bessel_large_order_y": (cyl_y, jy_grid),
    "bessel_large_order_i": (cyl_i, ik_grid),
    "bessel_large_order_k": (cyl_k, ik_grid),
    "bessel_large_order_sph_j": (sph_j, sph_grid),
    "bessel_large_order_sph_y": (sph_y, sph_grid),
    "bessel_large_order_j_far": (series_j, far_grid),
    "bessel_large_order_y_far": (series_y, far_grid),
    "bessel_large_order_huge_j": (huge_order_j, huge_order_grid),
    "bessel_large_order_huge_y": (huge_order_y, huge_order_grid),
    "bessel_large_order_huge_sph_j": (lambda n, x: huge_order_sph(n, x)[0], huge_order_sph_grid),
    "bessel_large_order_huge_sph_y": (lambda n, x: huge_order_sph(n, x)[1], huge_order_sph_grid),
}

# Floats whose J or Y of order |nu| >= 1000 lies so close to a midpoint
# between two floats that the double evaluation's bound cannot decide it
# (the accurate path of src/bessel/bessel_large_order_accurate.hpp takes
# them), found by scanning random arguments against that bound, 12 of each
# region: the turning point (orders 1000 to 2^21), J and Y monotone below
# the order, oscillating up to 11 nu, beyond 91 nu (the modulus-phase
# forms), the turning point of orders 2^21 to 10^12, and negative orders.
HARD_J = [
    ('0x1.e85e9ap+17', '0x1.e8e8acp+17'), ('0x1.d4a94ap+14', '0x1.dc9d66p+14'),
    ('0x1.3453fep+15', '0x1.3091fap+15'), ('0x1.8cb3f8p+20', '0x1.8cf95ep+20'),
    ('0x1.22a2eap+10', '0x1.48e22p+10'), ('0x1.8cd63p+10', '0x1.9cbb52p+10'),
    ('0x1.82caccp+13', '0x1.8b2e66p+13'), ('0x1.3f0056p+14', '0x1.458616p+14'),
    ('0x1.4be6ap+20', '0x1.4ba0c8p+20'), ('0x1.adc934p+12', '0x1.b551acp+12'),
    ('0x1.87a436p+12', '0x1.974916p+12'), ('0x1.99f09ap+17', '0x1.9bc516p+17'),
    ('0x1.064ffp+14', '0x1.012b26p+14'), ('0x1.4bd2a2p+10', '0x1.325a1p+10'),
    ('0x1.4b8328p+11', '0x1.344bc8p+11'), ('0x1.fa68fep+12', '0x1.e85792p+12'),
    ('0x1.6a61dp+12', '0x1.59c6aap+12'), ('0x1.0aad84p+10', '0x1.c9734p+9'),
    ('0x1.840fb6p+10', '0x1.64cc98p+10'), ('0x1.23f7eep+10', '0x1.08962p+10'),
    ('0x1.d1023cp+12', '0x1.c8e254p+12'), ('0x1.3f133cp+12', '0x1.30d92ep+12'),
    ('0x1.7d3868p+16', '0x1.7ae158p+16'), ('0x1.3e9b72p+11', '0x1.274618p+11'),
    ('0x1.f03748p+20', '0x1.4735d4p+24'), ('0x1.35c354p+19', '0x1.b32c5p+20'),
    ('0x1.b32816p+20', '0x1.933e02p+23'), ('0x1.2fc82p+17', '0x1.2eada8p+20'),
    ('0x1.3a5f76p+18', '0x1.37f932p+19'), ('0x1.50421ap+18', '0x1.4d197cp+21'),
    ('0x1.663f42p+20', '0x1.4d1fd6p+23'), ('0x1.5881fap+19', '0x1.cb25e8p+22'),
    ('0x1.089f8ep+17', '0x1.3b0df6p+20'), ('0x1.2237bep+18', '0x1.31ed3cp+20'),
    ('0x1.a131e4p+15', '0x1.1bccp+19'), ('0x1.a0508ep+18', '0x1.25cfe8p+21'),
    ('0x1.a436ap+17', '0x1.191e5p+25'), ('0x1.5e24bep+20', '0x1.d8783ap+28'),
    ('0x1.fd502ap+19', '0x1.84294ep+26'), ('0x1.dc959cp+18', '0x1.0f9f7ep+26'),
    ('0x1.fec91cp+19', '0x1.5c949p+28'), ('0x1.4ded32p+20', '0x1.92b8a6p+28'),
    ('0x1.1507ccp+19', '0x1.b87234p+26'), ('0x1.5c2374p+20', '0x1.4c6ebep+28'),
    ('0x1.58339ep+16', '0x1.f0141ep+24'), ('0x1.3af952p+20', '0x1.ee654ep+26'),
    ('0x1.d20822p+20', '0x1.35ded8p+29'), ('0x1.8bc964p+20', '0x1.277af6p+27'),
    ('0x1.3b0972p+27', '0x1.3b0d82p+27'), ('0x1.72497cp+34', '0x1.724958p+34'),
    ('0x1.80745p+30', '0x1.807546p+30'), ('0x1.4c62e6p+25', '0x1.4c6cfp+25'),
    ('0x1.63a9ecp+30', '0x1.63aa88p+30'), ('0x1.67e378p+32', '0x1.67e3e8p+32'),
    ('0x1.4edd1ep+36', '0x1.4edd2ap+36'), ('0x1.22062ep+37', '0x1.220628p+37'),
    ('0x1.412a1ap+38', '0x1.412a2p+38'), ('0x1.a7df7p+37', '0x1.a7df7ap+37'),
    ('0x1.2dc696p+26', '0x1.2dc9ecp+26'), ('0x1.5ed636p+33', '0x1.5ed67cp+33'),
    ('-0x1.6f93eep+18', '0x1.700a3cp+18'), ('-0x1.1b188p+19', '0x1.1b5608p+19'),
    ('-0x1.2322c2p+20', '0x1.236a3ep+20'), ('-0x1.82c98p+16', '0x1.857c02p+16'),
    ('-0x1.1fbac8p+14', '0x1.22cb3ep+14'), ('-0x1.552e2ep+16', '0x1.56abc2p+16'),
    ('-0x1.17078ep+11', '0x1.2f43b2p+11'), ('-0x1.f86de8p+12', '0x1.04c2a4p+13'),
    ('-0x1.badf68p+15', '0x1.bd53b2p+15'), ('-0x1.c7548cp+10', '0x1.f6aa1ep+10'),
    ('-0x1.bd6114p+18', '0x1.be6b58p+18'), ('-0x1.b0de42p+11', '0x1.ce25e8p+11'),
]
HARD_Y = [
    ('0x1.757b54p+16', '0x1.77d31cp+16'), ('0x1.4c0ddap+13', '0x1.55f776p+13'),
    ('0x1.d8c89ep+20', '0x1.d8cfe2p+20'), ('0x1.5b2a44p+18', '0x1.5b91d4p+18'),
    ('0x1.13841ep+13', '0x1.1c737p+13'), ('0x1.8a430cp+14', '0x1.8f6a56p+14'),
    ('0x1.1088bep+11', '0x1.283194p+11'), ('0x1.8f30a6p+18', '0x1.903a6ap+18'),
    ('0x1.940536p+20', '0x1.94308p+20'), ('0x1.0d2532p+12', '0x1.1d26fp+12'),
    ('0x1.85dc3ap+19', '0x1.85291cp+19'), ('0x1.eea556p+15', '0x1.f25882p+15'),
    ('0x1.1d91ecp+13', '0x1.13f914p+13'), ('0x1.00995p+10', '0x1.b9d20ep+9'),
    ('0x1.394e1ep+12', '0x1.334134p+12'), ('0x1.27731ap+10', '0x1.03411p+10'),
    ('0x1.e8ca56p+13', '0x1.e61334p+13'), ('0x1.a3b196p+12', '0x1.9d7228p+12'),
    ('0x1.0bb7c6p+10', '0x1.f96fdap+9'), ('0x1.a655d8p+11', '0x1.a262fp+11'),
    ('0x1.33b6cep+10', '0x1.1a854p+10'), ('0x1.17e50cp+10', '0x1.ef778p+9'),
    ('0x1.8593e2p+11', '0x1.7d04bep+11'), ('0x1.77e6cep+12', '0x1.714c08p+12'),
    ('0x1.edd882p+20', '0x1.790028p+23'), ('0x1.abe8fp+19', '0x1.5bcbfp+21'),
    ('0x1.68a05p+18', '0x1.30c6bcp+21'), ('0x1.64465ap+20', '0x1.3d51b8p+21'),
    ('0x1.330ab4p+20', '0x1.7f2802p+22'), ('0x1.ad54f2p+19', '0x1.e7989p+22'),
    ('0x1.8da1eap+20', '0x1.08b466p+24'), ('0x1.e7e5a8p+18', '0x1.2a511ep+21'),
    ('0x1.b8abbcp+20', '0x1.50ec7ep+22'), ('0x1.1dab26p+17', '0x1.56ad8ap+20'),
    ('0x1.ce49aap+19', '0x1.f85fdep+21'), ('0x1.be3046p+19', '0x1.2b2af6p+22'),
    ('0x1.5f785ap+20', '0x1.0255f4p+29'), ('0x1.835a5cp+20', '0x1.85c4ap+28'),
    ('0x1.db80f2p+20', '0x1.a2b3b2p+27'), ('0x1.dc369ap+20', '0x1.5ea5f6p+29'),
    ('0x1.e9ee38p+17', '0x1.0d6b8p+25'), ('0x1.5f96a2p+18', '0x1.73ca06p+25'),
    ('0x1.d1495p+20', '0x1.3db80ap+29'), ('0x1.6148b8p+19', '0x1.0057c8p+27'),
    ('0x1.4f254cp+19', '0x1.196738p+27'), ('0x1.709182p+20', '0x1.675b98p+27'),
    ('0x1.234d4cp+19', '0x1.a077cp+26'), ('0x1.8744d4p+20', '0x1.4ac5f6p+28'),
    ('0x1.5b8e26p+38', '0x1.5b8e2ap+38'), ('0x1.bec1e8p+29', '0x1.bec366p+29'),
    ('0x1.5d3ed6p+34', '0x1.5d3efep+34'), ('0x1.f41b6cp+26', '0x1.f41ec4p+26'),
    ('0x1.d40afap+30', '0x1.d40b6ep+30'), ('0x1.34ad5cp+23', '0x1.34c486p+23'),
    ('0x1.137dc6p+29', '0x1.137ed8p+29'), ('0x1.608454p+28', '0x1.6085aap+28'),
    ('0x1.1560fp+37', '0x1.1560fap+37'), ('0x1.750c5p+37', '0x1.750c58p+37'),
    ('0x1.4647ccp+30', '0x1.4648bap+30'), ('0x1.5d9086p+35', '0x1.5d909cp+35'),
    ('-0x1.e940d6p+10', '0x1.06829ap+11'), ('-0x1.71ba18p+19', '0x1.7126dcp+19'),
    ('-0x1.f5132ap+16', '0x1.f7210ep+16'), ('-0x1.80f8ccp+13', '0x1.889004p+13'),
    ('-0x1.5cc946p+14', '0x1.6308aap+14'), ('-0x1.cf595cp+15', '0x1.cb7f62p+15'),
    ('-0x1.f485ecp+17', '0x1.f61656p+17'), ('-0x1.2176c4p+20', '0x1.21d482p+20'),
    ('-0x1.949a06p+16', '0x1.97712ep+16'), ('-0x1.5d47eap+14', '0x1.5db622p+14'),
    ('-0x1.78b99ep+10', '0x1.a6c704p+10'), ('-0x1.11a914p+10', '0x1.31dc68p+10'),
]


def debye_monotone_jy(nu, x, bits, terms):
    """J_nu(x), Y_nu(x) for x < nu by Debye's expansion (DLMF 10.19.3, 10.19.4)."""
    with mp.workprec(bits):
        nu = mpf(nu)
        x = mpf(x)
        s = sqrt((nu - x) * (nu + x)) / nu  # tanh a
        e = nu * (atanh_(s) - s)
        p = 1 / s
        sj = sum(u_eval(k, p) / nu ** k for k in range(terms))
        sy = sum((-1) ** k * u_eval(k, p) / nu ** k for k in range(terms))
        f = 1 / sqrt(2 * pi * nu * s)
        return +(f * exp(-e) * sj), +(-2 * f * exp(e) * sy)


def atanh_(s):
    return log((1 + s) / (1 - s)) / 2


MPMATH_CONFIRM_ORDER = 5000  # up to which mpmath's series take about a second


def hard_jy(nu, x):
    """The uniform expansion (reflected for a negative order), confirmed to
    1e-25 of the modulus by Debye's expansion at 256 bits with 24 terms
    where |t| >= 20 (its 25th term below 6e-29 of the value there), and by
    mpmath's besselj and bessely (their hypergeometric series) at orders up
    to MPMATH_CONFIRM_ORDER."""
    u = abs(mpf(nu))
    j, y = uniform_jy(u, x)
    with mp.workprec(WORK_BITS):
        t = zeta_of(mpf(x) / u) * u ** (mpf(2) / 3)
        second = []
        if abs(t) >= 20:
            second.append((debye_monotone_jy if x < u else debye_oscillatory_jy)(u, x, 256, 24))
        if u <= MPMATH_CONFIRM_ORDER:
            second.append((besselj(u, x, maxterms=10 ** 6, maxprec=20000),
                           bessely(u, x, maxterms=10 ** 6, maxprec=20000)))
        for dj, dy in second:
            scale = sqrt(dj ** 2 + dy ** 2) if x > u else None
            for a, b in ((j, dj), (y, dy)):
                assert abs(a - b) < mpf(10) ** -25 * (scale if scale is not None else abs(b)), (nu, x, a, b)
        if nu < 0:
            c = cos(pi * u)
            s = sin(pi * u)
            # u is a float: u mod 2 is exact, and so are these at 320 bits.
            j, y = c * j - s * y, s * j + c * y
        return j, y


def hard_grid(rows):
    return [(float.fromhex(v), float.fromhex(x)) for v, x in rows]


TABLES["bessel_large_order_hard_j"] = (lambda v, x: hard_jy(v, x)[0], lambda: hard_grid(HARD_J))
TABLES["bessel_large_order_hard_y"] = (lambda v, x: hard_jy(v, x)[1], lambda: hard_grid(HARD_Y))
