#!/usr/bin/python3
"""Fits the polynomial of src/gamma/beta.hpp with mpmath:

    1/Gamma(1.5 + t) = sum_i c_i t^i,  -1/2 <= t <= 1/2,

of degree 14, by mpmath's Chebyshev fit at 50 digits. Prints the
coefficients rounded to double (lowest power first) and the largest relative
error of the double evaluation (the even/odd form of tools::evaluate_poly,
in Python's doubles) at 3000 random points.

    /usr/bin/python3 tools/fit/reciprocal_gamma.py
"""
import random

import mpmath as mp

mp.mp.dps = 50
DEGREE = 14


def even_odd(c, x):
    """tools::evaluate_poly for 5 to 20 coefficients, in doubles."""
    x2 = x * x
    n = len(c)
    i = (n - 1) // 2 * 2
    even = c[i]
    while i > 0:
        i -= 2
        even = even * x2 + c[i]
    i = 1 + (n - 2) // 2 * 2
    odd = c[i]
    while i > 1:
        i -= 2
        odd = odd * x2 + c[i]
    return odd * x + even


def main():
    f = lambda t: 1 / mp.gamma(t + mp.mpf(1.5))
    poly, err = mp.chebyfit(f, [-0.5, 0.5], DEGREE + 1, error=True)
    c = [float(p) for p in reversed(poly)]
    random.seed(1)
    worst = 0
    for _ in range(3000):
        t = random.uniform(-0.5, 0.5)
        worst = max(worst, abs(mp.mpf(even_odd(c, t)) * mp.gamma(mp.mpf(t) + mp.mpf(1.5)) - 1))
    print(f"fit error {mp.nstr(err, 3)}, double evaluation within {mp.nstr(worst, 3)} relative")
    print("c = {" + ", ".join(repr(x) for x in c) + "}")


if __name__ == "__main__":
    main()
