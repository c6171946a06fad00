#!/usr/bin/python3
"""The zero z0 of eta(z) = sqrt(1 + z^2) + ln(z/(1 + sqrt(1 + z^2))) and the
Taylor coefficients c_k = eta^(k)(z0)/k! with mpmath, for the exponent u·eta
of I and K from the order 2^50 on (src/bessel/bessel_ik_huge_order.hpp):
z0 as four doubles (each the double nearest to what the ones before leave),
c1 and c2 as double-double pairs, c3 and c4 as doubles; and the size of the
first term left out, c4 d^4/u^3, at |d| = 1024, u = 2^50.

    /usr/bin/python3 tools/coefficients/bessel_ik_huge_order.py
"""
import mpmath as mp

mp.mp.prec = 400


def eta(z):
    w = mp.sqrt(1 + z * z)
    return w + mp.log(z / (1 + w))


def doubles(v, count):
    out = []
    for _ in range(count):
        out.append(float(v))
        v -= mp.mpf(out[-1])
    return out


def main():
    z0 = mp.findroot(eta, mp.mpf("0.6627"))
    print("z0 = {%s}" % ", ".join(repr(d) for d in doubles(z0, 4)))
    c = mp.taylor(eta, z0, 4)
    for k in (1, 2):
        print("c%d = {%r, %r}" % ((k,) + tuple(doubles(c[k], 2))))
    for k in (3, 4):
        print("c%d = %r" % (k, float(c[k])))
    print("c4 d^4/u^3 at |d| = 1024, u = 2^50: %s" % mp.nstr(abs(c[4]) * mp.mpf(2) ** (40 - 150), 3))


if __name__ == "__main__":
    main()
