#!/usr/bin/python3
"""Double-double tables of the accurate large-order Bessel paths
(src/bessel/bessel_large_order_accurate.hpp).

    /usr/bin/python3 tools/coefficients/bessel_large_order_accurate.py > /tmp/tables.txt

Debye's polynomials U_0 .. U_23 (DLMF 10.41.10, exact rationals from the
recurrence of tools/reference/bessel_large_order.py) as U_k(p) = p^k P_k(p^2),
each coefficient of P_k as the pair hi + lo nearest to it; Ai, Ai', Bi,
Bi' at the integers -20 .. 20 as such pairs (mpmath's airyai, airybi at 200
bits); and the coefficients A_1, B_0 (as pairs) and A_3, B_2 (as doubles)
of the uniform expansion as polynomials in zeta on |zeta| <= 0.21, Chebyshev
interpolation at 100 digits of their defining sums (DLMF 10.20.10, 10.20.11)
as tools/coefficients/bessel_large_order.py does for the double fits,
checked between the nodes.
"""

import os
import sys

from mpmath import mp, mpf, airyai, airybi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from reference.bessel_large_order import debye_polynomials  # noqa: E402
from coefficients.bessel_large_order import (uniform_sums, chebyshev_fit, chebyshev_to_monomial,  # noqa: E402
                                             horner, ZETA_MAX)

TERMS = 24
AIRY_NODES = range(-20, 21)
# Even numbers of nodes (odd degrees): none at zeta = 0, where the sums are 0/0.
DD_FIT_DEGREE = 33
SMALL_FIT_DEGREE = 11


def uniform_coefficients(zeta):
    """A_1 .. A_3, B_0 .. B_2 at zeta by their defining sums (the real branch)."""
    A, B = uniform_sums(zeta, 8)
    return [mp.re(A(1)), mp.re(A(2)), mp.re(A(3)), mp.re(B(0)), mp.re(B(1)), mp.re(B(2))]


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

    # A_1 and B_0 in double-double (their terms reach 4e-9 and 2e-6 of the
    # value at the order 1000), A_3 and B_2 in double (below 1e-18);
    # A_2 and B_1 keep the double fits of bessel_large_order.hpp.
    mp.dps = 100
    import coefficients.bessel_large_order as double_fits
    for names, degree, as_pairs in ((["A_1", "B_0"], DD_FIT_DEGREE, True), (["A_3", "B_2"], SMALL_FIT_DEGREE, False)):
        double_fits.FIT_DEGREE = degree
        index = [["A_1", "A_2", "A_3", "B_0", "B_1", "B_2"].index(n) for n in names]
        fits = chebyshev_fit(lambda zeta: [uniform_coefficients(zeta)[i] for i in index])
        monos = [chebyshev_to_monomial(c) for c in fits]
        for name, mono in zip(names, monos):
            print("// %s(zeta), zeta^0 .. zeta^%d" % (name, degree))
            print("      " + ", ".join(pair(a) if as_pairs else repr(float(a)) for a in mono) + ",")
        worst = 0
        for i in range(-20, 21):
            zeta = ZETA_MAX * (mpf(i) + mpf(1) / 3) / 20
            if abs(zeta) > ZETA_MAX:
                continue
            exact = uniform_coefficients(zeta)
            for mono, k in zip(monos, index):
                rounded = [mpf(float(a)) + (mpf(float(a - mpf(float(a)))) if as_pairs else 0) for a in mono]
                worst = max(worst, abs(horner(rounded, zeta) - exact[k]) / abs(exact[k]))
        print("// largest relative error of the fits (coefficients rounded): %.2e" % float(worst))

if __name__ == "__main__":
    main()
