#!/usr/bin/python3
"""The constants of src/polynomials/hermite_asymptotic.hpp, from mpmath.

    /usr/bin/python3 tools/coefficients/hermite_turning.py

Prints the phases xi_k = (2/3) |a_k|^(3/2) of the first zeros a_k of the Airy
function Ai, the table airy_zero_phase of the turning-point region, and the
coefficient c3 of xi^-3 in the Airy phase that the matching there subtracts,
Ai(-z) = M(z) cos(xi - pi/4 - 5/(72 xi) + c3/xi^3 - ...), c3 = 1105/31104.
"""
from mpmath import mp, mpf, airyaizero

TURNING_ZEROS = 24


def main():
    mp.prec = 200
    print("inline constexpr long double airy_zero_phase[] = {")
    for k in range(1, TURNING_ZEROS + 1):
        xi = mpf(2) / 3 * (-airyaizero(k)) ** mpf(1.5)
        print("    %sL," % mp.nstr(xi, 25))
    print("};")
    # The phase expansion in z^-3 (1 + 5/32 z^-3 + 1105/6144 z^-6 ...) taken
    # to xi: its z^-6 term is c3/xi^3.
    c3 = mpf(1105) / 6144 * (mpf(4) / 9) ** 2
    assert abs(c3 - mpf(1105) / 31104) < mpf(10) ** -40
    print("// c3 =", mp.nstr(c3, 25))


if __name__ == "__main__":
    main()
