#!/usr/bin/env python3
"""How far the recurrence of H_n over every other degree carries its rounding errors.

hermite.hpp's hermite_two_step runs, per parity of n,

    y_{k+2} = (z - (4k + 2)) y_k - 4k(k - 1) y_{k-2},   z = 4x^2,

(y = H for even n, H/(2x) for odd n) and estimates its error from
M = sum_k |G(n, k)| S_k / ((s + 1)^3 max_k S_k), where G(n, k) is the value
at degree n of the solution started by a unit error at degree k (the degree
below it unperturbed), S_k = |t1| + |t2| the size of what step k summed and s
the number of steps. This script measures the largest M at the degrees
asked (default: every degree to 300, then two of every fifteen to 4096), on
7000 values of x per degree: 6000 evenly over (0, 1.5 sqrt(2n + 1)], where
the zeros lie, 500 spread geometrically over [1e-12, 1] and 500 over
[1.5 sqrt(2n + 1), 2e4]. M peaks sharply at the smallest zeros of H_n, more
narrowly than that grid, so each of the five largest values found is
refined on three finer grids about it (2001 points each, widths one grid
step, 1e-4 and 1e-6).

G(n, k) for every k comes from one backward (adjoint) recurrence, and both
directions carry a binary exponent beside their values (the values reach
10^6500 at degree 4096); the sum is taken in logarithms.

    /usr/bin/python3 tools/hermite_two_step/amplification.py [--degree N ...]
"""
import argparse

import numpy as np

SCALE = 500  # values beyond 2^SCALE are carried as value * 2^-SCALE


def amplification(n, x):
    """M(n, x) for an array of x, and the number of steps s."""
    z = 4 * x * x
    k = n & 1
    steps = []
    while k + 2 <= n:
        steps.append((z - (4 * k + 2), float(4 * k * (k - 1))))
        k += 2
    s = len(steps)
    # Forward: log2 S_j of each value j (j = 0: the first value, exact).
    prev, cur, exponent = np.zeros_like(x), np.ones_like(x), np.zeros_like(x)
    log_size = np.empty((s + 1, x.size))
    log_size[0] = 0
    for j, (a, b) in enumerate(steps):
        t1, t2 = a * cur, b * prev
        log_size[j + 1] = np.log2(np.abs(t1) + np.abs(t2)) + exponent
        prev, cur = cur, t1 - t2
        big = np.abs(cur) > 2.0 ** SCALE
        prev, cur = np.where(big, prev * 2.0 ** -SCALE, prev), np.where(big, cur * 2.0 ** -SCALE, cur)
        exponent += SCALE * big
    # Backward: the row vector r_j = e2^T M_{s-1} ... M_j of the step
    # matrices M_j = [[0, 1], [-b_j, a_j]]; G(n, j) is its second entry.
    r0, r1, exponent = np.zeros_like(x), np.ones_like(x), np.zeros_like(x)
    log_term = np.empty((s + 1, x.size))
    log_term[s] = log_size[s]
    for j in range(s - 1, -1, -1):
        a, b = steps[j]
        r0, r1 = -b * r1, r0 + a * r1
        with np.errstate(divide="ignore"):
            log_term[j] = np.log2(np.abs(r1)) + exponent + log_size[j]
        big = np.maximum(np.abs(r0), np.abs(r1)) > 2.0 ** SCALE
        r0, r1 = np.where(big, r0 * 2.0 ** -SCALE, r0), np.where(big, r1 * 2.0 ** -SCALE, r1)
        exponent += SCALE * big
    top = log_term.max(axis=0)
    log_total = top + np.log2(np.exp2(log_term - top).sum(axis=0))
    return np.exp2(log_total - log_size.max(axis=0) - 3 * np.log2(s + 1)), s


def largest(n, points=6000):
    """The largest M at degree n, its x and the number of steps."""
    reach = np.sqrt(2 * n + 1)
    x = np.concatenate([np.linspace(0, 1.5 * reach, points + 1)[1:],
                        np.geomspace(1e-12, 1, 500), np.geomspace(1.5 * reach, 2e4, 500)])
    m, s = amplification(n, x)
    best, at = 0.0, 0.0
    for i in np.argsort(m)[-5:]:
        peak, centre = m[i], x[i]
        for width in (1.5 * reach / points, 1e-4, 1e-6):
            fine = np.linspace(centre - width, centre + width, 2001)
            fine = fine[fine > 0]
            mf, _ = amplification(n, fine)
            j = int(np.argmax(mf))
            if mf[j] > peak:
                peak, centre = mf[j], fine[j]
        if peak > best:
            best, at = float(peak), float(centre)
    return best, at, s


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--degree", type=int, nargs="*",
                        default=list(range(2, 301)) + [n for i in range(253) for n in (301 + 15 * i, 302 + 15 * i)] + [4095, 4096])
    args = parser.parse_args()
    overall = (0.0, 0, 0.0)
    for n in args.degree:
        best, at, s = largest(n)
        print(f"n = {n:4d}  s = {s:4d}  largest M = {best:.4f} at x = {at:.9g}", flush=True)
        if best > overall[0]:
            overall = (best, n, at)
    print(f"largest M over these degrees: {overall[0]:.4f} (n = {overall[1]}, x = {overall[2]:.6g})")


if __name__ == "__main__":
    main()
