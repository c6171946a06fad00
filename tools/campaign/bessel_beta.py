#!/usr/bin/python3
"""Dense accuracy campaign of the Bessel functions (J, Y, I, K of real order,
the spherical j_n and y_n) and the beta function against mpmath.

    /usr/bin/python3 tools/campaign/bessel_beta.py LIBRARY [CASES] [FUNCTION...]
        [--processes N] [--seed S] [--list N] [--findings FILE]

LIBRARY is a libmirel.so, called through ctypes, so that two builds can be
measured on the same samples. CASES (default 10000) random arguments per
function, drawn in regions weighted toward where the functions are hard to
get right (the *_regions lists below): next to zeros, about the turning point
x = nu, negative orders, tiny and huge arguments, the edges of the float
range, large orders. The cases of a function depend only on the seed and
their number (each chunk of CHUNK cases has a generator of its own), and the
ones next to zeros also on where the library's own values change sign.

Each library result is compared with the correctly rounded float of the
reference. A reference is decided at two precisions (64 and 96 bits of
mpmath; at 384 and 768 bits when those round differently, or when a value
lies so close to a midpoint between two floats that its precision cannot
tell the side): a reference that changes with the precision is never
trusted, the case is counted as undecided and listed. mpmath can be wrong at
large orders (its besselk of a non-integer order near nu ~ x ~ 700 cancels to
the wrong sign, at every precision), so every case the library seems to misround is evaluated again by
a second method that shares nothing with mpmath's Bessel functions: J and I
by their power series summed here (at a precision that covers the
cancellation), Y of non-integer order from those series, of integer order as
the mean of the orders n -+ 2^-100, J and Y far beyond x = nu^2 by Hankel's
expansion, K by quadrature of its integral and the upward recurrence
(tools/reference/bessel_ik_general.py), j_n and y_n by the finite Rayleigh
sums, beta through log-gamma. At orders of 1000 and more (K: 30) the first
method is the uniform and Debye expansions of
tools/reference/bessel_large_order.py, and the same second methods check
them. At orders 150 to 1000 more than 500 beyond the order (a region drawn
after the others, so that adding it left their samples as they were)
Debye's oscillatory expansion is the first method and mpmath's besselj and
bessely the second. A misrounded case is reported as confirmed only when the second method
gives the same correctly rounded float, and otherwise listed as a disputed
reference; beyond CONFIRMATIONS_PER_CHUNK in one chunk the cases are listed
as not confirmed.

Output per function and region: cases, share correctly rounded, largest error
in float ulps with its arguments, the misrounded cases (up to --list of
them). --findings appends every confirmed misrounded case to FILE as a
Markdown table row as soon as its chunk is done. tools/campaign/campaign.py
runs this beside the MPFR programs and judges the results.
"""

import ctypes
import math
import multiprocessing
import os
import random
import struct
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))

from mpmath import mp, mpf  # noqa: E402

from reference import bessel_large_order  # noqa: E402
from reference.bessel_ik_general import k_by_recurrence  # noqa: E402
from reference.bessel_jy_general import debye_jy  # noqa: E402

PRECISIONS = (64, 96)
ESCALATED = (384, 768)
CONFIRM_BITS = 160
MAXPREC = 20000          # how far mpmath may raise its precision in one sum
CHUNK = 250              # cases per job; the samples of a chunk come from one generator
CONFIRMATIONS_PER_CHUNK = 4
LARGE_ORDER = 1000.0     # from here the expansions of bessel_large_order are the reference
DEBYE_K_ORDER = 30.0     # K from Debye's expansion (good to 2^-78 here; mpmath's besselk takes seconds about nu ~ x)


# ---- floats ----------------------------------------------------------------

def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def float_bits(x):
    return struct.unpack("<I", struct.pack("<f", x))[0]


def from_bits(u):
    return struct.unpack("<f", struct.pack("<I", u & 0xFFFFFFFF))[0]


def step_ulps(x, k):
    """The float k floats above x (below for negative k), across zero."""
    key = float_bits(x)
    key = key if key < 0x80000000 else -(key & 0x7FFFFFFF)   # an ordered integer
    key += k
    return from_bits(key if key >= 0 else 0x80000000 | -key)


def round_to_float(v):
    """v (an mpf) rounded once to the nearest float, ties to even, with the
    subnormal spacing below 2^-126 and +-inf beyond the float range."""
    if v == 0:
        return 0.0
    sign, man, exp, bc = v._mpf_
    lead = exp + bc - 1
    if lead < -150 or lead > 128:
        return (-1.0 if sign else 1.0) * (0.0 if lead < 0 else math.inf)
    q = max(lead - 23, -149)
    shift = q - exp
    if shift > 0:
        r, rem = man >> shift, man & ((1 << shift) - 1)
        half = 1 << (shift - 1)
        if rem > half or (rem == half and r & 1):
            r += 1
    else:
        r = man << -shift
    value = math.inf if q > 104 or r * 2.0 ** q >= 2.0 ** 128 else math.ldexp(r, q)
    return -value if sign else value


def ulp_error(got, v):
    """|got - v| in float ulps at the magnitude of v."""
    if math.isnan(got):
        return math.inf
    if math.isinf(got) or v == 0:
        return 0.0 if round_to_float(v) == got else math.inf
    lead = int(mp.floor(mp.log(abs(v), 2))) if mp.isfinite(v) else 128
    q = max(lead - 23, -149)
    with mp.workprec(64):
        return float(abs(mpf(got) - v) / mpf(2) ** q)


def same_float(a, b):
    return a == b or (math.isnan(a) and math.isnan(b))   # +0 == -0


# ---- references and second methods ----------------------------------------

def sph_factor(x):
    return mp.sqrt(mp.pi / (2 * x))


def power_series(v, x, sign):
    """(x/2)^v sum_k (sign x^2/4)^k / (k! Gamma(v + k + 1)): J_v for sign -1,
    I_v for sign +1 (x > 0). The working precision covers the cancellation
    of J (terms up to about e^x); the sum stops where the terms fall below
    2^-prec of the largest."""
    with mp.extraprec(int(1.45 * float(x)) + 64 if sign < 0 else 64):
        x = mpf(x)
        q = sign * x * x / 4
        k = 0
        term = mp.rgamma(v + 1)   # v is not a negative integer
        total, largest = term, abs(term)
        tiny = mpf(2) ** -(mp.prec + 8)
        while True:
            k += 1
            term *= q / (k * (v + k))
            total += term
            largest = max(largest, abs(term))
            if abs(term) < largest * tiny and k > abs(q):
                break
        return +(total * (x / 2) ** v)


def hankel(v, x):
    """J_v(x), Y_v(x) from Hankel's expansion, for x far beyond v^2: the sums
    P and Q run until their terms, which bound the error, stop falling."""
    x = mpf(x)
    mu = 4 * mpf(v) ** 2
    p, q = mpf(0), mpf(0)
    term = mpf(1)
    k = 0
    while True:
        if k % 2 == 0:
            p += term if k % 4 == 0 else -term
        else:
            q += term if k % 4 == 1 else -term
        k += 1
        nxt = term * (mu - (2 * k - 1) ** 2) / (k * 8 * x)
        if abs(nxt) >= abs(term) or nxt == 0 or abs(nxt) < mpf(2) ** -(mp.prec + 8):
            break
        term = nxt
    chi = x - (mpf(v) / 2 + mpf(1) / 4) * mp.pi
    front = mp.sqrt(2 / (mp.pi * x))
    return front * (p * mp.cos(chi) - q * mp.sin(chi)), front * (p * mp.sin(chi) + q * mp.cos(chi))


def hankel_applies(v, x):
    return x > max(200, 4 * float(v) ** 2)


def debye_applies(v, x):
    """Orders 150 to 1000 at x more than 500 beyond the order (the late
    region of jy_late_regions): Debye's oscillatory expansion
    (reference.bessel_jy_general.debye_jy) is the reference there (about
    15 ms; mpmath's sums take up to seconds), and mpmath's besselj and
    bessely the second method."""
    return 150 <= abs(v) < LARGE_ORDER and x > abs(v) + 500


def j_second(v, x):
    """J_v(x) by the power series or Hankel's expansion, not by mpmath's
    Bessel functions (by mpmath's where Debye's expansion is the reference);
    J_n(-x) = (-1)^n J_n(x)."""
    if x < 0:
        return (-1) ** int(v) * j_second(v, -x)
    if hankel_applies(v, x):
        return hankel(v, x)[0]
    if debye_applies(v, x):
        return mp.besselj(v, x, maxprec=MAXPREC)
    if v < 0 and v == mp.nint(v):
        return (-1) ** int(-v) * power_series(-v, x, -1)
    return power_series(v, x, -1)


def y_second(v, x):
    """Y_v = (J_v cos v pi - J_-v)/sin v pi from the power series; at an
    integer order the mean of the orders n -+ 2^-100 (an error of order
    2^-200); Hankel's expansion for x far beyond v^2 (mpmath's bessely
    where Debye's expansion is the reference)."""
    if hankel_applies(v, x):
        return hankel(v, x)[1]
    if debye_applies(v, x):
        return mp.bessely(v, x, maxprec=MAXPREC)
    if v == mp.nint(v):
        eps = mpf(2) ** -100
        with mp.extraprec(320):
            return +(y_second(v - eps, x) + y_second(v + eps, x)) / 2
    return (power_series(v, x, -1) * mp.cospi(v) - power_series(-v, x, -1)) / mp.sinpi(v)


def i_second(v, x):
    """I_v by its power series (I_n(-x) = (-1)^n I_n(x); I_-n = I_n; from
    the order -NEGATIVE_DEBYE_ORDER down, the reflection of the series of
    I_u and of K_u by quadrature and the recurrence)."""
    if x < 0:
        return (-1) ** int(v) * i_second(v, -x)
    if v < 0 and v == mp.nint(v):
        v = -v
    if reflected_debye(v):
        # The series of I_v cancels at these orders: the reflection of the
        # series of I_u and K_u by quadrature and the recurrence.
        u = -v
        return power_series(u, x, 1) + 2 / mp.pi * mp.sinpi(u) * k_by_recurrence(u, x)
    return power_series(v, x, 1)


def rayleigh(n, x):
    """j_n(x), y_n(x) from the finite sum of h_n(x) = j_n + i y_n:
    h_n(x) = (-i)^(n+1) e^(ix)/x sum_k i^k (n+k)!/(k! (n-k)! (2x)^k),
    at a precision raised by the cancellation of the sum."""
    extra = int(n * max(0.0, math.log2(max(1.0, 2.0 * n / float(x))))) + 64
    with mp.extraprec(extra):
        x = mpf(x)
        s = mp.mpc(0)
        term = mpf(1)
        for k in range(n + 1):
            s += term * mp.mpc(0, 1) ** k
            term *= mpf((n + k + 1) * (n - k)) / ((k + 1) * 2 * x)
        h = mp.mpc(0, -1) ** (n + 1) * mp.expj(x) / x * s
        return +h.real, +h.imag


def beta_by_lgamma(a, b):
    with mp.extraprec(int(abs(math.log2(float(a) + float(b) + 2))) + 64):
        return mp.exp(mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b))


def large(v):
    return abs(v) >= LARGE_ORDER


def large_negative(v, x):
    """J_v(x), Y_v(x) for v <= -1000 from the expansions at u = -v:
    J_-u = cos(u pi) J_u - sin(u pi) Y_u, Y_-u = sin(u pi) J_u + cos(u pi) Y_u
    (for an integer J_-n = (-1)^n J_n exactly, sin(n pi) = 0)."""
    u = -mpf(v)
    j, y = bessel_large_order.uniform_jy(u, x)
    c, s = mp.cospi(u), mp.sinpi(u)
    return c * j - s * y, s * j + c * y


def ref_j(v, x):
    if large(v) and v > 0 and x > 0:
        return bessel_large_order.cyl_j(v, x)
    if large(v) and x > 0:
        return large_negative(v, x)[0]
    if debye_applies(v, x):
        return debye_jy(v, x)[0]
    return mp.besselj(v, x, maxprec=MAXPREC)


def ref_y(v, x):
    if large(v) and v > 0:
        return bessel_large_order.cyl_y(v, x)
    if large(v):
        return large_negative(v, x)[1]
    if debye_applies(v, x):
        return debye_jy(v, x)[1]
    return mp.bessely(v, x, maxprec=MAXPREC)


NEGATIVE_DEBYE_ORDER = 100.0   # negative non-integer orders of I from here: the reflected Debye values


def reflected_debye(v):
    return v <= -NEGATIVE_DEBYE_ORDER and v != mp.nint(v)


def ref_i(v, x):
    if x < 0:   # integer orders: mpmath's value at negative x has a rounding-sized imaginary part
        return (-1) ** int(v) * ref_i(v, -x)
    if v < 0 and v == mp.nint(v):   # I_-n = I_n (mpmath takes seconds at negative integers)
        v = -v
    if large(v) and v > 0 and x > 0:
        return bessel_large_order.cyl_i(v, x)
    if reflected_debye(v) and x > 0:
        # A negative non-integer order: the reflection I_-u = I_u + (2/pi)
        # sin(u pi) K_u of Debye's values, with the digits of their
        # cancellation (mpmath's besseli goes wrong here next to x = 0.66 u:
        # 0.0561 at 64 and 96 bits for I_-378.16339111328125(250.0101318359375),
        # truly 0.0622401597; -3.66e-5 for I_-14855.001953125(9845.0556640625),
        # truly 0.00295653705).
        u = -v
        with mp.workdps(80 + int(math.log10(float(u)))):
            i, k = bessel_large_order.debye_ik(u, x)
            value = i + 2 / mp.pi * mp.sinpi(u) * k
        return +value
    return mp.besseli(v, x, maxprec=MAXPREC)


def ref_k(v, x):
    if abs(v) >= DEBYE_K_ORDER:
        return bessel_large_order.cyl_k(abs(v), x)
    return mp.besselk(v, x, maxprec=MAXPREC)


def ref_sph_j(n, x):
    if n >= LARGE_ORDER:
        return bessel_large_order.sph_j(n, x)
    return sph_factor(x) * mp.besselj(n + mpf(1) / 2, x, maxprec=MAXPREC)


def ref_sph_y(n, x):
    if n >= LARGE_ORDER:
        return bessel_large_order.sph_y(n, x)
    return sph_factor(x) * mp.bessely(n + mpf(1) / 2, x, maxprec=MAXPREC)


# ---- sampling --------------------------------------------------------------

def uniform(rng, lo, hi):
    return f32(rng.uniform(lo, hi))


def log_uniform(rng, lo, hi):
    return f32(math.exp(rng.uniform(math.log(lo), math.log(hi))))


def general_order(rng, lo, hi):
    """Half the time an integer, a tenth a half-integer, else any float."""
    u = rng.random()
    if u < 0.5:
        return float(rng.randint(math.ceil(lo), math.floor(hi)))
    if u < 0.6:
        return rng.randint(math.ceil(lo), math.floor(hi) - 1) + 0.5
    return uniform(rng, lo, hi)


def ulp_offset(rng):
    """A distance in floats: 0 or up to 2^k with k up to 12."""
    k = rng.randint(0, 12)
    return rng.randint(-(1 << k), 1 << k) if k else 0


def zero_near(f, x0, step, limit=64):
    """A float at the sign change of f nearest above x0 (the library's own
    values: steps of `step`, then bisection on the floats), or None."""
    a, fa = x0, f(x0)
    for _ in range(limit):
        b = f32(a + step)
        fb = f(b)
        if fa == 0:
            return a
        if math.isnan(fb) or math.isinf(fb):
            return None
        if (fa < 0) != (fb < 0):
            lo, hi, flo = a, b, fa
            while True:
                mid = f32(0.5 * (lo + hi))
                if mid in (lo, hi):
                    return lo if abs(flo) < abs(f(hi)) else hi
                fm = f(mid)
                if (fm < 0) == (flo < 0):
                    lo, flo = mid, fm
                else:
                    hi = mid
        a, fa = b, fb
    return None


def next_to_zero(rng, f, x0, step):
    z = zero_near(f, x0, step)
    if z is None:
        return x0
    return step_ulps(z, ulp_offset(rng))


def turning(rng, v, reach):
    """x about the turning point x = |v|, within reach * |v|^(1/3)."""
    u = max(abs(v), 1.0)
    return f32(max(u / 4, u + rng.uniform(-reach, reach) * u ** (1.0 / 3.0)))


# Each region: (name, weight, sampler(rng, lib) -> argument tuple).

def jy_regions(zero_func_name, with_negative_x):
    def small_order(rng, lib):
        return uniform(rng, 0.0, 3.0), log_uniform(rng, 1e-3, 60.0)

    def integer_order(rng, lib):
        n = float(rng.choice([-1, 1]) * rng.randint(2, 150))
        return n, log_uniform(rng, 1e-3, 800.0)

    def half_integer_order(rng, lib):
        return rng.randint(-30, 150) + 0.5, log_uniform(rng, 1e-3, 800.0)

    def zeros(rng, lib):
        v = general_order(rng, 0.0, 120.0)
        f = getattr(lib, zero_func_name)
        x0 = uniform(rng, max(0.5, abs(v)), abs(v) + 200.0)
        return v, next_to_zero(rng, lambda x: f(v, x), x0, 0.7)

    def turning_point(rng, lib):
        v = general_order(rng, 2.0, 1000.0)
        return v, turning(rng, v, 6.0)

    def negative_order(rng, lib):
        v = -uniform(rng, 0.01, 60.0)
        return v, log_uniform(rng, 1e-2, 300.0)

    def tiny_x(rng, lib):
        return general_order(rng, -10.0, 40.0), log_uniform(rng, 1e-38, 1e-3)

    def large_x(rng, lib):
        return general_order(rng, 0.0, 60.0), log_uniform(rng, 800.0, 1e6)

    def negative_x(rng, lib):
        return float(rng.randint(-40, 60)), -log_uniform(rng, 1e-3, 300.0)

    def large_order(rng, lib):
        v = log_uniform(rng, LARGE_ORDER, 1e5)
        x = turning(rng, v, 12.0) if rng.random() < 0.6 else f32(v * rng.uniform(0.9, 3.0))
        return v, x

    regions = [("orders 0 to 3", 12, small_order),
               ("integer orders, |n| 2 to 150", 10, integer_order),
               ("half-integer orders", 5, half_integer_order),
               ("next to zeros", 25, zeros),
               ("turning point x ~ nu, orders 2 to 1000", 15, turning_point),
               ("negative orders", 10, negative_order),
               ("tiny x", 5, tiny_x),
               ("large x, 800 to 1e6", 6, large_x),
               ("large orders, 1000 to 1e5", 4, large_order)]
    if with_negative_x:
        regions.append(("negative x, integer orders", 8, negative_x))
    return regions


def jy_late_regions():
    def beyond_order(rng, lib):
        # Orders 150 to 1000 at x more than 500 beyond the order, where
        # Hankel's expansion at the order diverges (x < nu^2/32).
        u = general_order(rng, 150.0, 1000.0)
        x = log_uniform(rng, max(400.0, u + 500.0), u * u / 32.0)
        return (-u if rng.random() < 0.25 else u), x

    def larger_order(rng, lib):
        """Orders 10^5 to 10^12 (the exact phase from 2^21 on), x from 90 to
        400 times the order below 2^21 (the modulus-phase forms), negative
        orders from -1000 to -10^5."""
        u = rng.random()
        if u < 0.4:
            v = log_uniform(rng, 1e5, 1e12)
            x = turning(rng, v, 12.0) if rng.random() < 0.6 else f32(v * rng.uniform(0.9, 3.0))
        elif u < 0.6:
            v = log_uniform(rng, LARGE_ORDER, 2.0 ** 21)
            x = f32(v * rng.uniform(90.0, 400.0))
        else:
            v = -log_uniform(rng, LARGE_ORDER, 1e5)
            x = turning(rng, v, 12.0) if rng.random() < 0.6 else f32(-v * rng.uniform(0.9, 3.0))
        return v, x

    return [("orders 150 to 1000, nu + 500 < x < nu^2/32", 5, beyond_order),
            ("larger orders: 1e5 to 1e12, x beyond 90 nu, negative", 2, larger_order)]


def i_regions():
    def small_order(rng, lib):
        return uniform(rng, 0.0, 3.0), log_uniform(rng, 1e-3, 90.0)

    def integer_order(rng, lib):
        return float(rng.choice([-1, 1]) * rng.randint(2, 150)), log_uniform(rng, 1e-3, 200.0)

    def general(rng, lib):
        v = general_order(rng, 0.0, 200.0)
        return v, log_uniform(rng, 1e-2, 720.0)

    def negative_order(rng, lib):
        return -uniform(rng, 0.01, 40.0), log_uniform(rng, 1e-2, 60.0)

    def negative_order_zero(rng, lib):
        # I_-v = I_v + (2/pi) sin(v pi) K_v has a zero where sin(v pi) < 0.
        k = rng.randint(0, 30)
        v = -f32(2 * k + 1 + rng.uniform(0.02, 0.98))
        z = None
        xs = [f32(10 ** (e / 8.0)) for e in range(-24, 17)]
        for a, b in zip(xs, xs[1:]):
            fa, fb = lib.cyl_bessel_i(v, a), lib.cyl_bessel_i(v, b)
            if (fa < 0) != (fb < 0):
                z = zero_near(lambda x: lib.cyl_bessel_i(v, x), a, f32(b - a) / 64, 70)
                break
        x = z if z is not None else log_uniform(rng, 1e-2, 60.0)
        return v, step_ulps(x, ulp_offset(rng))

    def turning_point(rng, lib):
        v = general_order(rng, 2.0, 1000.0)
        return v, turning(rng, v, 6.0)

    def overflow_edge(rng, lib):
        return general_order(rng, 0.0, 20.0), uniform(rng, 85.0, 100.0)

    def tiny_x(rng, lib):
        return general_order(rng, 0.0, 40.0), log_uniform(rng, 1e-38, 1e-3)

    def negative_x(rng, lib):
        return float(rng.randint(-40, 60)), -log_uniform(rng, 1e-3, 90.0)

    def large_order(rng, lib):
        v = log_uniform(rng, LARGE_ORDER, 1e5)
        return v, f32(v * rng.uniform(0.3, 2.0))

    return [("orders 0 to 3", 12, small_order),
            ("integer orders, |n| 2 to 150", 10, integer_order),
            ("orders 0 to 200, x to 720", 15, general),
            ("negative orders", 10, negative_order),
            ("next to the zero of I_-v", 15, negative_order_zero),
            ("turning point x ~ nu, orders 2 to 1000", 12, turning_point),
            ("overflow edge, x 85 to 100", 8, overflow_edge),
            ("tiny x", 5, tiny_x),
            ("negative x, integer orders", 8, negative_x),
            ("large orders, 1000 to 1e5", 5, large_order)]


def k_regions():
    def small_order(rng, lib):
        return uniform(rng, 0.0, 3.0), log_uniform(rng, 1e-4, 100.0)

    def integer_order(rng, lib):
        return float(rng.choice([-1, 1]) * rng.randint(2, 150)), log_uniform(rng, 1e-3, 200.0)

    def general(rng, lib):
        return general_order(rng, 0.0, 200.0), log_uniform(rng, 1e-2, 110.0)

    def negative_order(rng, lib):
        return -uniform(rng, 0.01, 60.0), log_uniform(rng, 1e-2, 100.0)

    def turning_point(rng, lib):
        v = general_order(rng, 2.0, 1000.0)
        return v, turning(rng, v, 6.0)

    def underflow_edge(rng, lib):
        return general_order(rng, 0.0, 20.0), uniform(rng, 80.0, 110.0)

    def tiny_x(rng, lib):
        return general_order(rng, 0.0, 40.0), log_uniform(rng, 1e-38, 1e-3)

    def large_order(rng, lib):
        v = log_uniform(rng, LARGE_ORDER, 1e5)
        return v, f32(v * rng.uniform(0.3, 2.0))

    return [("orders 0 to 3", 15, small_order),
            ("integer orders, |n| 2 to 150", 12, integer_order),
            ("orders 0 to 200, x to 110", 18, general),
            ("negative orders", 10, negative_order),
            ("turning point x ~ nu, orders 2 to 1000", 20, turning_point),
            ("underflow edge, x 80 to 110", 10, underflow_edge),
            ("tiny x", 8, tiny_x),
            ("large orders, 1000 to 1e5", 7, large_order)]


def sph_regions(zero_func_name):
    def small_order(rng, lib):
        return rng.randint(0, 10), log_uniform(rng, 1e-3, 1e3)

    def orders(rng, lib):
        return rng.randint(0, 250), log_uniform(rng, 1e-4, 1e4)

    def zeros(rng, lib):
        n = rng.randint(0, 150)
        f = getattr(lib, zero_func_name)
        x0 = uniform(rng, n + 0.5, n + 200.0)
        return n, next_to_zero(rng, lambda x: f(n, x), x0, 0.7)

    def turning_point(rng, lib):
        n = rng.randint(2, 999)
        return n, turning(rng, n + 0.5, 6.0)

    def tiny_x(rng, lib):
        return rng.randint(0, 30), log_uniform(rng, 1e-38, 1e-3)

    def large_order(rng, lib):
        n = int(log_uniform(rng, LARGE_ORDER, 1e5))
        x = turning(rng, n + 0.5, 12.0) if rng.random() < 0.6 else f32(n * rng.uniform(0.9, 3.0))
        return n, x

    return [("orders 0 to 10", 15, small_order),
            ("orders 0 to 250, x to 1e4", 20, orders),
            ("next to zeros", 30, zeros),
            ("turning point x ~ n, orders 2 to 999", 20, turning_point),
            ("tiny x", 8, tiny_x),
            ("large orders, 1000 to 1e5", 7, large_order)]


def sph_late_regions():
    def larger_order(rng, lib):
        n = int(log_uniform(rng, 1e5, 4294967295.0))
        x = turning(rng, n + 0.5, 12.0) if rng.random() < 0.6 else f32(n * rng.uniform(0.9, 3.0))
        return n, x

    return [("larger orders, 1e5 to 2^32 - 1", 2, larger_order)]


def beta_regions():
    def moderate(rng, lib):
        return log_uniform(rng, 1e-2, 1e2), log_uniform(rng, 1e-2, 1e2)

    def wide(rng, lib):
        return log_uniform(rng, 1e-6, 1e4), log_uniform(rng, 1e-6, 1e4)

    def tiny(rng, lib):
        return log_uniform(rng, 1e-38, 1e-6), log_uniform(rng, 1e-38, 1e3)

    def large(rng, lib):
        return log_uniform(rng, 1e2, 1e30), log_uniform(rng, 1e2, 1e30)

    def small_integers(rng, lib):
        return rng.randint(1, 60) / rng.choice([1, 2]), rng.randint(1, 60) / rng.choice([1, 2])

    def equal(rng, lib):
        a = log_uniform(rng, 1e-3, 1e6)
        return a, step_ulps(a, ulp_offset(rng))

    def lopsided(rng, lib):
        return log_uniform(rng, 1e-6, 1.0), log_uniform(rng, 1e3, 3e38)

    return [("a, b in 1e-2 to 1e2", 20, moderate),
            ("a, b in 1e-6 to 1e4", 20, wide),
            ("tiny a (overflow)", 10, tiny),
            ("large a, b (underflow)", 15, large),
            ("small integers and half-integers", 10, small_integers),
            ("a next to b", 10, equal),
            ("a small, b huge", 15, lopsided)]


IK_ORDER_BANDS = [("|nu| below 3", 2.0 ** -30, 3.0), ("|nu| 3 to 1000", 3.0, 1000.0),
                  ("|nu| 1000 to 2^31", 1000.0, 2.0 ** 31), ("|nu| 2^31 to 2^50", 2.0 ** 31, 2.0 ** 50),
                  ("|nu| 2^50 to FLT_MAX", 2.0 ** 50, 3.4028234663852886e38)]


def every_order_and_x(rng):
    """(band, (nu, x)): |nu| log-uniform in one of IK_ORDER_BANDS (half of
    them integers where floats are not all integers, a third negative), x
    tiny (down to the least subnormal), moderate, next to the order, next to
    0.6627·|nu| (where I and K of large order lie inside the float range) or
    huge (up to the largest float)."""
    band, lo, hi = IK_ORDER_BANDS[rng.randrange(len(IK_ORDER_BANDS))]
    u = log_uniform(rng, lo, hi)
    if u < 2.0 ** 24 and rng.random() < 0.5:
        u = float(max(round(u), 0))
    v = -u if rng.random() < 1.0 / 3 else u
    kind = rng.randrange(5)
    if kind == 0:
        x = log_uniform(rng, 2.0 ** -149, 1e-3)
    elif kind == 1:
        x = log_uniform(rng, 1e-3, 1e3)
    elif kind == 2:
        x = f32(min(max(u, 1.0) * (1 + rng.uniform(-1, 1) * 2.0 ** -rng.uniform(0, 30)), 3.4028234663852886e38))
    elif kind == 3:
        x = f32(abs(0.6627434193491816 * u + rng.uniform(-1, 1) * 2.0 ** rng.uniform(-10, 10)))
    else:
        x = log_uniform(rng, 1e3, 3.4028234663852886e38)
    return band, (v, max(x, 2.0 ** -149))


def ik_late_regions():
    """Drawn after the others (run_chunk), two cases per hundred: every order
    of either sign and every x (every_order_and_x;
    tools/campaign/bessel_ik_probe.py times the same draws)."""
    return [("every order and x", 2, lambda rng, lib: every_order_and_x(rng)[1])]


class Function:
    def __init__(self, name, cname, integer_first, regions, reference, confirm, expansion=None, late_regions=()):
        self.name, self.cname, self.integer_first = name, cname, integer_first
        self.regions, self.reference, self.confirm = regions, reference, confirm
        # (name, cases per hundred of the others, sampler), drawn after them
        # (run_chunk).
        self.late_regions = list(late_regions)
        # expansion(args): true where the reference is an expansion of
        # bessel_large_order, which works at a fixed 250 digits whatever
        # the precision asked for: one evaluation decides it.
        self.expansion = expansion or (lambda *args: False)

    def region_names(self):
        return [name for name, _, _ in self.regions + self.late_regions]


FUNCTIONS = {f.name: f for f in [
    Function("cyl_bessel_j", "mirel_cyl_bessel_jf", False, jy_regions("cyl_bessel_j", True),
             ref_j, j_second, lambda v, x: (large(v) and x > 0) or debye_applies(v, x),
             jy_late_regions()),
    Function("cyl_neumann", "mirel_cyl_neumannf", False, jy_regions("cyl_neumann", False),
             ref_y, y_second, lambda v, x: large(v) or debye_applies(v, x),
             jy_late_regions()),
    Function("cyl_bessel_i", "mirel_cyl_bessel_if", False, i_regions(), ref_i, i_second,
             lambda v, x: (large(v) or reflected_debye(v)) and x > 0, ik_late_regions()),
    Function("cyl_bessel_k", "mirel_cyl_bessel_kf", False, k_regions(), ref_k, k_by_recurrence,
             lambda v, x: abs(v) >= DEBYE_K_ORDER, ik_late_regions()),
    Function("sph_bessel", "mirel_sph_besself", True, sph_regions("sph_bessel"),
             ref_sph_j, lambda n, x: rayleigh(n, x)[0], lambda n, x: n >= LARGE_ORDER, sph_late_regions()),
    Function("sph_neumann", "mirel_sph_neumannf", True, sph_regions("sph_neumann"),
             ref_sph_y, lambda n, x: rayleigh(n, x)[1], lambda n, x: n >= LARGE_ORDER, sph_late_regions()),
    Function("beta", "mirel_betaf", False, beta_regions(), lambda a, b: mp.beta(a, b), beta_by_lgamma),
]}


def region_of(func, rng):
    total = sum(w for _, w, _ in func.regions)
    pick = rng.random() * total
    for name, w, sampler in func.regions:
        if pick < w:
            return name, sampler
        pick -= w
    return func.regions[-1][0], func.regions[-1][2]


# ---- the library -------------------------------------------------------------

class Library:
    def __init__(self, path):
        self.dll = ctypes.CDLL(path)
        for func in FUNCTIONS.values():
            c = getattr(self.dll, func.cname)
            first = ctypes.c_uint if func.integer_first else ctypes.c_float
            c.argtypes = [first, ctypes.c_float]
            c.restype = ctypes.c_float
            setattr(self, func.name, c)

    def call(self, func, args):
        return getattr(self, func.name)(*args)


# ---- one chunk -----------------------------------------------------------------

def rounds_alike(v, bits):
    """True when every value within 2^-(bits - 12) of v, relatively, rounds
    to the same float: a value that the precision holds only next to a
    midpoint between two floats (x/2 for J_1 at a subnormal midpoint, whose
    next term is 2^-250 smaller) is not decided by it."""
    with mp.workprec(bits + 16):
        eps = mpf(2) ** -(bits - 12)
        return same_float(round_to_float(v * (1 - eps)), round_to_float(v * (1 + eps)))


def decide(func, margs, precisions):
    """The float the reference rounds to at both precisions, the value at
    the higher one, or None when they differ, the higher one lies next to a
    midpoint, or the evaluation fails."""
    rounded = []
    value = None
    # An expansion of bessel_large_order works at its own precision and is
    # good to about 2^-80 (its truncation): one evaluation, held to the
    # midpoint margin of the lower precision.
    expansion = func.expansion(*margs)
    for bits in precisions[-1:] if expansion else precisions:
        try:
            with mp.workprec(bits):
                value = +func.reference(*margs)
        except (ArithmeticError, ValueError, ZeroDivisionError, mp.NoConvergence):
            return None, None
        if not isinstance(value, mp.mpf):
            if mp.im(value) != 0:
                return None, None
            value = mp.re(value)
        if not rounds_alike(value, precisions[0] if expansion else bits):
            return None, value
        rounded.append(round_to_float(value))
    if not same_float(rounded[0], rounded[-1]):
        return None, value
    return rounded[-1], value


def confirm(func, margs):
    try:
        with mp.workprec(CONFIRM_BITS):
            value = +func.confirm(*margs)
            return round_to_float(value) if rounds_alike(value, CONFIRM_BITS - 32) else None
    except (ArithmeticError, ValueError, ZeroDivisionError, mp.NoConvergence):
        return None


_library = None


def start_worker(path):
    global _library
    _library = Library(path)


def run_chunk(job):
    name, seed, chunk, count = job
    func = FUNCTIONS[name]
    rng = random.Random("%d/%s/%d" % (seed, name, chunk))
    stats = {}
    misrounded, undecided, disputed = [], [], []
    confirmations = 0
    # The regions added later are drawn after the others, from the same
    # generator, in addition to them: the earlier samples stay the same.
    late = [(late_name, sampler) for late_name, per_hundred, sampler in func.late_regions
            for _ in range(count * per_hundred // 100)]
    for i in range(count + len(late)):
        region, sampler = region_of(func, rng) if i < count else late[i - count]
        args = sampler(rng, _library)
        got = _library.call(func, args)
        margs = [a if isinstance(a, int) else mpf(a) for a in args]
        cr, value = decide(func, margs, PRECISIONS)
        escalated = cr is None
        if escalated:
            cr, value = decide(func, margs, ESCALATED)
        s = stats.setdefault(region, [0, 0, 0, 0.0, None])
        s[0] += 1
        if cr is None:
            s[2] += 1
            undecided.append((region, args, got))
            continue
        err = ulp_error(got, value)
        if same_float(got, cr):
            s[1] += 1
        elif confirmations < CONFIRMATIONS_PER_CHUNK:
            confirmations += 1
            second = confirm(func, margs)
            if second is not None and same_float(second, cr):
                misrounded.append((region, args, got, cr, err, "confirmed"))
            else:
                disputed.append((region, args, got, cr, second))
                s[0] -= 1
                continue
        else:
            misrounded.append((region, args, got, cr, err, "not confirmed (confirmation limit)"))
        if s[4] is None or err > s[3]:
            s[3], s[4] = err, args
    return name, stats, misrounded, undecided, disputed


# ---- the campaign --------------------------------------------------------------

def hex_float(x):
    """x as the shortest hexadecimal float that reads back exactly."""
    if not math.isfinite(x) or x == 0:
        return repr(x)
    text = float(x).hex()
    mantissa, exponent = text.split("p")
    return mantissa.rstrip("0").rstrip(".") + "p" + exponent


def arg_text(a):
    return str(a) if isinstance(a, int) else hex_float(a)


def args_text(args):
    return "(" + ", ".join(arg_text(a) for a in args) + ")"


def float_text(x):
    return "%s (%.9g)" % (hex_float(x), x) if math.isfinite(x) and x != 0 else repr(x)


def parse_options(argv, options):
    """The --name value pairs of argv into options (which holds their
    defaults), and the other arguments in order."""
    positional = []
    i = 0
    while i < len(argv):
        if argv[i] in options:
            options[argv[i]] = argv[i + 1]
            i += 2
        else:
            positional.append(argv[i])
            i += 1
    return positional


def main(argv):
    options = {"--processes": "6", "--seed": "1", "--list": "10", "--findings": None}
    positional = parse_options(argv, options)
    if not positional:
        print(__doc__, file=sys.stderr)
        return 2
    path = positional[0]
    cases = 10000
    names = []
    for p in positional[1:]:
        if p.isdigit():
            cases = int(p)
        elif p in FUNCTIONS:
            names.append(p)
        else:
            print("unknown function %s (one of %s)" % (p, ", ".join(FUNCTIONS)), file=sys.stderr)
            return 2
    names = names or list(FUNCTIONS)
    seed, listed = int(options["--seed"]), int(options["--list"])
    jobs = []
    for name in names:
        for chunk in range((cases + CHUNK - 1) // CHUNK):
            jobs.append((name, seed, chunk, min(CHUNK, cases - chunk * CHUNK)))
    results = {name: ([], [], [], {}) for name in names}
    started = time.time()
    with multiprocessing.Pool(int(options["--processes"]), start_worker, (path,)) as pool:
        for done, (name, stats, misrounded, undecided, disputed) in enumerate(
                pool.imap_unordered(run_chunk, jobs), 1):
            if len(jobs) >= 100 and done % (len(jobs) // 20) == 0:
                print("%d of %d chunks, %.0f s" % (done, len(jobs), time.time() - started),
                      file=sys.stderr, flush=True)
            wrong, unsure, doubtful, total = results[name]
            wrong += misrounded
            unsure += undecided
            doubtful += disputed
            for region, s in stats.items():
                t = total.setdefault(region, [0, 0, 0, 0.0, None])
                t[0] += s[0]
                t[1] += s[1]
                t[2] += s[2]
                if s[4] is not None and (t[4] is None or s[3] > t[3]):
                    t[3], t[4] = s[3], s[4]
            if options["--findings"] and misrounded:
                with open(options["--findings"], "a") as out:
                    for region, args, got, cr, err, how in misrounded:
                        out.write("| `%s` | %s | %s | %s | %.3f | %s | %s |\n"
                                  % (FUNCTIONS[name].cname, args_text(args),
                                     float_text(got), float_text(cr), err, region, how))
    elapsed = time.time() - started
    print("mpmath campaign: %d cases per function, seed %d, %d processes, %.0f s"
          % (cases, seed, int(options["--processes"]), elapsed))
    for name in names:
        wrong, unsure, doubtful, total = results[name]
        n = sum(t[0] for t in total.values())
        correct = sum(t[1] for t in total.values())
        worst = max(total.values(), key=lambda t: t[3])
        print("\n%s: %d cases, %.4f %% correctly rounded, %d misrounded, max %.3f ulp at %s; "
              "%d undecided, %d disputed references"
              % (name, n, 100.0 * correct / max(n, 1), len(wrong), worst[3],
                 args_text(worst[4]) if worst[4] else "-", len(unsure), len(doubtful)))
        print("  %-42s %9s %12s %10s  %s" % ("region", "cases", "correct", "max ulp", "at"))
        for region in FUNCTIONS[name].region_names():
            t = total.get(region)
            if not t:
                continue
            print("  %-42s %9d %11.4f%% %10.3f  %s" % (region, t[0], 100.0 * t[1] / max(t[0], 1), t[3],
                                                       args_text(t[4]) if t[4] else "-"))
        for region, args, got, cr, err, how in sorted(wrong, key=lambda w: -w[4])[:listed]:
            print("  misrounded %s = %s, correctly rounded %s, %.3f ulp (%s; %s)"
                  % (args_text(args), float_text(got), float_text(cr), err, region, how))
        for region, args, got in unsure[:listed]:
            print("  undecided reference %s (library %s; %s)" % (args_text(args), float_text(got), region))
        for region, args, got, cr, second in doubtful[:listed]:
            print("  disputed reference %s: library %s, mpmath %s, second method %s (%s)"
                  % (args_text(args), float_text(got), float_text(cr),
                     float_text(second) if second is not None else "failed", region))
    # The same, one tab-separated record a line, for tools/campaign/campaign.py.
    for name in names:
        wrong, unsure, doubtful, total = results[name]
        for region in FUNCTIONS[name].region_names():
            t = total.get(region)
            if t:
                print("summary\t%s\t%s\t%d\t%d\t%d\t%.3f\t%s" % (name, region, t[0], t[1], t[2], t[3],
                                                                 args_text(t[4]) if t[4] else "-"))
        for region, args, got, cr, err, how in wrong:
            print("misrounded\t%s\t%s\t%s\t%s\t%s\t%.3f\t%s" % (name, region, args_text(args), hex_float(got),
                                                                  hex_float(cr), err, how))
        for region, args, got, cr, second in doubtful:
            print("disputed\t%s\t%s\t%s\t%s\tmpmath %s, second method %s"
                  % (name, region, args_text(args), hex_float(got), hex_float(cr),
                     hex_float(second) if second is not None else "failed"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
