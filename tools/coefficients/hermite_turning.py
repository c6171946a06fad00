#!/usr/bin/python3
"""The constants of src/polynomials/hermite_asymptotic.hpp, from mpmath.

    /usr/bin/python3 tools/coefficients/hermite_turning.py

Prints the phases xi_k = (2/3) |a_k|^(3/2) of the first zeros a_k of the Airy
function Ai, as the C++ table of the turning-point region, and the Airy
phase coefficient that the matching there subtracts.
"""
from mpmath import mp, mpf, airyaizero

TURNING_ZEROS = 24


def main():
    mp.prec = 200
    print("  static constexpr T airy_zero_phase[%d] = {" % TURNING_ZEROS)
    for k in range(1, TURNING_ZEROS + 1):
        xi = mpf(2) / 3 * (-airyaizero(k)) ** mpf(1.5)
        print("      T(%sL)," % mp.nstr(xi, 25))
    print("  };")
    # The Airy phase: Ai(-z) = M(z) cos(xi - pi/4 - 5/(72 xi) + c3/xi^3 - ...)
    # with xi = (2/3) z^(3/2); c3 = (1105/6144) (4/9)^3 ... in xi: 1105/31104 * 16/16.
    print("  c3 =", mp.nstr(mpf(1105) / 6144 * (mpf(4) / 9) ** 2, 25))


if __name__ == "__main__":
    main()
