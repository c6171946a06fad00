#!/usr/bin/env python3
"""How far the recurrence of H_n over every other degree carries its rounding errors.

hermite.hpp's hermite_two_step runs, per parity of n,

    y_{k+2} = (z - (4k + 2)) y_k - 4k(k - 1) y_{k-2},   z = 4x^2,

(y = H for even n, H/(2x) for odd n) and estimates its error from
M = sum_k |G(n, k)| S_k / ((s + 1)^3 max_k S_k), where G(n, k) is the value
at degree n of the solution started by a unit error at degree k (the degree
below it unperturbed), S_k = |t1| + |t2| the size of what step k summed and s
the number of steps. This script measures the largest M for every degree up
to --degree on 24000 values of x per degree: 20000 evenly over
(0, 1.5 sqrt(2n + 1)], where the zeros lie, 2000 spread geometrically over
[1e-12, 1] and 2000 over [1.5 sqrt(2n + 1), 2e4]. It works in x87 long
double (numpy.longdouble), whose range holds every value at these degrees.

    /usr/bin/python3 tools/hermite_two_step/amplification.py [--degree 128]
"""
import argparse

import numpy as np

T = np.longdouble


def amplification(n, x):
    """M(n, x) for an array of x, and the number of steps s."""
    z = 4 * x * x
    k = n & 1
    values = [np.zeros_like(x), np.ones_like(x)]  # y_{k-2} (none), y_k
    sizes = [np.ones_like(x)]
    coefficients = []
    while k + 2 <= n:
        a, b = z - T(4 * k + 2), T(4 * k * (k - 1))
        coefficients.append((a, b))
        sizes.append(np.abs(a * values[-1]) + np.abs(b * values[-2]))
        values.append(a * values[-1] - b * values[-2])
        k += 2
    s = len(coefficients)
    largest = np.max(np.array(sizes), axis=0)
    total = np.zeros_like(x)
    # An error at the value of step j (j = 0: the first value) reaches degree n
    # through the steps after it.
    for j in range(s + 1):
        prev, cur = np.zeros_like(x), np.ones_like(x)
        for a, b in coefficients[j:]:
            prev, cur = cur, a * cur - b * prev
        total += np.abs(cur) * sizes[j]
    return total / ((s + 1) ** 3 * largest), s


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--degree", type=int, default=128)
    args = parser.parse_args()
    overall = (0.0, 0, 0.0)
    for n in range(2, args.degree + 1):
        reach = np.sqrt(T(2 * n + 1))
        x = np.concatenate([np.linspace(T(0), 1.5 * reach, 20001)[1:],
                            np.geomspace(T(1e-12), T(1), 2000),
                            np.geomspace(1.5 * reach, T(2e4), 2000)])
        m, s = amplification(n, x)
        i = int(np.argmax(m))
        print(f"n = {n:4d}  s = {s:3d}  largest M = {float(m[i]):.4f} at x = {float(x[i]):.6g}")
        if m[i] > overall[0]:
            overall = (float(m[i]), n, float(x[i]))
    print(f"largest M over every degree: {overall[0]:.4f} (n = {overall[1]}, x = {overall[2]:.6g})")


if __name__ == "__main__":
    main()
