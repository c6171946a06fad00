#!/usr/bin/python3
"""Fits the forms of src/ellint/complete_float.hpp with mpmath:

    K(k) = P_K(m1) - ln(m1)·Q_K(m1),  E(k) = P_E(m1) - ln(m1)·Q_E(m1),

m1 = 1 - k², P and Q of degree 8, by least squares in the relative error on
300 Chebyshev nodes of (0, 1] (normal equations at 80 digits). Prints the
coefficients rounded to double and the largest relative error of the rounded
coefficients (evaluated exactly) at 4000 random parameters and at every 2^-j.

    /usr/bin/python3 tools/fit/complete_ellint.py
"""
import random

import mpmath as mp

mp.mp.dps = 80
DEGREE = 8
NODES = 300


def fit(f):
    nodes = [(1 - mp.cos(mp.pi * (i + mp.mpf(0.5)) / NODES)) / 2 for i in range(NODES)]
    rows, rhs = [], []
    for t in nodes:
        w = 1 / f(t)
        rows.append([t**i * w for i in range(DEGREE + 1)] + [-mp.log(t) * t**i * w for i in range(DEGREE + 1)])
        rhs.append(1)
    a = mp.matrix(rows)
    b = mp.matrix(rhs)
    c = mp.lu_solve(a.T * a, a.T * b)
    return [float(c[i]) for i in range(2 * DEGREE + 2)]


def worst_error(f, c):
    random.seed(1)
    points = [mp.mpf(random.random()) for _ in range(4000)] + [mp.mpf(2) ** -j for j in range(1, 24)]
    worst = 0
    for t in points:
        p = sum(mp.mpf(c[i]) * t**i for i in range(DEGREE + 1))
        q = sum(mp.mpf(c[DEGREE + 1 + i]) * t**i for i in range(DEGREE + 1))
        worst = max(worst, abs((p - mp.log(t) * q) / f(t) - 1))
    return worst


def main():
    for name, f in (("K", lambda m1: mp.ellipk(1 - m1)), ("E", lambda m1: mp.ellipe(1 - m1))):
        c = fit(f)
        print(f"{name}: largest relative error {mp.nstr(worst_error(f, c), 3)}")
        print("  P = {" + ", ".join(repr(x) for x in c[: DEGREE + 1]) + "}")
        print("  Q = {" + ", ".join(repr(x) for x in c[DEGREE + 1 :]) + "}")


if __name__ == "__main__":
    main()
