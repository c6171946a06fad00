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

from mpmath import besselj, besseljzero, bessely, besselyzero, cospi, mp, mpf, sinpi, sqrt

from reference.bessel_large_order import huge_order_jy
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


# Floats next to zeros where J and Y oscillate (orders below 1000, x up to
# 1000) that the double evaluation alone misrounded, found by the sampling
# campaign (tools/campaign/): the hard cases of the rounding test there.
HARD_J = [
    ("0x1.c71eda0000000p+0", "0x1.b161260000000p+4"), ("0x1.28be5e0000000p+1", "0x1.1b34d00000000p+3"),
    ("0x1.4000000000000p+1", "0x1.70dc840000000p+2"), ("0x1.4324a20000000p+1", "0x1.8b6e020000000p+3"),
    ("0x1.61023e0000000p+2", "0x1.9f8f420000000p+3"), ("0x1.8000000000000p+2", "0x1.3df49c0000000p+3"),
    ("0x1.c000000000000p+2", "0x1.62c38a0000000p+3"), ("0x1.db0ac20000000p+2", "0x1.631bec0000000p+4"),
    ("0x1.0000000000000p+3", "0x1.39ec700000000p+5"), ("0x1.288d340000000p+3", "0x1.b4f2f00000000p+3"),
    ("0x1.4000000000000p+3", "0x1.89c35c0000000p+7"), ("0x1.45e59e0000000p+3", "0x1.d205300000000p+4"),
    ("0x1.6000000000000p+3", "0x1.a8676c0000000p+5"), ("0x1.8000000000000p+3", "0x1.19cb600000000p+6"),
    ("0x1.a215c80000000p+3", "0x1.21a9380000000p+5"), ("0x1.c000000000000p+3", "0x1.3754840000000p+7"),
    ("0x1.d999360000000p+3", "0x1.a9043c0000000p+6"), ("0x1.f2059e0000000p+3", "0x1.f477040000000p+5"),
    ("0x1.fef7340000000p+3", "0x1.957a4a0000000p+7"), ("0x1.0800000000000p+4", "0x1.d8e9da0000000p+6"),
    ("0x1.0a4d020000000p+4", "0x1.a273dc0000000p+4"), ("0x1.0cc7f20000000p+4", "0x1.e3c6140000000p+4"),
    ("0x1.0ccf860000000p+4", "0x1.5f4bc80000000p+4"), ("0x1.0d56ae0000000p+4", "0x1.74ffbc0000000p+6"),
    ("0x1.1000000000000p+4", "0x1.e7928e0000000p+4"), ("0x1.2840780000000p+4", "0x1.5df2b80000000p+7"),
    ("0x1.3351d60000000p+4", "0x1.4d03cc0000000p+7"), ("0x1.34812c0000000p+4", "0x1.b5edda0000000p+6"),
    ("0x1.3a55f00000000p+4", "0x1.1d581c0000000p+6"), ("0x1.4656520000000p+4", "0x1.176f9c0000000p+7"),
    ("0x1.4e111a0000000p+4", "0x1.a7d1de0000000p+5"), ("0x1.50586c0000000p+4", "0x1.3f4f900000000p+7"),
    ("0x1.53ad5c0000000p+4", "0x1.39e6440000000p+5"), ("0x1.6000000000000p+4", "0x1.01af480000000p+5"),
    ("0x1.620d2e0000000p+4", "0x1.8e7f420000000p+7"), ("0x1.67069e0000000p+4", "0x1.a12fa80000000p+6"),
    ("0x1.6800000000000p+4", "0x1.d395960000000p+5"), ("0x1.6bc7720000000p+4", "0x1.482ce40000000p+5"),
    ("0x1.7467980000000p+4", "0x1.2e3f600000000p+5"), ("0x1.8788140000000p+4", "0x1.23186a0000000p+7"),
    ("0x1.87e28c0000000p+4", "0x1.a214380000000p+7"), ("0x1.9000000000000p+4", "0x1.efadd40000000p+6"),
    ("0x1.96e0980000000p+4", "0x1.f144e80000000p+5"), ("0x1.a3143a0000000p+4", "0x1.7455c80000000p+7"),
    ("0x1.a8a7460000000p+4", "0x1.0360b20000000p+5"), ("0x1.af51ae0000000p+4", "0x1.56c3c80000000p+7"),
    ("0x1.b5f0800000000p+4", "0x1.181db00000000p+7"), ("0x1.c21b740000000p+4", "0x1.9958760000000p+5"),
    ("0x1.c800000000000p+4", "0x1.1b462e0000000p+7"), ("0x1.c800000000000p+4", "0x1.5b2b880000000p+7"),
    ("0x1.dc92b40000000p+4", "0x1.a241140000000p+6"), ("0x1.eab0080000000p+4", "0x1.cd66d60000000p+7"),
    ("0x1.ee3b9e0000000p+4", "0x1.285b0a0000000p+7"), ("0x1.f800000000000p+4", "0x1.76d3be0000000p+7"),
    ("0x1.0aa6020000000p+5", "0x1.9aa5120000000p+6"), ("0x1.1800000000000p+5", "0x1.7498680000000p+5"),
    ("0x1.1f77e80000000p+5", "0x1.9cecda0000000p+7"), ("0x1.1f85480000000p+5", "0x1.0f694a0000000p+7"),
    ("0x1.21ca080000000p+5", "0x1.8a96600000000p+7"), ("0x1.2518120000000p+5", "0x1.83800c0000000p+6"),
    ("0x1.2800000000000p+5", "0x1.7ffa0e0000000p+7"), ("0x1.2ad02a0000000p+5", "0x1.4ffb8a0000000p+6"),
    ("0x1.2b736c0000000p+5", "0x1.0ce5f60000000p+7"), ("0x1.2d57320000000p+5", "0x1.8bdb540000000p+5"),
    ("0x1.337f7a0000000p+5", "0x1.aa65260000000p+7"), ("0x1.3400000000000p+5", "0x1.392e700000000p+6"),
    ("0x1.3c00000000000p+5", "0x1.68a6b40000000p+6"), ("0x1.3dab9e0000000p+5", "0x1.8df8d80000000p+7"),
    ("0x1.3f9cfc0000000p+5", "0x1.137dc60000000p+6"), ("0x1.4000000000000p+5", "0x1.afd3240000000p+6"),
    ("0x1.42dce00000000p+5", "0x1.338b7c0000000p+6"), ("0x1.4400000000000p+5", "0x1.b263680000000p+6"),
    ("0x1.52d5e80000000p+5", "0x1.a2310e0000000p+7"), ("0x1.5338ac0000000p+5", "0x1.c25c040000000p+7"),
    ("0x1.5400000000000p+5", "0x1.8a2cee0000000p+5"), ("0x1.5ecbae0000000p+5", "0x1.7fbb8e0000000p+7"),
    ("0x1.5f9de20000000p+5", "0x1.592ab80000000p+7"), ("0x1.6000000000000p+5", "0x1.26585c0000000p+6"),
    ("0x1.62a49a0000000p+5", "0x1.aa78ce0000000p+6"), ("0x1.6400000000000p+5", "0x1.c7161c0000000p+5"),
    ("0x1.647c360000000p+5", "0x1.9dc1540000000p+6"), ("0x1.64ef900000000p+5", "0x1.5477220000000p+7"),
    ("0x1.695e880000000p+5", "0x1.143a460000000p+7"), ("0x1.6c00000000000p+5", "0x1.5054b80000000p+7"),
    ("0x1.775a880000000p+5", "0x1.23be5e0000000p+6"), ("0x1.775b880000000p+5", "0x1.af31900000000p+5"),
    ("0x1.7a1ca80000000p+5", "0x1.a2f2a80000000p+7"), ("0x1.8000000000000p+5", "0x1.57d7fc0000000p+6"),
    ("0x1.8000000000000p+5", "0x1.e639e60000000p+6"), ("0x1.8400000000000p+5", "0x1.693ada0000000p+6"),
    ("0x1.875bda0000000p+5", "0x1.c14c140000000p+7"), ("0x1.87c48e0000000p+5", "0x1.ee66f60000000p+7"),
    ("0x1.9000000000000p+5", "0x1.8a149c0000000p+7"), ("0x1.9400000000000p+5", "0x1.b24f4a0000000p+7"),
    ("0x1.9edcd00000000p+5", "0x1.af90f80000000p+7"), ("0x1.a0fd200000000p+5", "0x1.ed3c020000000p+6"),
    ("0x1.a0fdf00000000p+5", "0x1.181a520000000p+6"), ("0x1.a185740000000p+5", "0x1.d1a6440000000p+6"),
    ("0x1.a400000000000p+5", "0x1.975dc80000000p+7"), ("0x1.a413b40000000p+5", "0x1.dde0500000000p+5"),
    ("0x1.a783000000000p+5", "0x1.35d56a0000000p+7"), ("0x1.a82cee0000000p+5", "0x1.4fea3c0000000p+6"),
    ("0x1.ad5f880000000p+5", "0x1.662e900000000p+7"), ("0x1.b958ce0000000p+5", "0x1.f408720000000p+5"),
    ("0x1.c000000000000p+5", "0x1.aaadee0000000p+6"), ("0x1.c4b3940000000p+5", "0x1.8015d40000000p+6"),
    ("0x1.c8fd420000000p+5", "0x1.f81d600000000p+6"), ("0x1.cc00000000000p+5", "0x1.a4df0e0000000p+7"),
    ("0x1.ce5d300000000p+5", "0x1.54efe00000000p+6"), ("0x1.ce7b740000000p+5", "0x1.9539540000000p+6"),
    ("0x1.cf796c0000000p+5", "0x1.98f42c0000000p+7"), ("0x1.d785e40000000p+5", "0x1.9ba5100000000p+7"),
    ("0x1.daaae20000000p+5", "0x1.9c5d720000000p+6"), ("0x1.dbe71c0000000p+5", "0x1.ca1f320000000p+6"),
    ("0x1.de8c2c0000000p+5", "0x1.9ea2ca0000000p+6"), ("0x1.dec4160000000p+5", "0x1.4e6e840000000p+7"),
    ("0x1.ed6d7a0000000p+5", "0x1.6659480000000p+6"), ("0x1.f111800000000p+5", "0x1.0f78bc0000000p+7"),
    ("0x1.f9861c0000000p+5", "0x1.932b300000000p+7"), ("0x1.003a7e0000000p+6", "0x1.b66d700000000p+7"),
    ("0x1.03cb800000000p+6", "0x1.e437580000000p+6"), ("0x1.069a3e0000000p+6", "0x1.0b03ae0000000p+8"),
    ("0x1.0c00000000000p+6", "0x1.2b2a7a0000000p+6"), ("0x1.0e00000000000p+6", "0x1.8054120000000p+6"),
    ("0x1.1200000000000p+6", "0x1.e5fa7c0000000p+6"), ("0x1.14333a0000000p+6", "0x1.a95f940000000p+6"),
    ("0x1.17e5b00000000p+6", "0x1.fc11ee0000000p+6"), ("0x1.1800000000000p+6", "0x1.508bb20000000p+6"),
    ("0x1.1a00000000000p+6", "0x1.0e2c680000000p+7"), ("0x1.1a6a5e0000000p+6", "0x1.6868700000000p+6"),
    ("0x1.1c00000000000p+6", "0x1.0075e40000000p+7"), ("0x1.1c7e1c0000000p+6", "0x1.8670640000000p+7"),
    ("0x1.1ccd6a0000000p+6", "0x1.c388ec0000000p+6"), ("0x1.1d8a840000000p+6", "0x1.566ae20000000p+6"),
    ("0x1.1e00000000000p+6", "0x1.a246560000000p+7"), ("0x1.1e0afc0000000p+6", "0x1.c3924a0000000p+7"),
    ("0x1.1fdd2e0000000p+6", "0x1.f97a2c0000000p+7"), ("0x1.213e000000000p+6", "0x1.bf0ab20000000p+7"),
    ("0x1.24fabc0000000p+6", "0x1.bc66660000000p+6"), ("0x1.2682640000000p+6", "0x1.7571f40000000p+6"),
    ("0x1.2e00000000000p+6", "0x1.301d580000000p+7"), ("0x1.2e00000000000p+6", "0x1.151b180000000p+8"),
    ("0x1.3192f20000000p+6", "0x1.02a4e80000000p+8"), ("0x1.31e94a0000000p+6", "0x1.942af40000000p+7"),
    ("0x1.3200000000000p+6", "0x1.81cf6c0000000p+6"), ("0x1.3600000000000p+6", "0x1.824c5e0000000p+7"),
    ("0x1.3600000000000p+6", "0x1.e735ee0000000p+7"), ("0x1.37302e0000000p+6", "0x1.6068ae0000000p+7"),
    ("0x1.37be300000000p+6", "0x1.9be4260000000p+6"), ("0x1.3800000000000p+6", "0x1.75c90e0000000p+7"),
    ("0x1.39248c0000000p+6", "0x1.8448aa0000000p+7"), ("0x1.3c00000000000p+6", "0x1.13490c0000000p+7"),
    ("0x1.3c00000000000p+6", "0x1.1ae8560000000p+7"), ("0x1.4471d80000000p+6", "0x1.c1dd5a0000000p+7"),
    ("0x1.473a500000000p+6", "0x1.d7d0aa0000000p+7"), ("0x1.4a00000000000p+6", "0x1.11568c0000000p+8"),
    ("0x1.4a556a0000000p+6", "0x1.d51cf20000000p+6"), ("0x1.4b7d4a0000000p+6", "0x1.ab462e0000000p+7"),
    ("0x1.5000000000000p+6", "0x1.1ef94e0000000p+7"), ("0x1.5145060000000p+6", "0x1.276a8c0000000p+7"),
    ("0x1.56312a0000000p+6", "0x1.8f9d000000000p+7"), ("0x1.5a00000000000p+6", "0x1.eaae0a0000000p+7"),
    ("0x1.5b3b520000000p+6", "0x1.7dbc1e0000000p+7"), ("0x1.653d480000000p+6", "0x1.7ccdc00000000p+7"),
    ("0x1.656fce0000000p+6", "0x1.878c140000000p+6"), ("0x1.6b35fc0000000p+6", "0x1.3696ba0000000p+7"),
    ("0x1.6c00000000000p+6", "0x1.ef8bd00000000p+7"), ("0x1.6dec320000000p+6", "0x1.73c5000000000p+7"),
    ("0x1.7000000000000p+6", "0x1.1a8d4c0000000p+8"), ("0x1.70df3c0000000p+6", "0x1.d0a9680000000p+7"),
    ("0x1.719f6c0000000p+6", "0x1.ee25560000000p+6"), ("0x1.77310e0000000p+6", "0x1.0f8ed40000000p+8"),
    ("0x1.7800000000000p+6", "0x1.dc05460000000p+7"), ("0x1.7984f80000000p+6", "0x1.1050260000000p+8"),
    ("0x1.7a00000000000p+6", "0x1.562dce0000000p+7"), ("0x1.7a00000000000p+6", "0x1.7b16160000000p+7"),
    ("0x1.7fb6760000000p+6", "0x1.9b41800000000p+7"), ("0x1.83119e0000000p+6", "0x1.ed8b340000000p+6"),
    ("0x1.85096e0000000p+6", "0x1.8902100000000p+7"), ("0x1.8570c80000000p+6", "0x1.b3f89c0000000p+7"),
    ("0x1.86daa60000000p+6", "0x1.f9ee940000000p+7"), ("0x1.8c00000000000p+6", "0x1.7744700000000p+7"),
    ("0x1.8c21fc0000000p+6", "0x1.319a6c0000000p+7"), ("0x1.8c69f00000000p+6", "0x1.7ee27c0000000p+7"),
    ("0x1.8e00000000000p+6", "0x1.ccdc820000000p+6"), ("0x1.8f00e60000000p+6", "0x1.e3ad020000000p+7"),
    ("0x1.9017920000000p+6", "0x1.7246480000000p+7"), ("0x1.95342c0000000p+6", "0x1.e792600000000p+7"),
    ("0x1.972bce0000000p+6", "0x1.a99c8a0000000p+7"), ("0x1.98622e0000000p+6", "0x1.d7bd800000000p+6"),
    ("0x1.9a10720000000p+6", "0x1.169a5c0000000p+7"), ("0x1.9ed9aa0000000p+6", "0x1.dfbb1a0000000p+7"),
    ("0x1.9fd4360000000p+6", "0x1.cb51d20000000p+7"), ("0x1.a1ce500000000p+6", "0x1.c5a4400000000p+6"),
    ("0x1.a5102a0000000p+6", "0x1.4803160000000p+7"), ("0x1.a5b1ea0000000p+6", "0x1.b9a1880000000p+7"),
    ("0x1.a755b40000000p+6", "0x1.41077c0000000p+7"), ("0x1.a8bb700000000p+6", "0x1.ad19520000000p+7"),
    ("0x1.ac00000000000p+6", "0x1.ec45680000000p+6"), ("0x1.af84040000000p+6", "0x1.18c7360000000p+7"),
    ("0x1.b200000000000p+6", "0x1.10054c0000000p+7"), ("0x1.b3b4f60000000p+6", "0x1.7818a80000000p+7"),
    ("0x1.b8a4880000000p+6", "0x1.1dba4a0000000p+7"), ("0x1.ba00000000000p+6", "0x1.e283e80000000p+7"),
    ("0x1.ba952e0000000p+6", "0x1.4362600000000p+7"), ("0x1.c0ca700000000p+6", "0x1.23d6ec0000000p+8"),
    ("0x1.c24e6c0000000p+6", "0x1.8854680000000p+7"), ("0x1.c400000000000p+6", "0x1.36e3400000000p+7"),
    ("0x1.ca00000000000p+6", "0x1.11eb920000000p+7"), ("0x1.ca00000000000p+6", "0x1.8cd5860000000p+7"),
    ("0x1.ca00000000000p+6", "0x1.00c3720000000p+8"), ("0x1.ce04300000000p+6", "0x1.c39bb40000000p+7"),
    ("0x1.d1efd20000000p+6", "0x1.f708fe0000000p+6"), ("0x1.d27d280000000p+6", "0x1.3eddbc0000000p+7"),
    ("0x1.d69b4a0000000p+6", "0x1.de95ce0000000p+7"), ("0x1.d800000000000p+6", "0x1.e6a1be0000000p+7"),
    ("0x1.d821040000000p+6", "0x1.b37a5c0000000p+7"), ("0x1.dc98d00000000p+6", "0x1.8fea380000000p+7"),
    ("0x1.ddd31a0000000p+6", "0x1.af57120000000p+7"),
]

HARD_Y = [
    ("0x1.07fede0000000p+3", "0x1.cf7c900000000p+3"), ("0x1.7d3d500000000p+3", "0x1.a599d40000000p+7"),
    ("0x1.06f7e60000000p+4", "0x1.0578b00000000p+6"), ("0x1.f0c7f60000000p+4", "0x1.85a78c0000000p+5"),
    ("0x1.07fb4c0000000p+5", "0x1.64b9da0000000p+7"), ("0x1.0db5cc0000000p+5", "0x1.0c48060000000p+6"),
    ("0x1.7eb51a0000000p+5", "0x1.9a56580000000p+5"), ("0x1.8cfd6c0000000p+5", "0x1.16422a0000000p+6"),
    ("0x1.a3f4e40000000p+5", "0x1.c17ae20000000p+7"), ("0x1.c800000000000p+5", "0x1.fb10a00000000p+7"),
    ("0x1.d400000000000p+5", "0x1.90c20e0000000p+6"), ("0x1.e959480000000p+5", "0x1.5b525c0000000p+6"),
    ("0x1.ec087a0000000p+5", "0x1.5cd0540000000p+6"), ("0x1.0200000000000p+6", "0x1.2da9620000000p+6"),
    ("0x1.0280f80000000p+6", "0x1.ae12780000000p+7"), ("0x1.093d660000000p+6", "0x1.76a9000000000p+7"),
    ("0x1.32cfc80000000p+6", "0x1.d466e00000000p+6"), ("0x1.3600000000000p+6", "0x1.642bd40000000p+6"),
    ("0x1.38e8040000000p+6", "0x1.b8df9c0000000p+6"), ("0x1.45fe320000000p+6", "0x1.b4f8a60000000p+6"),
    ("0x1.4a88160000000p+6", "0x1.2ecd520000000p+7"), ("0x1.4fec480000000p+6", "0x1.607ac20000000p+6"),
    ("0x1.503bcc0000000p+6", "0x1.6c5bd00000000p+7"), ("0x1.5686920000000p+6", "0x1.8621ee0000000p+6"),
    ("0x1.6000000000000p+6", "0x1.2c2d660000000p+7"), ("0x1.6283720000000p+6", "0x1.f8d89a0000000p+6"),
    ("0x1.7e71e20000000p+6", "0x1.1d53e00000000p+7"), ("0x1.8200000000000p+6", "0x1.b5583a0000000p+7"),
    ("0x1.8e00000000000p+6", "0x1.bfddc60000000p+6"), ("0x1.a655a60000000p+6", "0x1.cbcce60000000p+7"),
    ("0x1.ac00000000000p+6", "0x1.f884920000000p+6"), ("0x1.b68e980000000p+6", "0x1.179ad00000000p+7"),
    ("0x1.bc00000000000p+6", "0x1.713f520000000p+7"), ("0x1.bc124a0000000p+6", "0x1.ce32a00000000p+6"),
    ("0x1.c0346e0000000p+6", "0x1.06e5b40000000p+7"), ("0x1.c600000000000p+6", "0x1.f9f3600000000p+6"),
    ("0x1.d200000000000p+6", "0x1.0330040000000p+7"),
]


def oscillating_grid(zero, hard, seed):
    """The hard floats, and floats at and next to zeros of random orders
    up to 300 (integer and fractional)."""
    rng = random.Random(seed)
    cases = [(float.fromhex(v), float.fromhex(x)) for v, x in hard]
    for _ in range(12):
        v = f32(rng.uniform(2, 300))
        if rng.random() < 0.4:
            v = float(round(v))
        k = rng.randint(1, 10)
        with mp.workprec(200):
            z = zero(mpf(v), k)
        if z < 1000:
            cases += [(v, x) for x in float_neighbours(f32(float(z)), (-1, 0, 1))]
    return cases


# Floats whose J or Y lies so close to a midpoint between two floats that the
# double evaluation's bound cannot decide it, found by scanning random
# arguments against that bound (25 of each): non-integer orders where J and
# Y are monotone (x <= max(2, v)), integer orders there, negative
# non-integer orders at every x up to 1000, and orders up to 1000 beyond
# x = 400. The hard cases of the rounding test outside the oscillating
# region up to x = 400, and of the accurate paths behind it.
HARD_J_EVERYWHERE = [
    ("0x1.1a1cc4p+3", "0x1.2bf968p+1"), ("0x1.192ed6p+0", "0x1.5686aep-30"),
    ("0x1.3f9958p+2", "0x1.189192p+2"), ("0x1.7a25aap+6", "0x1.190128p+5"),
    ("0x1.4c270ap-2", "0x1.533964p-68"), ("0x1.b3bbfap+4", "0x1.3be34p+4"),
    ("0x1.0b9624p+5", "0x1.d9dd68p+4"), ("0x1.9357b4p+5", "0x1.0ff4fcp+5"),
    ("0x1.43dbf4p+6", "0x1.302f94p+5"), ("0x1.2c1894p+0", "0x1.85ceacp+0"),
    ("0x1.8f9a3p+1", "0x1.c56546p-2"), ("0x1.3175d4p+6", "0x1.6158eap+5"),
    ("0x1.005798p+1", "0x1.69b8c2p-2"), ("0x1.055274p-2", "0x1.345032p-39"),
    ("0x1.9a626p+2", "0x1.21ec94p-1"), ("0x1.ae1c1cp+7", "0x1.3684f8p+7"),
    ("0x1.cfef36p+0", "0x1.c577b6p-20"), ("0x1.60b85cp+6", "0x1.586e6cp+5"),
    ("0x1.60039ep+5", "0x1.062b5cp+4"), ("0x1.e2168ep+4", "0x1.66e642p+4"),
    ("0x1.6504dp+1", "0x1.0f993ep+0"), ("0x1.5bcb0ap-3", "0x1.169fd4p+0"),
    ("0x1.8b49a4p+7", "0x1.52f8eep+7"), ("0x1.faafecp-1", "0x1.f02a38p-45"),
    ("0x1.b6ac36p+1", "0x1.0805dep+1"), ("0x1p+1", "0x1.02fp-45"),
    ("0x1p+1", "0x1.2d5p-23"), ("0x1p+1", "0x1.153p-53"),
    ("0x1p+1", "0x1.ec76bap-51"), ("0x1p+2", "0x1.b639ap+1"),
    ("0x1p+1", "0x1.9c6f82p+0"), ("0x1.ap+3", "0x1.83c118p+3"),
    ("0x1p+1", "0x1.5d3p-21"), ("0x1.418p+9", "0x1.2e9248p+9"),
    ("0x1p+1", "0x1.ba2e58p-2"), ("0x1p+1", "0x1.4d1p-29"),
    ("0x1.46p+7", "0x1.31caecp+6"), ("0x1p+1", "0x1.ac5c92p+0"),
    ("0x1.18p+7", "0x1.188eaap+6"), ("0x1p+1", "0x1.d0001p-42"),
    ("0x1.2cp+7", "0x1.8337a6p+6"), ("0x1p+1", "0x1.341p-31"),
    ("0x1p+1", "0x1.100008p-38"), ("0x1.14p+6", "0x1.cd3cd2p+5"),
    ("0x1p+1", "0x1.7b57a4p+0"), ("0x1p+1", "0x1.3521c6p-7"),
    ("0x1p+1", "0x1.2ce36cp-12"), ("0x1.18p+7", "0x1.e4f98ep+6"),
    ("0x1p+1", "0x1.032b4ap+0"), ("0x1p+1", "0x1.1f84bcp-1"),
    ("-0x1.767be8p+1", "0x1.21e542p+8"), ("-0x1.633746p+1", "0x1.73d208p+8"),
    ("-0x1.8ecb74p+0", "0x1.5c72eep+8"), ("-0x1.e10098p+9", "0x1.5b8498p+8"),
    ("-0x1.2ea6bp+4", "0x1.7e13ecp+9"), ("-0x1.a6559cp+8", "0x1.cd7fd6p+5"),
    ("-0x1.9efd62p-1", "0x1.1ef79ap+8"), ("-0x1.8b5e54p+0", "0x1.6cefacp+6"),
    ("-0x1.92e71cp+1", "0x1.2afb84p+8"), ("-0x1.1924eap+1", "0x1.932954p+9"),
    ("-0x1.130904p+4", "0x1.5a23c2p+6"), ("-0x1.21b232p+0", "0x1.8f8f1cp+8"),
    ("-0x1.424964p+9", "0x1.8e6e98p+9"), ("-0x1.ffe9dap+3", "0x1.42bf5ep-61"),
    ("-0x1.b6810cp+9", "0x1.2611ep+8"), ("-0x1.1a8176p+1", "0x1.0c0bfcp+9"),
    ("-0x1.b1f65cp+0", "0x1.6f4ddap+8"), ("-0x1.9f6742p+3", "0x1.275db8p-76"),
    ("-0x1.5b4e0ep+2", "0x1.e3c6d8p+7"), ("-0x1.040506p+0", "0x1.4aa07p+8"),
    ("-0x1.a01b32p+3", "0x1.21c88p-76"), ("-0x1.1411aep+1", "0x1.cdfb48p+7"),
    ("-0x1.ef2cfp+8", "0x1.5b983cp+6"), ("-0x1.5f8b4ap+3", "0x1.67fda8p-91"),
    ("-0x1.f43546p+6", "0x1.11230cp+8"), ("0x1.e88284p-1", "0x1.4eecb4p+17"),
    ("0x1.556ca6p+6", "0x1.d9680ep+13"), ("0x1.88c9fap+0", "0x1.ed2816p+14"),
    ("0x1.34a23ap+5", "0x1.fcb818p+10"), ("0x1.59d81ep+1", "0x1.2bd6d4p+18"),
    ("0x1.e60fcap+6", "0x1.2dcd82p+11"), ("0x1.12946ep+7", "0x1.e36a38p+17"),
    ("0x1.3444ccp+1", "0x1.ff8ecap+17"), ("0x1.608cfcp-2", "0x1.b46fd4p+8"),
    ("0x1.1930bcp+6", "0x1.baa586p+19"), ("0x1.2eb44ep+1", "0x1.984216p+8"),
    ("0x1.9f390ap+7", "0x1.39597ep+9"), ("0x1.cee024p+7", "0x1.1425f2p+9"),
    ("0x1.841a84p+6", "0x1.971f1ep+16"), ("0x1.1f5588p+4", "0x1.a1c2ap+19"),
    ("0x1.0e599ep+0", "0x1.af8162p+13"), ("0x1.781f76p+1", "0x1.c37ceep+15"),
    ("0x1.5fe25p+9", "0x1.9b972ap+9"), ("0x1.a64f0ap+0", "0x1.90d3a4p+14"),
    ("0x1.0874c4p+1", "0x1.ef4b96p+12"), ("0x1.33043cp+5", "0x1.052a8ep+9"),
    ("0x1.090d2p+8", "0x1.7b2676p+9"), ("0x1.4c2d4cp-4", "0x1.af6b2ep+14"),
    ("0x1.8d72fap+0", "0x1.5511c6p+11"), ("0x1.4b4554p+8", "0x1.fb8b6ap+8"),
]

HARD_Y_EVERYWHERE = [
    ("0x1.a2b9c6p-2", "0x1.7338c6p+0"), ("0x1.6ef01p+0", "0x1.f49ae4p-1"),
    ("0x1.944f64p-2", "0x1.6ed976p+0"), ("0x1.336c6cp+6", "0x1.efb3bep+5"),
    ("0x1.ebcbd8p+6", "0x1.8713ap+6"), ("0x1.7fccc2p-2", "0x1.67bc2p-35"),
    ("0x1.efb1cep+7", "0x1.508574p+7"), ("0x1.563752p+5", "0x1.5598c4p+5"),
    ("0x1.845496p-3", "0x1.28504ep+0"), ("0x1.0b6c86p+0", "0x1.e096c8p-99"),
    ("0x1.d692ecp+0", "0x1.12b4dep-20"), ("0x1.c6f81cp+3", "0x1.89f70ap+2"),
    ("0x1.993b42p-1", "0x1.bd4e8p-55"), ("0x1.408bacp+1", "0x1.6ef25ap+0"),
    ("0x1.6e03b4p+0", "0x1.c2d604p-4"), ("0x1.ff2cf8p-3", "0x1.31f1f2p+0"),
    ("0x1.34ed1ep+1", "0x1.3fa986p-1"), ("0x1.7eff8ap-1", "0x1.3906d2p+0"),
    ("0x1.0c0e4cp+1", "0x1.0d74acp-28"), ("0x1.6b40b4p+6", "0x1.f3198p+5"),
    ("0x1.5f4d8cp-2", "0x1.672db2p+0"), ("0x1.12f7b2p+3", "0x1.56eaacp+2"),
    ("0x1.113068p-2", "0x1.44c856p+0"), ("0x1.15849p-2", "0x1.445734p+0"),
    ("0x1.a88922p+8", "0x1.27bd34p+8"), ("0x1p+1", "0x1.a7a0bap-13"),
    ("0x1p+1", "0x1.8fc62ap-2"), ("0x1.cp+3", "0x1.58573ep+3"),
    ("0x1p+1", "0x1.6d5ba2p+0"), ("0x1p+2", "0x1.3cc368p+1"),
    ("0x1p+1", "0x1.8aaa38p+0"), ("0x1.9ap+7", "0x1.299e5p+7"),
    ("0x1p+1", "0x1.9112f4p+0"), ("0x1p+1", "0x1.c64378p+0"),
    ("0x1.24p+6", "0x1.6b3822p+4"), ("0x1p+1", "0x1.b43ef8p-3"),
    ("0x1p+1", "0x1.da93b6p-2"), ("0x1p+1", "0x1.8a527cp-3"),
    ("0x1p+1", "0x1.b3a4d6p+0"), ("0x1.8p+2", "0x1.3baad4p+1"),
    ("0x1p+1", "0x1.e01fc6p+0"), ("0x1p+1", "0x1.d2c6fcp+0"),
    ("0x1p+1", "0x1.c960bap+0"), ("0x1p+1", "0x1.c5833ap-1"),
    ("0x1.cp+2", "0x1.53aec6p-11"), ("0x1.4p+2", "0x1.81d32ap-1"),
    ("0x1p+1", "0x1.1fd74ep-6"), ("0x1p+1", "0x1.5518aap-25"),
    ("0x1.c4p+6", "0x1.249ef2p+6"), ("0x1p+1", "0x1.7beafp+0"),
    ("-0x1.c7795ep+0", "0x1.7e58f6p+8"), ("-0x1.4ef976p+4", "0x1.6898cap+7"),
    ("-0x1.f5e0b6p-1", "0x1.491d0ap+8"), ("-0x1.488482p+1", "0x1.52c17p+2"),
    ("-0x1.009afap+2", "0x1.0eebb8p+8"), ("-0x1.78257ap+8", "0x1.4d9bd6p+5"),
    ("-0x1.ab7b36p+0", "0x1.320a6ap+8"), ("-0x1.e27162p+0", "0x1.813cecp+5"),
    ("-0x1.d23de4p+9", "0x1.48d862p+8"), ("-0x1.a3510cp+9", "0x1.0e74cep+8"),
    ("-0x1.62667ep+5", "0x1.c5bc3ep-19"), ("-0x1.86521ep+2", "0x1.ac585p+7"),
    ("-0x1.b54a4ep+3", "0x1.28ac8ep+7"), ("-0x1.96e1dap+6", "0x1.3ded6p+7"),
    ("-0x1.2c83dep+0", "0x1.a2d46ep+7"), ("-0x1.23b32p+9", "0x1.ff77fcp+6"),
    ("-0x1.071c82p+1", "0x1.3dfe42p+8"), ("-0x1.01b5f6p+5", "0x1.ecfaf4p+7"),
    ("-0x1.4944a2p+4", "0x1.056466p-46"), ("-0x1.4aaeacp+1", "0x1.46645ap+7"),
    ("-0x1.f63312p-4", "0x1.862684p+8"), ("-0x1.4d26eep+9", "0x1.558654p+7"),
    ("-0x1.a72c9cp+5", "0x1.f06022p+7"), ("-0x1.b7b5p+9", "0x1.2781c2p+8"),
    ("-0x1.691c7ap+4", "0x1.73e5dcp-42"), ("0x1.0b338cp+1", "0x1.d6504ap+12"),
    ("0x1.bf56eap+6", "0x1.0a7006p+19"), ("0x1.52e3a6p-1", "0x1.bcca1ap+8"),
    ("0x1.5cc3c4p+4", "0x1.8becb4p+9"), ("0x1.048d36p+1", "0x1.adb6dap+16"),
    ("0x1.364fccp+3", "0x1.520cep+12"), ("0x1.78d224p-3", "0x1.9b6bbcp+18"),
    ("0x1.796af2p+9", "0x1.2d48f2p+10"), ("0x1.46b492p+1", "0x1.61bba6p+17"),
    ("0x1.742f8ap+1", "0x1.6c32dcp+10"), ("0x1.e0dd12p+0", "0x1.ed3fb4p+13"),
    ("0x1.c54438p+6", "0x1.9dd386p+12"), ("0x1.ecba06p+9", "0x1.37a35cp+10"),
    ("0x1.045b1p+0", "0x1.f9b566p+11"), ("0x1.620adep+1", "0x1.942d3ap+8"),
    ("0x1.a25a66p+0", "0x1.7a08dep+17"), ("0x1.2b2044p+8", "0x1.b71084p+18"),
    ("0x1.476f98p-1", "0x1.27888ep+11"), ("0x1.ed1a14p+6", "0x1.70a452p+12"),
    ("0x1.879d0ap+6", "0x1.9bc074p+14"), ("0x1.f0c132p+3", "0x1.fd3bb6p+13"),
    ("0x1.08112ep+7", "0x1.14c6e2p+11"), ("0x1.70ce66p+1", "0x1.b211b6p+12"),
    ("0x1.c51bbcp+7", "0x1.08062p+9"), ("0x1.edeb3ep+0", "0x1.8242f8p+12"),
]


def hard_grid(hard):
    return [(float.fromhex(v), float.fromhex(x)) for v, x in hard]


# Floats of orders 150 to 1000 at x more than 500 beyond the order and below
# u^2/32, where Hankel's expansion at the order diverges, whose J or Y lies
# too close to a midpoint for the double bound (found by scanning random
# arguments against it; 25 of each, a quarter negative orders). Their values
# are confirmed by Debye's oscillatory expansion.
HARD_J_BEYOND_ORDER = [
    ("0x1.bap+9", "0x1.ece3e2p+10"), ("0x1.c50df8p+7", "0x1.795be8p+10"),
    ("0x1.97b8f4p+8", "0x1.8c93a8p+11"), ("0x1.77p+8", "0x1.c35566p+10"),
    ("0x1.05p+9", "0x1.0650bp+11"), ("-0x1.3f53ccp+9", "0x1.28a4ap+13"),
    ("0x1.3a1b8cp+8", "0x1.dc5fe8p+10"), ("0x1.89c5bcp+9", "0x1.87dd56p+11"),
    ("0x1.c55956p+8", "0x1.d738c4p+10"), ("0x1.cfd6c2p+8", "0x1.0b0db8p+11"),
    ("0x1.a0526ep+9", "0x1.67f06ep+11"), ("0x1.a510b6p+8", "0x1.1640fap+11"),
    ("0x1.278p+9", "0x1.075e9cp+13"), ("0x1.e03984p+9", "0x1.b3d75p+13"),
    ("0x1.34802ep+9", "0x1.890d18p+11"), ("0x1.b48p+9", "0x1.3a13e8p+13"),
    ("0x1.d9ep+8", "0x1.c1e6dep+11"), ("0x1.ebb8dp+9", "0x1.a30bbcp+14"),
    ("0x1.ec861cp+8", "0x1.a20684p+11"), ("-0x1.1fb8c4p+8", "0x1.bc68bep+9"),
    ("0x1.46p+8", "0x1.7a0fa8p+10"), ("0x1.85b66ap+8", "0x1.41c2c6p+10"),
    ("0x1.e1cp+9", "0x1.5e6ab6p+13"), ("0x1.197df6p+9", "0x1.d00da4p+10"),
    ("-0x1.481794p+7", "0x1.92bcf6p+9") 
]

HARD_Y_BEYOND_ORDER = [
    ("-0x1.4cp+9", "0x1.ba71ccp+12"), ("0x1.c949aap+8", "0x1.251be6p+12"),
    ("-0x1.7a6bbap+7", "0x1.70f798p+9"), ("0x1.2ce4e4p+9", "0x1.26b38p+12"),
    ("-0x1.1c1d48p+9", "0x1.062026p+11"), ("0x1.db1206p+8", "0x1.f34888p+10"),
    ("0x1.71cfccp+9", "0x1.85603p+12"), ("0x1.5140bap+8", "0x1.10ca8ep+11"),
    ("0x1.898p+9", "0x1.ace254p+13"), ("0x1.fcp+7", "0x1.0c2dbap+10"),
    ("-0x1.79e34p+9", "0x1.4952a2p+11"), ("0x1.47p+9", "0x1.d3b44ep+11"),
    ("0x1.d34c12p+8", "0x1.eef09ep+9"), ("0x1.aap+7", "0x1.546baap+10"),
    ("-0x1.a31dbep+7", "0x1.a38ef6p+9"), ("-0x1.326208p+9", "0x1.e81e3p+10"),
    ("0x1.0e2098p+9", "0x1.67c97cp+11"), ("0x1.328p+8", "0x1.7c9dfcp+10"),
    ("0x1.35789cp+8", "0x1.388bf6p+11"), ("-0x1.c65aaap+9", "0x1.fc31bap+10"),
    ("0x1.c2cp+9", "0x1.892e62p+12"), ("0x1.5589bp+8", "0x1.3976e4p+10"),
    ("0x1.c10deap+8", "0x1.8557f4p+11"), ("-0x1.87be78p+7", "0x1.bb976cp+9"),
    ("-0x1.810842p+8", "0x1.0007aap+12") 
]


def debye_jy(v, x):
    """J_v(x), Y_v(x) for x beyond an order of 100 or more by Debye's
    oscillatory expansion (bessel_large_order.huge_order_jy: two precisions
    and lengths that must agree), a negative order by
    J_-u = cos(u pi) J_u - sin(u pi) Y_u, Y_-u = sin(u pi) J_u + cos(u pi) Y_u."""
    u = abs(v)
    j, y = huge_order_jy(u, x)
    if v >= 0:
        return j, y
    c, s = cospi(mpf(u)), sinpi(mpf(u))
    return c * j - s * y, s * j + c * y


def confirmed_by_debye(func, kind):
    """func (checked), which Debye's expansion must match to 2^-100 of the
    modulus."""
    def evaluate(v, x):
        value = checked(func)(v, x)
        j, y = debye_jy(v, x)
        assert abs(value - (j, y)[kind]) < mpf(2) ** -100 * sqrt(j * j + y * y), (v, x)
        return value
    return evaluate


TABLES = {
    "bessel_jy_general_j": (checked(besselj), lambda: float_grid(71)),
    "bessel_jy_general_y": (checked(bessely), lambda: [c for c in float_grid(72) if c[1] > 0]),
    "bessel_jy_general_j_zeros": (checked(besselj), lambda: zeros_grid(besseljzero, 73)),
    "bessel_jy_general_y_zeros": (checked(bessely), lambda: zeros_grid(besselyzero, 74)),
    "bessel_jy_general_j_double": (checked(besselj), lambda: double_grid(75)),
    "bessel_jy_general_y_double": (checked(bessely), lambda: double_grid(76)),
    "bessel_jy_general_j_oscillating": (checked(besselj), lambda: oscillating_grid(besseljzero, HARD_J, 77)),
    "bessel_jy_general_y_oscillating": (checked(bessely), lambda: oscillating_grid(besselyzero, HARD_Y, 78)),
    "bessel_jy_general_j_hard": (checked(besselj), lambda: hard_grid(HARD_J_EVERYWHERE)),
    "bessel_jy_general_y_hard": (checked(bessely), lambda: hard_grid(HARD_Y_EVERYWHERE)),
    "bessel_jy_general_j_beyond_order": (confirmed_by_debye(besselj, 0), lambda: hard_grid(HARD_J_BEYOND_ORDER)),
    "bessel_jy_general_y_beyond_order": (confirmed_by_debye(bessely, 1), lambda: hard_grid(HARD_Y_BEYOND_ORDER)),
}
