"""Modified Bessel functions I_v(x) and K_v(x) of general order: float
(v, x) pairs for mirel_cyl_bessel_if and mirel_cyl_bessel_kf, double pairs
for the double worker bessel_ik.

mpmath sums I and K by hypergeometric series; for K of a non-integer order it
forms (I_-v - I_v)/sin(v pi), which cancels badly at large x and large
orders. Every reference is therefore evaluated at the working precision and
again at twice, four and eight times that precision until two evaluations
agree to 2^-200 relative; a case where they never agree is an error."""

import random

from mpmath import besseli, besselk, mp, mpf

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
    """(v, x) cases whose reference lies in [low, high] (or is 0)."""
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


# The float tables reach past both ends of the float range (reference +inf or
# a value that rounds to 0 or a subnormal); the double tables stay inside the
# normal double range.
besseli_ref = stable(besseli)
besselk_ref = stable(besselk)

TABLES = {
    "bessel_ik_general_i": (besseli_ref, lambda: grid(besseli_ref, 71, 1e-60, 1e60, False)),
    "bessel_ik_general_k": (besselk_ref, lambda: grid(besselk_ref, 72, 1e-60, 1e60, False)),
    "bessel_ik_general_i_double": (besseli_ref, lambda: grid(besseli_ref, 73, 1e-300, 1e300, True)),
    "bessel_ik_general_k_double": (besselk_ref, lambda: grid(besselk_ref, 74, 1e-300, 1e300, True)),
}
