#!/usr/bin/python3
"""Sample sets of the accuracy report, with mpmath references.

    /usr/bin/python3 tools/accuracy/samples.py            # every function
    /usr/bin/python3 tools/accuracy/samples.py beta zeta  # only these

For each exported function a few thousand arguments spread over its whole
domain: log-spaced magnitudes of both signs, dense next to the switches
between approximations, at and next to zeros of the oscillatory functions,
and on both sides of overflow and underflow. The grids are pseudo-random with
seeds of their own (not those of the test tables, so that the report is not
measured on the cases the code was tuned on).

Every reference is evaluated twice, at 256 bits and again at 384 bits (the
family modules under tools/reference/ add their own independent checks: exact
rational polynomials, quadrature for K and the reflection for I); a case whose
two evaluations disagree beyond 2^-100 is left out and counted in the file
header. Cases whose value has no real value (domain errors) are not sampled:
the report measures accuracy, the tests measure error outcomes.

Output: tools/accuracy/data/NAME.tsv, one case a line: the arguments exactly
(integers in decimal, floats as hex floats), the reference in decimal with 21
significant digits (read with strtold), and the correctly rounded float of the
reference as a hex float (inf where it rounds beyond FLT_MAX).
"""

import math
import multiprocessing
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from mpmath import mp, mpf  # noqa: E402

from reference import bessel_ik_general, bessel_spherical, legendre, polynomials  # noqa: E402
from reference.common import f32, float_neighbours  # noqa: E402

DATA_DIR = os.path.join(HERE, "data")
BITS, CHECK_BITS = 256, 384
AGREEMENT = mpf(2) ** -100
FLT_MAX = 3.4028234663852886e38
# References beyond these magnitudes say nothing about float accuracy.
LARGEST, SMALLEST = mpf(10) ** 300, mpf(10) ** -300
PROCESSES = 4
BESSEL_MAXPREC = 20000


# ---- references ----------------------------------------------------------

def k_of(k):
    return mpf(k) ** 2


def sph_legendre(l, m, theta):
    # Already evaluated at two precisions inside, with an assertion.
    return mpf(0) if m > l else legendre.sph_legendre_wide(l, m, theta)


REFERENCES = {
    "hermite": polynomials.hermite,
    "laguerre": polynomials.laguerre,
    "assoc_laguerre": polynomials.assoc_laguerre,
    "legendre": legendre.legendre,
    "assoc_legendre": legendre.assoc_legendre,
    "sph_legendre": sph_legendre,
    "beta": lambda a, b: mp.beta(a, b),
    "comp_ellint_1": lambda k: mp.ellipk(k_of(k)),
    "comp_ellint_2": lambda k: mp.ellipe(k_of(k)),
    "comp_ellint_3": lambda k, nu: mp.ellippi(nu, k_of(k)),
    "ellint_1": lambda k, phi: mp.ellipf(phi, k_of(k)),
    "ellint_2": lambda k, phi: mp.ellipe(phi, k_of(k)),
    "ellint_3": lambda k, nu, phi: mp.ellippi(nu, phi, k_of(k)),
    "expint": lambda x: mp.ei(x),
    "riemann_zeta": lambda x: mp.zeta(x),
    "cyl_bessel_j": lambda v, x: mp.besselj(v, x, maxprec=BESSEL_MAXPREC),
    "cyl_neumann": lambda v, x: mp.bessely(v, x, maxprec=BESSEL_MAXPREC),
    "cyl_bessel_i": bessel_ik_general.checked_besseli,
    "cyl_bessel_k": bessel_ik_general.checked_besselk,
    "sph_bessel": bessel_spherical.sph_j,
    "sph_neumann": bessel_spherical.sph_y,
}


def evaluate(name, args):
    func = REFERENCES[name]
    margs = [a if isinstance(a, int) else mpf(a) for a in args]
    with mp.workprec(BITS):
        v = +func(*margs)
    with mp.workprec(CHECK_BITS):
        w = +func(*margs)
        if w != v and abs(w - v) > abs(w) * AGREEMENT:
            raise ArithmeticError("two precisions disagree")
    return w


def round_to_float(v):
    """v rounded once to the nearest float (ties to even), subnormals
    included; +-inf beyond the float range."""
    if v == 0:
        return 0.0
    with mp.workprec(CHECK_BITS):
        lead = int(mp.floor(mp.log(abs(v), 2)))
        if lead >= -126:
            with mp.workprec(24):
                r = +v
        else:
            r = mp.ldexp(mp.nint(mp.ldexp(v, 149)), -149)
        if abs(r) > FLT_MAX:
            return math.copysign(math.inf, v)
    return float(r)


def measure_case(job):
    name, args = job
    try:
        v = evaluate(name, args)
    except (ArithmeticError, AssertionError, ValueError, ZeroDivisionError, mp.NoConvergence):
        return None
    if not mp.isfinite(v) or mp.im(v) != 0 or v != 0 and not SMALLEST < abs(v) < LARGEST:
        return None
    v = mp.re(v)
    with mp.workprec(CHECK_BITS):
        text = mp.nstr(v, 21, min_fixed=1, max_fixed=0) if v != 0 else "0"
    return args, text, round_to_float(v)


# ---- argument grids ------------------------------------------------------

def spread(rng, lo, hi, count):
    return [f32(rng.uniform(lo, hi)) for _ in range(count)]


def log_spread(rng, lo, hi, count):
    return [f32(math.exp(rng.uniform(math.log(lo), math.log(hi)))) for _ in range(count)]


def signed_log(rng, lo, hi, count):
    """count floats log-uniform in magnitude over [lo, hi], either sign."""
    return [x if rng.random() < 0.5 else -x for x in log_spread(rng, lo, hi, count)]


def around(points, rel=(1e-6, 1e-3, 3e-2), steps=(-1, 0, 1)):
    """Each point, its float neighbours, and points a relative distance away."""
    xs = []
    for p in points:
        p = f32(p)
        xs += float_neighbours(p, steps)
        xs += [f32(p * (1 + s * r)) for r in rel for s in (-1, 1)]
    return xs


def sign_changes(func, lo, hi, count=2000):
    """Floats at and next to the sign changes of func (a Python float function
    evaluated in mpmath) on a grid over [lo, hi], refined by bisection."""
    grid = [lo + (hi - lo) * i / count for i in range(count + 1)]
    with mp.workprec(80):
        signs = [func(mpf(x)) > 0 for x in grid]
        zeros = []
        for i in range(count):
            if signs[i] != signs[i + 1]:
                a, b = grid[i], grid[i + 1]
                for _ in range(60):
                    mid = 0.5 * (a + b)
                    if (func(mpf(mid)) > 0) == signs[i]:
                        a = mid
                    else:
                        b = mid
                zeros.append(a)
    return zeros


def polynomial_grid(seed, func, degrees, reach, orders=(None,), per_degree=48):
    # func is a fast mpmath form of the polynomial, used to find its zeros.
    """Degrees over [-reach(n), reach(n)] (the float range of the value),
    small magnitudes, the edge of the range, and the zeros."""
    rng = random.Random(seed)
    cases = []
    for n in degrees:
        r = reach(n)
        for m in orders:
            head = (n,) if m is None else (n, m)
            xs = spread(rng, -r, r, per_degree) + signed_log(rng, 1e-8, r, per_degree // 3)
            xs += [f32(r * s) for s in (0.9, 1.0, 1.05, -0.9, -1.0, -1.05)]
            if n >= 2:
                f = (lambda x, h=head: func(*h, x))
                zs = sign_changes(f, -r, r, 400)
                xs += around(rng.sample(zs, min(4, len(zs))), rel=(1e-6,))
            cases += [head + (x,) for x in xs]
    return cases


def hermite_grid():
    degrees = list(range(0, 21)) + [24, 31, 40, 55, 77, 100, 140, 200]
    return polynomial_grid(101, mp.hermite, degrees, polynomials.hermite_reach)


def laguerre_grid():
    degrees = list(range(0, 21)) + [24, 31, 40, 55, 77, 100, 140, 200]
    return polynomial_grid(102, lambda n, x: mp.laguerre(n, 0, x), degrees, polynomials.laguerre_reach)


def assoc_laguerre_grid():
    degrees = [0, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89]
    return polynomial_grid(103, mp.laguerre, degrees, polynomials.laguerre_reach,
                           orders=(0, 1, 3, 10, 30), per_degree=27)


def unit_interval(rng, count):
    """x over [-1, 1], dense next to +-1 and 0."""
    xs = spread(rng, -1.0, 1.0, count)
    xs += [f32(s * (1 - 10.0 ** -rng.uniform(1, 7.2))) for s in (1, -1) for _ in range(count // 6)]
    xs += signed_log(rng, 1e-10, 0.1, count // 6) + [1.0, -1.0, 0.0]
    return xs


def legendre_grid():
    rng = random.Random(104)
    cases = []
    for l in list(range(0, 26)) + [30, 37, 45, 60, 80, 101, 150, 200]:
        zs = sign_changes(lambda x: mp.legendre(l, x), -0.9999, 0.9999, 400) if l >= 2 else []
        xs = unit_interval(rng, 36) + around(rng.sample(zs, min(4, len(zs))), rel=(1e-6,))
        cases += [(l, x) for x in xs]
    return cases


def order_pairs(rng, degrees):
    pairs = []
    for l in degrees:
        ms = {0, 1, 2, l // 3, l // 2, l - 1, l, rng.randrange(0, l + 1)}
        pairs += [(l, m) for m in sorted(m for m in ms if 0 <= m <= l)]
    return pairs


ASSOC_DEGREES = list(range(0, 13)) + [16, 20, 27, 35, 50, 64, 80]


def assoc_legendre_grid():
    rng = random.Random(105)
    return [(l, m, x) for l, m in order_pairs(rng, ASSOC_DEGREES) for x in unit_interval(rng, 12)]


def sph_legendre_grid():
    rng = random.Random(106)
    cases = []
    for l, m in order_pairs(rng, ASSOC_DEGREES):
        thetas = spread(rng, 0.0, math.pi, 12) + log_spread(rng, 1e-6, 0.1, 3)
        thetas += [f32(math.pi - t) for t in log_spread(rng, 1e-6, 0.1, 2)]
        thetas += spread(rng, -10.0, 10.0, 3)
        cases += [(l, m, t) for t in thetas]
    return cases


def beta_grid():
    rng = random.Random(107)
    cases = []
    for _ in range(1400):
        cases.append((log_spread(rng, 1e-6, 1e4, 1)[0], log_spread(rng, 1e-6, 1e4, 1)[0]))
    # Near overflow (tiny arguments) and underflow (large ones).
    cases += [(a, b) for a, b in zip(log_spread(rng, 1e-40, 1e-35, 200), log_spread(rng, 1e-3, 10, 200))]
    cases += [(a, b) for a, b in zip(spread(rng, 20, 400, 300), spread(rng, 20, 400, 300))]
    # Integer and half-integer arguments, and equal ones.
    cases += [(float(a), float(b)) for a in range(1, 12) for b in range(1, 12)]
    cases += [(x, x) for x in log_spread(rng, 1e-3, 200, 100)]
    return cases


def moduli(rng, count):
    """k over (-1, 1): uniform, dense next to +-1, and small."""
    ks = spread(rng, -1.0, 1.0, count // 2)
    ks += [f32(1 - 10.0 ** -rng.uniform(0.5, 7.3)) for _ in range(count // 3)]
    ks += signed_log(rng, 1e-8, 0.1, count - len(ks))
    return [k if rng.random() < 0.5 else -k for k in ks if abs(k) < 1]


def characteristics(rng, count):
    """nu over (-inf, 1): uniform, dense next to 1, and large negatives."""
    nus = spread(rng, -1.0, 1.0, count // 3)
    nus += [f32(1 - 10.0 ** -rng.uniform(0.5, 7.3)) for _ in range(count // 3)]
    nus += [-x for x in log_spread(rng, 1e-6, 1e12, count - len(nus))]
    return [nu for nu in nus if nu < 1]


def angles(rng, count):
    """phi: several quarter periods either side of 0, small, at multiples of
    pi/2, and large."""
    phis = spread(rng, -8.0, 8.0, count // 2) + signed_log(rng, 1e-8, 1.5, count // 4)
    phis += [f32(k * math.pi / 2 * (1 + rng.uniform(-1e-4, 1e-4))) for k in rng.choices(range(-8, 9), k=count // 8)]
    phis += signed_log(rng, 10.0, 1e6, count - len(phis))
    return phis


def comp_ellint_grid(seed):
    rng = random.Random(seed)
    return [(k,) for k in moduli(rng, 2000)] + [(0.0,)]


def comp_ellint_3_grid():
    rng = random.Random(110)
    return list(zip(moduli(rng, 2000), characteristics(rng, 2000)))


def ellint_grid(seed):
    rng = random.Random(seed)
    return list(zip(moduli(rng, 2000), angles(rng, 2000)))


def ellint_3_grid():
    rng = random.Random(113)
    cases = []
    for k, nu, phi in zip(moduli(rng, 2600), characteristics(rng, 2600), angles(rng, 2600)):
        # Only where the integrand has no pole on [0, phi].
        if nu * math.sin(min(abs(phi), math.pi / 2)) ** 2 < 1 - 1e-6:
            cases.append((k, nu, phi))
    return cases


EI_ZERO = 0.37250741078136663
EI_BOUNDS = [6.0, 10.0, 20.0, 40.0, 41.0, -1.0]


def expint_grid():
    rng = random.Random(114)
    xs = signed_log(rng, 1e-30, 100.0, 1200) + spread(rng, -20.0, 50.0, 300)
    xs += around([EI_ZERO], rel=(1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 0.1)) + around(EI_BOUNDS)
    xs += spread(rng, 87.0, 95.0, 100) + spread(rng, -110.0, -80.0, 100)
    return [(x,) for x in xs]


ZETA_BOUNDS = [2.0, 4.0, 7.0, 15.0, 36.0, 53.0, -169.0, -170.0]


def zeta_grid():
    rng = random.Random(115)
    xs = spread(rng, -70.0, 60.0, 700) + spread(rng, -10.0, 10.0, 400)
    xs += [1 + s * d for d in log_spread(rng, 1e-7, 1.0, 200) for s in (1, -1)]
    xs += signed_log(rng, 1e-30, 1.0, 200) + around(ZETA_BOUNDS)
    xs += [f32(-2 * n + s * 10.0 ** -rng.uniform(1, 5)) for n in range(1, 40) for s in (1, -1)]
    xs += spread(rng, -200.0, -60.0, 100) + [float(n) for n in range(-80, 60, 3) if n != 1]
    return [(x,) for x in xs if x != 1.0]


def bessel_orders(rng, lo, hi):
    """Integer, half-integer and general orders in [lo, hi]."""
    orders = [float(n) for n in list(range(0, 11)) + [15, 20, 30, 50, 80] if lo <= n <= hi]
    orders += [-float(n) for n in (1, 2, 3, 7) if lo <= -n]
    orders += [n + 0.5 for n in (0, 1, 2, 5, 12) if lo <= n + 0.5 <= hi] + [-0.5, -1.5]
    orders += spread(rng, lo, hi, 14) + [f32(1e-3), 0.3, 0.7]
    return orders


def bessel_jy_grid(seed, zero, negative_x):
    rng = random.Random(seed)
    cases = []
    for v in bessel_orders(rng, -30.0, 100.0):
        u = abs(v)
        xs = log_spread(rng, 1e-10, 2e3, 28) + spread(rng, 0.0, max(20.0, 2 * u), 12)
        # The switches of the algorithms: the series, the turning point, the
        # asymptotic forms.
        xs += around([p for p in (1.0, 2.0, 5.0, 8.0, 2 * math.sqrt(u), u, 90.51 * max(1.0, u))
                      if 1e-6 < p < 2e3], rel=(1e-3,), steps=(0,))
        if v >= 0:
            with mp.workprec(BITS):
                zs = [float(zero(v, k)) for k in (1, 2, 5, 20)]
            xs += around(zs, rel=(1e-6,))
        if negative_x and v == int(v):
            xs += [-x for x in log_spread(rng, 1e-3, 1e3, 6)]
        cases += [(v, x) for x in xs if x != 0 and (x > 0 or negative_x)]
    return cases


def bessel_ik_grid(seed, x_min):
    rng = random.Random(seed)
    cases = []
    for v in bessel_orders(rng, -25.0, 80.0):
        u = abs(v)
        xs = log_spread(rng, x_min, 150.0, 30) + spread(rng, 0.0, max(20.0, 2 * u), 10)
        # Both sides of the overflow of I and the underflow of K near x = 88-105.
        xs += spread(rng, 80.0, 110.0, 6)
        xs += around([p for p in (0.5, 1.0, 2.0, 2 * math.sqrt(u + 1), u) if p > x_min], rel=(1e-3,), steps=(0,))
        cases += [(v, x) for x in xs if x > 0]
    return cases


SPH_ORDERS = list(range(0, 16)) + [20, 30, 45, 70, 100, 150]


def sph_grid(seed, zero):
    rng = random.Random(seed)
    cases = []
    for n in SPH_ORDERS:
        xs = log_spread(rng, 1e-10, 1e4, 50) + spread(rng, 0.0, max(20.0, 2.0 * n), 20)
        xs += around([p for p in (1.0, n + 0.5, n + 0.5 + 2 * (n + 0.5) ** (1 / 3)) if p > 0],
                     rel=(1e-3,), steps=(0,))
        with mp.workprec(BITS):
            xs += around([float(zero(n + mpf(1) / 2, k)) for k in (1, 2, 7)], rel=(1e-6,))
        cases += [(n, x) for x in xs if x > 0]
    return cases


# What each sample set covers, for the published report.
REGIONS = {
    "hermite": "n = 0 ... 20, 24, 31, ..., 200; x uniform and log-spaced of both signs up to "
               "where (2x)^n leaves the float range, and beyond it; next to zeros",
    "laguerre": "n = 0 ... 20, 24, 31, ..., 200; x over the float range of L_n, both signs; "
                "next to zeros",
    "assoc_laguerre": "n = 0 ... 89 (Fibonacci), m = 0, 1, 3, 10, 30; x as for laguerre",
    "legendre": "l = 0 ... 25, 30, ..., 200; x over [-1, 1], dense next to +-1 and 0; next to zeros",
    "assoc_legendre": "l up to 80 with m = 0, 1, 2, l/3, l/2, l - 1, l and one at random; x as for "
                      "legendre",
    "sph_legendre": "the (l, m) of assoc_legendre; theta over [0, pi], next to both poles, and "
                    "over [-10, 10]",
    "beta": "a, b log-spaced over [1e-6, 1e4]; tiny a (overflow), large a and b (underflow), "
            "integers, a = b",
    "comp_ellint_1": "k over (-1, 1), dense next to +-1 (1 - k down to 5e-8), small |k|",
    "comp_ellint_2": "k as for comp_ellint_1",
    "comp_ellint_3": "k as for comp_ellint_1; nu over [-1, 1), dense next to 1, and down to -1e12",
    "ellint_1": "k as for comp_ellint_1; phi over [-8, 8], small, next to multiples of pi/2, "
                "and up to 1e6",
    "ellint_2": "k and phi as for ellint_1",
    "ellint_3": "k, nu and phi as above, where the integrand has no pole on [0, phi]",
    "expint": "x log-spaced of both signs over [1e-30, 100]; next to the zero 0.3725 and the "
              "interval bounds; both sides of overflow (x near 93) and underflow (x near -88)",
    "riemann_zeta": "x over [-70, 60] and [-200, -60], next to the pole, the interval bounds and "
                    "the trivial zeros; tiny |x|; integers",
    "cyl_bessel_j": "integer, half-integer and random orders in [-30, 100]; x log-spaced over "
                    "[1e-10, 2e3], next to the switches of the algorithm and to zeros; negative x "
                    "for integer orders",
    "cyl_neumann": "orders and x > 0 as for cyl_bessel_j",
    "cyl_bessel_i": "integer, half-integer and random orders in [-25, 80]; x log-spaced over "
                    "[1e-10, 150], over 80 ... 110 (overflow), next to the switches",
    "cyl_bessel_k": "orders as for cyl_bessel_i; x over [1e-6, 150] (underflow near 90 and beyond)",
    "sph_bessel": "n = 0 ... 15, 20, 30, ..., 150; x log-spaced over [1e-10, 1e4], next to 1, the "
                  "turning point and zeros",
    "sph_neumann": "n and x as for sph_bessel",
}

GRIDS = {
    "hermite": hermite_grid,
    "laguerre": laguerre_grid,
    "assoc_laguerre": assoc_laguerre_grid,
    "legendre": legendre_grid,
    "assoc_legendre": assoc_legendre_grid,
    "sph_legendre": sph_legendre_grid,
    "beta": beta_grid,
    "comp_ellint_1": lambda: comp_ellint_grid(108),
    "comp_ellint_2": lambda: comp_ellint_grid(109),
    "comp_ellint_3": comp_ellint_3_grid,
    "ellint_1": lambda: ellint_grid(111),
    "ellint_2": lambda: ellint_grid(112),
    "ellint_3": ellint_3_grid,
    "expint": expint_grid,
    "riemann_zeta": zeta_grid,
    "cyl_bessel_j": lambda: bessel_jy_grid(116, mp.besseljzero, True),
    "cyl_neumann": lambda: bessel_jy_grid(117, mp.besselyzero, False),
    "cyl_bessel_i": lambda: bessel_ik_grid(118, 1e-10),
    "cyl_bessel_k": lambda: bessel_ik_grid(119, 1e-6),
    "sph_bessel": lambda: sph_grid(120, mp.besseljzero),
    "sph_neumann": lambda: sph_grid(121, mp.besselyzero),
}


def arg_text(a):
    return str(a) if isinstance(a, int) else float(a).hex()


def write_samples(name, pool):
    # The grids mix floats with values formed in double: every float argument
    # is rounded to float here, so that the reference is taken at the
    # argument the function receives.
    cases = sorted(set(tuple(a if isinstance(a, int) else f32(a) for a in args) for args in GRIDS[name]()))
    results = pool.map(measure_case, [(name, args) for args in cases], chunksize=8)
    kept = [r for r in results if r is not None]
    path = os.path.join(DATA_DIR, name + ".tsv")
    with open(path, "w") as out:
        out.write("# %s: %d cases (%d left out: no real value, beyond 1e+-300, or the two "
                  "precisions disagree); generated by tools/accuracy/samples.py\n"
                  % (name, len(kept), len(cases) - len(kept)))
        for args, text, rounded in kept:
            out.write("\t".join([arg_text(a) for a in args] + [text, float(rounded).hex()]) + "\n")
    print("%-16s %5d cases, %4d left out" % (name, len(kept), len(cases) - len(kept)), flush=True)


def main(names):
    os.makedirs(DATA_DIR, exist_ok=True)
    with multiprocessing.Pool(PROCESSES) as pool:
        for name in names or GRIDS:
            write_samples(name, pool)


if __name__ == "__main__":
    main(sys.argv[1:])
