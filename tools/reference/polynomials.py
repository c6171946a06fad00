"""Hermite, Laguerre and associated Laguerre polynomials: exact rational
references (the polynomials have integer coefficients and the arguments are
binary floats)."""

import math
from fractions import Fraction

from mpmath import mp, mpf

from reference.common import f32, float_neighbours, polynomial_grid, sign_change, zeros_grid

def hermite_reach(n):
    # |H_n(x)| ~ (2x)^n: keep (2x)^n a little under the float range.
    return 6.0 if n < 2 else min(1e4, 0.5 * math.exp(88.0 / n) * 1.5)


def laguerre_reach(n):
    # L_n(x) ~ x^n / n! for large x.
    return 50.0 if n < 2 else min(1e4, math.exp((88.0 + math.lgamma(n + 1)) / n))


def hermite_coeffs(n):
    # Coefficients of H_n, highest power first, by the recurrence on integers.
    prev, cur = [1], [2, 0]
    if n == 0:
        return prev
    for k in range(1, n):
        nxt = [2 * c for c in cur] + [0]
        for i, c in enumerate(prev):
            nxt[i + 2] -= 2 * k * c
        prev, cur = cur, nxt
    return cur


def laguerre_coeffs(n):
    # n! L_n(x) = sum_k (-1)^k C(n,k) n!/k! x^k, highest power first.
    return [(-1) ** k * math.comb(n, k) * math.factorial(n) // math.factorial(k) for k in range(n, -1, -1)]


POLY_DEGREES = list(range(0, 61)) + [70, 80, 100]
ZERO_DEGREES = [5, 10, 20, 30, 40, 50, 60]


def exact_polynomial(coeffs, x):
    """The polynomial with integer coefficients (highest power first) at the
    binary float x, evaluated exactly in rationals and returned as an mpf."""
    q = Fraction(float(x))
    acc = Fraction(0)
    for c in coeffs:
        acc = acc * q + c
    return mpf(acc.numerator) / acc.denominator


def hermite(n, x):
    return exact_polynomial(hermite_coeffs(n), x)


def laguerre(n, x):
    return exact_polynomial(laguerre_coeffs(n), x) / math.factorial(n)


def assoc_laguerre(n, m, x):
    # L_n^m(x) = sum_k (-1)^k C(n+m, n-k) x^k / k!, scaled by n! to integers.
    coeffs = [(-1) ** k * math.comb(n + m, n - k) * math.factorial(n) // math.factorial(k)
              for k in range(n, -1, -1)]
    return exact_polynomial(coeffs, x) / math.factorial(n)


def beyond_double(func, cases):
    """The cases whose value lies beyond the double range (and inside the
    long double one, where the table can hold it)."""
    return [c for c in cases
            if mpf(2) ** 1024 <= abs(func(*c)) < mpf(2) ** 16383]


def beyond_double_grid(func, degrees, xs, orders=None):
    cases = [(n,) + ((m,) if orders else ()) + (x,)
             for n in degrees for m in (orders or [None]) for x in xs]
    return beyond_double(func, cases)


# Inside the zeros (|x| < sqrt(2n + 1), x > 0 for Laguerre) the sign of a
# value beyond the double range comes from the whole recurrence; outside
# them from the leading term.
HERMITE_FAR_XS = [0.3, -0.3, 1.1, -2.7, 3.3, 7.9, -10.7, 19.9, 27.5, -33.0, 100.0, -100.0, 1e5]
LAGUERRE_FAR_XS = [-800.0, -3.5, 0.0, 0.7, 400.5, 901.25, 1500.0, 2000.5, 3999.0, 1e5]

def recurrence_at(kind, n, m, x, bits):
    """The three-term recurrence of hermite, laguerre (order m) at a working
    precision of bits: for degrees whose exact rational evaluation is too
    slow."""
    with mp.workprec(bits):
        x = mpf(x)
        if kind == "hermite":
            prev, cur = mpf(1), 2 * x
            for k in range(1, n):
                prev, cur = cur, 2 * x * cur - 2 * k * prev
        else:
            prev, cur = mpf(1), m + 1 - x
            for k in range(2, n + 1):
                prev, cur = cur, ((2 * k + m - 1 - x) * cur - (k + m - 1) * prev) / k
        return cur if n >= 1 else mpf(1)


def checked_recurrence(kind, n, m, x):
    """The recurrence at 320 and again at 448 bits; the two must agree far
    beyond a float (the recurrence loses at most about 2 log2(n) bits)."""
    v, w = recurrence_at(kind, n, m, x, 320), recurrence_at(kind, n, m, x, 448)
    assert abs(v - w) <= abs(w) * mpf(2) ** -200, (kind, n, m, x)
    return w


def hermite_any(n, x):
    return hermite(n, x) if n <= 300 else checked_recurrence("hermite", n, 0, x)


def laguerre_any(n, x):
    return laguerre(n, x) if n <= 300 else checked_recurrence("laguerre", n, 0, x)


def assoc_laguerre_any(n, m, x):
    return assoc_laguerre(n, m, x) if n <= 300 else checked_recurrence("laguerre", n, m, x)


def small_zeros_grid(func, degrees, count):
    """Floats at and a few steps from the count smallest positive zeros of
    func(n, x), found by bisection from a grid: where hermite.hpp's recurrence
    over every other degree carries its errors farthest."""
    cases = []
    for n in degrees:
        top = (count + 1) * math.pi / math.sqrt(2 * n + 1)
        grid = [top * (i + 0.5) / 400 for i in range(400)]
        sign = [func(n, mpf(x)) > 0 for x in grid]
        brackets = [(grid[i], grid[i + 1]) for i in range(399) if sign[i] != sign[i + 1]][:count]
        for lo, hi in brackets:
            zero = f32(sign_change(func, n, lo, hi))
            cases += [(n, x) for x in float_neighbours(zero, steps=(-64, -2, -1, 0, 1, 2, 64))]
    return cases


def hermite_sign_beyond_float(n, x):
    """sign(H_n(x)) * 2^16000 for a value beyond the float range (the table
    holds the sign, as tests/data/hermite_large_degree.tsv does)."""
    v = hermite_any(n, x)
    assert abs(v) > mpf(2) ** 128, (n, x)
    return mp.sign(v) * mpf(2) ** 16000


def hexes(cases):
    return [tuple(float.fromhex(a) if isinstance(a, str) else a for a in c) for c in cases]


# Arguments the double recurrences misrounded: next to zeros (the recurrence
# loses relative accuracy), at degrees of 10^4 to 10^5 next to x = 0 (where
# its error grows with the square of the degree), tiny x where a term beyond
# the double's reach decides a value that lies on a float midpoint to 53
# bits (H_3(x) = 8x^3 - 12x), and an exact midpoint (L_5^62(5) = 6379724.75).
HERMITE_HARD = hexes([
    (40, "-0x1.e3bd0cp+1"), (48, "-0x1.7e260cp+2"), (3, "0x1.172dc2p-83"),
    (3, "-0x1.44da22p-83"), (5, "0x1.1d025p-85"), (3, "0x1.d2e394p-30"), (5, "-0x1.1d0f5p-52"),
    (7, "-0x1.73ff8p-114")])
LAGUERRE_HARD = hexes([
    (115770, "0x1.db4f22p-25"), (19865, "-0x1.3bbcecp-17"), (28580, "0x1.91fbb2p-37"),
    (57107, "0x1.82a2c8p-41"), (69619, "0x1.36ca26p-14"), (6, "0x1.ff73b4p+3"),
    (5, "0x1.cc57aep+1"), (195, "0x1.75b166p+0"), (35, "0x1.73cd58p+3"), (1019, "0x1.869874p+5"),
    (505, "0x1.7de824p+6"), (111, "0x1.35477p+2"), (40, "0x1.815b3cp-3")])
ASSOC_LAGUERRE_HARD = hexes([
    (5, 62, 5.0), (97123, 0, "-0x1.7d40c6p-29"), (31692, 0, "0x1.8ff32cp-39"),
    (2, 91390, "0x1.3ec7d2p-121"), (3, 933, "0x1.663e32p-60"), (61, 23, "0x1.0e3be4p+7"),
    (5, 25, "0x1.fa3858p+3"), (33, 24, "0x1.e7c23cp+6"), (4, 3, "0x1.bd7846p+3"),
    (9, 3, "0x1.1ab26cp+1"), (44, 38, "0x1.009e9p+3"), (496, 2, "0x1.8fb752p+6"),
    (120, 3, "0x1.81b06cp+4"), (4, 1, "0x1.492b56p+1"), (20, 10, "0x1.ee3c66p-51")])

TABLES = {
    "hermite_hard": (hermite_any, lambda: HERMITE_HARD),
    "laguerre_hard": (laguerre_any, lambda: LAGUERRE_HARD),
    "assoc_laguerre_hard": (assoc_laguerre_any, lambda: ASSOC_LAGUERRE_HARD),
    "hermite_beyond_double": (hermite, lambda: beyond_double_grid(
        hermite, [180, 301, 400, 777], HERMITE_FAR_XS)),
    "laguerre_beyond_double": (laguerre, lambda: beyond_double_grid(
        laguerre, [200, 301, 1000], LAGUERRE_FAR_XS)),
    "assoc_laguerre_beyond_double": (assoc_laguerre, lambda: beyond_double_grid(
        assoc_laguerre, [200, 301, 1000], LAGUERRE_FAR_XS, orders=[3, 50])),
    "hermite": (hermite, lambda: polynomial_grid(hermite, 1, POLY_DEGREES, hermite_reach)),
    "hermite_small_zeros": (hermite, lambda: small_zeros_grid(
        hermite, [33, 47, 56, 64, 65, 80, 94, 101, 127, 128], 3)),
    "hermite_two_step_signs": (hermite_sign_beyond_float, lambda: small_zeros_grid(
        hermite_any, [129, 200, 301, 1000, 2048, 4095, 4096], 3)),
    "hermite_zeros": (hermite, lambda: zeros_grid(
        hermite, ZERO_DEGREES, lambda n: math.sqrt(2 * n + 1) + 1, 2)),
    "laguerre": (laguerre, lambda: polynomial_grid(laguerre, 3, POLY_DEGREES, laguerre_reach)),
    "laguerre_zeros": (laguerre, lambda: zeros_grid(
        laguerre, ZERO_DEGREES, lambda n: 4 * n + 3, 4)),
    "assoc_laguerre": (assoc_laguerre, lambda: polynomial_grid(
        assoc_laguerre, 5, list(range(0, 61, 3)), laguerre_reach,
        extra=[(1,), (2,), (5,), (17,), (60,)])),
}


