#!/usr/bin/python3
"""Coefficients of the large-order Bessel expansions (src/bessel/bessel_large_order.hpp).

    /usr/bin/python3 tools/coefficients/bessel_large_order.py > /tmp/tables.txt

Debye's polynomials U_k(p) (DLMF 10.41.10) exactly, from
    U_k+1(p) = p^2 (1 - p^2) U_k'(p)/2 + (1/8) int_0^p (1 - 5t^2) U_k(t) dt,
and the coefficients A_1, A_2, B_0, B_1 of the uniform (Airy-type) expansion
(DLMF 10.20.10, 10.20.11) as polynomials in zeta about the turning point
zeta = 0, fitted by Chebyshev interpolation on |zeta| <= ZETA_MAX with 100
digits (the defining sums cancel to all digits as zeta -> 0; the functions
are analytic there). The fit is checked against the defining sums at points
between the nodes.
"""

from fractions import Fraction
import os
import sys

from mpmath import mp, mpf, mpc, sqrt, log, acos, cos, pi, cbrt, airyai, airybi

# Debye's polynomials and the Airy constants u_k, v_k are those the reference
# tables are computed from.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from reference.bessel_large_order import debye_polynomials, u_eval, airy_constants  # noqa: E402

DEBYE_TERMS = 12          # U_0 .. U_11
ZETA_MAX = mpf("0.21")    # the turning-point region: |t| <= 20 at orders >= 1000
FIT_DEGREE = 25      # an even number of nodes: none at zeta = 0
D_MAX = mpf("0.18")       # zeta(z) is fitted in d = 1 - z on |d| <= D_MAX
AIRY_NODES = range(-20, 21)   # Ai, Ai', Bi, Bi' tabulated at these t


def z_of_zeta(zeta):
    """z with zeta(z) = zeta: (2/3) zeta^(3/2) = ln((1 + sqrt(1 - z^2))/z) - sqrt(1 - z^2)
    for z <= 1, (2/3)(-zeta)^(3/2) = sqrt(z^2 - 1) - acos(1/z) for z >= 1; by bisection."""
    if zeta == 0:
        return mpf(1)
    if zeta > 0:
        target = mpf(2) / 3 * zeta ** mpf(1.5)
        g = lambda z: log((1 + sqrt(1 - z * z)) / z) - sqrt(1 - z * z) - target
        lo, hi = mpf("1e-50"), mpf(1)
        sign_lo = 1
    else:
        target = mpf(2) / 3 * (-zeta) ** mpf(1.5)
        g = lambda z: sqrt(z * z - 1) - acos(1 / z) - target
        lo, hi = mpf(1), mpf(10)
        sign_lo = -1
    for _ in range(mp.prec + 20):
        m = (lo + hi) / 2
        if (g(m) > 0) == (sign_lo > 0):
            lo = m
        else:
            hi = m
    return (lo + hi) / 2


def uniform_sums(zeta, constants):
    """The functions k -> A_k(zeta), B_k(zeta) by their defining sums, with the
    first `constants` Airy constants (complex branches for zeta < 0 chosen so
    that the values are real and continuous)."""
    z = z_of_zeta(zeta)
    if zeta > 0:
        rz = sqrt(zeta)
        root = sqrt(1 - z * z)
    else:
        rz = mpc(0, sqrt(-zeta))
        root = mpc(0, sqrt(z * z - 1))
    p = 1 / root
    zeta32 = rz ** 3
    u, v = airy_constants(constants)

    def A(k):
        return sum((mpf(3) / 2) ** j * v[j] * zeta32 ** (-j) * u_eval(2 * k - j, p) for j in range(2 * k + 1))

    def B(k):
        return -sum((mpf(3) / 2) ** j * u[j] * zeta32 ** (-j) * u_eval(2 * k - j + 1, p)
                    for j in range(2 * k + 2)) / rz

    return A, B


def uniform_coefficients(zeta):
    """A_1, A_2, B_0, B_1 at zeta, and the imaginary parts of A_1, B_0 (zero
    up to the working precision: the check of the branches)."""
    A, B = uniform_sums(zeta, 6)
    return [mp.re(A(1)), mp.re(A(2)), mp.re(B(0)), mp.re(B(1))], [mp.im(A(1)), mp.im(B(0))]


def zeta_of_d(d):
    """zeta(1 - d)/(2^(1/3) d), the smooth factor of zeta about the turning point."""
    z = 1 - d
    if d > 0:
        zeta = (mpf(3) / 2 * (log((1 + sqrt(1 - z * z)) / z) - sqrt(1 - z * z))) ** (mpf(2) / 3)
    else:
        zeta = -(mpf(3) / 2 * (sqrt(z * z - 1) - acos(1 / z))) ** (mpf(2) / 3)
    return [zeta / (cbrt(2) * d)]


def chebyshev_fit(values_at, half_width=ZETA_MAX):
    n = FIT_DEGREE + 1
    nodes = [cos(pi * (j + mpf(1) / 2) / n) for j in range(n)]
    samples = [values_at(half_width * x) for x in nodes]
    funcs = len(samples[0])
    coeffs = []
    for f in range(funcs):
        c = []
        for k in range(n):
            s = sum(samples[j][f] * cos(pi * k * (j + mpf(1) / 2) / n) for j in range(n))
            c.append(s * 2 / n if k else s / n)
        coeffs.append(c)
    return coeffs


def chebyshev_to_monomial(c, half_width=ZETA_MAX):
    """Monomial coefficients in zeta of sum c_k T_k(zeta/half_width)."""
    n = len(c)
    mono = [mpf(0)] * n
    T_prev, T_cur = [mpf(1)], [mpf(0), mpf(1)]
    polys = [T_prev, T_cur]
    for k in range(2, n):
        nxt = [mpf(0)] + [2 * a for a in polys[-1]]
        for i, a in enumerate(polys[-2]):
            nxt[i] -= a
        polys.append(nxt)
    for k in range(n):
        for i, a in enumerate(polys[k]):
            mono[i] += c[k] * a
    return [m / half_width ** i for i, m in enumerate(mono)]


def horner(coeffs, x):
    r = mpf(0)
    for a in reversed(coeffs):
        r = r * x + a
    return r


def main():
    mp.dps = 100
    print("// Debye's polynomials U_k(p) = p^k sum_j c_kj p^(2j), k = 0 .. %d:" % (DEBYE_TERMS - 1))
    for k, P in enumerate(debye_polynomials(DEBYE_TERMS)):
        row = [P.get(k + 2 * j, Fraction(0)) for j in range(k + 1)]
        assert all(e == k + 2 * j for e in P for j in [(e - k) // 2])
        print("{" + ", ".join(repr(float(c)) for c in row) + "},")
    # The first polynomial the sums leave out, by the magnitudes of its
    # coefficients: the bound of the omitted term (debye_first_omitted_term).
    k = DEBYE_TERMS
    P = debye_polynomials(k + 1)[k]
    print("// |c_%d,j|, j = 0 .. %d:" % (k, k))
    print("{" + ", ".join(repr(float(abs(P.get(k + 2 * j, Fraction(0))))) for j in range(k + 1)) + "},")
    fits = chebyshev_fit(lambda zeta: uniform_coefficients(zeta)[0])
    names = ["A_1", "A_2", "B_0", "B_1"]
    monos = [chebyshev_to_monomial(c) for c in fits]
    for name, mono in zip(names, monos):
        print("// %s(zeta), zeta^0 .. zeta^%d:" % (name, FIT_DEGREE))
        print("{" + ", ".join(repr(float(a)) for a in mono) + "},")
    # Checks: between the nodes, the fit against the sums; the imaginary
    # parts of the continued branch vanish.
    worst = 0
    for i in range(-20, 21):
        zeta = ZETA_MAX * (mpf(i) + mpf(1) / 3) / 20
        if abs(zeta) > ZETA_MAX:
            continue
        exact, imag = uniform_coefficients(zeta)
        assert all(abs(x) < mpf(10) ** -60 for x in imag), imag
        for mono, e in zip(monos, exact):
            worst = max(worst, abs(horner([mpf(float(a)) for a in mono], zeta) - e) / max(abs(e), mpf(10) ** -6))
    print("// largest relative error of the fits (double coefficients): %.2e" % float(worst))
    zeta_fit = chebyshev_to_monomial(chebyshev_fit(zeta_of_d, D_MAX)[0], D_MAX)
    print("// zeta(1 - d)/(2^(1/3) d), d^0 .. d^%d:" % FIT_DEGREE)
    print("{" + ", ".join(repr(float(a)) for a in zeta_fit) + "},")
    worst = 0
    for i in range(-30, 31):
        d = D_MAX * (mpf(i) + mpf(1) / 3) / 30
        if abs(d) <= D_MAX:
            e = zeta_of_d(d)[0]
            worst = max(worst, abs(horner([mpf(float(a)) for a in zeta_fit], d) - e) / e)
    print("// largest relative error of the fit: %.2e" % float(worst))
    print("// Ai, Ai', Bi, Bi' at t = %d .. %d:" % (AIRY_NODES[0], AIRY_NODES[-1]))
    for t in AIRY_NODES:
        row = [airyai(t), airyai(t, 1), airybi(t), airybi(t, 1)]
        print("{" + ", ".join(repr(float(a)) for a in row) + "},")


if __name__ == "__main__":
    main()
