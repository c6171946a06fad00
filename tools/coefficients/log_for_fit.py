#!/usr/bin/python3
"""The table of log_for_fit in src/ellint/complete_float.hpp, from mpmath.

    /usr/bin/python3 tools/coefficients/log_for_fit.py

For the centres c_i = 1 + i/64, i = 0..64, prints {inv_i, ln_i} with inv_i
the float nearest 1/c_i (so that f·inv_i is exact to a double rounding) and
ln_i = -ln(inv_i) rounded to double: ln f = ln_i + ln(1 + (f·inv_i - 1)).
"""
import struct

from mpmath import mp, mpf, log


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def main():
    mp.prec = 200
    print("  static constexpr reciprocal_and_log table[] = {")
    for i in range(65):
        inv = f32(float(1 / (1 + mpf(i) / 64)))
        ln = float(-log(mpf(inv)))
        print(f"      {{{inv!r}, {ln!r}}},")
    print("  };")


if __name__ == "__main__":
    main()
