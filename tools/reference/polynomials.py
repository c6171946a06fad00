"""Hermite, Laguerre and associated Laguerre polynomials: exact rational
references (the polynomials have integer coefficients and the arguments are
binary floats)."""

import math
from fractions import Fraction

from mpmath import mpf

from reference.common import polynomial_grid, zeros_grid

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

TABLES = {
    "hermite_beyond_double": (hermite, lambda: beyond_double_grid(
        hermite, [180, 301, 400, 777], HERMITE_FAR_XS)),
    "laguerre_beyond_double": (laguerre, lambda: beyond_double_grid(
        laguerre, [200, 301, 1000], LAGUERRE_FAR_XS)),
    "assoc_laguerre_beyond_double": (assoc_laguerre, lambda: beyond_double_grid(
        assoc_laguerre, [200, 301, 1000], LAGUERRE_FAR_XS, orders=[3, 50])),
    "hermite": (hermite, lambda: polynomial_grid(hermite, 1, POLY_DEGREES, hermite_reach)),
    "hermite_zeros": (hermite, lambda: zeros_grid(
        hermite, ZERO_DEGREES, lambda n: math.sqrt(2 * n + 1) + 1, 2)),
    "laguerre": (laguerre, lambda: polynomial_grid(laguerre, 3, POLY_DEGREES, laguerre_reach)),
    "laguerre_zeros": (laguerre, lambda: zeros_grid(
        laguerre, ZERO_DEGREES, lambda n: 4 * n + 3, 4)),
    "assoc_laguerre": (assoc_laguerre, lambda: polynomial_grid(
        assoc_laguerre, 5, list(range(0, 61, 3)), laguerre_reach,
        extra=[(1,), (2,), (5,), (17,), (60,)])),
}


