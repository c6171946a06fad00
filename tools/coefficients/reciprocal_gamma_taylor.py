#!/usr/bin/python3
"""Taylor coefficients of the reciprocal gamma function about 1 with mpmath,

    1/Gamma(1 + z) = sum_k c_k z^k,   c_0 = 1, c_1 = Euler's gamma, ...,

each as a double-double pair (hi, lo) for the accurate path of K in
src/bessel/bessel_ik_accurate.hpp, which takes Temme's gamma_1 and gamma_2
from the odd and even coefficients at |z| <= 1/2. Prints the C++ table and
the size of the first term left out at |z| = 1/2.

    /usr/bin/python3 tools/coefficients/reciprocal_gamma_taylor.py
"""
import mpmath as mp

mp.mp.prec = 400
TERMS = 32


def split(c):
    hi = float(c)
    lo = float(c - mp.mpf(hi))
    return hi, lo


def main():
    coefficients = mp.taylor(mp.rgamma, 1, TERMS)
    print("  static constexpr double_double c[] = {")
    for k, c in enumerate(coefficients[:TERMS]):
        hi, lo = split(c)
        print("      {%r, %r},  // c_%d" % (hi, lo, k))
    print("  };")
    left_out = abs(coefficients[TERMS]) * mp.mpf(0.5) ** TERMS
    print("// first term left out at |z| = 1/2: %s" % mp.nstr(left_out, 3))


if __name__ == "__main__":
    main()
