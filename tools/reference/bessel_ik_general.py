"""Modified Bessel functions I_v(x) and K_v(x) of general order: float
(v, x) pairs for mirel_cyl_bessel_if and mirel_cyl_bessel_kf, double pairs
for the double worker bessel_ik.

mpmath sums I and K by hypergeometric series. For K of a non-integer order it
forms (I_-v - I_v)/sin(v pi), which cancels badly at large x and large
orders: K_1398.79(958.56) comes out negative, and stays so at higher
precision. K is therefore computed independently: K_mu and K_mu+1 for
|mu| <= 1/2 by quadrature of K_mu(x) = int_0^inf e^(-x cosh t) cosh(mu t) dt
(a smooth integrand with its peak at t = 0), then the upward recurrence
K_k+1 = (2k/x) K_k + K_k-1, which is stable since K grows with the order.
Where mpmath agrees with it to 2^-120, mpmath's value is kept; where it does
not, the quadrature is the reference and the case is listed on stderr. I of
a negative non-integer order is checked the same way through
I_-u = I_u + (2/pi) sin(u pi) K_u, with I_u from mpmath's positive series.
Every mpmath evaluation is repeated at twice the precision until two agree."""

import random
import sys

from mpmath import acosh, besseli, besselk, cosh, exp, findroot, mp, mpf, nint, pi, quad, sinpi

from reference import bessel_large_order
from reference.common import WORK_BITS, f32, float_neighbours, log_spread, spread


def stable(func):
    """func evaluated at rising precision until two evaluations agree."""
    def evaluate(v, x):
        prec = WORK_BITS
        with mp.workprec(prec):
            last = func(v, x)
        for _ in range(4):
            prec *= 2
            with mp.workprec(prec):
                value = func(v, x)
                if value == last or abs(value - last) <= abs(value) * mpf(2) ** -200:
                    return value
                last = value
        raise ArithmeticError("no stable reference for %r at (%r, %r)" % (func, v, x))
    return evaluate


QUAD_BITS = 200


def k_low_order(mu, x):
    """K_mu(x) by quadrature; the integrand is below e^-400 of its peak
    beyond T."""
    T = acosh(1 + 400 / x) + 1 / (1 + x)
    return quad(lambda t: exp(-x * (cosh(t) - 1)) * cosh(mu * t), [0, T / 4, T / 2, T]) * exp(-x)


def k_by_recurrence(v, x):
    u = abs(v)
    n = int(nint(u))
    mu = u - n
    with mp.workprec(QUAD_BITS):
        prev, cur = k_low_order(mu, x), k_low_order(mu + 1, x)
        for k in range(1, n + 1):
            prev, cur = cur, 2 * (k + mu) / x * cur + prev
    return prev


def agree(a, b):
    return abs(a - b) <= abs(b) * mpf(2) ** -120


def checked_besselk(v, x):
    independent = k_by_recurrence(v, x)
    value = stable(besselk)(v, x)
    if agree(value, independent):
        return value
    print("besselk(%s, %s): mpmath %s, quadrature %s" % (v, x, mp.nstr(value, 12),
                                                      mp.nstr(independent, 12)), file=sys.stderr)
    return independent


def checked_besseli(v, x):
    value = stable(besseli)(v, x)
    if v >= 0 or v == int(v):
        return value
    u = -v
    independent = stable(besseli)(u, x) + 2 / pi * sinpi(u) * k_by_recurrence(u, x)
    if agree(value, independent):
        return value
    print("besseli(%s, %s): mpmath %s, by reflection %s" % (v, x, mp.nstr(value, 12),
                                                         mp.nstr(independent, 12)), file=sys.stderr)
    return independent


def orders(rng):
    """Integer, half-integer and general orders over [-50, 200]."""
    vs = [0.0, 0.5, 1.0, -0.5, -1.0, 2.0, 2.5, -2.5, 5.5, -5.5, 10.0, 50.0, 120.5, 200.0,
          -50.0, -49.5, 170.0, 171.5]
    vs += [float(n) for n in rng.sample(range(-50, 201), 14)]
    vs += [n + 0.5 for n in rng.sample(range(-50, 200), 14)]
    vs += spread(rng, -50.0, 200.0, 22) + spread(rng, -2.0, 3.0, 10)
    return sorted(set(vs))


def arguments(rng, v):
    """x over [1e-30, 1e4], dense at the switches: Temme's series and CF2 at
    x = 2, the power series of I at x = |v|/4, and the exponentially scaled
    continued fraction above x = 700."""
    u = abs(v)
    xs = log_spread(rng, 1e-30, 1e4, 10) + spread(rng, 0.0, 30.0, 8)
    xs += float_neighbours(2.0, (-2, -1, 0, 1, 2)) + [f32(rng.uniform(1.5, 2.5)) for _ in range(2)]
    if u > 0:
        xs += float_neighbours(f32(u / 4), (-1, 0, 1))
        xs += [f32(u * rng.uniform(0.2, 1.5)) for _ in range(3)]
    xs += spread(rng, 690.0, 800.0, 2) + float_neighbours(700.0, (0, 1))
    return sorted(set(x for x in xs if x > 0))


def in_range(value, low, high):
    return value == 0 or low <= abs(value) <= high


def grid(func, seed, low, high, double):
    """(v, x) cases whose value lies in [low, high] (or is 0); func is mpmath's
    own function, good enough to choose the cases."""
    rng = random.Random(seed)
    cases = []
    for v in orders(rng):
        for x in arguments(rng, v):
            if double:
                # Off the float grid, to see the last bits of the worker.
                v_d = v if v == int(v) or v * 2 == int(v * 2) else v + rng.uniform(-1e-3, 1e-3)
                x_d = x * (1 + rng.uniform(-1e-6, 1e-6))
                args = (v_d, x_d)
            else:
                args = (v, x)
            try:
                with mp.workprec(WORK_BITS):
                    value = func(mpf(args[0]), mpf(args[1]))
            except ValueError:
                # mpmath gives up on values below 2^-5000 or so: far outside
                # every range tested here.
                continue
            if in_range(value, low, high):
                cases.append(args)
    return cases


def large_grid(func, seed):
    # func chooses the cases as in grid.
    """Orders of 300 to 3000 with x above 700, where K_mu has left the double
    range but I_v(x) and K_v(x) are still normal floats: x/v between 0.5 and
    0.8 keeps both near the middle of the float range."""
    rng = random.Random(seed)
    cases = [(1200.0, 795.0), (1100.5, 746.0), (1100.0, 746.0), (1200.25, 795.0)]
    for _ in range(60):
        v = f32(rng.uniform(300.0, 3000.0))
        if rng.random() < 0.3:
            v = float(round(v))
        if rng.random() < 0.3:
            v = -v
        x = f32(abs(v) * rng.uniform(0.5, 0.8))
        if x > 700:
            cases.append((v, x))
    kept = []
    for c in cases:
        try:
            if in_range(func(mpf(c[0]), mpf(c[1])), 1e-38, 1e38):
                kept.append(c)
        except ValueError:
            continue  # mpmath gives up on values near 0 (see grid)
    return kept


def i_zeros_grid():
    """I_-u(x) next to its zeros, u non-integer: x near 0.66 u, where I_u
    and (2/pi) sin(u pi) K_u are of one size and cancel in the reflection;
    the floats next to the first zero found from there, for orders from 1
    to 100 (the misrounded results of the campaign lie there)."""
    rng = random.Random(77)
    cases = []
    for _ in range(40):
        u = f32(rng.uniform(1.0, 100.0))
        if u == int(u):
            continue
        with mp.workprec(WORK_BITS):
            try:
                zero = mp.re(findroot(lambda x: mp.re(besseli(-mpf(u), x)), mpf(0.66 * u)))
            except (ValueError, ZeroDivisionError):
                continue
        if zero > 0:
            cases += [(-u, x) for x in float_neighbours(f32(float(zero)), (-2, -1, 0, 1, 2))]
    return cases


def large_order_i(v, x):
    """I_v(x) from |v| = 1000 on by Debye's expansion (bessel_large_order.py),
    for a negative non-integer order through the reflection
    I_-u = I_u + (2/pi) sin(u pi) K_u."""
    u = abs(v)
    value = bessel_large_order.cyl_i(u, x)
    if v < 0 and u != int(u):
        value += 2 / pi * sinpi(u) * bessel_large_order.cyl_k(u, x)
    return value


def rounding_i(v, x):
    if abs(v) >= 1000:
        return stable(large_order_i)(v, x)
    return checked_besseli(v, x)


def rounding_i_cases():
    """Floats the double evaluation misrounded before its rounding test,
    found by comparing the library before and after it on 4.1e7 random
    arguments near x = 0.66|v|, |v| from 1000 to 1e5, where I_v(x) lies inside
    the float range: the long double exponent of the uniform expansion
    (an error near 2^-64 |v|) left them on the wrong side of a midpoint;
    and I_2 next to exact midpoints at tiny x, which the bit-for-bit tool
    met in the tables of other functions."""
    return [(float.fromhex(v), float.fromhex(x)) for v, x in [
        ("-0x1.c0e07cp+15", "0x1.29aaaap+15"),
        ("-0x1.bd6da8p+14", "0x1.275bf4p+14"),
        ("-0x1.1ec152p+16", "0x1.7c234cp+15"),
        ("0x1.104c7ep+16", "0x1.69169ep+15"),
    ]] + [(2.0, float.fromhex(x)) for x in [
        # I_2(x) = x^2/8·(1 + x^2/12 + ...) where x^2/8 is a float midpoint
        # (x of 13 bits): the true value lies just above it.
        "0x1.02fp-45", "0x1.341p-31", "0x1.153p-53", "0x1.4d1p-29",
    ]]


# The float tables reach past both ends of the float range (reference +inf or
# a value that rounds to 0 or a subnormal); the double tables stay inside the
# normal double range.
besseli_ref = checked_besseli
besselk_ref = checked_besselk

TABLES = {
    "bessel_ik_general_i": (besseli_ref, lambda: grid(besseli, 71, 1e-60, 1e60, False)),
    "bessel_ik_general_k": (besselk_ref, lambda: grid(besselk, 72, 1e-60, 1e60, False)),
    "bessel_ik_general_i_large": (besseli_ref, lambda: large_grid(besseli, 75)),
    "bessel_ik_general_i_zeros": (besseli_ref, i_zeros_grid),
    "bessel_ik_general_k_large": (besselk_ref, lambda: large_grid(besselk, 76)),
    "bessel_ik_general_i_double": (besseli_ref, lambda: grid(besseli, 73, 1e-300, 1e300, True)),
    "bessel_ik_general_k_double": (besselk_ref, lambda: grid(besselk, 74, 1e-300, 1e300, True)),
    "bessel_ik_rounding_i": (rounding_i, rounding_i_cases),
}
