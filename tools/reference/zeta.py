"""Riemann zeta function: float arguments for mirel_riemann_zetaf, double
arguments for the double workers, and the Bernoulli and odd-integer tables."""

import random

from mpmath import bernoulli, zeta

from reference.common import f32, float_neighbours, log_spread, spread

# Bounds of the rational intervals (s < 1, [1, 2], (2, 4], (4, 7], (7, 15),
# [15, 36), [36, 56)), the cut to 1 above 53, the expansion below 2^-26 and
# the switch from Gamma to lnGamma in the functional equation at 1 - s = 170.
PREC_BOUNDS = [1.0, 2.0, 4.0, 7.0, 15.0, 36.0, 53.0]
PREC_INTERVALS = [(0.0, 1.0), (1.0, 2.0), (2.0, 4.0), (4.0, 7.0), (7.0, 15.0), (15.0, 36.0),
                  (36.0, 53.0)]


def zeta_float_grid():
    rng = random.Random(81)
    xs = []
    # Every integer from -260 to 60: trivial zeros, the Bernoulli forms up to
    # -257 and the functional equation from -259 on, the odd table, 1 above 53.
    xs += [float(n) for n in range(-261, 61) if n != 1]
    xs += [n + 0.5 for n in range(-180, 60)]
    # Both sides of the pole, down to the float spacing next to 1.
    xs += float_neighbours(1.0, list(range(-40, 0)) + list(range(1, 41)))
    xs += [1.0 + 2.0 ** -k for k in range(1, 24)] + [1.0 - 2.0 ** -k for k in range(1, 25)]
    for b in PREC_BOUNDS + [0.0, -169.0, -170.0]:
        xs += float_neighbours(b, range(-3, 4))
    # The expansion at 0 for |s| < 2^-26 and its edge.
    for b in (2.0 ** -26, -(2.0 ** -26)):
        xs += float_neighbours(b, range(-2, 3))
    xs += log_spread(rng, 1e-40, 1e-3, 30) + [-v for v in log_spread(rng, 1e-40, 1e-3, 30)]
    for lo, hi in PREC_INTERVALS:
        xs += spread(rng, lo, hi, 100)
    xs += spread(rng, 53.0, 60.0, 10) + [100.0, 1e30]
    # Negative s: the Gamma form down to -169, the lnGamma form below, the
    # float overflow from about -65 on, the double overflow near -260, and
    # the trivial zeros approached from both sides.
    xs += spread(rng, -1.0, 0.0, 80) + spread(rng, -10.0, -1.0, 80)
    xs += spread(rng, -60.0, -10.0, 80) + spread(rng, -169.0, -60.0, 80)
    xs += spread(rng, -200.0, -169.0, 40) + spread(rng, -300.0, -200.0, 20)
    for z in (-2.0, -4.0, -20.0, -100.0, -168.0, -172.0):
        xs += float_neighbours(z, [-2, -1, 1, 2])
    return [(x,) for x in sorted(set(xs)) if x != 1.0]


def zeta_prec_grid():
    """Random doubles (not floats) inside each rational interval."""
    rng = random.Random(82)
    xs = []
    for lo, hi in PREC_INTERVALS:
        xs += [rng.uniform(lo, hi) for _ in range(150)]
    xs += [1.0 + 10.0 ** rng.uniform(-15, -1) for _ in range(40)]
    xs += [1.0 - 10.0 ** rng.uniform(-15, -1) for _ in range(40)]
    return [(x,) for x in xs if x != 1.0]


def zeta_double_grid():
    """Random doubles through the functional equation, both of its forms."""
    rng = random.Random(83)
    xs = [-rng.uniform(0.0, 1.0) for _ in range(100)]
    xs += [-rng.uniform(1.0, 20.0) for _ in range(100)]
    xs += [-rng.uniform(20.0, 169.0) for _ in range(150)]
    xs += [-rng.uniform(169.0, 260.0) for _ in range(100)]
    return [(x,) for x in xs]


TABLES = {
    "zeta": (zeta, zeta_float_grid),
    "zeta_prec_double": (zeta, zeta_prec_grid),
    "zeta_double": (zeta, zeta_double_grid),
    "zeta_bernoulli": (lambda n: bernoulli(2 * n), lambda: [(n,) for n in range(130)]),
    "zeta_odd_integers": (zeta, lambda: [(s,) for s in range(3, 115, 2)]),
}
