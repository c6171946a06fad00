"""Legendre functions of high degree at the orders and angles that the
recurrence in the order serves (src/polynomials/legendre_order_recurrence.hpp):
degrees from 10^3 to 2^32 - 1, orders from 2 to 4096 inside the turning
point in the order (m < (n + 1/2) sin theta), where neither the series about
the pole (n theta up to about 40) nor Stieltjes' series (n sin theta from
max(35, (m + 1)^2/2)) reaches.

The normalised function Y = sqrt((2n+1)/(4 pi) (n-m)!/(n+m)!) P_n^m(cos theta)
(no Condon-Shortley phase) comes from one of three methods, each checked by
another:

  n theta <= 1500      the series about the pole at a precision growing with
                       n theta, confirmed by mpmath's hyp2f1 of the same
                       series (reference.legendre.pole_reference_wide)
  sin theta >= 0.55    the Gegenbauer series of Stieltjes, which converges
                       there (2 sin theta > 1), summed at two precisions that
                       must agree, confirmed by the recurrence in the order
  elsewhere            the recurrence in the order at 320 and 448 bits from
                       Stieltjes' series for orders 0 and 1 (at n sin theta of
                       hundreds and more, far inside its reach), confirmed
                       by the normalised recurrence in the degree at 256
                       bits up to degree 20000

Tables:
    sph_legendre_by_order     mirel_sph_legendref(n, m, theta)
    assoc_legendre_by_order   mirel_assoc_legendref(n, m, x), m = +-k
"""

import math
import random

from mpmath import mp, mpf

from reference.common import f32
from reference.legendre import (fold, normal_float, pole_reference_wide,
                                sph_legendre_recurrence_at, stieltjes_at)


def log_norm(n, m):
    """log of sqrt((2n+1)/(4 pi) (n-m)!/(n+m)!)."""
    return (mp.log((2 * n + 1) / (4 * mp.pi)) + mp.loggamma(n - m + 1) - mp.loggamma(n + m + 1)) / 2


def gegenbauer_at(n, m, theta, bits):
    """Y by Stieltjes' series at a working precision of bits, for 2 sin theta
    > 1 where it converges: its terms may rise for a while (for orders with
    m^2 > n sin theta) and then fall; summed until they are below 2^-bits of
    the largest once past k = m."""
    with mp.workprec(bits):
        t = mpf(theta)
        s2 = 2 * mp.sin(t)
        assert s2 > 1.05
        c, total, k, largest = mpf(1), mpf(0), 0, mpf(0)
        while True:
            alpha = (n + k + mpf(1) / 2) * t - (k + m + mpf(1) / 2) * mp.pi / 2
            size = abs(c) / s2 ** (k + mpf(1) / 2)
            total += c * mp.cos(alpha) / s2 ** (k + mpf(1) / 2)
            largest = max(largest, size)
            if k > m and size < mpf(2) ** -bits * largest:
                break
            c = c * (k + m + mpf(1) / 2) * (k - m + mpf(1) / 2) / ((k + 1) * (n + k + mpf(3) / 2))
            k += 1
        log_factor = (mp.loggamma(n - m + 1) + mp.loggamma(n + m + 1)) / 2 - mp.loggamma(n + mpf(3) / 2)
        value = mp.sqrt((2 * n + 1) / (4 * mp.pi)) * mp.exp(log_factor) * 2 / mp.sqrt(mp.pi) * total
        return value, largest


def by_order_at(n, m, theta, y0, y1, bits):
    """Y_m by the normalised recurrence in the order from Y_0 = y0, Y_1 = y1:
    r_k Y_{k+1} = 2k cot(theta) Y_k - r_{k-1} Y_{k-1}, r_k = sqrt((n+k+1)(n-k))."""
    with mp.workprec(bits):
        t = mpf(theta)
        cot = mp.cos(t) / mp.sin(t)
        prev, cur = mpf(y0), mpf(y1)
        r_prev = mp.sqrt(mpf(n + 1) * n)
        for k in range(1, m):
            r = mp.sqrt(mpf(n + k + 1) * (n - k))
            prev, cur = cur, (2 * k * cot * cur - r_prev * prev) / r
            r_prev = r
        return +cur


def stieltjes_starts(n, theta, bits):
    return stieltjes_at(n, 0, theta, bits), stieltjes_at(n, 1, theta, bits)


def normalised(n, m, theta):
    """Y for 0 < theta <= pi/2 (the far half by parity in the callers)."""
    n, m = int(n), int(m)
    t = mpf(theta)
    if n * t <= 1500:
        with mp.workprec(600):
            norm = mp.exp(log_norm(n, m))
        return norm * pole_reference_wide(n, m, t)
    y0, y1 = stieltjes_starts(n, t, 320)
    if mp.sin(t) >= 0.55:
        bits = 320
        while True:
            v, largest = gegenbauer_at(n, m, t, bits)
            if largest < mpf(2) ** (bits - 200):
                break
            bits *= 2
        w, _ = gegenbauer_at(n, m, t, bits + 128)
        assert abs(v - w) <= abs(w) * mpf(2) ** -150, (n, m, theta)
        r = by_order_at(n, m, t, y0, y1, 320)
        assert abs(r - w) <= abs(w) * mpf(2) ** -120, (n, m, theta, r, w)
        return w
    v = by_order_at(n, m, t, y0, y1, 320)
    z0, z1 = stieltjes_starts(n, t, 448)
    w = by_order_at(n, m, t, z0, z1, 448)
    assert abs(v - w) <= abs(w) * mpf(2) ** -150, (n, m, theta)
    assert n <= 20000, (n, m, theta)
    r = sph_legendre_recurrence_at(n, m, t, 256)
    assert abs(r - w) <= abs(w) * mpf(2) ** -120, (n, m, theta, r, w)
    return w


def sph_legendre_by_order(n, m, theta):
    """mirel_sph_legendref(n, m, theta) for 1 <= m <= n."""
    n, m = int(n), int(m)
    with mp.workprec(600):
        sign = -1 if (m % 2 == 1 and mp.sin(mpf(theta)) < 0) else 1
        t = fold(theta)
        far = t > mp.pi / 2
        if far:
            t = mp.pi - t
            if (n + m) % 2:
                sign = -sign
    return sign * normalised(n, m, t)


def assoc_legendre_by_order(n, m, x):
    """mirel_assoc_legendref(n, m, x): P_n^k (no Condon-Shortley phase) for
    m = k > 0, (-1)^k (n-k)!/(n+k)! P_n^k for m = -k."""
    n, m = int(n), int(m)
    k = abs(m)
    with mp.workprec(600):
        t = mp.acos(mpf(x))
        sign = 1
        if t > mp.pi / 2:
            t = mp.pi - t
            if (n + k) % 2:
                sign = -sign
        if m < 0 and k % 2:
            sign = -sign
        inverse_norm = mp.exp(-log_norm(n, k))
        # P_n^k = Y / norm, and (n-k)!/(n+k)! P_n^k = Y norm 4 pi/(2n + 1)
        factor = inverse_norm if m > 0 else mp.exp(log_norm(n, k)) * 4 * mp.pi / (2 * n + 1)
    return sign * factor * normalised(n, k, t)


DEGREES = [1000, 1001, 4097, 65537, 10 ** 6, 10 ** 8, 2 ** 31 - 1, 4294967295]
ORDERS = [2, 3, 12, 13, 40, 100, 257, 1000, 1025, 4096]


def in_region(n, m, theta):
    """Inside the turning point in the order and outside the reaches of the
    two series (with a margin on either side of each reach)."""
    s = abs(math.sin(theta))
    t = min(abs(fold_float(theta)), math.pi - abs(fold_float(theta)))
    return (m < 0.97 * (n + 0.5) * s and n * s < 0.9 * max(35, (m + 1) ** 2 / 2) and
            n * (n + 1) * math.sin(t / 2) ** 2 > 440)


def fold_float(theta):
    t = math.fmod(theta, 2 * math.pi)
    if t < 0:
        t += 2 * math.pi
    return 2 * math.pi - t if t > math.pi else t


def reference_reachable(n, m, theta):
    t = fold_float(theta)
    t = min(t, math.pi - t)
    return n * t <= 1500 or math.sin(t) >= 0.55 or n <= 20000


def angles(n, m, rng):
    """Angles inside the region of the recurrence in the order: from the
    pole side (n theta from just above 40 or the turning point m, up to
    1500 or the reach of Stieltjes' series) and, where the order is high
    enough for the degree, large angles."""
    out = []
    low = max(45.0, 1.05 * m)
    high = min(1500.0, 0.8 * (m + 1) ** 2 / 2)
    for _ in range(3):
        if low < high:
            p = math.exp(rng.uniform(math.log(low), math.log(high)))
            t = f32(p / (n + 0.5))
            out += [t, -t, f32(math.pi - t)]
    for _ in range(3):
        t = f32(rng.uniform(0.6, 2.5))
        out += [t, f32(t + 2 * math.pi * rng.choice([-3, 1, 40]))]
    if n <= 20000:
        for _ in range(2):
            out.append(f32(rng.uniform(0.05, 3.1)))
    return out


def sph_grid():
    rng = random.Random(71)
    cases = []
    for n in DEGREES:
        for m in ORDERS:
            if m > n:
                continue
            for theta in angles(n, m, rng):
                if (in_region(n, m, theta) and reference_reachable(n, m, theta) and
                        normal_float(sph_legendre_by_order, (n, m, theta))):
                    cases.append((n, m, theta))
    return cases


def assoc_grid():
    """Orders +-k with k up to 12 and degrees to 10^9 (P_n^k overflows the
    floats soon beyond, and those outcomes are kept too: a few a degree)."""
    rng = random.Random(73)
    cases = []
    for n in [1000, 1001, 4097, 65537, 10 ** 6, 10 ** 9, 2 ** 31 - 1]:
        for k in (2, 3, 5, 12, 40):
            for m in (k, -k):
                for theta in angles(n, k, rng):
                    x = f32(math.cos(theta))
                    if not -1 < x < 1:
                        continue
                    t = math.acos(x)
                    if in_region(n, k, t) and reference_reachable(n, k, t):
                        cases.append((n, m, x))
    return cases


TABLES = {
    "sph_legendre_by_order": (sph_legendre_by_order, sph_grid),
    "assoc_legendre_by_order": (assoc_legendre_by_order, assoc_grid),
}
