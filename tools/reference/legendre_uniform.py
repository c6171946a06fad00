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
                       bits up to degree 20000; beyond the turning point in
                       the order (degrees to 20000) that recurrence in the
                       degree at two precisions

At orders above 4096 (src/polynomials/legendre_uniform.hpp) the reference
is the Liouville-Green form anchored at the equator, at 256 bits with exact
gamma ratios, taken where 4 eps^3 (its bound without the floor, see
uniform_at) is below 2^-90; its error was measured against the recurrence in
the degree at degrees to 20000 (uniform_error_check below), and each value
at orders up to 2^21 is confirmed by the recurrence in the order at 200 bits
over all m steps (about 10 s a value) to 2^-60 of the value. Above 2^21
(m = 10^7, 10^9, 2^31 - 1) nothing independent confirms it.

Tables:
    sph_legendre_by_order       mirel_sph_legendref(n, m, theta)
    assoc_legendre_by_order     mirel_assoc_legendref(n, m, x), m = +-k
    sph_legendre_large_order    mirel_sph_legendref(n, m, theta), m > 4096
    assoc_legendre_large_order  mirel_assoc_legendref(n, m, x), |m| > 4096
                                (beyond the float range but for the sign)
    sph_legendre_pole_high_order  mirel_sph_legendref(n, m, theta) next to the
                                poles beyond the turning point in the order
                                (n theta from 40 to about 0.6 m), where the
                                series about the pole reaches for high orders:
                                that series (pole_reference_wide)
    sph_legendre_beyond_turning  mirel_sph_legendref(n, m, theta) just beyond
                                the turning point in the order ((n + 1/2) sin
                                theta from 0.6 to 1 times m), where Miller's
                                algorithm in the order runs
    assoc_legendre_beyond_turning  mirel_assoc_legendref(n, m, x) beyond the
                                turning point in the order, degrees to 20000:
                                the normalised recurrence in the degree at two
                                precisions, mostly +-infinity or 0 there
    sph_legendre_beside_degree  mirel_sph_legendref(n, m, theta), n - m from 0
                                to 50000 (src/polynomials/legendre_order_recurrence.hpp,
                                downward from the highest order): the
                                recurrence in the order downward from the
                                closed form of Y_n^n, confirmed by the
                                normalised recurrence in the degree from the
                                closed form of Y_m^m (both n - m steps)
    assoc_legendre_beside_degree  mirel_assoc_legendref(n, m, x), the same
                                orders: +-infinity or 0 but at degrees of a
                                few thousand next to x = +-1
    legendre_airy               Ai(x) (k = 0) and Ai'(x) (k = 1), mpmath's
                                airyai, for the Airy form's own evaluation
                                (Taylor table and asymptotic series)
    sph_legendre_turning_point  mirel_sph_legendref(n, m, theta) next to the
                                turning point in the order, orders 4097 to
                                2^17 (src/polynomials/legendre_turning_point.hpp,
                                the Airy form): the recurrence in the order at
                                320 bits from Stieltjes' series, confirmed by
                                the recurrence in the degree (degrees to
                                20000), by the recurrence downward from the
                                highest order (n - m to 30000) or else by the
                                same recurrence at 448 bits
"""

import math
import multiprocessing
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
    if m >= (n + 0.5) * mp.sin(t):
        # beyond the turning point the recurrence in the order grows away
        # from Y: the normalised recurrence in the degree at two precisions
        assert n <= 20000, (n, m, theta)
        v = sph_legendre_recurrence_at(n, m, t, 256 + m // 4)
        w = sph_legendre_recurrence_at(n, m, t, 384 + m // 4)
        assert abs(v - w) <= abs(w) * mpf(2) ** -150, (n, m, theta)
        return w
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


def uniform_at(n, m, theta, bits):
    """(Y, its amplitude, the expansion parameter eps) for theta in (0, pi/2]
    inside the turning point by the Liouville-Green form of
    legendre_uniform.hpp (error below 8 eps^3 + 2^-40 of the amplitude)."""
    with mp.workprec(bits):
        t = mpf(theta)
        nu = mpf(n) + mpf(1) / 2
        mu = mp.sqrt(mpf(m) ** 2 - mpf(1) / 4)
        a = mu / nu
        b2 = 1 - a * a
        c, s = mp.cos(t), mp.sin(t)
        gap = b2 - c * c
        assert gap > 0
        T = c / mp.sqrt(gap)
        d0 = nu * mp.atan(T) - mu * mp.atan(a * T)
        d1 = a * a * c / (4 * nu * gap ** mpf(1.5)) - (a * a * T ** 3 / (3 * b2) - T + mp.atan(a * T) / a) / (8 * nu)
        q = nu ** 2 - mu ** 2 / s ** 2
        dq = 2 * mu ** 2 * c / s ** 3
        ddq = -2 * mu ** 2 * (s * s + 3 * c * c) / s ** 4
        e = mpf(5) / 16 * (dq / q) ** 2 - ddq / (4 * q)
        slope = mp.sqrt(q) + e / (2 * mp.sqrt(q))
        q0 = nu ** 2 - mu ** 2
        slope0 = mp.sqrt(q0) + mu ** 2 / (2 * q0) / (2 * mp.sqrt(q0))
        p_, q_ = mpf(n + m) / 2, mpf(n - m) / 2
        ratios = mp.exp(mp.loggamma(p_ + mpf(1) / 2) - mp.loggamma(p_ + 1) +
                        mp.loggamma(q_ + mpf(1) / 2) - mp.loggamma(q_ + 1))
        if (n - m) % 2 == 0:
            c2 = (2 * n + 1) / (4 * mp.pi ** 2) * ratios * slope0
        else:
            c2 = (2 * n + 1) / mp.pi ** 2 / (ratios * slope0)
        amplitude = mp.sqrt(c2 / (s * slope))
        eps = a * (a / (nu * gap ** mpf(1.5)) + 1 / (nu * gap))
        return amplitude * mp.cos((n - m) * mp.pi / 2 - (d0 + d1)), amplitude, eps


def uniform_error_check(count=160, seed=5):
    """The largest error of uniform_at in units of the library's bound
    4 eps^3 + 2^-40 of the amplitude, where the library takes the form
    (orders above 4096, eps <= 2^-6): random degrees from 10^4 to 10^6,
    orders from 4097 to 2n/3 and angles from next to the turning point to
    the equator, against the recurrence in the order at 200 bits from
    Stieltjes' series (n sin theta of thousands and more). Printed with its
    arguments, and returned."""
    rng = random.Random(seed)
    worst = (0, None)
    for _ in range(count):
        n = int(math.exp(rng.uniform(math.log(1e4), math.log(1e6))))
        m = int(math.exp(rng.uniform(math.log(4097), math.log(min(n / 1.5, 60000)))))
        if m <= 4096:
            continue
        a = math.sqrt(m * m - 0.25) / (n + 0.5)
        st = math.asin(a)
        theta = st + (math.pi / 2 - st) * math.exp(rng.uniform(math.log(1e-3), 0))
        v, amplitude, eps = uniform_at(n, m, theta, 200)
        if eps > 2.0 ** -6:
            continue
        t = mpf(theta)
        y0, y1 = stieltjes_starts(n, t, 200)
        exact = by_order_at(n, m, t, y0, y1, 200)
        ratio = float(abs(v - exact) / amplitude / (4 * eps ** 3 + mpf(2) ** -40))
        worst = max(worst, (ratio, (n, m, theta)))
    print("uniform form: largest error %.3g of its bound, at %s" % worst)
    return worst[0]


_LARGE = {}


def folded(theta):
    """(t in [0, pi/2], sign of sin theta, far) for the spherical function's
    theta: Y(theta) = Y(t) up to the signs the callers apply."""
    with mp.workprec(600):
        sign = -1 if (mp.sin(mpf(theta)) < 0) else 1
        t = fold(theta)
        far = t > mp.pi / 2
        if far:
            t = mp.pi - t
        return t, sign, far


def folded_x(x):
    with mp.workprec(600):
        t = mp.acos(mpf(x))
        far = t > mp.pi / 2
        return (mp.pi - t if far else t), far


def sph_fold_sign(n, m, theta):
    """(t, sign): Y_n^m(theta) = sign Y_n^m(t), t = theta folded into
    [0, pi/2] (the sign of sin^m theta for odd m, (-1)^(n+m) on the far
    half)."""
    t, sin_sign, far = folded(theta)
    sign = sin_sign if m % 2 else 1
    if far and (n + m) % 2:
        sign = -sign
    return t, sign


def assoc_fold_factor(n, m, x):
    """(t, f): P_n^m(x) = f Y_n^|m|(t), t = acos x folded into [0, pi/2]: the
    sign of the far half and of a negative odd order times the normalisation
    of P_n^m (with (n - k)!/(n + k)! for m = -k)."""
    k = abs(m)
    t, far = folded_x(x)
    sign = -1 if far and (n + k) % 2 else 1
    if m < 0 and k % 2:
        sign = -sign
    with mp.workprec(600):
        factor = mp.exp(-log_norm(n, k)) if m > 0 else mp.exp(log_norm(n, k)) * 4 * mp.pi / (2 * n + 1)
    return t, sign * factor


def large_order_value(key):
    """(key, Y) for key = (n, m, theta or x, kind) at the angle folded into
    (0, pi/2]: the uniform form, confirmed by the recurrence in the order for
    m up to 2^21."""
    n, m, arg, kind = key
    t = folded(arg)[0] if kind == "sph" else folded_x(arg)[0]
    v, amplitude, eps = uniform_at(n, m, t, 256)
    assert 4 * eps ** 3 <= mpf(2) ** -90, key
    if m <= 2 ** 21:
        y0, y1 = stieltjes_starts(n, t, 200)
        r = by_order_at(n, m, t, y0, y1, 200)
        assert abs(r - v) <= mpf(2) ** -60 * max(abs(v), mpf(1e-3)), (key, r, v)
    return key, v


def sph_legendre_large_order(n, m, theta):
    n, m = int(n), int(m)
    return sph_fold_sign(n, m, theta)[1] * _LARGE[(n, m, float(theta), "sph")]


def assoc_legendre_large_order(n, m, x):
    n, m = int(n), int(m)
    return assoc_fold_factor(n, m, x)[1] * _LARGE[(n, abs(m), float(x), "assoc")]


def fill_large(keys):
    todo = sorted(set(keys) - set(_LARGE))
    with multiprocessing.Pool(4) as pool:
        for key, v in pool.imap_unordered(large_order_value, todo):
            _LARGE[key] = v


LARGE_ORDER_PAIRS = [(10 ** 6 + 1, 4097), (10 ** 6 + 1, 100000), (10 ** 8, 65537), (10 ** 8, 10 ** 7),
                     (2 ** 31 - 1, 1048577), (2 ** 31 - 1, 10 ** 9), (4294967295, 1048577),
                     (4294967295, 2147483647)]


def large_order_angles(n, m, rng):
    """Floats theta inside the turning point with eps^3 far below 2^-80:
    random, next to the turning point and the latency probe's angles."""
    a = math.sqrt(m * m - 0.25) / (n + 0.5)
    turning = math.asin(a)
    out = [0.5, 1.0, 10.0, 1e4, 1e8, -1.0, f32(math.pi / 2), f32(math.pi - 1)]
    for _ in range(4):
        out.append(f32(rng.uniform(turning, math.pi - turning)))
    for gap in (0.3, 0.05):
        out.append(f32(math.asin(min(1.0, a + gap * (1 - a)))))
    return [theta for theta in out if large_order_angles_keep(n, m, theta)]


def large_order_angles_keep(n, m, theta):
    a = math.sqrt(m * m - 0.25) / (n + 0.5)
    t = fold_float(theta)
    t = min(t, math.pi - t)
    g = math.sin(t) ** 2 - a * a
    return g > 0 and 4 * (a * (a / ((n + 0.5) * g ** 1.5) + 1 / ((n + 0.5) * g))) ** 3 < 2.0 ** -90


def sph_large_order_grid():
    rng = random.Random(79)
    cases = [(n, m, theta) for n, m in LARGE_ORDER_PAIRS for theta in large_order_angles(n, m, rng)]
    fill_large([(n, m, theta, "sph") for n, m, theta in cases])
    return cases


def assoc_large_order_grid():
    """Degrees to 2^31 - 1 (the associated function reads its degree as an
    int), x = cos theta of the angles above: +-infinity but for the sign at
    positive orders, underflows at negative ones."""
    rng = random.Random(83)
    cases = []
    for n, m in LARGE_ORDER_PAIRS:
        if n > 2 ** 31 - 1:
            continue
        for theta in large_order_angles(n, m, rng)[:6]:
            x = f32(math.cos(theta))
            if -1 < x < 1 and large_order_angles_keep(n, m, math.acos(x)):
                cases += [(n, m, x), (n, -m, x)]
    fill_large([(n, abs(m), x, "assoc") for n, m, x in cases])
    return cases


def assoc_legendre_beyond_turning(n, m, x):
    n, m = int(n), int(m)
    k = abs(m)
    t, factor = assoc_fold_factor(n, m, x)
    bits = 300 + k // 4
    v = sph_legendre_recurrence_at(n, k, t, bits)
    w = sph_legendre_recurrence_at(n, k, t, bits + 128)
    assert abs(v - w) <= abs(w) * mpf(2) ** -120, (n, m, x)
    return factor * w


def beyond_turning_grid():
    """Degrees 3000 to 20000, orders from 300 to n - 2000, x = +-cos theta
    with sin theta from 0.3 to 0.95 of the turning point a = m/(n + 1/2)."""
    rng = random.Random(89)
    cases = []
    for _ in range(40):
        n = rng.randint(3000, 20000)
        k = rng.randint(300, n - 2000)
        a = math.sqrt(k * k - 0.25) / (n + 0.5)
        x = f32(math.sqrt(1 - (a * rng.uniform(0.3, 0.95)) ** 2))
        if not x < 1:
            continue
        for m, sx in ((k, x), (-k, -x)):
            cases.append((n, m, sx))
    return cases


def sph_pole_high_order_grid():
    """Degrees 10^3 to 2^32 - 1, orders 50 to 4096, n theta from 41 to the
    reach of the series about the pole for the order (lost bits about 60,
    pole_series_reaches in legendre_pole.hpp), either pole; a few values
    below the float range among them."""
    rng = random.Random(97)
    cases = []
    for n in [1000, 4097, 65537, 10 ** 6, 10 ** 8, 2 ** 31 - 1, 4294967295]:
        for m in (50, 100, 257, 1000, 4096):
            if m > n - 10:
                continue
            # the largest z = n theta the series takes for m: m g(z/m)/ln 2 <= 60
            lo, hi = 0.0, 1.0
            for _ in range(60):
                t = (lo + hi) / 2
                up, down = math.sqrt(1 + t * t), math.sqrt(1 - t * t)
                g = up - down - math.log((1 + up) / (1 + down))
                lo, hi = (t, hi) if m * g / math.log(2) <= 60 else (lo, t)
            reach = min(lo * m * 0.97, 1450)
            if reach <= 42:
                continue
            for _ in range(3):
                z = rng.uniform(41, reach)
                theta = f32(z / (n + 0.5))
                for th in (theta, -theta, f32(math.pi - theta)):
                    t = fold_float(th)
                    if min(t, math.pi - t) * n <= 1500:
                        cases.append((n, m, th))
    return cases


def sph_beyond_turning_grid():
    """Degrees 10^3 to 2^32 - 1, orders 40 to 4096, (n + 1/2) sin theta from
    0.6 to 0.999 m (n theta up to 1450 unless n <= 20000), either pole; the
    values below the float range left out."""
    rng = random.Random(101)
    cases = []
    for n in [1000, 4097, 20000, 10 ** 6, 2 ** 31 - 1, 4294967295]:
        for m in (40, 100, 257, 1000, 4096):
            if m > n - 10:
                continue
            for _ in range(2):
                z = m * rng.uniform(0.6, 0.999)
                if n > 20000 and z > 1450:
                    continue
                theta = f32(math.asin(min(1.0, z / (n + 0.5))))
                for th in (theta, f32(math.pi - theta)):
                    if normal_float(sph_legendre_by_order, (n, m, th)):
                        cases.append((n, m, th))
    return cases


def from_highest_order_at(n, m, theta, bits):
    """Y (no Condon-Shortley phase) for theta in (0, pi/2] by the recurrence
    in the order downward from Y_n^n = sqrt((2n+1)/(4 pi) (2n)!)/(2^n n!)
    sin^n theta and Y_n^(n-1) = sqrt(2n) cot(theta) Y_n^n:
    r_{k-1} Y_{k-1} = 2k cot(theta) Y_k - r_k Y_{k+1}."""
    with mp.workprec(bits):
        t = mpf(theta)
        s, c = mp.sin(t), mp.cos(t)
        cot = c / s
        log_top = (mp.log((2 * n + 1) / (4 * mp.pi)) + mp.loggamma(2 * n + 1)) / 2 - n * mp.log(2) - \
            mp.loggamma(n + 1) + n * mp.log(s)
        above, cur = mpf(1), mp.sqrt(2 * n) * cot
        if m == n:
            cur = mpf(1)
        r_cur = mp.sqrt(2 * n)
        for k in range(n - 1, m, -1):
            r_below = mp.sqrt(mpf(n + k) * (n - k + 1))
            above, cur = cur, (2 * k * cot * cur - r_cur * above) / r_below
            r_cur = r_below
        return mp.exp(log_top) * cur


def beside_degree(n, m, t):
    """Y at t in (0, pi/2], n - m <= 50000, by two methods that must agree."""
    v = from_highest_order_at(n, m, t, 320)
    w = sph_legendre_recurrence_at(n, m, t, 320)
    assert abs(v - w) <= abs(w) * mpf(2) ** -110, (n, m, t, v, w)
    return v


def sph_legendre_beside_degree(n, m, theta):
    n, m = int(n), int(m)
    t, sign = sph_fold_sign(n, m, theta)
    return sign * beside_degree(n, m, t)


def assoc_legendre_beside_degree(n, m, x):
    n, m = int(n), int(m)
    t, factor = assoc_fold_factor(n, m, x)
    return factor * beside_degree(n, abs(m), t)


# (orders from 2^31 arrive negative: the degrees stop at 2^31 - 1)
def legendre_airy(x, k):
    return mp.airyai(x, derivative=int(k))


def legendre_airy_grid():
    """x from -200 to 200 (both sides of |x| = 20, where the Taylor table
    gives way to the asymptotic series), each with k = 0 and 1."""
    rng = random.Random(113)
    xs = [-200.0, -20.0, 20.0, 0.0] + [f32(rng.uniform(-200, 200)) for _ in range(12)] + \
        [f32(rng.uniform(-25, 25)) for _ in range(8)]
    return [(x, k) for x in xs for k in (0, 1)]


def airy_b0_coefficients_check():
    """The Taylor coefficients psi_0, psi_1, psi_2 of Olver's psi(zeta) at the
    turning point that src/polynomials/legendre_turning_point.hpp takes in
    closed form, against a fit of psi itself at 80 digits (six points within
    3 10^-6 of the turning point) for a = 0.1 ... 0.9."""
    with mp.workdps(80):
        for av in ("0.1", "0.3", "0.5", "0.7", "0.9"):
            a = mpf(av)
            tt, b2, A = mp.asin(a), 1 - a * a, a * a

            def zeta_of(th):
                s, c = mp.sin(th), mp.cos(th)
                gap = s * s - a * a
                if gap > 0:
                    tau = mp.sqrt(gap) / c
                    return -(mpf(3) / 2 * (mp.atan(tau) - a * mp.atan(tau / a))) ** (mpf(2) / 3)
                sig = mp.sqrt(-gap) / c
                return (mpf(3) / 2 * (a * mp.atanh(sig / a) - mp.atanh(sig))) ** (mpf(2) / 3)

            def f(t):
                return a ** 2 / mp.sin(t) ** 2 - 1

            points = []
            for k in (-3, -2, -1, 1, 2, 3):
                th = tt + k * mpf("1e-6")
                z = zeta_of(th)
                points.append((z, 5 / (16 * z ** 2) + z * (4 * f(th) * mp.diff(f, th, 2) - 5 * mp.diff(f, th) ** 2) /
                               (16 * f(th) ** 3)))
            fit = mp.lu_solve(mp.matrix([[z ** j for j in range(6)] for z, _ in points]),
                              mp.matrix([p for _, p in points]))
            psi0 = mp.cbrt(2) * (4 * A ** 2 - 52 * A + 39) / (280 * a ** (mpf(4) / 3) * b2 ** (mpf(4) / 3))
            psi1 = (4 * A ** 3 + 22 * A ** 2 - 38 * A + 19) / (150 * A * b2 ** 2)
            psi2 = mp.cbrt(4) * (276 * A ** 4 - 2276 * A ** 3 + 3026 * A ** 2 - 3816 * A + 1431) / \
                (53900 * a ** (mpf(8) / 3) * b2 ** (mpf(8) / 3))
            for j, closed in enumerate((psi0, psi1, psi2)):
                assert abs(fit[j] - closed) <= mpf(10) ** -20 * (1 + abs(closed)), (av, j, fit[j], closed)


def turning_point_value(key):
    """(key, Y) at theta folded into (0, pi/2], next to the turning point in
    the order."""
    n, m, theta = key
    t = folded(theta)[0]
    y0, y1 = stieltjes_starts(n, t, 320)
    v = by_order_at(n, m, t, y0, y1, 320)
    if n <= 20000:
        w = sph_legendre_recurrence_at(n, m, t, 320)
    elif n - m <= 30000:
        w = from_highest_order_at(n, m, t, 320)
    else:
        z0, z1 = stieltjes_starts(n, t, 448)
        w = by_order_at(n, m, t, z0, z1, 448)
    assert abs(v - w) <= abs(w) * mpf(2) ** -100, (key, v, w)
    return key, v


_TURNING = {}


def sph_legendre_turning_point(n, m, theta):
    n, m = int(n), int(m)
    return sph_fold_sign(n, m, theta)[1] * _TURNING[(n, m, float(theta))]


TURNING_PAIRS = [(10 ** 4 + 7, 4097), (20000, 12000), (20000, 15000), (30011, 8000), (65537, 60000),
                 (10 ** 5, 16000), (10 ** 5, 70001), (300001, 16384), (10 ** 6, 5000), (10 ** 6, 131072),
                 (10 ** 7, 10007), (10 ** 8, 65537), (2 ** 31 - 1, 100003), (4294967295, 131071)]


def turning_point_grid():
    """theta with sin theta = a (1 + r), a = m/(n + 1/2), r from -10^-3 to
    10^-1 (either side of the turning point, log-uniform in |r|), and the
    far half; the values below the float range left out."""
    airy_b0_coefficients_check()
    rng = random.Random(109)
    keys = []
    cases = []
    for n, m in TURNING_PAIRS:
        a = m / (n + 0.5)
        for _ in range(8):
            r = math.exp(rng.uniform(math.log(1e-6), math.log(1e-1)))
            if rng.random() < 0.3:
                r = -r / 100
            sine = a * (1 + r)
            if not sine < 1:
                continue
            theta = f32(math.asin(sine))
            keys += [(n, m, theta), (n, m, f32(math.pi - theta))]
    with multiprocessing.Pool(4) as pool:
        for key, v in pool.imap_unordered(turning_point_value, sorted(set(keys))):
            _TURNING[key] = v
    for n, m, th in keys:
        if normal_float(sph_legendre_turning_point, (n, m, th)):
            cases.append((n, m, th))
    return cases


BESIDE_DEGREES = [1000, 1001, 2000, 4097, 65537, 10 ** 6, 10 ** 8, 2 ** 31 - 1]
BESIDE_GAPS = [0, 1, 2, 17, 300, 1999, 2500, 4096, 12000, 50000]


def beside_degree_angles(n, m, rng):
    """theta next to the turning point in the order (on both sides of it,
    a relative 10^-4 to 10^-1 of the distance to the equator), inside it
    and at the equator's float; the far half by symmetry and a few beyond
    2 pi."""
    a = min(1.0, m / (n + 0.5))
    turning = math.asin(a)
    out = [f32(math.pi / 2)]
    for _ in range(3):
        d = (math.pi / 2 - turning) * math.exp(rng.uniform(math.log(1e-4), math.log(1e-1)))
        out += [f32(turning + d), f32(turning - d * rng.uniform(0.5, 20))]
    out.append(f32(rng.uniform(turning, math.pi / 2)))
    out += [f32(math.pi - out[1]), f32(out[2] + 2 * math.pi)]
    return out


def sph_beside_degree_grid():
    rng = random.Random(103)
    cases = []
    for n in BESIDE_DEGREES:
        for gap in BESIDE_GAPS:
            m = n - gap
            if gap >= m:
                continue
            for theta in beside_degree_angles(n, m, rng):
                if 0 < theta and normal_float(sph_legendre_beside_degree, (n, m, theta)):
                    cases.append((n, m, theta))
    # a few values below the float range (+0 with ERANGE)
    cases += [(10 ** 6, 10 ** 6 - 300, f32(1.0)), (2 ** 31 - 1, 2 ** 31 - 1 - 17, f32(1.5))]
    # between the two turning points, 70000 below the degree, where only
    # this recurrence decides (the recurrence in the degree misrounded it)
    cases.append((2 ** 31 - 1, 2 ** 31 - 1 - 70000, float.fromhex("0x1.911722p+0")))
    return cases


def assoc_beside_degree_grid():
    """x = cos theta of the angles above and x next to
    +-1, where P_n^m of a few thousand comes back into the float range;
    negative orders too."""
    rng = random.Random(107)
    cases = []
    for n in BESIDE_DEGREES:
        for gap in BESIDE_GAPS:
            m = n - gap
            if gap >= m:
                continue
            xs = [f32(math.cos(t)) for t in beside_degree_angles(n, m, rng)[:4]]
            if n <= 4097:
                xs += [f32(1 - 2.0 ** -24), f32(-(1 - 2.0 ** -24)), f32(1 - 2.0 ** -22)]
            for x in xs:
                if -1 < x < 1:
                    cases += [(n, m, x), (n, -m, x)]
    return cases


TABLES = {
    "legendre_airy": (legendre_airy, legendre_airy_grid),
    "sph_legendre_turning_point": (sph_legendre_turning_point, turning_point_grid),
    "sph_legendre_beside_degree": (sph_legendre_beside_degree, sph_beside_degree_grid),
    "assoc_legendre_beside_degree": (assoc_legendre_beside_degree, assoc_beside_degree_grid),
    "sph_legendre_beyond_turning": (sph_legendre_by_order, sph_beyond_turning_grid),
    "sph_legendre_pole_high_order": (sph_legendre_by_order, sph_pole_high_order_grid),
    "assoc_legendre_beyond_turning": (assoc_legendre_beyond_turning, beyond_turning_grid),
    "sph_legendre_large_order": (sph_legendre_large_order, sph_large_order_grid),
    "assoc_legendre_large_order": (assoc_legendre_large_order, assoc_large_order_grid),
    "sph_legendre_by_order": (sph_legendre_by_order, sph_grid),
    "assoc_legendre_by_order": (assoc_legendre_by_order, assoc_grid),
}
