"""Laguerre and associated Laguerre polynomials of large degree (10^3 to
4294967295) at high precision by Tricomi's convergent expansion in Bessel
functions,

    L_n^m(x) = (n + m)!/n! e^(x/2) (k x)^(-m/2) sum_j A_j s^j J_(m+j)(X),
    k = n + (m + 1)/2, X = 2 sqrt(k x), s = X / (4k),
    A_0 = 1, A_1 = 0, A_2 = (m + 1)/2, (j + 1) A_(j+1) = (j + m) A_(j-1) - 2k A_(j-2),

confirmed by mpmath's hypergeometric sum where n x <= 10^6 (to 2^-200 of
the value), and beyond by Koshlyakov's integral
L_n^m(x) = e^x x^(-m/2) / n! int_0^inf e^(-t) t^(n + m/2) J_m(2 sqrt(x t)) dt
(to 2^-50); for x < 0 by the power series sum_k C(n + m, n - k) (-x)^k / k!
of positive terms."""

import functools
import math
import multiprocessing
import random

from mpmath import mp, mpf

from reference.common import f32

DEGREES = [1000, 5000, 8191, 8192, 8193, 10007, 65537, 131073, 10 ** 6, 12345678, 10 ** 8,
           10 ** 9, 2147483647, 4294967295]
ORDERS = [1, 3, 10, 64]
ASSOC_DEGREES = [1000, 8193, 65537, 10 ** 6, 10 ** 8, 2147483647, 4294967295]


def koshlyakov(n, m, x):
    """L_n^m(x) = e^x x^(-m/2) / n! int_0^inf e^(-t) t^(n + m/2) J_m(2 sqrt(x t)) dt,
    by quadrature over the peak of e^(-t) t^n (width sqrt(n) about t = n)."""
    c = -mp.loggamma(n + 1) + x - (mpf(m) / 2) * mp.log(x)

    def integrand(t):
        return mp.exp(c - t + (n + mpf(m) / 2) * mp.log(t)) * mp.besselj(m, 2 * mp.sqrt(x * t))

    w = mp.sqrt(n + m + 1)
    pieces = max(30, int(20 * math.sqrt(float(x))))
    points = [n + m + w * (-60 + 120 * mpf(i) / pieces) for i in range(pieces + 1)]
    return mp.quad(integrand, [p for p in points if p > 0], method="gauss-legendre")


def tricomi(n, m, x):
    kappa = mpf(n) + mpf(m + 1) / 2
    big_x = 2 * mp.sqrt(kappa * x)
    s = big_x / (4 * kappa)
    a = [mpf(1), mpf(0), mpf(m + 1) / 2]
    total, j, small = mpf(0), 0, 0
    while True:
        if j >= 3:
            a.append(((j - 1 + m) * a[j - 2] - 2 * kappa * a[j - 3]) / j)
        term = a[j] * s ** j * mp.besselj(m + j, big_x)
        total += term
        small = small + 1 if abs(a[j] * s ** j) < mpf(2) ** -330 else 0
        if small >= 3:
            break
        j += 1
    factor = mp.exp(mp.loggamma(n + m + 1) - mp.loggamma(n + 1)) * mp.exp(x / 2) * (kappa * x) ** (-mpf(m) / 2)
    return factor * total


def positive_series(n, m, x):
    term, total, k = mp.binomial(n + m, n), mpf(0), 0
    while k <= n:
        total += term
        term = term * (n - k) * (-x) / ((k + 1) * (m + k + 1))
        if abs(term) < abs(total) * mpf(2) ** -330:
            break
        k += 1
    return total


@functools.lru_cache(maxsize=None)
def checked(n, m, x):
    with mp.workprec(400):
        x = mpf(x)
        if x == 0:
            return mp.binomial(n + m, n)
        if x < 0:
            return positive_series(n, m, x)
        v = tricomi(n, m, x)
        if n * x <= 10 ** 6:
            w = mp.laguerre(n, m, x, maxterms=10 ** 8)
            assert abs(v - w) <= abs(w) * mpf(2) ** -200, (n, m, x, v, w)
        else:
            # The integral cancels to e^(-x/2) of its integrand's size.
            with mp.workprec(140 + int(0.75 * float(x))):
                w = koshlyakov(n, m, x)
            assert abs(v - w) <= abs(v) * mpf(2) ** -50, (n, m, x, v, w)
        return v


def float_range_x(n, m):
    """Arguments at which L_n^m is a float: tiny and negative ones next to 0,
    the oscillation up to where the envelope leaves the range."""
    rng = random.Random(n * 131 + m)
    kappa = n + (m + 1) / 2
    first = (m + 1) / n
    xs = [f32(first * 0.5), f32(-first * 0.01), f32(1e-30), f32(-1e-30), f32(2.0 ** -149)]
    top = 150.0 if m == 0 else max(2.0, 150.0 - 4 * m * math.log(kappa / 30))
    for _ in range(4):
        xs.append(f32(math.exp(rng.uniform(math.log(first), math.log(top)))))
    return [x for x in xs if x != 0]


def grid(orders):
    cases = []
    for n in DEGREES if len(orders) == 1 else ASSOC_DEGREES:
        for m in orders:
            for x in float_range_x(n, m):
                cases.append((n,) + ((m,) if len(orders) > 1 else ()) + (x,))
    return cases


def _value(case):
    return case, checked(*case)


def finite(cases, with_order):
    """The cases whose value is a float (nonzero, not subnormal), computed
    in four processes."""
    full = [c if with_order else (c[0], 0, c[1]) for c in cases]
    with multiprocessing.Pool(4) as pool:
        for case, value in pool.map(_value, full):
            KNOWN[case] = value
    return [c for c, f in zip(cases, full)
            if mpf(2) ** -126 <= abs(KNOWN[f]) < mpf(2) ** 128 or KNOWN[f] == 0]


KNOWN = {}


def known(n, m, x):
    return KNOWN.get((n, m, x)) or checked(n, m, x)


TABLES = {
    "laguerre_large_degree": (lambda n, x: known(n, 0, x), lambda: finite(grid([0]), False)),
    "assoc_laguerre_large_degree": (known, lambda: finite(grid(ORDERS), True)),
}


SIGN_DEGREES = [1024, 2049, 4097, 8192, 8193, 10007, 16385]
SIGN_ORDERS = [0, 1, 3, 64, 100, 1000, 1025]


def beyond_float_x(n, m):
    """Arguments across the oscillation and past both turning points
    x_-+ = 2k -+ sqrt(4k^2 - m^2), in steps of the Airy length
    l = (4 x_t^2 / (x_+ - x_-))^(1/3) next to them, where the value is far
    beyond the float range and only its sign is in question."""
    rng = random.Random(n * 7 + m)
    kappa = n + (m + 1) / 2
    root = math.sqrt((2 * n + 1) * (2 * n + 2 * m + 1))
    right = 2 * kappa + root
    left = m * m / right
    width = right - left
    ell_right = (4 * right * right / width) ** (1 / 3)
    xs = [right + c * ell_right for c in (-30, -10, -5, -3, -2, -1, 0, 1, 3)]
    xs += [right * f for f in (0.3, 0.5, 0.9, 0.99, 1.5)]
    if m > 0:
        ell_left = (4 * left * left / width) ** (1 / 3)
        xs += [left + c * ell_left for c in (-1, 1, 2, 3, 10)]
    xs += [rng.uniform(left, right) for _ in range(6)]
    return [f32(x) for x in xs if x > 300]


def sign_cases():
    return [(n, m, x) for n in SIGN_DEGREES for m in SIGN_ORDERS for x in beyond_float_x(n, m)]


def recurrence_checked(n, m, x):
    from reference.polynomials import checked_recurrence
    return checked_recurrence("laguerre", n, m, x)


TABLES["assoc_laguerre_large_degree_beyond_float"] = (recurrence_checked, sign_cases)


# Values beyond the float range closer to a zero than the phase of the
# Liouville-Green form can tell, next to the left turning point: their sign
# comes from Tricomi's expansion (orders 65 to 1024).
OPEN_PHASE = [(487394, 100, float.fromhex("0x1.c406c2p-8")), (134980, 100, float.fromhex("0x1.fbbf1ep+6")),
              (610092, 100, float.fromhex("0x1.199beep-5")), (139593, 1000, float.fromhex("0x1.da3074p+0"))]

TABLES["assoc_laguerre_large_degree_open_phase"] = (recurrence_checked, lambda: OPEN_PHASE)


# Values beyond the float range next to a turning point at orders above 1024,
# closer to a zero than the phase can tell and beyond Tricomi's expansion:
# their sign comes from integrating the differential equation through the
# turning point (laguerre_turning_point.hpp). Drawn at random next to both
# turning points and kept where the phase left the sign open: the first
# list before the phase took the Airy correction next to x_- (most of it is
# now decided by the phase), the second after.
TURNING_POINT = [
    (5721, 4788, "0x1.6d6f2ep+9"), (4863, 33766, "0x1.f837d8p+13"), (7489, 1615, "0x1.444ccp+6"),
    (6386, 8417, "0x1.b793b8p+10"), (9564, 19720, "0x1.5318d6p+12"), (15717, 1054, "0x1.22e6eep+4"),
    (8957, 14246, "0x1.a253eap+11"), (2929, 26000, "0x1.a635a4p+13"), (4421, 8636, "0x1.21dc58p+11"),
    (1080, 3776, "0x1.589636p+10"), (8860, 1271, "0x1.5f1b98p+5"), (13258, 2272, "0x1.6ecb0ap+6"),
    (1318, 1283, "0x1.bea90ep+7"), (1278, 155427, "0x1.fb8fa8p+16"), (1611, 5100, "0x1.d4a38p+10"),
    (6618, 88127, "0x1.916784p+15"), (3948, 3553, "0x1.718d7cp+9"), (13572, 26939, "0x1.c2e18cp+12"),
    (2726, 105902, "0x1.2d22b4p+16"), (14722, 10235, "0x1.5216c8p+10"), (3665, 4676, "0x1.e039dep+9"),
    (5445, 43756, "0x1.584d32p+14"), (12439, 100843, "0x1.8c642ep+15"), (4744, 198594, "0x1.1d777p+17"),
    (1869, 1761, "0x1.f0af0cp+12"), (1514, 114574, "0x1.18f52ep+17"), (4203, 18772, "0x1.6cc816p+15"),
    (12577, 80053, "0x1.5260f4p+17"), (1465, 6757, "0x1.0248cp+14"), (1747, 9945, "0x1.5d7f56p+14"),
    (10567, 13143, "0x1.00f83ep+16"), (2001, 8169, "0x1.497d2ap+14"), (1491, 30889, "0x1.73f3a6p+15"),
    (1105, 25401, "0x1.27bb1cp+15"), (1955, 54801, "0x1.36e01ep+16"), (6002, 38808, "0x1.45ee2p+16"),
    # An order far above the degree, next to a zero by the right turning
    # point: the phase's former bound 1/k let the wrong sign through.
    (1100, 1000000, "0x1.ebd1fep+19")]

TURNING_POINT += [
    (1352, 1106, "0x1.53aa96p+7"), (1772, 19702, "0x1.14ef9cp+15"), (4218, 83119, "0x1.fab904p+16"),
    (14884, 51424, "0x1.1fb258p+14"), (1322, 62410, "0x1.4502bp+16"), (1044, 3809, "0x1.62578ap+10"),
    (1414, 1287, "0x1.7a69b6p+12"), (1455, 1447, "0x1.3050ep+8"), (2021, 21194, "0x1.2f197p+15"), (3373,
    10119, "0x1.d87c1p+14"), (10459, 63257, "0x1.c0a59ap+14"), (13091, 2877, "0x1.c3d2e2p+15"), (2277,
    23190, "0x1.4e9df4p+15"), (7218, 76532, "0x1.4744fap+15"), (1079, 41854, "0x1.dcd61p+14"), (6890,
    15594, "0x1.19c74ap+12"), (3059, 2025, "0x1.05cd1cp+8"), (4905, 9285, "0x1.31b812p+11"), (4065,
    5971, "0x1.4f714cp+10"), (2344, 45160, "0x1.c926cap+14"), (2560, 56387, "0x1.21734cp+15"), (8483,
    187822, "0x1.e1cc0cp+16"), (2505, 3035, "0x1.2e8a6ep+9"), (3125, 146590, "0x1.acc9fap+16")]

TABLES["assoc_laguerre_large_degree_turning_point"] = (
    recurrence_checked, lambda: [(n, m, float.fromhex(x)) for n, m, x in TURNING_POINT])


# Values of Tricomi's expansion at degrees above 2^17 whose double evaluation
# its error bound leaves between two floats (found by drawing degrees
# log-uniformly from 2^17 to 2^32 - 1, orders 0 to 64 and x log-uniformly
# over the range of the expansion, about one call in 6·10^4): the
# double-double expansion decides them.
UNDECIDED = [
    (52977739, 0, "0x1.d4d75p-26"), (1215852713, 0, "0x1.dadf9ep-10"), (482273, 0, "0x1.428fd6p-15"),
    (2597627950, 0, "0x1.ef47e8p-28"), (576617276, 0, "0x1.027b4ap-21"), (63992539, 3, "0x1.416512p+3"),
    (32864665, 0, "0x1.79d4ccp-25"), (167534, 0, "0x1.26ec96p-17"), (9989284, 12, "0x1.818566p+5"),
    (1541171, 0, "0x1.7a5d2ep-16"), (653532, 13, "0x1.a64fbep+0"), (4517206, 0, "0x1.a2ff48p-16"),
    (750247, 8, "0x1.89ba6ep-2"), (16192660, 0, "0x1.fb2048p-22"), (40730961, 2, "0x1.159bccp-13"),
    (593808, 0, "0x1.5c6b9ep+3"), (1183463, 0, "0x1.47e9cp-20"), (16377436, 0, "0x1.879fccp-17"),
    (8125732, 0, "0x1.6b64aap-22"), (152734, 9, "0x1.381e4ep-12"), (22436965, 0, "0x1.76a71ep-21"),
    (113836132, 0, "0x1.1f6c1cp-24"), (1214270, 0, "0x1.50985p-15"), (29687552, 3, "0x1.73cce8p+0"),
    (2047868, 0, "0x1.4f87c6p-3"), (58549365, 5, "0x1.1aeb06p-19"), (256790713, 2, "0x1.5cca76p-26"),
    (213142, 0, "0x1.5c8854p+4"), (2888975986, 2, "0x1.4b788ep-25"), (758111, 0, "0x1.9ee2dcp-16"),
    (2079656259, 0, "0x1.82a84cp-31"), (182619155, 0, "0x1.1042ecp-27"), (16467899, 0, "0x1.eafc92p+1"),
    (62246273, 0, "0x1.583a32p-16"), (3573112, 0, "0x1.4f3ac2p-4"), (758093, 0, "0x1.50d638p-17"),
    (18425984, 13, "0x1.6c770cp+1"), (622903989, 0, "0x1.734fap-2"), (680798, 0, "0x1.07bb96p-19"),
    (26431372, 0, "0x1.1ea0d4p-18"), (488065745, 0, "0x1.32189ap-24"), (802206796, 0, "0x1.ef8a28p-30")]

TABLES["assoc_laguerre_large_degree_undecided"] = (
    known, lambda: [(n, m, float.fromhex(x)) for n, m, x in UNDECIDED])


# Low orders next to a zero where the phase leaves the sign open and
# Tricomi's expansion does not reach, nearer x_- than x_+: x_- lies next to
# the singular point 0 there, so the integration from below x_- does not
# apply (from the left it once gave the wrong sign; the campaign found the
# first two, the others are drawn at random).
LOW_ORDER_OPEN = [(1906, 3, "0x1.afa5fp+8"), (1170, 2, "0x1.5b4bc8p+9"), (6651, 32, "0x1.0ee2c2p+11"),
                  (8291, 70, "0x1.75388ap+10"), (3728, 25, "0x1.6d74c8p+12"), (2204, 53, "0x1.8c943ap+10")]

TABLES["assoc_laguerre_large_degree_low_order"] = (
    recurrence_checked, lambda: [(n, m, float.fromhex(x)) for n, m, x in LOW_ORDER_OPEN])


# Values beyond the float range next to a zero between the turning points,
# closer to it than the first-order phase can tell, out of the reach of
# Tricomi's expansion and of the integration through a turning point (drawn
# at random, degrees 1024 to 2^17 log-uniform, x uniform across the zeros;
# about one call in 3·10^4): they took the recurrence over every degree, up
# to 427 µs; the phase to second order gives their sign.
NEXT_TO_ZERO = [
    (1152, 8, "0x1.134d1p+9"), (1686, 2, "0x1.7f42a6p+10"), (2159, 8, "0x1.b4063cp+10"),
    (2792, 1, "0x1.b1699ep+11"), (3219, 1, "0x1.286306p+12"), (3649, 8, "0x1.58e754p+11"),
    (4294, 2132, "0x1.a968aap+12"), (5028, 2675, "0x1.8f96cp+12"), (5704, 6424, "0x1.4b6afap+12"),
    (6300, 6, "0x1.1d8a62p+11"), (6942, 739, "0x1.d04abcp+13"), (7926, 69, "0x1.1375eap+14"),
    (9377, 0, "0x1.a0a134p+14"), (10553, 8, "0x1.ece6cp+12"), (11276, 1, "0x1.05be4ap+15"),
    (12973, 4, "0x1.307fc8p+15"), (14074, 39, "0x1.4e1d84p+15"), (15321, 7, "0x1.316a88p+15"),
    (17744, 1, "0x1.1c3ddcp+15"), (19699, 6, "0x1.8807fap+15"), (21347, 1, "0x1.a72dc6p+10"),
    (26479, 69, "0x1.26acb6p+16"), (38736, 1042, "0x1.23fdc6p+14"), (47382, 1, "0x1.d34488p+14"),
    (53645, 2382, "0x1.3aba8p+17"), (114240, 4572, "0x1.691cb8p+17")]

TABLES["assoc_laguerre_large_degree_next_to_zero"] = (
    recurrence_checked, lambda: [(n, m, float.fromhex(x)) for n, m, x in NEXT_TO_ZERO])


def second_order_phase(n, m, x):
    """The phase of u = e^(-x/2) x^((m+1)/2) L_n^m(x) counted from the right
    turning point to second order of the Liouville-Green series (as in
    laguerre_large_degree.hpp), for the exact Q = P/(4t^2), P = -t^2 + beta t
    + gamma, beta = 4k, gamma = 1 - m^2: zeros where it passes (j - 1/4) pi.
    The finite part of int c_2 is -(Q' Q^(-3/2))/8 at x less
    (1/16) FP int (beta t + 2 gamma)^2/(t P^(5/2)), whose antiderivative is
    S(t)/P^(3/2) + 4 int dt/(t sqrt P) with the cubic S of second_order_s."""
    n, m, x = mpf(n), mpf(m), mpf(x)
    kappa = n + (m + 1) / 2
    beta, gamma = 4 * kappa, 1 - m * m
    d = beta * beta + 4 * gamma
    right, left = (beta + mp.sqrt(d)) / 2, (beta - mp.sqrt(d)) / 2
    p = (right - x) * (x - left)
    k0 = 2 * mp.asin(mp.sqrt((right - x) / (right - left)))
    if gamma < 0:  # K1 = int_x^right dt/(t sqrt P) in closed form
        k1 = 2 / mp.sqrt(-gamma) * mp.asin(mp.sqrt(left * (right - x) / (x * (right - left))))
    elif gamma == 0:
        k1 = 2 / beta * mp.sqrt((beta - x) / x)
    else:
        k1 = (mp.log((2 * gamma + beta * x + 2 * mp.sqrt(gamma * p)) / x) - mp.log((2 * gamma + beta * right) / right)) / mp.sqrt(gamma)
    s = second_order_s(beta, gamma, x)
    second = (beta * x + 2 * gamma) / (4 * p ** 1.5) + (-s / p ** 1.5 + 4 * k1) / 16
    return (-mp.sqrt(p) + beta / 2 * k0 + gamma * k1) / 2 - second


def second_order_s(beta, gamma, t):
    """S(t) with d/dt (S/P^(3/2)) + 4/(t sqrt P) = (beta t + 2 gamma)^2/(t P^(5/2))
    (its coefficients by equating powers of t)."""
    d = beta * beta + 4 * gamma
    return (4 * gamma * (5 * beta ** 2 + 16 * gamma) / (3 * d) + 2 * beta * (3 * beta ** 2 + 8 * gamma) / d * t
            - 8 * (beta ** 2 + 2 * gamma) / d * t ** 2 + 8 * beta / (3 * d) * t ** 3)


def laguerre_zero(n, m, k):
    """The k-th zero of L_n^m counted from the largest: a bisection on the
    second-order phase for the start, Newton's method on the recurrence
    (x L_n^m' = n L_n^m - (n + m) L_(n-1)^m) at 320 bits for the zero. The
    phase there must be within 0.05 of (k - 1/4) pi (the k-th zero, the
    phase's error far below that)."""
    target = (k - mpf(1) / 4) * mp.pi
    kappa = n + mpf(m + 1) / 2
    d = 16 * kappa * kappa + 4 * (1 - mpf(m) ** 2)
    right, left = (4 * kappa + mp.sqrt(d)) / 2, (4 * kappa - mp.sqrt(d)) / 2
    lo, hi = max(left, mpf(0)) + (right - left) * mpf(2) ** -80, right * (1 - mpf(2) ** -80)
    for _ in range(90):
        mid = (lo + hi) / 2
        if second_order_phase(n, m, mid) > target:
            lo = mid
        else:
            hi = mid
    z = (lo + hi) / 2
    for _ in range(60):
        prev, cur = mpf(1), m + 1 - z
        for j in range(2, n + 1):
            prev, cur = cur, ((2 * j + m - 1 - z) * cur - (j + m - 1) * prev) / j
        step = cur * z / (n * cur - (n + m) * prev)
        z -= step
        if abs(step) <= abs(z) * mpf(2) ** -250:
            break
    assert abs(second_order_phase(n, m, z) - target) < 0.05, (n, m, k)
    return z


# Zeros of L_n^m from either end to the middle: where the second-order phase
# is checked against its error bound.
ZERO_DEGREES_ORDERS = [(1024, 0), (1024, 1), (1025, 2), (5000, 3), (5000, 300), (5000, 40000), (20000, 0),
                       (20000, 1)]


def zero_cases():
    return [(n, m, k) for n, m in ZERO_DEGREES_ORDERS
            for k in sorted({1, 2, 10, 100, n // 10, n // 2, n - n // 10, n - 100, n - 10, n - 1, n})]


TABLES["assoc_laguerre_large_degree_zeros"] = (laguerre_zero, zero_cases)


# The second-order phase itself at floats across the oscillating interval
# (degrees 1024 to 2^32 - 1, orders 0 to 2^32 - 1, x uniform and log-uniform
# toward either turning point), for the long double and double-double
# evaluations of laguerre_large_degree.hpp; the last 22 lie closer to a
# zero than the long double phase can tell (found by Newton's method on it
# at degrees 2^20 to 2^32 - 1, orders 1025 to 10^5, phases from x_- above
# 3000): the double-double phase gives their sign.
PHASE_TOO_CLOSE_FOR_LONG_DOUBLE = [
    (155388140, 2286, "0x1.d2a5c2p+6"), (84815610, 1198, "0x1.e018cep+5"), (4097717161, 1026, "0x1.ea1a0cp+5"),
    (3412529536, 1092, "0x1.0599b2p+8"), (422701030, 6378, "0x1.48f67p+8"), (2780405258, 1085, "0x1.0b1b48p+8"),
    (3685354924, 6820, "0x1.8941e6p+6"), (25122863, 1034, "0x1.45913cp+6"), (531055197, 1029, "0x1.56a8bep+6"),
    (3599619408, 1026, "0x1.450438p+8"), (3971362748, 41788, "0x1.cceb88p+6"), (1929006375, 1060, "0x1.89a9a4p+6"),
    # Degrees 2^20 to 2^26: signs also from the recurrence in MPFR.
    (13330644, 1364, "0x1.07c5dp+8"), (1708478, 1408, "0x1.e69c28p+6"), (22184430, 6569, "0x1.a5b58ap+6"),
    (14648506, 11321, "0x1.06836cp+7"), (14828649, 1071, "0x1.9a8922p+7"), (11805794, 5493, "0x1.9dc1aap+6"),
    (12598950, 6205, "0x1.ef173p+8"), (45143544, 3766, "0x1.0e6e2ep+7"), (15422597, 1072, "0x1.ea17d6p+7"),
    (37400919, 1357, "0x1.3bcf38p+6")]


def phase_cases():
    rng = random.Random(29)
    cases = []
    while len(cases) < 36:
        n = int(math.exp(rng.uniform(math.log(1024), math.log(2 ** 32 - 1))))
        r = rng.random()
        m = 0 if r < 0.15 else 1 if r < 0.25 else 2 if r < 0.3 else int(math.exp(rng.uniform(0, math.log(2 ** 32 - 1))))
        kappa = n + (m + 1) / 2
        right = 2 * kappa + math.sqrt((2 * n + 1) * (2 * n + 2 * m + 1))
        left = m * m / right
        u = rng.random()
        x = f32(rng.uniform(left, right) if u < 0.4 else left + (right - left) * rng.random() ** 4 if u < 0.7
                else right - (right - left) * rng.random() ** 4)
        if left < x < right and x > 0:
            cases.append((n, m, x))
    return cases + [(n, m, float.fromhex(x)) for n, m, x in PHASE_TOO_CLOSE_FOR_LONG_DOUBLE]


TABLES["assoc_laguerre_large_degree_phase"] = (second_order_phase, phase_cases)
