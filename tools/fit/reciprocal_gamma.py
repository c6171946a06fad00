#!/usr/bin/python3
"""Fits the polynomials of src/gamma/beta.hpp (reciprocal_gamma_small) with
mpmath:

    1/Gamma(n + 1/2 + t) = sum_i c_i t^i,  -1/2 <= t <= 1/2,  n = 1 ... 11,

each of degree 14, by mpmath's Chebyshev fit at 50 digits. Prints the eleven
tables of coefficients rounded to double (lowest power first) and, for each,
the largest relative error of the double evaluation (Estrin's scheme of
tools::evaluate_poly_estrin, in Python's doubles) at 2000 random points.

    /usr/bin/python3 tools/fit/reciprocal_gamma.py
"""
import random

import mpmath as mp

mp.mp.dps = 50
DEGREE = 14
INTERVALS = range(1, 12)


def estrin(c, x):
    """tools::evaluate_poly_estrin, in doubles."""
    level, power = list(c), x
    while len(level) > 1:
        paired = [level[i] + level[i + 1] * power for i in range(0, len(level) - 1, 2)]
        if len(level) % 2:
            paired.append(level[-1])
        level, power = paired, power * power
    return level[0]


def main():
    random.seed(1)
    print("{")
    for n in INTERVALS:
        f = lambda t: 1 / mp.gamma(t + n + mp.mpf(0.5))
        poly, err = mp.chebyfit(f, [-0.5, 0.5], DEGREE + 1, error=True)
        c = [float(p) for p in reversed(poly)]
        worst = 0
        for _ in range(2000):
            t = random.uniform(-0.5, 0.5)
            worst = max(worst, abs(mp.mpf(estrin(c, t)) * mp.gamma(mp.mpf(t) + n + mp.mpf(0.5)) - 1))
        print(f"    // [{n}, {n + 1}]: double evaluation within {mp.nstr(worst, 3)} relative")
        print("    {" + ", ".join(repr(x) for x in c) + "},")
    print("}")


if __name__ == "__main__":
    main()
