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


# Floats at which the error bound of the double evaluation leaves the float in
# doubt, so that mirel_expintf takes its double-double path: every 12th of the
# 742 that a scan of all floats with that bound finds, and first the one the
# exhaustive sweep found misrounded before that path existed.
EI_DEFERRED = [
    "-0x1.97aaaap-30",
    "-0x1.fef7b2p+5", "-0x1.f89de6p-1", "-0x1.628dd4p-6", "-0x1.896cd6p-12",
    "-0x1.f82c64p-18", "-0x1.006162p-20", "-0x1.a074aep-24", "-0x1.3292dcp-29",
    "-0x1.18fc32p-33", "-0x1.90a23p-38", "-0x1.ed6b34p-42", "-0x1.1d462ap-44",
    "-0x1.59b886p-49", "-0x1.6d538p-56", "-0x1.58c9bap-59", "-0x1.97baa2p-63",
    "-0x1.eb0b5cp-68", "-0x1.75f3fcp-73", "-0x1.a2d57cp-77", "-0x1.cfd04ap-82",
    "-0x1.13d526p-84", "-0x1.ff41dep-88", "-0x1.5cf61cp-91", "-0x1.84225p-96",
    "-0x1.d36b54p-102", "-0x1.681a94p-107", "-0x1.550d18p-112", "-0x1.d41714p-118",
    "-0x1.0c4282p-121", "-0x1.001f0ep-125", "0x1.0593a8p-128", "0x1.c35924p-124",
    "0x1.db5274p-121", "0x1.a68be0p-114", "0x1.8b66dep-110", "0x1.e23602p-105",
    "0x1.22160ap-98", "0x1.3aa198p-92", "0x1.b84c20p-90", "0x1.c354dap-86",
    "0x1.20b27cp-83", "0x1.60fd64p-80", "0x1.30c1f0p-75", "0x1.fef7d0p-71",
    "0x1.27b47cp-65", "0x1.d8ff2ap-62", "0x1.892242p-58", "0x1.068c2ap-52",
    "0x1.00297ap-46", "0x1.679e24p-42", "0x1.a2ce8ap-39", "0x1.3ce24ep-36",
    "0x1.0016p-33", "0x1.643b58p-29", "0x1.c96582p-26", "0x1.8ab43p-21",
    "0x1.af82p-19", "0x1.3493acp-12", "0x1.abd0cep-9", "0x1.d67ed0p-4",
    "0x1.480b9ep+1", "0x1.60b39ep+4",
]


def ei_rounding_grid():
    """The deferred floats, and random floats over each form of the
    double-double path (the series for x > 0 and -4 <= x < 0, the continued
    fraction of E1 below -4, down to the last subnormal results)."""
    rng = random.Random(63)
    xs = [float.fromhex(t) for t in EI_DEFERRED]
    xs += spread(rng, 0.0, 93.0, 40) + log_spread(rng, 1e-40, 1.0, 20)
    xs += spread(rng, -4.0, 0.0, 40) + [-v for v in log_spread(rng, 1e-40, 1.0, 20)]
    xs += spread(rng, -104.0, -4.0, 60) + float_neighbours(-4.0, range(-2, 3))
    xs += float_neighbours(f32(float(zero_of_ei())), range(-3, 4))
    return [(x,) for x in sorted(set(xs)) if x != 0.0]


TABLES = {
    "expint_ei": (ei, ei_float_grid),
    "expint_ei_double": (ei, ei_double_grid),
    "expint_ei_rounding": (ei, ei_rounding_grid),
}
