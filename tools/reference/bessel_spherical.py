"""Spherical Bessel and Neumann functions j_n(x) = sqrt(pi/(2x)) J_{n+1/2}(x)
and y_n(x) = sqrt(pi/(2x)) Y_{n+1/2}(x), for the float interface
(mirel_sph_besself, mirel_sph_neumannf) and for the double workers.

The tables follow the paths of the workers, so that each region is measured
on its own:

    bessel_spherical_j0          n = 0: sin(x)/x and its Taylor form near 0
    bessel_spherical_j_series    n >= 1, 0 < x < 1: the power series
    bessel_spherical_j           n >= 1, x >= 1: J_{n+1/2}
    bessel_spherical_y_small     x < 1, results mostly beyond the float range
    bessel_spherical_y           x >= 1
    bessel_spherical_*_zeros     floats at and next to zeros
    bessel_spherical_*_double    random doubles (not floats) for the workers,
                                 one table per region
    bessel_spherical_y_large_order  orders 1000 and 4000 on both sides of
                                 the overflow of the double range (double)
    bessel_spherical_*_large_order  orders 300, 1000, 3000 about the turning
                                 point and beyond (float)
    bessel_spherical_j_series_hard  orders 2 to 40 below x = 1: the floats
                                 whose value lies closest to a midpoint
                                 between two floats (a search in double
                                 over random floats), tiny x where x^n/(2n + 1)!!
                                 nearly repeats a midpoint, and values about
                                 the subnormal floats and half the smallest
    bessel_spherical_*01_hard    orders 0 and 1: the floats the closed forms
                                 in double once misrounded (found by the
                                 sweep of every float, tools/sweep/), floats
                                 next to zeros up to x = 1e30, and the ends
                                 of the float range; from the closed forms
                                 in mpmath

Every value is computed twice, the second time with 128 more bits, and the
two must agree far below the long double precision of the table: mpmath
sums the hypergeometric series of J and Y with cancellation at large x.
"""

import math
import random

from mpmath import besselj, besseljzero, bessely, besselyzero, mp, mpf, pi, sqrt

from reference.common import WORK_BITS, f32, float_neighbours, log_spread, spread

# Orders: every n up to 30, then a sample up to 200 that includes both sides
# of the switch of the first series term from Gamma to lnGamma (167, 168).
ORDERS = list(range(31)) + [35, 40, 50, 60, 75, 100, 125, 150, 167, 168, 175, 200]
# The threshold of the n = 0 Taylor form, 3.3 * 2^-13.
TAYLOR_EDGE = 3.3 * 2.0 ** -13


def checked(evaluate):
    """evaluate(n, x) at the working precision, confirmed 128 bits higher."""
    def func(n, x):
        v = evaluate(n, x)
        with mp.workprec(WORK_BITS + 128):
            w = evaluate(n, mpf(x))
        if w != 0:
            assert abs((v - w) / w) < mpf(2) ** -150, (n, x, v, w)
        return v
    return func


# Large orders near and beyond the turning point need long sums with heavy
# cancellation: let mpmath raise its precision far enough.
MAXPREC = 60000


def sph_j(n, x):
    if x == 0:
        return mpf(1) if n == 0 else mpf(0)
    return sqrt(pi / (2 * x)) * besselj(n + mpf(1) / 2, x, maxprec=MAXPREC)


def sph_y(n, x):
    return sqrt(pi / (2 * x)) * bessely(n + mpf(1) / 2, x, maxprec=MAXPREC)


def near_one(rng):
    """x = 1 and the floats just around it: the switch from the series to
    the cylindrical function."""
    return float_neighbours(1.0, range(-4, 5)) + spread(rng, 0.9, 1.1, 6)


def j0_grid():
    rng = random.Random(71)
    xs = float_neighbours(f32(TAYLOR_EDGE), range(-6, 7))
    xs += log_spread(rng, 1e-30, 1e-2, 40) + spread(rng, 0.0, 1.0, 30) + near_one(rng)
    xs += spread(rng, 1.0, 50.0, 60) + log_spread(rng, 50.0, 1e4, 40)
    # Next to the zeros k*pi.
    for k in [1, 2, 3, 10, 100, 1000, 3000]:
        xs += float_neighbours(f32(k * math.pi), (-1, 0, 1))
    return [(0, x) for x in sorted(set(xs)) if x > 0]


def j_series_grid():
    rng = random.Random(72)
    cases = []
    for n in ORDERS[1:]:
        xs = log_spread(rng, 1e-30, 1.0, 12) + spread(rng, 0.0, 1.0, 8)
        xs += float_neighbours(1.0, (-3, -2, -1))
        cases += [(n, x) for x in sorted(set(xs)) if 0 < x < 1]
    return cases


def cylindrical_xs(rng, n):
    """x >= 1: next to 1, spread to 1e4, and dense around the turning point
    x = n + 1/2 where the function turns from growth to oscillation."""
    xs = [x for x in near_one(rng) if x >= 1]
    xs += log_spread(rng, 1.0, 1e4, 16)
    if n > 2:
        nu = n + 0.5
        xs += spread(rng, 0.8 * nu, 1.2 * nu, 6)
    return [x for x in sorted(set(xs)) if x >= 1]


def j_grid():
    rng = random.Random(73)
    return [(n, x) for n in ORDERS[1:] for x in cylindrical_xs(rng, n)]


def y_small_grid():
    rng = random.Random(74)
    cases = []
    for n in ORDERS:
        xs = log_spread(rng, 1e-30, 1.0, 10) + spread(rng, 0.0, 1.0, 4)
        xs += float_neighbours(1.0, (-2, -1))
        cases += [(n, x) for x in sorted(set(xs)) if 0 < x < 1]
    return cases


def y_grid():
    rng = random.Random(75)
    return [(n, x) for n in ORDERS for x in cylindrical_xs(rng, n)]


def zeros(zero_of, orders, ranks):
    """Floats at and next to zeros of the cylindrical function of order
    n + 1/2, which are the zeros of the spherical one."""
    cases = []
    for n in orders:
        for k in ranks:
            z = zero_of(n + mpf(1) / 2, k)
            if z < 1e4:
                cases += [(n, x) for x in float_neighbours(f32(float(z)))]
    return cases


# Floats next to zeros where the dense campaign (tools/campaign/) found j_n
# misrounded by 2 to 12 ulps before the double-double recurrence.
J_ZEROS_FOUND = [(48, "0x1.a3378ap+6"), (87, "0x1.7fe29ap+6"), (38, "0x1.eadd58p+6"), (16, "0x1.d8e9dap+6"),
                 (139, "0x1.e61c82p+7"), (139, "0x1.ae9b14p+7"), (102, "0x1.f17ccep+7"), (40, "0x1.b26368p+6")]


def j_zeros_grid():
    found = [(n, float.fromhex(x)) for n, x in J_ZEROS_FOUND]
    return zeros(besseljzero, [1, 2, 3, 5, 10, 20, 50, 100], [1, 2, 3, 10, 50]) + found


def y_zeros_grid():
    return zeros(besselyzero, [0, 1, 2, 3, 5, 10, 20, 50, 100], [1, 2, 3, 10, 50])


def random_doubles(seed, orders, lo, hi, count):
    """count doubles for each order, log-uniform over [lo(n), hi]."""
    rng = random.Random(seed)
    cases = []
    for n in orders:
        a, b = math.log(lo(n)), math.log(hi)
        cases += [(n, math.exp(rng.uniform(a, b))) for _ in range(count)]
    return cases


DOUBLE_ORDERS = [1, 2, 3, 5, 8, 13, 20, 40, 80, 120, 150, 200]


def j0_double_grid():
    rng = random.Random(76)
    xs = [math.exp(rng.uniform(math.log(1e-300), math.log(1e4))) for _ in range(200)]
    return [(0, x) for x in xs]


def j_series_double_grid():
    # Where the value is a normal double: h^n/Gamma(n + 3/2) above 2^-1000.
    cases = random_doubles(77, DOUBLE_ORDERS[:9], lambda n: max(1e-300, 2.0 ** (-1000 / n) * n), 1.0, 25)
    return [c for c in cases if c[1] < 1.0]


def j_double_grid():
    return random_doubles(78, DOUBLE_ORDERS, lambda n: 1.0, 1e4, 30)


def y_small_double_grid():
    # Inside the double range: y_n(x) is about (2n - 1)!!/x^(n + 1).
    cases = random_doubles(79, [0] + DOUBLE_ORDERS[:9],
                           lambda n: max(1e-300, 2.0 ** (-1000 / (n + 1)) * (n + 1)), 1.0, 25)
    return [c for c in cases if c[1] < 1.0]


def y_double_grid():
    return random_doubles(80, [0] + DOUBLE_ORDERS, lambda n: 1.0, 1e4, 30)


def log_abs_y(n, x):
    return mp.log(abs(sph_y(n, x)))


def y_large_order_grid():
    """Orders 1000 and 4000 on both sides of the point where |y_n| leaves the
    double range, found by bisection. Left out: the narrow band where
    Y_{n+1/2} itself is already beyond the double range but the factor
    sqrt(pi/(2x)) < 1 brings y_n back into it; the worker receives Y from
    bessel_jy as -inf there."""
    dbl_max = mpf(2) ** 1024
    cases = []
    for n in [1000, 4000]:
        lo, hi = mpf(1), mpf(n)
        for _ in range(60):
            mid = (lo + hi) / 2
            if log_abs_y(n, mid) > mp.log(dbl_max):
                lo = mid
            else:
                hi = mid
        edge = float(lo)
        xs = [edge * d for d in [0.5, 0.8, 0.9, 0.95, 0.99, 0.999, 1.001, 1.01, 1.05, 1.1, 1.5]]
        xs += [0.5 * n, 0.9 * n, n + 0.25, 2.0 * n]
        for x in xs:
            y = sph_y(n, mpf(x))
            if abs(y) < dbl_max and abs(y / sqrt(pi / (2 * x))) >= dbl_max:
                continue
            cases.append((n, x))
    return cases


def large_order_grid():
    """Float arguments for orders beyond 200, where the values are inside
    the float range: around the turning point x = n + 1/2 and beyond it."""
    rng = random.Random(81)
    cases = []
    for n in [300, 1000, 3000]:
        nu = n + 0.5
        xs = spread(rng, 0.85 * nu, 1.3 * nu, 14) + spread(rng, 1.3 * nu, 1e4, 6)
        xs += float_neighbours(f32(nu), (-1, 0, 1))
        cases += [(n, x) for x in sorted(set(xs)) if x <= 1e4]
    return cases


def sph_closed(second_kind):
    """j_0, j_1 (or y_0, y_1) from sin and cos, which mpmath reduces exactly
    at any argument, from x = 1 on: its besselj and bessely sum series of
    about x terms. Below 1 the closed form of j_1 cancels; sph_j is used."""
    def func(n, x):
        x = mpf(x)
        if x < 1:
            return sph_y(n, x) if second_kind else sph_j(n, x)
        s, c = mp.sin(x), mp.cos(x)
        if second_kind:
            return -c / x if n == 0 else -(c / x + s) / x
        return s / x if n == 0 else (s / x - c) / x
    return func


def zero_floats(equation, guesses):
    """The floats at and next to the roots of equation(x) = 0 found from
    each guess."""
    xs = []
    for g in guesses:
        z = mp.findroot(equation, g)
        xs += float_neighbours(f32(float(z)), (-1, 0, 1))
    return xs


# The floats of the sweep whose closed form in double misrounded (the
# double result within 2^-50 of the value, but on the far side of a
# midpoint between two floats).
J01_MISROUNDED = {0: ["0x1.550bacp+77"], 1: ["0x1.3304f4p+44", "0x1.3b2806p+58"]}
Y01_MISROUNDED = {0: ["0x1.3b2806p+58"], 1: ["0x1.232574p-4", "0x1.71b45cp+4", "0x1.e546cep+35"]}
# Multiples k of pi/2 about which the zeros of interest lie, up to x = 1e30.
HALF_TURNS = [1, 2, 3, 4, 21, 200, 2001, 2 * 10 ** 6 + 1, 10 ** 9, 2 * 10 ** 12 + 1, 6 * 10 ** 29]


def edge_floats():
    """Tiny and huge arguments: subnormal x, the overflow of y near x = 2^-64
    and 2^-128, and the largest floats."""
    xs = [2.0 ** -149, 3 * 2.0 ** -149, 2.0 ** -126, 1e-30, 5.4e-20, 5.43e-20, 2.0 ** -64, 3.4e-39]
    xs += float_neighbours(f32(3.4028234663852886e38), (-2, -1, 0))
    return [f32(x) for x in xs + [1e10, 1e20, 1e30]]


def hard01_grid(second_kind):
    misrounded = Y01_MISROUNDED if second_kind else J01_MISROUNDED
    cases = []
    for n in (0, 1):
        xs = [float.fromhex(h) for h in misrounded[n]] + edge_floats()
        if second_kind:
            equation = (lambda x: mp.cos(x)) if n == 0 else (lambda x: mp.cos(x) / x + mp.sin(x))
        else:
            equation = (lambda x: mp.sin(x)) if n == 0 else (lambda x: mp.sin(x) / x - mp.cos(x))
        # y_1 and j_0 vanish next to multiples of pi, y_0 and j_1 next to odd
        # multiples of pi/2.
        odd = (n == 0) == second_kind
        xs += zero_floats(equation, [(2 * k + 1 if odd else 2 * k + 2) * mp.pi / 2 for k in HALF_TURNS])
        cases += [(n, x) for x in sorted(set(xs)) if x > 0]
    return cases


def j_series_double(n, xs):
    """j_n at the float32 array xs < 1 by its series in double (numpy): good
    to a few 2^-53, enough to find the floats next to midpoints."""
    import numpy as np
    x = xs.astype(np.float64)
    prefactor = np.ones_like(x)
    for k in range(1, n + 1):
        prefactor = prefactor * x / (2 * k + 1)
    term = np.ones_like(x)
    total = np.ones_like(x)
    for k in range(1, 12):
        term = term * (-x * x / 2) / (k * (2 * n + 2 * k + 1))
        total = total + term
    return prefactor * total


def j_series_hard_grid():
    """For each order 2 to 40 the three floats of 200000 random ones (log-
    uniform from where j_n reaches the subnormals up to 1) whose double value
    lies closest to a midpoint, and the floats whose value lies next to
    2^-150 (half the smallest subnormal), 2^-149 and 2^-126."""
    import numpy as np
    rng = np.random.default_rng(91)
    cases = []
    for n in range(2, 41):
        log_df = sum(math.log(2 * k + 1) for k in range(1, n + 1))
        lo = (math.log(2.0 ** -151) + log_df) / n
        if lo >= 0:
            break
        xs = np.exp(rng.uniform(max(lo, math.log(2.0 ** -149)), 0, 200000)).astype(np.float32)
        xs = xs[(xs > 0) & (xs < 1)]
        v = j_series_double(n, xs)
        f = v.astype(np.float32)
        offset = np.abs(np.abs(v - f.astype(np.float64)) / np.spacing(f).astype(np.float64) - 0.5)
        cases += [(n, float(xs[i])) for i in np.argsort(offset, kind="stable")[:3]]
        # j_n(x) ~ x^n/(2n + 1)!!: the floats about each level.
        for level in (-150, -149, -126):
            x = f32(math.exp((level * math.log(2) + log_df) / n))
            if 0 < x < 1:
                cases += [(n, x) for x in float_neighbours(x, (-1, 0, 1)) if 0 < x < 1]
    return sorted(set(cases))


TABLES = {
    "bessel_spherical_j0": (checked(sph_j), j0_grid),
    "bessel_spherical_j_series": (checked(sph_j), j_series_grid),
    "bessel_spherical_j": (checked(sph_j), j_grid),
    "bessel_spherical_j_series_hard": (checked(sph_j), j_series_hard_grid),
    "bessel_spherical_j_zeros": (checked(sph_j), j_zeros_grid),
    "bessel_spherical_y_small": (checked(sph_y), y_small_grid),
    "bessel_spherical_y": (checked(sph_y), y_grid),
    "bessel_spherical_y_zeros": (checked(sph_y), y_zeros_grid),
    "bessel_spherical_j0_double": (checked(sph_j), j0_double_grid),
    "bessel_spherical_j_series_double": (checked(sph_j), j_series_double_grid),
    "bessel_spherical_j_double": (checked(sph_j), j_double_grid),
    "bessel_spherical_y_small_double": (checked(sph_y), y_small_double_grid),
    "bessel_spherical_y_double": (checked(sph_y), y_double_grid),
    "bessel_spherical_y_large_order": (checked(sph_y), y_large_order_grid),
    "bessel_spherical_j_large_order": (checked(sph_j), large_order_grid),
    "bessel_spherical_y_large_order_float": (checked(sph_y), large_order_grid),
    "bessel_spherical_j01_hard": (checked(sph_closed(False)), lambda: hard01_grid(False)),
    "bessel_spherical_y01_hard": (checked(sph_closed(True)), lambda: hard01_grid(True)),
}
