#!/usr/bin/python3
"""Double-double tables of the accurate large-order Bessel paths
(src/bessel/bessel_large_order_accurate.hpp).

    /usr/bin/python3 tools/coefficients/bessel_large_order_accurate.py > /tmp/tables.txt

Debye's polynomials U_0 .. U_23 (DLMF 10.41.10, exact rationals from the
recurrence of tools/reference/bessel_large_order.py) as U_k(p) = p^k P_k(p^2),
each coefficient of P_k as the pair hi + lo nearest to it; and Ai, Ai', Bi,
Bi' at the integers -20 .. 20 as such pairs (mpmath's airyai, airybi at 200
bits).
"""

import os
import sys

from mpmath import mp, mpf, airyai, airybi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from reference.bessel_large_order import debye_polynomials  # noqa: E402

TERMS = 24
AIRY_NODES = range(-20, 21)


def pair(v):
    """hi + lo, hi = v rounded to double, lo = the rest rounded."""
    hi = float(v)
    lo = float(v - mpf(hi))
    return "{%r, %r}" % (hi, lo)


def main():
    mp.prec = 200
    U = debye_polynomials(TERMS)
    print("// P_k(q) coefficients, k = 0 .. %d, row k holding c_k0 .. c_kk" % (TERMS - 1))
    for k in range(TERMS):
        # U_k(p) = sum_e c_e p^e, e = k, k + 2, .., 3k: P_k(q) = sum_j c_(k+2j) q^j.
        row = [U[k].get(k + 2 * j, 0) for j in range(k + 1)]
        print("      " + ", ".join(pair(mpf(c.numerator) / c.denominator) for c in row) + ",")
    print("// Ai, Ai', Bi, Bi' at t = %d .. %d" % (AIRY_NODES[0], AIRY_NODES[-1]))
    for t in AIRY_NODES:
        t = mpf(t)
        vals = [airyai(t), airyai(t, 1), airybi(t), airybi(t, 1)]
        print("      {" + ", ".join(pair(v) for v in vals) + "},")


if __name__ == "__main__":
    main()
