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


# Floats at which the error bound of the double evaluation leaves the float in
# doubt, so that mirel_riemann_zetaf takes its double-double path: every 5th
# of the 316 that a scan of all floats with that bound finds, and first the
# two the exhaustive sweep found misrounded before that path existed.
ZETA_DEFERRED = [
    "0x1.a4f436p-9", "-0x1.162954p-4",
    "-0x1.01efd8p+6", "-0x1.ef39bcp+5", "-0x1.c44416p+5", "-0x1.ab88eep+5",
    "-0x1.916278p+5", "-0x1.1e683p+5", "-0x1.ee65f2p+4", "-0x1.92899ap+4",
    "-0x1.39521ep+4", "-0x1.15107p+4", "-0x1.9dc2c4p+3", "-0x1.f21156p+2",
    "-0x1.4a2974p+2", "-0x1.de997p+1", "-0x1.f0a8d4p+0", "-0x1.3c2462p+0",
    "-0x1.d4516ap-1", "-0x1.21568ap-1", "-0x1.c7d07ep-2", "-0x1.bca32cp-3",
    "-0x1.f829c6p-4", "-0x1.643abep-4", "-0x1.652fbcp-5", "-0x1.018d2cp-5",
    "-0x1.7dda48p-6", "-0x1.b64d76p-7", "-0x1.a7f3cep-8", "-0x1.269772p-9",
    "-0x1.779728p-10", "-0x1.1ab3c6p-10", "-0x1.66963ep-11", "-0x1.d0bdp-12",
    "-0x1.327bp-12", "-0x1.d021eep-13", "-0x1.50484ap-13", "-0x1.ae189p-14",
    "-0x1.6e2676p-14", "-0x1.50ae2cp-15", "-0x1.67ef4p-16", "-0x1.258d02p-16",
    "-0x1.e4ce5ep-17", "-0x1.e214ecp-18", "-0x1.5f7e98p-18", "-0x1.acc1cep-19",
    "-0x1.b7a372p-20", "-0x1.3dc222p-20", "-0x1.aa945ap-21", "-0x1.f8ee4p-22",
    "-0x1.907652p-22", "-0x1.052bc4p-22", "-0x1.7f0cfap-23", "-0x1.e784e0p-24",
    "-0x1.5c3a54p-24", "-0x1.a1df9ap-25", "-0x1.16952p-26", "-0x1.169516p-26",
    "-0x1.16950cp-26", "-0x1.169502p-26", "0x1.e784d6p-23", "0x1.fa8bc8p-16",
    "0x1.cc5fa8p-3", "0x1.71737cp-1", "0x1.5622e0p+3", "0x1.80005ap+4",
]


def zeta_rounding_grid():
    """The deferred floats, and random floats over each form of the
    double-double path (the expansion at 0, the accelerated eta series on
    both sides of the pole and far from it, the functional equation down to
    where zeta leaves the float range next to its trivial zeros)."""
    rng = random.Random(84)
    xs = [float.fromhex(t) for t in ZETA_DEFERRED]
    xs += log_spread(rng, 1e-30, 2.0 ** -26, 10) + [-v for v in log_spread(rng, 1e-30, 2.0 ** -26, 10)]
    xs += spread(rng, 0.0, 1.0, 30) + spread(rng, 1.0, 60.0, 40)
    xs += float_neighbours(1.0, [-3, -2, -1, 1, 2, 3])
    xs += spread(rng, -1.0, 0.0, 30) + spread(rng, -70.0, -1.0, 60)
    for z in (-2.0, -4.0, -30.0, -68.0):
        xs += float_neighbours(z, [-1, 1])
    return [(x,) for x in sorted(set(xs)) if x != 1.0]


TABLES = {
    "zeta": (zeta, zeta_float_grid),
    "zeta_prec_double": (zeta, zeta_prec_grid),
    "zeta_double": (zeta, zeta_double_grid),
    "zeta_rounding": (zeta, zeta_rounding_grid),
    "zeta_bernoulli": (lambda n: bernoulli(2 * n), lambda: [(n,) for n in range(130)]),
    "zeta_odd_integers": (zeta, lambda: [(s,) for s in range(3, 115, 2)]),
}
