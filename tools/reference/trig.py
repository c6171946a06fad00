"""sin(pi x) and cos(pi x) for the pi-scaled trigonometry of the toolkit.

The arguments are doubles: a uniform spread over [-8, 8], the neighbours of
the reduction breakpoints (multiples of 1/4), small arguments, and large ones
up to 2^30 whose fractional part still carries many bits."""

import math
import random

from mpmath import cospi, sinpi


def ulp_neighbours(x, count=3):
    out = [x]
    up = down = x
    for _ in range(count):
        up = math.nextafter(up, math.inf)
        down = math.nextafter(down, -math.inf)
        out += [up, down]
    return out


def trig_grid():
    rng = random.Random(20261220)
    xs = [rng.uniform(-8, 8) for _ in range(600)]
    for k in range(-16, 17):
        xs += ulp_neighbours(k / 4.0)
    xs += [math.ldexp(1.0, -e) * s for e in (10, 30, 60, 200, 1000) for s in (1, -1)]
    for e in range(3, 31):
        base = math.ldexp(1.0, e)
        xs += [s * rng.uniform(base, 2 * base) for s in (1, -1) for _ in range(6)]
    seen = set()
    return [(x,) for x in xs if not (x in seen or seen.add(x))]


# mpmath's sinpi and cospi are exact at the zeros (multiples of 1/2), where
# sin(pi*x) at any finite precision would give a tiny non-zero value.
TABLES = {
    "sin_pi": (sinpi, trig_grid),
    "cos_pi": (cospi, trig_grid),
}
