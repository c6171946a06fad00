"""Bessel J and Y of integer and fixed order: J0, J1, Y0, Y1 on double
arguments over every interval of their fits (and next to the zeros the fits
are built around), the small-argument series and large-argument forms at
the points where their callers switch to them, and the integer-order
recurrences J_n, Y_n for orders up to a few hundred, dense where the values
leave the double range.

Every reference is evaluated twice, at the working precision and at half as
much again, and the two must agree: the values next to zeros and those of
large order against small x are where mpmath's evaluation could lose
accuracy."""

import math
import random
import struct

from mpmath import besselj, besseljzero, bessely, besselyzero, findroot, mp, mpf

from reference.common import WORK_BITS, f32

# The callers take the asymptotic forms where J_FACTOR x > max(1, n) (J, and
# bessel_jy for both) or Y_FACTOR x > max(1, n) (Y_n).
J_FACTOR = 0.011048543456039806
Y_FACTOR = 0.004000000189989805


def agreed(func):
    """func evaluated at WORK_BITS, checked against 1.5 * WORK_BITS."""
    def evaluate(*args):
        with mp.workprec(WORK_BITS):
            v = func(*args)
        with mp.workprec(WORK_BITS * 3 // 2):
            w = func(*args)
        assert abs(v - w) <= abs(w) * mpf(2) ** -200, (func, args, v, w)
        return v
    return evaluate


def double_neighbours(x, reach=3):
    """x and the doubles up to reach steps on either side."""
    out = [x]
    lo = hi = x
    for _ in range(reach):
        lo = math.nextafter(lo, -math.inf)
        hi = math.nextafter(hi, math.inf)
        out += [lo, hi]
    return out


def uniform(rng, lo, hi, count):
    return [rng.uniform(lo, hi) for _ in range(count)]


def log_uniform(rng, lo, hi, count):
    return [math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(count)]


def zero_of(func, guess):
    with mp.workprec(200):
        return float(findroot(func, mpf(guess)))


def near_zero(rng, z, count=40):
    """The doubles at and next to z, and relative distances 1e-15 to 1e-2."""
    xs = double_neighbours(z, 4)
    for _ in range(count):
        d = z * 10.0 ** rng.uniform(-15, -2)
        xs.append(z + d if rng.random() < 0.5 else z - d)
    return xs


# ---- J0, J1, Y0, Y1 ---------------------------------------------------------

def fixed_grid(seed, bounds, tiny, zeros, negative=False):
    """Random doubles in each interval between bounds (the last interval up
    to 1e10), the bounds and their neighbours, and x from tiny up to 0.01;
    none within 1% of the zeros of the fits (zeros_grid has those)."""
    rng = random.Random(seed)
    xs = []
    edges = [0.0] + bounds
    for lo, hi in zip(edges, edges[1:]):
        xs += uniform(rng, lo, hi, 300)
    xs += uniform(rng, bounds[-1], 50.0, 200) + log_uniform(rng, 50.0, 1e10, 200)
    xs += [1e10, 1e9 + 0.5]
    for b in bounds:
        xs += double_neighbours(b)
    xs += log_uniform(rng, tiny, 1e-2, 60) + [tiny]
    if negative:
        xs += [-x for x in uniform(rng, 0.0, 20.0, 40)]
    return [(x,) for x in sorted(set(xs)) if x != 0.0 and all(abs(abs(x) - z) > 0.01 * z for z in zeros)]


def zeros_grid(seed, func, guesses):
    """The doubles at and next to the zeros the fits are built around."""
    rng = random.Random(seed)
    xs = []
    for g in guesses:
        xs += near_zero(rng, zero_of(func, g))
    return [(x,) for x in sorted(set(xs))]


# The zeros each fit is built around (first guesses for findroot).
J0_ZEROS = (2.4, 5.5)
J1_ZEROS = (3.8, 7.0)
Y0_ZEROS = (0.89, 3.96, 7.09)
Y1_ZEROS = (2.2, 5.43)


def zeros(func, guesses):
    return [zero_of(func, g) for g in guesses]


def j0(x):
    return besselj(0, x)


def j1(x):
    return besselj(1, x)


def y0(x):
    return bessely(0, x)


def y1(x):
    return bessely(1, x)


# J down to the smallest subnormal; Y from 1e-300 (its callers pass x >= 2^-52,
# and below 2^-1022 the quotient x/z in its logarithm has lost precision).
def j0_grid():
    return fixed_grid(101, [4.0, 8.0], 5e-324, zeros(j0, J0_ZEROS), negative=True)


def j1_grid():
    return fixed_grid(102, [4.0, 8.0], 5e-324, zeros(j1, J1_ZEROS))


def y0_grid():
    return fixed_grid(103, [3.0, 5.5, 8.0], 1e-300, zeros(y0, Y0_ZEROS))


def y1_grid():
    return fixed_grid(104, [4.0, 8.0], 1e-300, zeros(y1, Y1_ZEROS))


# ---- series and asymptotic forms --------------------------------------------

def j_series_grid():
    """(v, x) where the callers sum the series: x < 5, or v > x^2/4; both
    prefix forms (v below and from 170 on) and a prefix far down."""
    rng = random.Random(105)
    cases = []
    for v in [0.0, 0.25, 1.0, 2.5, 10.0, 33.3, 100.0, 169.5, 170.0, 170.5, 250.0, 1000.0]:
        for x in uniform(rng, 0.0, 5.0, 12) + log_uniform(rng, 1e-12, 1.0, 6):
            cases.append((v, x))
        # Past x = 5 while v > x^2/4 still holds.
        if v > 6.25:
            for x in uniform(rng, 5.0, 2 * math.sqrt(v), 8):
                cases.append((v, x))
    return cases


def y_series_grid():
    """(v, x) with v not an integer and x < 1: the direct prefix, the
    logarithmic one (v >= 170 or |v ln(x/2)| > 709) and the rescaled one."""
    rng = random.Random(106)
    cases = []
    for v in [0.5, 0.25, 1.75, 3.3, 12.5, 40.5, 100.25, 169.5, 170.5, 300.5]:
        for x in uniform(rng, 0.0, 1.0, 10) + log_uniform(rng, 1e-8, 1.0, 6):
            cases.append((v, x))
    return [c for c in cases if c[1] > 0]


def yn_small_grid():
    """(n, x) with x below the double epsilon."""
    rng = random.Random(107)
    cases = []
    for n in [0, 1, 2, 3, 4, 7, 12, 19]:
        for x in log_uniform(rng, 1e-300, 2.0 ** -52, 8) + [1e-20, 2.0 ** -53]:
            cases.append((n, x))
    return cases


def asymptotic_grid(seed):
    """(v, x) with x beyond 90.5 max(1, v), where the callers switch to the
    modulus-phase form; v integral or not, x up to 1e10."""
    rng = random.Random(seed)
    cases = []
    for v in [0.0, 0.5, 1.0, 2.0, 3.5, 10.0, 37.0, 100.0, 250.5]:
        start = max(1.0, v) / J_FACTOR
        for x in uniform(rng, start, 3 * start, 10) + log_uniform(rng, 3 * start, 1e10, 6):
            cases.append((v, x))
        cases += [(v, x) for x in double_neighbours(start, 2)]
    return cases


def cf1_grid():
    """(v, x) where the callers take CF1: x > 2 up to the asymptotic switch
    (bessel_jy), and 5 <= x <= v <= x^2/4 (bessel_jn); v integral or not."""
    rng = random.Random(116)
    cases = []
    for v in [0.0, 0.3, 2.5, 10.0, 33.75, 100.0, 250.5, 1000.0]:
        for x in log_uniform(rng, 2.0, 90.0 * max(1.0, v), 10):
            cases.append((v, x))
        if v >= 25:
            cases += [(v, x) for x in uniform(rng, 2 * math.sqrt(v), v, 5)]
    return cases


def cf1_ratio(v, x):
    return besselj(v + 1, x) / besselj(v, x)


# ---- integer-order recurrences ----------------------------------------------

ORDERS = [2, 3, 4, 7, 10, 15, 20, 35, 50, 75, 100, 150, 200, 300]


def crossing(func, n, level, lo, hi):
    """x in [lo, hi] where log|func(n, x)| crosses log(level), by bisection on
    a function monotone there."""
    target = math.log(level)
    f_lo = float(mp.log(abs(func(n, mpf(lo))))) - target
    for _ in range(60):
        mid = math.sqrt(lo * hi)
        f_mid = float(mp.log(abs(func(n, mpf(mid))))) - target
        if (f_mid > 0) == (f_lo > 0):
            lo, f_lo = mid, f_mid
        else:
            hi = mid
    return lo


def jn_grid():
    """(n, x): the upward recurrence (x > n), the series, the downward
    recurrence (5 <= x <= n <= x^2/4), the asymptotic switch, negative orders
    and arguments, and dense around the x where J_n leaves the normal and the
    subnormal double range."""
    rng = random.Random(108)
    cases = []
    for n in ORDERS:
        xs = uniform(rng, 0.1, 5.0, 6) + uniform(rng, 5.0, n, 10) + uniform(rng, n, 3 * n + 10, 10)
        if n >= 25:
            xs += uniform(rng, 2 * math.sqrt(n), n, 10)  # the downward recurrence
        start = n / J_FACTOR
        xs += double_neighbours(start, 2) + uniform(rng, start, 2 * start, 3)
        for level in (2.0 ** -1022, 2.0 ** -1074):
            edge = crossing(besselj, n, level, 1e-300, 0.9 * n)
            xs += [edge * (1 + 0.02 * k) for k in range(-3, 4)]
        cases += [(n, x) for x in xs]
    for n, x in [(-3, 1.0), (-10, 7.5), (-75, 40.0), (5, -2.0), (-20, -30.0), (10, 8.0), (10, 4.0)]:
        cases.append((n, x))
    return cases


def yn_grid():
    """(n, x): the recurrence over the x range, the asymptotic switch,
    x below epsilon, negative orders, and dense around the x where Y_n
    leaves the double range."""
    rng = random.Random(109)
    cases = []
    for n in ORDERS:
        xs = log_uniform(rng, 1e-3, n, 10) + uniform(rng, n, 3 * n + 10, 10)
        start = n / Y_FACTOR
        xs += double_neighbours(start, 2) + uniform(rng, start * 0.9, start, 3)
        xs += uniform(rng, start, 2 * start, 3)
        xs += log_uniform(rng, 1e-300, 2.0 ** -52, 2)
        edge = crossing(bessely, n, 1.7976931348623157e308, 1e-300, 0.9 * n)
        xs += [edge * (1 + 0.01 * k) for k in range(-4, 5)]
        cases += [(n, x) for x in xs if x > 0]
    for n, x in [(-1, 1e-20), (-2, 0.5), (-3, 1.0), (-77, 60.0), (152, 1.0), (153, 1.0), (154, 1.0)]:
        cases.append((n, x))
    return cases


# ---- float arguments: the rounding of orders 0 and 1 -------------------------

def float_from_bits(u):
    return struct.unpack("<f", struct.pack("<I", u))[0]


def float_neighbours(x, reach=2):
    """The float nearest the positive x and reach floats on either side."""
    bits = struct.unpack("<I", struct.pack("<f", f32(x)))[0]
    return [float_from_bits(bits + d) for d in range(-reach, reach + 1)]


def rounding_grid(seed, order_func, kind_zero, negative):
    """(n, x) at float x for n = 0, 1 (and -1): the floats next to the first
    zeros and next to zeros far out (up to 1e7), the known hard cases, random
    floats over the whole range, and, for J1, the subnormal results at a
    midpoint (x/2 halfway between two floats, the true value just below)."""
    rng = random.Random(seed)
    cases = []
    for n in (0, 1):
        func = order_func(n)
        guesses = [kind_zero(n, k) for k in range(1, 13)]
        for magnitude in log_uniform(rng, 30.0, 1e7, 8):
            # McMahon: the zeros of J_n lie near (k + n/2 - 1/4)π - (4n² - 1)/(8β),
            # those of Y_n a quarter period further on.
            shift = n / 2 - 0.25 + (0.5 if kind_zero is y_zero else 0.0)
            beta = (round(magnitude / math.pi - shift) + shift) * math.pi
            guesses.append(beta - (4 * n * n - 1) / (8 * beta))
        for g in guesses:
            cases += [(n, x) for x in float_neighbours(zero_of(func, g))]
        cases += [(n, f32(x)) for x in log_uniform(rng, 1e-40, 3e38, 60)]
    if negative:
        cases += [(n, -f32(x)) for n in (0, 1) for x in log_uniform(rng, 1e-3, 1e6, 10)]
    cases += [(-1, f32(x)) for x in log_uniform(rng, 1e-3, 1e6, 10)]
    return cases


def j_zero(n, k):
    return float(besseljzero(n, k))


def y_zero(n, k):
    return float(besselyzero(n, k))


def j_rounding_grid():
    cases = rounding_grid(117, lambda n: (lambda x: besselj(n, x)), j_zero, True)
    cases += [(0, float_from_bits(0x4ba332e9)), (1, float_from_bits(0x6ef9be45))]
    rng = random.Random(118)
    # x = m 2^-149 with m odd: x/2 is a midpoint between subnormal floats
    # (normal x below 2^-125, or subnormal x); and the smallest subnormal,
    # whose J1 rounds to 0.
    odd_normal = [float_from_bits(0x00800000 | (rng.randrange(1 << 22) * 2 + 1)) for _ in range(20)]
    odd_subnormal = [float_from_bits(rng.randrange(1 << 22) * 2 + 1) for _ in range(10)]
    cases += [(1, x) for x in odd_normal + odd_subnormal + [float_from_bits(1), float_from_bits(3)]]
    cases += [(1, -odd_normal[0]), (-1, odd_normal[1])]
    return cases


def y_rounding_grid():
    return rounding_grid(119, lambda n: (lambda x: bessely(n, x)), y_zero, False)


TABLES = {
    "bessel_jy_fixed_j0": (agreed(j0), j0_grid),
    "bessel_jy_fixed_j1": (agreed(j1), j1_grid),
    "bessel_jy_fixed_y0": (agreed(y0), y0_grid),
    "bessel_jy_fixed_y1": (agreed(y1), y1_grid),
    "bessel_jy_fixed_j0_zeros": (agreed(j0), lambda: zeros_grid(112, j0, J0_ZEROS)),
    "bessel_jy_fixed_j1_zeros": (agreed(j1), lambda: zeros_grid(113, j1, J1_ZEROS)),
    "bessel_jy_fixed_y0_zeros": (agreed(y0), lambda: zeros_grid(114, y0, Y0_ZEROS)),
    "bessel_jy_fixed_y1_zeros": (agreed(y1), lambda: zeros_grid(115, y1, Y1_ZEROS)),
    "bessel_jy_fixed_j_series": (agreed(besselj), j_series_grid),
    "bessel_jy_fixed_y_series": (agreed(bessely), y_series_grid),
    "bessel_jy_fixed_yn_small": (agreed(bessely), yn_small_grid),
    "bessel_jy_fixed_asymptotic_j": (agreed(besselj), lambda: asymptotic_grid(110)),
    "bessel_jy_fixed_asymptotic_y": (agreed(bessely), lambda: asymptotic_grid(111)),
    "bessel_jy_fixed_cf1": (agreed(cf1_ratio), cf1_grid),
    "bessel_jy_fixed_cf1_jv": (agreed(besselj), cf1_grid),
    "bessel_jy_fixed_jn": (agreed(besselj), jn_grid),
    "bessel_jy_fixed_yn": (agreed(bessely), yn_grid),
    "bessel_jy_fixed_rounding_j": (agreed(besselj), j_rounding_grid),
    "bessel_jy_fixed_rounding_y": (agreed(bessely), y_rounding_grid),
}
