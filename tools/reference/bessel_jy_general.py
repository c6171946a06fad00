"""Bessel functions J_v(x) and Y_v(x) of general order: float arguments for
mirel_cyl_bessel_jf and mirel_cyl_neumannf, double arguments (non-integer
orders) for the double worker bessel_jy.

Orders from -50 to 200, integer, half-integer and general; x from 1e-30 to
1e4, dense where the worker switches branches (x = 2, 5, 8, u = x^2/4, the
Hankel and asymptotic bounds, the turning point x = u) and next to zeros.
Every value is evaluated twice, the second time at a higher precision, and
the two must agree: mpmath's hypergeometric sums cancel heavily at large x."""

import math
import random

from mpmath import besselj, besseljzero, bessely, besselyzero, mp, mpf

from reference.common import f32, float_neighbours, log_spread, spread

INTEGER_ORDERS = [-50, -31, -20, -7, -3, -2, -1, 0, 1, 2, 3, 5, 8, 13, 20, 30, 50, 77, 100, 150, 200]
HALF_ORDERS = [-49.5, -10.5, -2.5, -1.5, -0.5, 0.5, 1.5, 2.5, 7.5, 20.5, 49.5, 100.5, 199.5]
SPECIAL_ORDERS = [1e-20, 1e-3, 0.1, 0.3, 0.49, 2.3, 169.7, 170.3, -0.7, -1.3, -20.2, -45.9]


def checked(func):
    """func evaluated at the working precision and again with 160 more bits;
    they must agree to far below a long double ulp."""
    def evaluate(v, x):
        value = func(v, x)
        with mp.workprec(mp.prec + 160):
            again = func(v, x)
        if again != 0 and mp.isfinite(again):
            assert abs(value - again) <= abs(again) * mpf(2) ** -150, (v, x)
        return again
    return evaluate


def general_orders(rng):
    return [f32(rng.uniform(-50.0, 200.0)) for _ in range(30)]


def switch_points(u):
    """x on both sides of each switch of the worker for order u."""
    points = [1.0, 2.0, 5.0, 8.0, 2.0 * math.sqrt(u), 90.51 * max(1.0, u)]
    if u > 2:
        points += [u, (4 * u * u - 9) / 8.0]
    xs = []
    for p in points:
        if 1e-30 < p < 1e4:
            xs += float_neighbours(f32(p), (-1, 0, 1))
            xs += [f32(p * 0.97), f32(p * 1.03)]
    return xs


def float_grid(seed):
    rng = random.Random(seed)
    cases = []
    for v in INTEGER_ORDERS + HALF_ORDERS + SPECIAL_ORDERS + general_orders(rng):
        v = f32(v)
        xs = log_spread(rng, 1e-30, 1e4, 14) + spread(rng, 0.0, 12.0, 8) + switch_points(abs(v))
        cases += [(v, x) for x in sorted(set(xs)) if x > 0]
    return cases


def zeros_grid(zero, seed):
    """Floats at and next to zeros of order v, low and high ones."""
    rng = random.Random(seed)
    cases = []
    for v in [0.5, 1.5, 2.3, 7.5, 10.25, 20.5, 45.7, 100.5]:
        for k in [1, 2, 3, rng.randint(4, 12), rng.randint(20, 60)]:
            with mp.workprec(200):
                z = zero(mpf(v), k)
            if z < 1e4:
                cases += [(f32(v), x) for x in float_neighbours(f32(float(z)), (-1, 0, 1))]
    return cases


def double_grid(seed):
    """Non-integer double orders with double x over every branch."""
    rng = random.Random(seed)
    cases = []
    for _ in range(700):
        v = rng.uniform(-50.0, 200.0)
        u = abs(v)
        region = rng.randrange(6)
        if region == 0:
            x = 10.0 ** rng.uniform(-30, 0)
        elif region == 1:
            x = rng.uniform(0.0, 2.0)
        elif region == 2:
            x = rng.uniform(2.0, 8.0)
        elif region == 3:
            x = rng.uniform(8.0, 100.0)
        elif region == 4:
            x = u * rng.uniform(0.8, 1.2)
        else:
            x = 10.0 ** rng.uniform(2, 4)
        if x > 0 and v != round(v):
            cases.append((v, x))
    return cases


TABLES = {
    "bessel_jy_general_j": (checked(besselj), lambda: float_grid(71)),
    "bessel_jy_general_y": (checked(bessely), lambda: [c for c in float_grid(72) if c[1] > 0]),
    "bessel_jy_general_j_zeros": (checked(besselj), lambda: zeros_grid(besseljzero, 73)),
    "bessel_jy_general_y_zeros": (checked(bessely), lambda: zeros_grid(besselyzero, 74)),
    "bessel_jy_general_j_double": (checked(besselj), lambda: double_grid(75)),
    "bessel_jy_general_y_double": (checked(bessely), lambda: double_grid(76)),
}
