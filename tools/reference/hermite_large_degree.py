"""Hermite polynomials of large degree (tests/data/hermite_large_degree.tsv).

From degree 4097 on, H_n at every float but the exact zero of the odd degrees
at 0 lies beyond the float range (src/polynomials/hermite_asymptotic.hpp):
what the table checks is the sign. Its values are sign(H_n(x)) * 2^16000,
beyond the float range and inside the long double one that the table holds.
The sign comes from the recurrence at 320 and 448 bits (checked_recurrence)
where it is feasible, up to degree 200001, and from mpmath's confluent
hypergeometric function (series below), which must agree with it there, at
every degree where its series converges in reasonable time (x sqrt(2n) up to
about 2000), the only reference at the largest degrees.
"""

import math
import random

import mpmath
from mpmath import mpf

from reference.common import f32
from reference.polynomials import checked_recurrence

RECURRENCE_DEGREES = [1000, 4097, 4098, 10001, 65537, 200001]
SERIES_DEGREES = [2 ** 24 + 1, 2 ** 28 - 1, 2 ** 31 - 1, 2 ** 32 - 2, 2 ** 32 - 1]
SERIES_REACH = 2000.0  # x sqrt(2n) up to this: mpmath's series takes some 10^4 terms


def series(n, x):
    """H_n(x) up to a positive factor: (-1)^m 1F1(-m; 1/2; x^2) for n = 2m,
    (-1)^m x 1F1(-m; 3/2; x^2) for n = 2m + 1 (mpmath's hyp1f1; its hermite
    takes another, far slower route at these degrees)."""
    m = n // 2
    value = mpmath.hyp1f1(-m, mpf(1.5) if n % 2 else mpf(0.5), x * x)
    return (-1) ** m * value * (x if n % 2 else 1)


def large_degree_sign(n, x):
    x = mpf(x)
    if n <= RECURRENCE_DEGREES[-1]:
        v = checked_recurrence("hermite", n, 0, x)
        if abs(x) * math.sqrt(2 * n) <= SERIES_REACH:
            assert mpmath.sign(series(n, x)) == mpmath.sign(v), (n, x)
    else:
        v = series(n, x)
    return mpmath.sign(v) * mpf(2) ** 16000


def cases():
    rng = random.Random(23)
    out = []
    for n in RECURRENCE_DEGREES + SERIES_DEGREES:
        mu = math.sqrt(2 * n + 1)
        reach = 0.999 * mu if n in RECURRENCE_DEGREES else SERIES_REACH / math.sqrt(2 * n)
        count = 3 if n == RECURRENCE_DEGREES[-1] else 8
        xs = [f32(rng.uniform(-reach, reach)) for _ in range(count)]
        xs += [f32(rng.uniform(0, SERIES_REACH / math.sqrt(2 * n))) for _ in range(2)]
        if n in RECURRENCE_DEGREES:
            # Next to the turning point: inside the largest zeros, between
            # them and beyond.
            step = (2 * n) ** (-1 / 6)
            xs += [f32(mu - j * step) for j in (0.4, 1.2, 2.5, 4.0)] + [f32(-(mu - 3 * step))]
        xs += [f32(2.0 ** -100), f32(-(2.0 ** -100))]
        out += [(n, x) for x in xs]
    return out


TABLES = {"hermite_large_degree": (large_degree_sign, cases)}
