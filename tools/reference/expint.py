"""Exponential integral Ei(x): float arguments over the whole real line for
mirel_expintf, double arguments for the double worker."""

import random

from mpmath import ei, findroot, mp, mpf

from reference.common import f32, float_neighbours, log_spread, spread

# Interval bounds of the approximation: 0, 6, 10, 20, 40, 41 (split of e^x)
# for x > 0; 1 and 708 for E1(-x) when x < 0.
POSITIVE_BOUNDS = [6.0, 10.0, 20.0, 40.0, 41.0]
NEGATIVE_BOUNDS = [-1.0, -708.0]


def zero_of_ei():
    with mp.workprec(200):
        return findroot(ei, mpf("0.3725"))


def ei_float_grid():
    rng = random.Random(61)
    x0 = float(zero_of_ei())
    xs = []
    # Dense around the zero, where the result is formed from x - x0; the
    # switch between log1p and log sits at |x - x0| = 0.1.
    xs += float_neighbours(f32(x0), range(-60, 61))
    xs += [f32(x0 + rng.uniform(-1e-3, 1e-3)) for _ in range(60)]
    xs += spread(rng, 0.2, 0.6, 80)
    for edge in (x0 - 0.1, x0 + 0.1):
        xs += float_neighbours(f32(edge), range(-3, 4))
    # Each interval and its bounds.
    for lo, hi in [(0.0, 6.0), (6.0, 10.0), (10.0, 20.0), (20.0, 40.0), (40.0, 41.0),
                   (41.0, 93.0)]:
        xs += spread(rng, lo, hi, 120)
    for b in POSITIVE_BOUNDS:
        xs += float_neighbours(b, range(-2, 3))
    xs += log_spread(rng, 1e-45, 0.2, 60)
    xs += [2.0 ** -149, 2.0 ** -126]
    # Up to and past the float overflow (about 93.4): inf is the reference.
    xs += spread(rng, 93.0, 94.0, 30) + [100.0, 500.0, 716.0, 800.0, 3e38]
    # Negative x: E1 on (0, 1] and (1, 708), the float underflow near -87
    # and the subnormal range down to about -103, then zeros.
    xs += spread(rng, -1.0, 0.0, 120)
    xs += [-v for v in log_spread(rng, 1e-45, 1.0, 60)]
    xs += spread(rng, -90.0, -1.0, 200)
    xs += spread(rng, -105.0, -80.0, 60)
    xs += spread(rng, -708.0, -105.0, 20)
    for b in NEGATIVE_BOUNDS:
        xs += float_neighbours(b, range(-2, 3))
    xs += [-1000.0, -1e4]
    return [(x,) for x in sorted(set(xs)) if x != 0.0]


def ei_double_grid():
    """Random doubles (not floats) in every interval, to see the last bits of
    the double worker; dense in the relative distance from the zero."""
    rng = random.Random(62)
    x0 = float(zero_of_ei())
    xs = []
    for lo, hi in [(0.0, 6.0), (6.0, 10.0), (10.0, 20.0), (20.0, 40.0), (40.0, 41.0),
                   (41.0, 716.0)]:
        xs += [rng.uniform(lo, hi) for _ in range(150)]
    for _ in range(150):
        d = 10.0 ** rng.uniform(-15, -0.5)
        xs.append(x0 + d if rng.random() < 0.5 else x0 - d)
    xs += [-rng.uniform(0.0, 1.0) for _ in range(150)]
    xs += [-rng.uniform(1.0, 708.0) for _ in range(150)]
    xs += [10.0 ** rng.uniform(-300, -1) for _ in range(50)]
    # From -708 on the worker returns -0: exact for double below about -740.
    xs += [-1e4, -1e300]
    return [(x,) for x in xs if x != 0.0]


TABLES = {
    "expint_ei": (ei, ei_float_grid),
    "expint_ei_double": (ei, ei_double_grid),
}
