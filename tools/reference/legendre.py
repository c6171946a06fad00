"""Legendre polynomials, associated Legendre functions and spherical Legendre
functions.

The references are built from the exact rational coefficients of P_l and of
its m-th derivative: at a binary float x the polynomial part is exact, and
only the factor (1 - x^2)^(m/2) (or sin(theta)^m and cos(theta)) is rounded,
at the working precision of the generator. The tables hold what the exported
functions return:

    legendre        P_l(x)
    assoc_legendre  P_l^m(x) = (1 - x^2)^(m/2) d^m/dx^m P_l(x), no
                    Condon-Shortley phase; for a negative order m = -k the
                    value the library defines, (-1)^k (l-k)!/(l+k)! P_l^k(x)
    sph_legendre    sqrt((2l+1)/(4 pi) (l-m)!/(l+m)!) sin(theta)^m
                    d^m/dx^m P_l(cos theta): the same P_l^m at cos(theta) for
                    theta in [0, pi], continued through the poles with the sign
                    of sin(theta)^m outside it.
"""

import math
import random
from fractions import Fraction
from functools import lru_cache

from mpmath import mp, mpf

from reference.common import FLT_MAX, f32, spread, zeros_grid

FLT_MIN = 1.1754943508222875e-38
SPH_BITS = 1400   # cos(theta) is not exact: evaluate the polynomial far above
                  # the size of its coefficients (about 2^400 at l = 100)


@lru_cache(maxsize=None)
def derivative_coeffs(l, m):
    """Coefficients of d^m/dx^m P_l(x), lowest power first, as Fractions."""
    c = [Fraction(0)] * (l + 1)
    for k in range(l // 2 + 1):
        c[l - 2 * k] = Fraction((-1) ** k * math.comb(l, k) * math.comb(2 * l - 2 * k, l), 2 ** l)
    return tuple(c[j + m] * (math.factorial(j + m) // math.factorial(j)) for j in range(l + 1 - m))


def exact_poly(coeffs, x):
    acc = Fraction(0)
    for c in reversed(coeffs):
        acc = acc * x + c
    return acc


def to_mpf(q):
    return mpf(q.numerator) / q.denominator


def legendre(l, x):
    return to_mpf(exact_poly(derivative_coeffs(l, 0), Fraction(float(x))))


def assoc_positive(l, m, x):
    if m > l:
        return mpf(0)
    q = Fraction(float(x))
    poly = exact_poly(derivative_coeffs(l, m), q)
    one_minus = 1 - q * q
    if m % 2 == 0:
        return to_mpf(poly * one_minus ** (m // 2))
    return to_mpf(poly * one_minus ** (m // 2)) * mp.sqrt(to_mpf(one_minus))


def assoc_legendre(l, m, x):
    if m >= 0:
        return assoc_positive(l, m, x)
    k = -m
    ratio = mpf(math.factorial(l - k)) / math.factorial(l + k)
    return (-1) ** k * ratio * assoc_positive(l, k, x)


def sph_legendre_at(l, m, theta, bits):
    """The spherical function from the exact polynomial d^m P_l, evaluated
    at cos(theta) with a working precision of bits."""
    with mp.workprec(bits):
        t = mpf(theta)
        c, s = mp.cos(t), mp.sin(t)
        acc = mpf(0)
        for coeff in reversed(derivative_coeffs(l, m)):
            acc = acc * c + to_mpf(coeff)
        norm = mpf(2 * l + 1) / (4 * mp.pi) * math.factorial(l - m) / math.factorial(l + m)
        return +(mp.sqrt(norm) * s ** m * acc)


def sph_legendre(l, m, theta):
    if m > l:
        return mpf(0)
    return sph_legendre_at(l, m, theta, SPH_BITS)


def normal_float(func, args):
    """True when the reference is zero or a normal finite float."""
    v = abs(func(*[a if isinstance(a, int) else mpf(a) for a in args]))
    return v == 0 or FLT_MIN <= v <= FLT_MAX


def near_one(sign=1):
    """Floats just inside +-1, where (1 - x^2)^(m/2) is small."""
    return [sign * (1 - 2.0 ** -k) for k in (3, 8, 14, 20, 24)]


def unit_points(rng, count):
    return spread(rng, -1.0, 1.0, count) + near_one(1) + near_one(-1) + [0.0, 0.5, -0.5, 1.0, -1.0]


LEGENDRE_DEGREES = list(range(0, 41)) + [50, 60, 70, 80, 90, 100]
ZERO_DEGREES = [5, 10, 20, 30, 50, 75, 100]


def legendre_grid():
    rng = random.Random(11)
    return [(l, x) for l in LEGENDRE_DEGREES for x in unit_points(rng, 24)]


def order_pairs(rng):
    """Every order up to degree 12, then a spread of orders up to degree 100,
    and orders just above the degree (value 0)."""
    pairs = [(l, m) for l in range(13) for m in range(l + 1)]
    for l in (15, 20, 30, 45, 60, 80, 100):
        ms = {0, 1, 2, 3, l // 4, l // 2, (3 * l) // 4, l - 2, l - 1, l, rng.randrange(4, l - 2)}
        pairs += [(l, m) for m in sorted(ms)]
    pairs += [(2, 3), (2, 4), (40, 41), (40, 42)]
    return pairs


def assoc_grid():
    rng = random.Random(13)
    cases = []
    for l, m in order_pairs(rng):
        for x in spread(rng, -1.0, 1.0, 6) + [near_one()[2], -near_one()[3], 0.0, f32(1e-3)]:
            if normal_float(assoc_legendre, (l, m, x)):
                cases.append((l, m, x))
    return cases


def assoc_zeros_grid():
    """Floats at and next to zeros in x of P_l^m for a few (l, m)."""
    cases = []
    for seed, (l, m) in enumerate([(10, 3), (30, 5), (50, 20), (100, 1), (100, 50)]):
        found = zeros_grid(lambda _, x, l=l, m=m: assoc_positive(l, m, x), [l],
                           lambda _: 0.999, 20 + seed, per_degree=8)
        cases += [(l, m, x) for _, x in found]
    return cases


def negative_order_grid():
    rng = random.Random(17)
    cases = []
    for l in list(range(1, 11)) + [20, 50, 100]:
        ks = sorted(k for k in {1, 2, l // 2, l} if 1 <= k <= l)
        for k in ks:
            for x in spread(rng, -1.0, 1.0, 5) + [near_one()[1], 0.0]:
                if normal_float(assoc_legendre, (l, -k, x)):
                    cases.append((l, -k, x))
    return cases


def theta_points(rng):
    pi = math.pi
    return (spread(rng, 0.0, pi, 6)
            + [f32(1e-3), f32(1e-6), f32(pi) - 2.0 ** -20, f32(pi)]  # the poles
            + spread(rng, pi, 2 * pi, 2) + [f32(-1.0), 100.0])         # beyond [0, pi]


def sph_grid():
    rng = random.Random(19)
    cases = []
    for l, m in order_pairs(rng):
        for theta in theta_points(rng):
            if normal_float(sph_legendre, (l, m, theta)):
                cases.append((l, m, theta))
    return cases


def sph_legendre_wide(l, m, theta):
    """sph_legendre for high degrees and orders: the exact polynomial needs a
    working precision that grows with its coefficients (about 2^(8l) at the
    most here), so it is evaluated at 8l + 1000 bits and again 512 bits
    higher, and the two must agree."""
    bits = 8 * l + 1000
    v, w = sph_legendre_at(l, m, theta, bits), sph_legendre_at(l, m, theta, bits + 512)
    assert abs(v - w) <= abs(w) * mpf(2) ** -200, (l, m, theta)
    return v


def sph_high_order_grid():
    """Orders from 151 on, where (2m - 1)!! overflows double, and high
    degrees where P_l^m itself overflows double; theta inside (0, pi)."""
    rng = random.Random(23)
    pairs = [(151, 151), (152, 151), (160, 155), (200, 160), (200, 200), (300, 151),
             (300, 299), (500, 250), (500, 500), (1000, 140), (1000, 600), (2000, 160)]
    cases = []
    for l, m in pairs:
        for theta in spread(rng, 0.05, math.pi - 0.05, 12) + [f32(math.pi / 2), f32(0.3)]:
            if normal_float(sph_legendre_wide, (l, m, theta)):
                cases.append((l, m, theta))
    return cases


def assoc_near_one_grid():
    """High orders next to x = +-1, where (1 - x^2)^(m/2) lies below the
    normal double range: values of every size, from underflow (+-0) through
    subnormal and normal floats to overflow."""
    cases = []
    xs = [1 - 2.0 ** -24, -(1 - 2.0 ** -24), 1 - 2.0 ** -23, -(1 - 2.0 ** -22), 1 - 2.0 ** -20,
          1 - 2.0 ** -17]
    for m in (90, 92, 95, 100, 120, 150, 151, 200, 300):
        for l in sorted({m, m + 1, m + 7, 2 * m, 3 * m, 4 * m, 600}):
            for x in xs:
                factor = to_mpf(1 - Fraction(x) ** 2) ** (mpf(m) / 2)
                if l >= m and factor < mpf(2) ** -1022:
                    cases.append((l, m, x))
    return cases


def sph_legendre_recurrence_at(l, m, theta, bits):
    """The spherical function by the three-term recurrence of the normalised
    functions in the degree, from Q_m^m = sqrt((2m+1)/(4 pi) (2m-1)!!/(2m)!!)
    sin(theta)^m, at a working precision of bits (mpmath's exponent range
    is unbounded, so nothing leaves it). Without the Condon-Shortley phase."""
    with mp.workprec(bits):
        t = mpf(theta)
        x, s = mp.cos(t), mp.sin(t)
        log_q = (mp.log(2 * m + 1) - mp.log(4 * mp.pi)) / 2 + m * mp.log(abs(s))
        log_q += (mp.loggamma(2 * m + 1) - 2 * mp.loggamma(m + 1) - 2 * m * mp.log(2)) / 2
        p0 = mp.exp(log_q) * (mp.sign(s) ** m)
        if l == m:
            return +p0
        p1 = mp.sqrt(2 * m + 3) * x * p0
        for k in range(m + 2, l + 1):
            a = mp.sqrt(mpf((2 * k - 1) * (2 * k + 1)) / ((k - m) * (k + m)))
            b = mp.sqrt(mpf((k - 1 - m) * (k - 1 + m)) / ((2 * k - 3) * (2 * k - 1)))
            p0, p1 = p1, a * (x * p1 - b * p0)
        return +p1


def sph_legendre_very_high(l, m, theta):
    """sph_legendre for degrees and orders in the ten thousands, where the
    exact polynomial is out of reach: the normalised recurrence at 256 bits
    and again at 384, which must agree to far more than a float. (The value
    at (33570, 17175) was also checked once against mpmath's legenp times
    the factorial ratio: all 17 digits printed agree; legenp takes 20 s
    there and does not converge at (77821, 39513).)"""
    v = sph_legendre_recurrence_at(l, m, theta, 256)
    w = sph_legendre_recurrence_at(l, m, theta, 384)
    assert abs(v - w) <= abs(w) * mpf(2) ** -120, (l, m, theta)
    return w


def sph_very_high_grid():
    """Orders above 16,700 and degrees above 31,600, where Q_m^m lies below
    even the long double range: the three reported cases and a spread of
    angles at a few more (l, m)."""
    cases = [(77821, 39513, float.fromhex("0x1.423cfep-1")),
             (33570, 17175, float.fromhex("0x1.0e6fdep-1"))]
    for l, m in ((31601, 16701), (50000, 25000), (60000, 59000), (100000, 30000)):
        for theta in (0.3, 0.9, 1.2, math.pi / 2, 2.5):
            cases.append((l, m, f32(theta)))
    return [c for c in cases if normal_float(sph_legendre_very_high, c)]


def assoc_beyond_double_grid():
    """Where (2m - 1)!! or P_l^m itself leaves the double range: orders from
    151 on in the band next to +-1 where (1 - x^2)^(m/2) brings P_l^m back
    to floats, and degrees whose P_l^m lies beyond the double range, with
    its sign (at most the long double range, where the table holds it)."""
    cases = []
    band = [1 - 4e-5, 1 - 6e-5, 1 - 8e-5, 1 - 1e-4, 1 - 1.3e-4, 1 - 3e-4]
    for l, m in ((151, 151), (152, 151), (160, 155), (170, 151), (200, 200)):
        for x in band:
            for s in (1, -1):
                cases.append((l, m, s * f32(x)))
    for l, m in ((400, 120), (700, 150), (1000, 100), (1000, 300)):
        for x in (0.0, 0.3, -0.55, 0.9, -0.999):
            cases.append((l, m, f32(x)))
    return [c for c in cases if 0 < abs(assoc_legendre(*c)) < mpf(2) ** 16383]


def assoc_positive_recurrence(l, m, x):
    """P_l^m(x) for 0 < m <= l by a second method: P_m^m = (2m - 1)!!
    (1 - x^2)^(m/2) with the double factorial an exact integer, then the
    upward recurrence in the degree, at 256 bits (mpmath's exponent range is
    unbounded, so nothing leaves it)."""
    with mp.workprec(256):
        q = Fraction(float(x))
        p0 = mpf(math.prod(range(1, 2 * m, 2))) * to_mpf(1 - q * q) ** (mpf(m) / 2)
        if l == m:
            return +p0
        xm = to_mpf(q)
        p1 = (2 * m + 1) * xm * p0
        for n in range(m + 1, l):
            p0, p1 = p1, ((2 * n + 1) * xm * p1 - (n + m) * p0) / (n + 1 - m)
        return +p1


def assoc_below_long_double(l, m, x):
    """assoc_positive for orders in the thousands, confirmed by the
    recurrence of assoc_positive_recurrence."""
    v = assoc_positive(l, m, x)
    w = assoc_positive_recurrence(l, m, x)
    assert abs(v - w) <= abs(v) * mpf(2) ** -200, (l, m, x)
    return v


def assoc_below_long_double_grid():
    """Orders from 1425 to 4020 next to +-1, where (1 - x^2)^(m/2) lies below
    even the long double range while (2m - 1)!! brings P_m^m back: for each
    order the floats x at which log2 P_m^m is about each of a set of targets
    from below the subnormal floats to beyond the float range, at a few
    degrees from m up, of both signs of x. (From m of about 4020 on P_m^m
    exceeds the float range at the float below 1.) The orders up to 1605
    have a (2m - 1)!! finite in long double, the others not."""
    cases = []
    for m in (1425, 1500, 1580, 1605, 1606, 1610, 1750, 1975, 2000, 2400, 3000, 3500, 3900, 3940,
              4000, 4020):
        log2_factorial = float(mp.log(math.prod(range(1, 2 * m, 2)), 2))
        xs = [f32(math.sqrt(1 - 2.0 ** (2 * (target - log2_factorial) / m)))
              for target in (-160, -140, -100, -30, 0, 45, 110, 127.5, 140)]
        for x in sorted(set(xs + [1 - j * 2.0 ** -24 for j in (1, 3, 8)])):
            if not 0 < x < 1:
                continue
            for l in (m, m + 1, m + 6, m + 40, m + 150):
                for sx in (x, -x):
                    factor = to_mpf(1 - Fraction(sx) ** 2) ** (mpf(m) / 2)
                    v = abs(assoc_positive(l, m, sx))
                    if factor < mpf(2) ** -16382 and 0 < v < mpf(2) ** 16383:
                        cases.append((l, m, sx))
    return cases


def hexes(cases):
    return [tuple(float.fromhex(a) if isinstance(a, str) else a for a in c) for c in cases]


# Arguments the double recurrences misrounded: next to zeros, next to x = 1
# at high degree, tiny x where a term beyond the double's reach decides a
# value on a float midpoint; for the spherical function small theta at high
# degree, where cos(theta) rounded to double carried its error into the
# recurrence (the first two are 9.4 and 8.0 ulps off with it).
LEGENDRE_HARD = hexes([
    (8, "-0x1.77ac94p-3"), (402, "0x1.fc9c3cp-1"), (3, "-0x1.000012p-84"), (5, "-0x1.cff6cep-1"),
    (15, "-0x1.9c0ba6p-3"), (111, "0x1.914f34p-3"), (595, "0x1.22bb44p-3"),
    (41, "0x1.35c0bcp-4"), (341, "-0x1.d8e9c2p-1"), (27, "0x1.c3bc5ep-2"), (5, "0x1.29c59p-76")])
SPH_LEGENDRE_HARD = hexes([
    (74240, 0, "0x1.359dp-14"), (34162, 3, "0x1.5a80ccp-11"), (1677, 1, "0x1.2b644p-9"),
    (739, 1, "0x1.5392dep-8"), (16, 1, "0x1.dbd0b8p-3"), (116, 1, "0x1.8de9f4p+1"),
    (763, 2, "0x1.3d81e6p-6"), (1708, 2, "0x1.6f9588p+1"), (304, 1, "0x1.9c56a2p-7"),
    (2043, 0, "0x1.f2a54p-2"), (41, 0, "0x1.1067e4p-3"), (560, 169, "0x1.4d067ep-2"),
    (539, 226, "0x1.3ec78ap-1"), (664, 0, "0x1.bd905ap-6")])

# Arguments the double recurrence of P_l^m misrounded (it had no rounding
# test): next to zeros in x (up to 124 ulps off), tiny x where P_2^1 and
# P_3^2 lie just below the float midpoints 3x and 15x, exact midpoints of
# P_2^2 = 3 (1 - x^2) next to +-1, and negative orders at the same points.
ASSOC_LEGENDRE_HARD_POSITIVE = hexes([
    (350, 8, "0x1.855144p-2"), (172, 5, "0x1.e10e8ap-1"), (19, 9, "-0x1.c52ee4p-2"),
    (20, 9, "-0x1.496dc2p-1"), (90, 4, "-0x1.1ca268p-6"), (146, 14, "0x1.a03e54p-3"),
    (57, 17, "-0x1.d47216p-6"), (119, 8, "-0x1.aee572p-4"), (130, 17, "0x1.2a189ap-4"),
    (78, 2, "0x1.eb9fa4p-5"), (204, 3, "0x1.fae47cp-1"), (7, 5, "0x1.1c01aap-2"),
    (34, 29, "0x1.63ca7ep-2"), (2, 1, "0x1.2ee44ap-83"), (2, 1, "-0x1.000002p-81"),
    (3, 2, "-0x1.fff8dp-85"), (3, 2, "-0x1.000028p-84"), (4, 1, "0x1.3ee79p-86"),
    (2, 2, "0x1.ffffap-1"), (2, 2, "-0x1.fffff8p-1")])
ASSOC_LEGENDRE_HARD = ASSOC_LEGENDRE_HARD_POSITIVE + [
    (l, -m, x) for l, m, x in ASSOC_LEGENDRE_HARD_POSITIVE]


def stieltjes_at(n, m, theta, bits):
    """sph_legendre(n, m, theta) for theta in (0, pi) by Stieltjes' series
    (the Gegenbauer series of Szego 8.21.11 with lambda = m + 1/2) at a
    working precision of bits, summed until the terms fall below 2^-bits of
    the first; the terms must keep falling until then."""
    with mp.workprec(bits):
        t = mpf(theta)
        s2 = 2 * mp.sin(t)
        c, total, k = mpf(1), mpf(0), 0
        last = None
        while True:
            alpha = (n + k + mpf(1) / 2) * t - (k + m + mpf(1) / 2) * mp.pi / 2
            term = c * mp.cos(alpha) / s2 ** (k + mpf(1) / 2)
            size = abs(c) / s2 ** (k + mpf(1) / 2)
            assert last is None or size < last, (n, m, theta)
            total += term
            if k > 0 and size < mpf(2) ** -bits:
                break
            last = size
            c = c * (k + m + mpf(1) / 2) * (k - m + mpf(1) / 2) / ((k + 1) * (n + k + mpf(3) / 2))
            k += 1
        # sqrt((2n+1)/(4 pi)) sqrt((n-m)!(n+m)!) / Gamma(n + 3/2) (2/sqrt(pi)) S
        log_factor = (mp.loggamma(n - m + 1) + mp.loggamma(n + m + 1)) / 2 - mp.loggamma(n + mpf(3) / 2)
        return mp.sqrt((2 * n + 1) / (4 * mp.pi)) * mp.exp(log_factor) * 2 / mp.sqrt(mp.pi) * total


def fold(theta):
    """theta folded into [0, pi] (cos theta and |sin theta| kept), with the
    sign of sin(theta)^m restored by the caller."""
    t = mp.fmod(mpf(theta), 2 * mp.pi)
    if t < 0:
        t += 2 * mp.pi
    return 2 * mp.pi - t if t > mp.pi else t


def sph_legendre_large(n, m, theta, reflected=False):
    """sph_legendre at degrees from 10^3 to 2^32 - 1: Stieltjes' series at 320
    and 448 bits, which must agree; confirmed by the normalised recurrence at
    256 bits up to degree 20000, and beyond by Hilb's leading term
    sqrt(theta/sin theta) J_0((n + 1/2) theta) (m = 0), whose error is
    O(1/n) of the envelope. With reflected, also by the series at pi - theta
    times (-1)^(n+m), whose angles alpha_k all differ (for the values next
    to a midpoint, where the last digits matter)."""
    n, m = int(n), int(m)
    if theta == 0:
        # the pole: P_n(1) = 1, and sin(theta)^m = 0 for m > 0
        return mp.sqrt((2 * n + 1) / (4 * mp.pi)) if m == 0 else mpf(0)
    with mp.workprec(600):
        t = fold(theta)
        sign = -1 if (m % 2 == 1 and mp.sin(mpf(theta)) < 0) else 1
    v, w = stieltjes_at(n, m, t, 320), stieltjes_at(n, m, t, 448)
    assert abs(v - w) <= mpf(2) ** -250, (n, m, theta)  # far below every value here
    if reflected:
        with mp.workprec(600):
            far = mp.pi - t
        r = (-1) ** (n + m) * stieltjes_at(n, m, far, 448)
        assert abs(r - w) <= mpf(2) ** -250, (n, m, theta)
    if n <= 20000:
        r = sph_legendre_recurrence_at(n, m, t, 256)
        assert abs(r - w) <= mpf(2) ** -150, (n, m, theta)
    elif m == 0:
        with mp.workprec(256):
            hilb = mp.sqrt((2 * n + 1) / (4 * mp.pi)) * mp.sqrt(t / mp.sin(t)) * mp.besselj(0, (n + mpf(1) / 2) * t)
            envelope = mp.sqrt((2 * n + 1) / (4 * mp.pi)) * mp.sqrt(2 / (mp.pi * n * mp.sin(t)))
            assert abs(hilb - w) <= envelope * 20 / n, (n, m, theta)
    return sign * w


def legendre_large(n, x, reflected=False):
    """P_n(x) at degrees from 10^3 to 2^31 - 1: sph_legendre_large at
    theta = arccos x, without the normalisation."""
    n = int(n)
    with mp.workprec(600):
        t = mp.acos(mpf(x))
    return sph_legendre_large(n, 0, t, reflected) / mp.sqrt((2 * n + 1) / (4 * mp.pi))


def assoc_legendre_large(n, m, x, reflected=False):
    """P_n^m(x), m >= 1, at degrees from 10^3 to 2^31 - 1: sph_legendre_large
    at theta = arccos x over its normalisation."""
    n, m = int(n), int(m)
    with mp.workprec(600):
        t = mp.acos(mpf(x))
        norm = mp.sqrt((2 * n + 1) / (4 * mp.pi) * mp.exp(mp.loggamma(n - m + 1) - mp.loggamma(n + m + 1)))
    return sph_legendre_large(n, m, t, reflected) / norm


# Values next to a midpoint between two floats at large degree (within
# 1.5e-8 to 1e-6 of a float ulp of it, the closest of 1.6e7 random calls per
# function, tools/legendre_probe/probe.cpp --hard): the rounding test must
# tell them, at degrees where the recurrence would take up to 2^32 steps.
LEGENDRE_LARGE_DEGREE_HARD = hexes([
    (2367, "0x1.cda172p-1"), (827046363, "0x1.1b2f9ep-2"), (2231213, "-0x1.21eaaap-1"),
    (458857050, "-0x1.e54894p-1"), (10430451, "0x1.c57476p-1"), (645334752, "-0x1.3e8018p-1"),
    (6962, "-0x1.43880ap-1"), (118251, "-0x1.bad6c6p-1"), (18654019, "-0x1.951b42p-1"),
    (100425369, "-0x1.669244p-3"), (15341764, "0x1.0631ep-2"), (190174167, "0x1.c35c58p-1")])
ASSOC_LEGENDRE_LARGE_DEGREE_HARD = hexes([
    (79080, 2, "-0x1.5a45aep-1"), (221568599, 3, "-0x1.2c93fcp-1"), (2756513, 2, "0x1.ca525ep-1"),
    (245312265, 5, "0x1.ba12cep-1"), (40532, 5, "0x1.d8967p-1"), (192763970, 5, "0x1.ea4e0ep-1"),
    (45582, 2, "0x1.5da65ap-3"), (7018, 1, "0x1.ae4276p-1"), (17702, 6, "-0x1.b74794p-1"),
    (13137, 1, "-0x1.39ee9ap-4"), (1033511, 1, "-0x1.673578p-1"), (10299439, 4, "0x1.e9eacep-3")])
SPH_LEGENDRE_LARGE_DEGREE_HARD = hexes([
    (83011, 5, "0x1.982db2p+0"), (573851070, 4, "0x1.6b1e48p-2"), (1888872534, 1, "0x1.a7f8a4p-1"),
    (1120553, 4, "0x1.531c6ap+1"), (1914691459, 2, "0x1.7d75e6p+1"), (3971379, 2, "0x1.b552fp-1"),
    (2649292523, 6, "0x1.d0548p+0"), (289340239, 3, "0x1.84d7aap+0"), (7817664, 2, "0x1.58562p+0"),
    (61105, 4, "0x1.873d52p+1"), (102615, 1, "0x1.8dedb2p+0"), (3164084, 4, "0x1.a8a8f8p-2")])


def assoc_legendre_tiny(n, m, x):
    """P_n^m(x) (no Condon-Shortley phase; m < 0 through (-1)^k (n-k)!/(n+k)!
    P_n^k) at |x| < 2^-32/n, where the recurrence over the degrees is the
    only other path: (1 - x^2)^(k/2) d^k/dx^k of the Taylor series of P_n at
    0, its coefficients (-1)^j (2n - 2j)!/(2^n j! (n - j)! (n - 2j)!) of
    x^(n - 2j) from log-gamma at 400 bits, summed over the four lowest
    powers (each falls by (n x)^2 < 2^-64); confirmed by mpmath's legenp at
    the degrees up to 1001."""
    n, m = int(n), int(m)
    k = abs(m)
    with mp.workprec(400):
        xm = mpf(x)
        total = mpf(0)
        t = k + ((n - k) % 2)  # the lowest power that survives k derivatives
        for _ in range(4):
            j = (n - t) // 2
            log_c = (mp.loggamma(2 * n - 2 * j + 1) - n * mp.log(2) - mp.loggamma(j + 1) -
                     mp.loggamma(n - j + 1) - mp.loggamma(n - 2 * j + 1) +
                     mp.loggamma(t + 1) - mp.loggamma(t - k + 1))
            total += (-1) ** j * mp.exp(log_c) * xm ** (t - k)
            t += 2
        value = (1 - xm * xm) ** (mpf(k) / 2) * total
        if m < 0:
            value *= (-1) ** k * mp.exp(mp.loggamma(n - k + 1) - mp.loggamma(n + k + 1))
        if n <= 1001:
            other = mp.legenp(n, m, xm) * (-1) ** k  # legenp carries the phase
            assert abs(other - value) <= abs(value) * mpf(2) ** -200, (n, m, x, other, value)
    return value


def assoc_tiny_grid():
    """Degrees from 1000 to 2^31 - 1, orders to 150 and their negatives, x
    next to 0 (n |x| < 2^-32) where the values lie in the float range."""
    cases = []
    for n in (1000, 1001, 65537, 10 ** 6, 10 ** 6 + 1, 2 ** 31 - 2, 2 ** 31 - 1):
        for m in (1, 2, 3, 8, -1, -2, -5):
            for x in (2.0 ** -149, -(2.0 ** -100), float.fromhex("0x1.234p-70"), 1e-30):
                if abs(x) * n < 2.0 ** -32 and normal_float(assoc_legendre_tiny, (n, m, x)):
                    cases.append((n, m, x))
    return cases


# Next to -1 where the first bound of the series about the pole leaves two
# floats possible and Stieltjes' series does not reach (2 of 9.2e6 random
# calls at degrees 1000 to 10^5 with l theta from 15 to 35; the second took
# the recurrence in the degree, 106 us).
LEGENDRE_NEAR_POLE_HARD = hexes([(1032, "-0x1.ffb9ep-1"), (1956, "-0x1.ffec78p-1")])
# The same for P_l^m, orders 1 to 5 and their negatives (1 of 1.8e7).
ASSOC_LEGENDRE_NEAR_POLE_HARD = hexes([(26925, 2, "-0x1.ffffe4p-1")])
# The same for the spherical function (4 of 2.1e7 random calls at degrees
# 10^5 to 2^32 - 1 with l theta from 15 to 35, tools/legendre_probe): the
# recurrence in the degree that took them (2 ms to 4.5 s) returned its value
# undecided beyond 2^17 steps, up to 6 % off.
SPH_LEGENDRE_NEAR_POLE_HARD = hexes([
    (926028, 0, "0x1.31f716p-15"), (12156254, 2, "0x1.921f9ep+1"), (232411, 2, "0x1.303d36p-13"),
    (422104375, 0, "0x1.57af68p-24")])


def assoc_large_grid():
    rng = random.Random(37)
    cases = []
    for n in LARGE_DEGREES:
        for m in (1, 2, 3, 7):
            for x in spread(rng, -0.999, 0.999, 3) + [0.5, f32(-0.3)]:
                if n * math.sqrt(1 - x * x) >= 100 * (m + 1) ** 2 and \
                        normal_float(assoc_legendre_large, (n, m, x)):
                    cases.append((n, m, x))
    return cases


def assoc_large_negative_grid():
    """Negative orders at the degrees of assoc_large_grid, where Stieltjes'
    series applies (the value (-1)^k (n-k)!/(n+k)! P_n^k)."""
    rng = random.Random(53)
    cases = []
    for n in LARGE_DEGREES:
        for k in (1, 2, 5):
            for x in spread(rng, -0.999, 0.999, 2) + [0.5, f32(-0.3)]:
                if n * math.sqrt(1 - x * x) >= 100 * (k + 1) ** 2 and \
                        normal_float(assoc_legendre_large_negative, (n, -k, x)):
                    cases.append((n, -k, x))
    return cases


def assoc_legendre_large_negative(n, m, x):
    n, k = int(n), -int(m)
    with mp.workprec(600):
        ratio = mp.exp(mp.loggamma(n - k + 1) - mp.loggamma(n + k + 1))
    return (-1) ** k * ratio * assoc_legendre_large(n, k, x)


LARGE_DEGREES = [1000, 1001, 4097, 10000, 65537, 100001, 10 ** 6, 2 ** 24 + 1, 10 ** 8,
                 2 ** 31 - 1]


def legendre_large_grid():
    """Degrees where Stieltjes' series takes over, x where n sin(theta) is at
    least 100 (nearer to +-1 the recurrence keeps the degrees below 10^5)."""
    rng = random.Random(29)
    cases = []
    for n in LARGE_DEGREES:
        for x in spread(rng, -0.9999, 0.9999, 8) + [0.5, f32(-0.3), f32(0.999)]:
            if n * math.sqrt(1 - x * x) >= 100:
                cases.append((n, x))
        # next to x = 0, where the odd degrees vanish
        cases += [(n, x) for x in (2.0 ** -149, -(2.0 ** -60), float.fromhex("0x1.234p-50"))]
    return cases


def sph_large_grid():
    rng = random.Random(31)
    cases = []
    for n in LARGE_DEGREES[:-1] + [2 ** 31 + 5, 4294967295]:
        for m in (0, 1, 3, 6):
            for theta in spread(rng, 0.05, math.pi - 0.05, 3) + [0.5, f32(-1.0), 4.0, 100.0]:
                if n * abs(math.sin(theta)) >= 100 * (m + 1) ** 2:
                    cases.append((n, m, theta))
        cases.append((n, 0, 0.0))  # the pole
    return cases


def pole_series_at(n, m, theta, bits):
    """P_n^m(cos theta) (no Condon-Shortley phase, 0 <= m <= n, theta in
    [0, pi/2]) by the hypergeometric series about x = 1,
    (n+m)!/((n-m)! m! 2^m) sin^m theta F(m - n, n + m + 1; m + 1; sin^2(theta/2)),
    at a working precision of bits, summed until the terms (which fall once
    their ratio is below 1) are below 2^-bits of the sum of their sizes."""
    with mp.workprec(bits):
        t = mpf(theta)
        sigma = mp.sin(t / 2) ** 2
        term, total, size, k = mpf(1), mpf(1), mpf(1), 0
        while k < n - m:
            ratio = mpf(k + m - n) * (k + n + m + 1) * sigma / ((k + 1) * (k + m + 1))
            term *= ratio
            total += term
            size += abs(term)
            k += 1
            if abs(ratio) < 0.5 and abs(term) < mpf(2) ** -bits * size:
                break
        log_factor = mp.loggamma(n + m + 1) - mp.loggamma(n - m + 1) - mp.loggamma(m + 1)
        return mp.exp(log_factor) / mpf(2) ** m * mp.sin(t) ** m * total


def pole_reference(n, m, theta):
    """pole_series_at at 320 and 448 bits, which must agree, confirmed by
    mpmath's own Ferrers function legenp (its hypergeometric machinery, with
    the Condon-Shortley phase) at 256 bits of 1 - cos theta."""
    v, w = pole_series_at(n, m, theta, 320), pole_series_at(n, m, theta, 448)
    assert abs(v - w) <= abs(w) * mpf(2) ** -250, (n, m, theta)
    # cos theta must carry 1 - cos theta to 256 bits: 2 log2(1/theta) more.
    extra = max(0, int(-2 * math.log2(abs(float(theta)) or 2.0 ** -1100)))
    with mp.workprec(256 + extra):
        try:
            other = (-1) ** m * mp.legenp(n, m, mp.cos(mpf(theta)), type=2)
        except ValueError:
            # legenp's series with the parameter 1 - m does not converge at
            # the tiniest angles: mpmath's hyp2f1 of the same series instead
            other = pole_hyp2f1(n, m, theta)
        assert abs(other - w) <= abs(w) * mpf(2) ** -150, (n, m, theta, other, w)
    return w


def pole_hyp2f1(n, m, theta):
    """The series about the pole by mpmath's hyp2f1 (its own summation) at
    the working precision: (n+m)!/((n-m)! m! 2^m) sin^m θ F(m-n, n+m+1; m+1;
    sin²(θ/2))."""
    t = mpf(theta)
    log_factor = mp.loggamma(n + m + 1) - mp.loggamma(n - m + 1) - mp.loggamma(m + 1)
    return (mp.exp(log_factor) / mpf(2) ** m * mp.sin(t) ** m *
            mp.hyp2f1(m - n, n + m + 1, m + 1, mp.sin(t / 2) ** 2))


def pole_reference_wide(n, m, theta):
    """pole_reference for any n theta: the terms of the series about the pole
    reach about e^(n theta) of its value, so the working precision grows
    with n theta (3 n theta + 400 bits, and 128 more for the check);
    confirmed by mpmath's hyp2f1 of the same series (its own summation, which
    raises the precision where the terms cancel; legenp takes minutes here)."""
    bits = 3 * int(n * abs(float(theta))) + 400
    v, w = pole_series_at(n, m, theta, bits), pole_series_at(n, m, theta, bits + 128)
    assert abs(v - w) <= abs(w) * mpf(2) ** -250, (n, m, theta)
    with mp.workprec(bits):
        other = pole_hyp2f1(n, m, theta)
        assert abs(other - w) <= abs(w) * mpf(2) ** -150, (n, m, theta, other, w)
    return w


def near_pole(n, m, theta):
    """P_n^m next to either pole: the far one by P_n^m(-x) = (-1)^(n+m) P_n^m(x)."""
    with mp.workprec(600):
        t = fold(theta)
        far = t > mp.pi / 2
        if far:
            t = mp.pi - t
    v = pole_reference(n, m, t)
    return -v if far and (n + m) % 2 else v


def legendre_near_pole_ref(n, x):
    with mp.workprec(600):
        t = mp.acos(mpf(x))
    return near_pole(int(n), 0, t)


def assoc_legendre_near_pole_ref(n, m, x):
    """The exported function's P_n^m; a negative order m = -k as
    (-1)^k (n-k)!/(n+k)! P_n^k."""
    n, m = int(n), int(m)
    with mp.workprec(600):
        t = mp.acos(mpf(x))
    if m >= 0:
        return near_pole(n, m, t)
    k = -m
    with mp.workprec(600):
        ratio = mp.exp(mp.loggamma(n - k + 1) - mp.loggamma(n + k + 1))
    return (-1) ** k * ratio * near_pole(n, k, t)


def sph_legendre_reach_ref(n, m, theta):
    """sph_legendre where Stieltjes' series just reaches, n sin theta from
    max(35, (m + 1)^2/2): the series about the pole at a precision that
    grows with n theta, confirmed by hyp2f1."""
    n, m = int(n), int(m)
    with mp.workprec(600):
        sign = -1 if (m % 2 == 1 and mp.sin(mpf(theta)) < 0) else 1
        norm = mp.sqrt((2 * n + 1) / (4 * mp.pi) * mp.exp(mp.loggamma(n - m + 1) - mp.loggamma(n + m + 1)))
        t = fold(theta)
        far = t > mp.pi / 2
        if far:
            t = mp.pi - t
    v = pole_reference_wide(n, m, t)
    if far and (n + m) % 2:
        v = -v
    return sign * norm * v


def sph_reach_grid():
    """Degrees from 10^3 to 2^32 - 1, orders to 40, theta next to either pole
    with n sin theta from the reach of Stieltjes' series to 2.5 times it (n
    theta up to 1200)."""
    rng = random.Random(59)
    cases = []
    for n in [1000, 4097, 65537, 10 ** 6, 10 ** 8, 2 ** 31 - 1, 4294967295]:
        for m in (1, 3, 6, 12, 25, 40):
            reach = max(35, (m + 1) ** 2 / 2)
            for factor in (1.0, 1.02, 1.3, 2.5, rng.uniform(1, 2.5)):
                t = f32(math.asin(min(1.0, factor * reach / n)) * 1.0001)
                if not 0 < t < 1.4 or n * t > 1200:
                    continue
                # pi - t rounded to a float may lie nearer to pi than t to 0
                for theta in (t, -t, f32(math.pi - t)):
                    if n * abs(math.sin(theta)) >= reach and \
                            normal_float(sph_legendre_reach_ref, (n, m, theta)):
                        cases.append((n, m, theta))
    return cases


def sph_legendre_near_pole_ref(n, m, theta):
    n, m = int(n), int(m)
    with mp.workprec(600):
        sign = -1 if (m % 2 == 1 and mp.sin(mpf(theta)) < 0) else 1
        norm = mp.sqrt((2 * n + 1) / (4 * mp.pi) * mp.exp(mp.loggamma(n - m + 1) - mp.loggamma(n + m + 1)))
    return sign * norm * near_pole(n, m, theta)


def pole_angles(n, rng):
    """Angles theta with n theta from far below 1 to about 40 (the reach of the
    series), next to 0 and next to pi, as floats."""
    products = [1e-30, 1e-6, 0.3, 2.0, 2.4048, 7.0, 15.0, 30.0, 39.0]
    products += [rng.uniform(0.5, 39.0) for _ in range(3)]
    out = []
    for p in products:
        t = f32(p / (n + 0.5))
        if t > 0:
            out += [t, -t]
            far = f32(math.pi - t)  # |pi - far| is at least 8.7e-8
            if n * abs(math.pi - far) <= 40:
                out.append(far)
    return out


POLE_DEGREES = [1000, 1001, 2047, 4097, 16385, 65537, 100001]
POLE_HIGH_DEGREES = [10 ** 6, 2 ** 24 + 1, 10 ** 8, 10 ** 9, 2 ** 31 - 1, 4294967295]


def unit_near_pole(n, rng):
    """Floats x next to +-1 with n arccos|x| up to about 40."""
    out = set()
    for t in pole_angles(n, rng):
        if 0 < t < 1:
            x = f32(math.cos(t))
            if 0.5 <= x < 1:
                out.update({x, -x})
    return sorted(out)


def legendre_near_pole_grid():
    rng = random.Random(41)
    return [(n, x) for n in POLE_DEGREES for x in unit_near_pole(n, rng)]


def assoc_near_pole_grid():
    rng = random.Random(43)
    cases = []
    for n in POLE_DEGREES:
        for m in (1, 2, 5, 20, -1, -3):
            for x in unit_near_pole(n, rng)[::2]:
                if normal_float(assoc_legendre_near_pole_ref, (n, m, x)):
                    cases.append((n, m, x))
    return cases


def sph_near_pole_grid():
    rng = random.Random(47)
    cases = []
    for n in POLE_DEGREES[::2] + POLE_HIGH_DEGREES:
        for m in (0, 1, 2, 5, 20):
            for theta in pole_angles(n, rng)[::2] + [2.0 ** -149, 1e-30]:
                if normal_float(sph_legendre_near_pole_ref, (n, m, theta)):
                    cases.append((n, m, theta))
    return cases


TABLES = {
    "assoc_legendre_below_long_double": (assoc_below_long_double, assoc_below_long_double_grid),
    "legendre_hard": (legendre, lambda: LEGENDRE_HARD),
    "assoc_legendre_hard": (assoc_legendre, lambda: ASSOC_LEGENDRE_HARD),
    "legendre_near_pole": (legendre_near_pole_ref, legendre_near_pole_grid),
    "legendre_near_pole_hard": (legendre_near_pole_ref, lambda: LEGENDRE_NEAR_POLE_HARD),
    "sph_legendre_near_pole_hard": (sph_legendre_near_pole_ref, lambda: SPH_LEGENDRE_NEAR_POLE_HARD),
    "assoc_legendre_near_pole_hard": (assoc_legendre_near_pole_ref,
                                      lambda: ASSOC_LEGENDRE_NEAR_POLE_HARD),
    "assoc_legendre_near_pole": (assoc_legendre_near_pole_ref, assoc_near_pole_grid),
    "sph_legendre_near_pole": (sph_legendre_near_pole_ref, sph_near_pole_grid),
    "sph_legendre_stieltjes_reach": (sph_legendre_reach_ref, sph_reach_grid),
    "legendre_large_degree": (legendre_large, legendre_large_grid),
    "assoc_legendre_large_degree": (assoc_legendre_large, assoc_large_grid),
    "assoc_legendre_large_negative": (assoc_legendre_large_negative, assoc_large_negative_grid),
    "assoc_legendre_large_degree_tiny": (assoc_legendre_tiny, assoc_tiny_grid),
    "sph_legendre_large_degree": (sph_legendre_large, sph_large_grid),
    "legendre_large_degree_hard": (lambda n, x: legendre_large(n, x, True),
                                   lambda: LEGENDRE_LARGE_DEGREE_HARD),
    "assoc_legendre_large_degree_hard": (lambda n, m, x: assoc_legendre_large(n, m, x, True),
                                         lambda: ASSOC_LEGENDRE_LARGE_DEGREE_HARD),
    "sph_legendre_large_degree_hard": (lambda n, m, t: sph_legendre_large(n, m, t, True),
                                       lambda: SPH_LEGENDRE_LARGE_DEGREE_HARD),
    "sph_legendre_hard": (sph_legendre_very_high, lambda: SPH_LEGENDRE_HARD),
    "assoc_legendre_beyond_double": (assoc_legendre, assoc_beyond_double_grid),
    "legendre": (legendre, legendre_grid),
    "legendre_zeros": (legendre, lambda: zeros_grid(legendre, ZERO_DEGREES, lambda n: 0.999, 7,
                                                    per_degree=10)),
    "assoc_legendre": (assoc_legendre, assoc_grid),
    "assoc_legendre_zeros": (assoc_legendre, assoc_zeros_grid),
    "assoc_legendre_negative": (assoc_legendre, negative_order_grid),
    "assoc_legendre_near_one": (assoc_legendre, assoc_near_one_grid),
    "sph_legendre": (sph_legendre, sph_grid),
    "sph_legendre_high_order": (sph_legendre_wide, sph_high_order_grid),
    "sph_legendre_very_high_order": (sph_legendre_very_high, sph_very_high_grid),
}
