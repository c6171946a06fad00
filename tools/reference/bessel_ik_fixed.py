"""Modified Bessel functions of fixed order I0, I1, K0, K1, the scaled
e^x K0 and e^x K1, and K_n of integer order, at double arguments for the
double workers.

K_n(x) is computed by the upward recurrence K_(k+1) = (2k/x) K_k + K_(k-1)
from mpmath's K0 and K1, at the full working precision: the recurrence is
stable upward (every term is positive), so after a few thousand steps it has
lost only a few bits of the 320, and it is far faster than mpmath's besselk
for large orders and arguments. check() compares it with besselk and with a
quadrature of the integral representation.

Run the check with: cd tools && /usr/bin/python3 -m reference.bessel_ik_fixed
"""

import math
import random
import struct

from mpmath import asinh, besseli, besselk, cosh, exp, findroot, log, mp, mpf, pi, quad, sqrt

from reference.common import f32

DBL_MAX = 1.7976931348623157e308
DBL_MIN = 2.2250738585072014e-308
DBL_TRUE_MIN = 5e-324


def double_neighbours(x, steps=range(-3, 4)):
    """x and the doubles a few steps away from it (x > 0)."""
    bits = struct.unpack("<q", struct.pack("<d", x))[0]
    return [struct.unpack("<d", struct.pack("<q", bits + k))[0] for k in steps]


def log_uniform(rng, lo, hi, count):
    return [math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(count)]


def kn(n, x):
    """K_n(x) for an integer n and x > 0, by the upward recurrence."""
    n = abs(n)
    prev, cur = besselk(0, x), besselk(1, x)
    if n == 0:
        return prev
    for k in range(1, n):
        prev, cur = cur, 2 * k / x * cur + prev
    return cur


def k0_scaled(x):
    return exp(x) * besselk(0, x)


def k1_scaled(x):
    return exp(x) * besselk(1, x)


# ---- one-argument grids: the range bounds of each function and both sides --

def fixed_grid(seed, bounds, ranges, beyond):
    rng = random.Random(seed)
    xs = log_uniform(rng, 1e-300, 1e-2, 30) + [5e-324, 1e-310]
    for lo, hi, count in ranges:
        xs += [rng.uniform(lo, hi) for _ in range(count)]
    for b in bounds:
        xs += double_neighbours(b)
    xs += beyond
    return [(x,) for x in sorted(set(xs))]


def i_grid(seed):
    # Bounds 7.75 and 500; I0 and I1 overflow near 713.99.
    return fixed_grid(seed, [7.75, 500.0, 713.98], [
        (1e-2, 7.75, 250), (7.75, 60.0, 150), (60.0, 500.0, 150), (500.0, 713.9, 120),
    ], [714.5, 720.0, 1e3, 1e300])


def k_grid(seed):
    # Bounds 1 and 709; K0 and K1 leave the normal range near 705.3 and are
    # below half the least subnormal from about 745.2 on.
    return fixed_grid(seed, [1.0, 709.0], [
        (1e-2, 1.0, 250), (1.0, 10.0, 150), (10.0, 709.0, 150), (709.0, 745.0, 60),
    ], [745.5, 750.0, 800.0, 1e4])


def k_scaled_grid(seed):
    rng = random.Random(seed)
    xs = log_uniform(rng, 1e-300, 1.0, 40) + [rng.uniform(0.01, 1.0) for _ in range(60)]
    xs += [rng.uniform(1.0, 10.0) for _ in range(100)] + log_uniform(rng, 10.0, 1e6, 100)
    xs += double_neighbours(1.0) + [1e10, 1e100, 1e300]
    return [(x,) for x in sorted(set(xs))]


# ---- K_n: orders and arguments, dense where the result leaves the range -----

def crossing(x, level, n_max):
    """The first order n <= n_max with K_n(x) > level, or None."""
    with mp.workprec(64):
        x = mpf(x)
        prev, cur = besselk(0, x), besselk(1, x)
        if prev > level:
            return 0
        for k in range(1, n_max):
            if cur > level:
                return k
            prev, cur = cur, 2 * k / x * cur + prev
    return None


def kn_cases(rng, xs, orders, n_max, levels):
    """Each x with the given orders, and the orders next to each level."""
    cases = []
    for x in xs:
        cases += [(n, x) for n in orders]
        for level in levels:
            n = crossing(x, level, n_max)
            if n is not None:
                cases += [(m, x) for m in range(max(n - 2, 2), n + 2)]
    return cases


def kn_small_x_grid():
    """0 < x <= 1: the recurrence from the small-x forms of K0 and K1."""
    rng = random.Random(91)
    xs = log_uniform(rng, 1e-6, 1.0, 40) + [1.0, 0.5, 1e-300]
    orders = [2, 3, 4, 7, 12] + [rng.randint(2, 200) for _ in range(4)]
    return kn_cases(rng, xs, orders, 500, [DBL_MAX])


def kn_grid():
    """1 < x while K0(x) is a normal double (x up to about 705.3): the
    recurrence as it stands, up to its overflow."""
    rng = random.Random(92)
    xs = ([rng.uniform(1.0, 10.0) for _ in range(20)] + log_uniform(rng, 10.0, 705.0, 25)
          + [2.0, 7.75, 100.0, 700.0, 705.0])
    orders = [2, 3, 5, 9, 20] + [rng.randint(2, 400) for _ in range(4)]
    return kn_cases(rng, xs, orders, 4000, [DBL_MAX])


def kn_scaled_grid():
    """x beyond the normal range of K0: orders up to a few thousand, where
    the result underflows, turns normal and overflows."""
    rng = random.Random(93)
    xs = ([rng.uniform(705.4, 760.0) for _ in range(15)] + log_uniform(rng, 760.0, 3000.0, 15)
          + [706.0, 745.5, 746.0, 800.0, 1000.0, 2500.0])
    # Where K0 leaves the normal range, the recurrence changes its form.
    with mp.workprec(100):
        edge = float(findroot(lambda x: besselk(0, x) - DBL_MIN, mpf(705.3)))
    xs += double_neighbours(edge, [-8, -1, 0, 1, 8])
    orders = [0, 1, 2, 3, 10, 100] + [rng.randint(2, 3000) for _ in range(4)]
    return kn_cases(rng, xs, orders, 6000, [DBL_TRUE_MIN / 2, DBL_MIN, DBL_MAX]) + [
        (1100, 746.0), (2000, 746.0), (-1100, 746.0)]


def kn_huge_order_grid():
    """Orders from 2^20 on, beyond the normal range of K0, at x where ln K_n(x)
    takes a few levels through the double range (and 2^20 - 1, the last order
    of the recurrence); from the first terms of the uniform expansion."""
    cases = []
    for n in [2 ** 20 - 1, 2 ** 20, 3000017, 10 ** 8, 2 ** 31 - 1]:
        with mp.workprec(120):
            v = mpf(n)

            def log_k(x):
                rho = sqrt(v * v + x * x)
                return v * asinh(v / x) - rho + log(pi / (2 * rho)) / 2

            for level in [-740, -300, 0, 300, 700]:
                x = findroot(lambda x: log_k(x) - level, v / 1.5)
                cases.append((-n if level == 0 else n, float(x)))
    return cases


# ---- float arguments: the rounding of K0 and K1 ------------------------------

def float_from_bits(u):
    return struct.unpack("<f", struct.pack("<I", u))[0]


def float_bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def k_rounding_grid():
    """(n, x) at float x for n = 0, 1 (and -1): random floats from the
    subnormal ones to x = 105 (beyond, K is below half the least subnormal
    float), both sides of the switch at x = 2 of the double-double paths,
    the floats around the x at which K_n is half the least subnormal float
    (the last that round up to it), and the hard cases the sweep found."""
    rng = random.Random(121)
    cases = []
    for n in (0, 1):
        cases += [(n, f32(x)) for x in log_uniform(rng, 1e-44, 105.0, 60)]
        bits = float_bits(2.0)
        cases += [(n, float_from_bits(bits + d)) for d in (-1, 0, 1)]
        with mp.workprec(120):
            edge = f32(float(findroot(lambda x: besselk(n, x) - mpf(2) ** -150, mpf(103))))
        cases += [(n, float_from_bits(float_bits(edge) + d)) for d in range(-2, 3)]
    cases += [(-1, f32(x)) for x in log_uniform(rng, 1e-3, 100.0, 10)]
    # K0 within 1e-9 ulp of a midpoint (the full sweep).
    cases += [(0, float_from_bits(0x2f29d115))]
    # K_{+-1} just below x = 2^-125, where 1/x lies just above the midpoint
    # 2^126 (1 + 2^-24) and the accurate path decides (the fuzzer found the
    # order -1 reaching it as -1).
    cases += [(n, float_from_bits(0x00ffffff)) for n in (1, -1)]
    return cases


# ---- second evaluation -------------------------------------------------------

def k_by_quadrature(n, x):
    """K_n(x) as the integral of e^(-x cosh t) cosh(nt) over t > 0, split into
    pieces a little narrower than the peak at sinh t0 = n/x. The integrand is
    divided by its peak value e^phi0 (phi0 = n t0 - x cosh t0), since quad's
    tolerance is absolute; tanh-sinh on these pieces reaches about 2^-100
    only from 500 working bits on."""
    with mp.workprec(500):
        return k_quadrature_at_precision(n, mpf(x))


def k_quadrature_at_precision(n, x):
    t0 = asinh(mpf(n) / x)
    phi0 = n * t0 - x * cosh(t0)
    width = 1 / sqrt(x * cosh(t0))
    lo = max(mpf(0), t0 - 40 * width)
    points = [lo + width * i for i in range(0, 81)]
    if lo > 0:
        points = [mpf(0)] + points
    # cosh(nt) e^(-x cosh t) = (e^(nt) + e^(-nt)) / 2 · e^(-x cosh t)
    integrand = lambda t: (exp(n * t - x * cosh(t) - phi0) + exp(-n * t - x * cosh(t) - phi0)) / 2
    return quad(integrand, points) * exp(phi0)


def check():
    """The recurrence against besselk, and besselk against the quadrature,
    relative error."""
    rng = random.Random(99)
    samples = ([(n, x) for (n, x) in kn_grid() if rng.random() < 0.03]
               + [(n, x) for (n, x) in kn_scaled_grid() if rng.random() < 0.03]
               + [(n, x) for (n, x) in kn_small_x_grid() if rng.random() < 0.03])
    worst = 0
    for n, x in samples:
        with mp.workprec(320):
            a = kn(n, mpf(x))
        with mp.workprec(200):
            try:
                b = besselk(n, mpf(x))
            except ValueError:  # besselk gives up on some large n and x
                b = k_by_quadrature(n, mpf(x))
            rel = abs(a - b) / abs(b)
        worst = max(worst, rel)
        print("n = %5d x = %-22r rel %s" % (n, x, mp.nstr(rel, 3)))
    for (x,) in k_grid(95)[::20]:
        if 1e-3 < x < 1e5:
            with mp.workprec(200):
                b = k_by_quadrature(0, mpf(x))
                rel = abs(besselk(0, mpf(x)) - b) / b
            worst = max(worst, rel)
            print("K0 at x = %-22r rel %s" % (x, mp.nstr(rel, 3)))
    print("largest relative difference:", mp.nstr(worst, 3))


TABLES = {
    "bessel_ik_fixed_i0": (lambda x: besseli(0, x), lambda: i_grid(81)),
    "bessel_ik_fixed_i1": (lambda x: besseli(1, x), lambda: i_grid(82)),
    "bessel_ik_fixed_k0": (lambda x: besselk(0, x), lambda: k_grid(83)),
    "bessel_ik_fixed_k1": (lambda x: besselk(1, x), lambda: k_grid(84)),
    "bessel_ik_fixed_k0_scaled": (k0_scaled, lambda: k_scaled_grid(85)),
    "bessel_ik_fixed_k1_scaled": (k1_scaled, lambda: k_scaled_grid(86)),
    "bessel_ik_fixed_kn_small_x": (kn, kn_small_x_grid),
    "bessel_ik_fixed_kn": (kn, kn_grid),
    "bessel_ik_fixed_kn_scaled": (kn, kn_scaled_grid),
    "bessel_ik_fixed_rounding_k": (lambda n, x: besselk(n, x), k_rounding_grid),
    # Too many steps for the recurrence even in mpmath: the quadrature.
    "bessel_ik_fixed_kn_huge_order": (lambda n, x: k_by_quadrature(abs(n), x), kn_huge_order_grid),
}

if __name__ == "__main__":
    check()
