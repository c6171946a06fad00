"""Elliptic integrals: Carlson's symmetric integrals at double arguments (for
the workers in double and long double) and the six Legendre forms at float
arguments, all from mpmath. The Legendre forms take the modulus k; mpmath
takes the parameter m = k^2, formed exactly here."""

import math
import random

from mpmath import mp, mpf, re

from reference.common import FLT_MAX, WORK_BITS, f32, log_spread, spread

HALF_PI = math.pi / 2
FLT_MIN = 1.1754943508222875e-38


def dbl_log(rng, lo, hi):
    """A double spread log-uniformly over [lo, hi] (all 53 bits random)."""
    return math.exp(rng.uniform(math.log(lo), math.log(hi)))


# ---- Carlson integrals (double arguments) ---------------------------------

def positive_triples(rng, count, spread_lo=1e-3, spread_hi=1e3):
    return [tuple(dbl_log(rng, spread_lo, spread_hi) for _ in range(3)) for _ in range(count)]


def duplication_triples(rng, reach):
    """All different and non-zero: spread over [1e-3, 1e3], over
    [1/reach, reach], and nearly equal (the series after few duplications)."""
    cases = positive_triples(rng, 400)
    cases += [tuple(dbl_log(rng, 1 / reach, reach) for _ in range(3)) for _ in range(60)]
    for _ in range(60):
        x = dbl_log(rng, 1e-2, 1e2)
        cases.append((x, x * (1 + rng.uniform(-1e-3, 1e-3)), x * (1 + rng.uniform(-1e-6, 1e-6))))
    return cases


def rf_grid():
    rng = random.Random(71)
    cases = duplication_triples(rng, 1e300)
    # One zero (AGM form), two equal (RC), all equal.
    for _ in range(80):
        a, b = dbl_log(rng, 1e-6, 1e6), dbl_log(rng, 1e-6, 1e6)
        cases += [(0.0, a, b), (a, 0.0, b), (a, b, 0.0), (a, a, b), (a, b, a), (b, a, a)]
    cases += [(1.0, 1.0, 1.0), (0.0, 1.0, 1.0), (0.0, 1.0, 1.0 + 2.0 ** -40)]
    return cases


def rd_grid():
    rng = random.Random(72)
    cases = duplication_triples(rng, 1e100)
    for _ in range(60):
        a, b = dbl_log(rng, 1e-6, 1e6), dbl_log(rng, 1e-6, 1e6)
        # zero first or second argument (AGM); y = z and x = y closed forms
        cases += [(0.0, a, b), (a, 0.0, b), (a, b, b), (b, a, b), (a, a, b)]
        # the same, with the two distinct values closer than the closed-form
        # threshold, so that the duplication takes them
        c = a * rng.uniform(1.0, 1.3)
        cases += [(a, c, c), (c, a, c), (c, c, a), (a, a, c)]
    cases += [(1.0, 1.0, 1.0), (0.0, 1.0, 1.0), (1.0, 2.0, 2.0), (1.0, 1.1, 1.1)]
    return cases


def rj_grid():
    rng = random.Random(73)
    cases = [t + (dbl_log(rng, 1e-3, 1e3),) for t in positive_triples(rng, 400)]
    # p < 0: the Cauchy principal value
    cases += [t + (-dbl_log(rng, 1e-3, 1e3),) for t in positive_triples(rng, 150)]
    for _ in range(50):
        a, b, p = dbl_log(rng, 1e-3, 1e3), dbl_log(rng, 1e-3, 1e3), dbl_log(rng, 1e-3, 1e3)
        cases += [(0.0, a, b, p), (a, b, 0.0, p), (a, b, p, p)]
    cases += [(0.0, 1.0, 2.0, 3.0)]
    return cases


def rj_equal_grid():
    """Two or three equal arguments: the closed forms through RC, and the
    duplication where p is too close to the double argument for them."""
    rng = random.Random(77)
    cases = []
    for _ in range(60):
        a, b, p = dbl_log(rng, 1e-3, 1e3), dbl_log(rng, 1e-3, 1e3), dbl_log(rng, 1e-3, 1e3)
        q = a * rng.uniform(0.9, 1.1)
        cases += [(a, a, a, p), (a, a, a, q), (a, a, a, a), (a, a, b, p), (a, a, b, q),
                  (b, a, a, p), (b, a, a, q), (a, a, b, a)]
    cases += [(1.0, 1.0, 1.0, 1.0)]
    return cases


def rc_grid():
    rng = random.Random(74)
    cases = []
    for _ in range(300):
        x, y = dbl_log(rng, 1e-4, 1e4), dbl_log(rng, 1e-4, 1e4)
        cases += [(x, y), (x, -y)]
    for _ in range(100):
        x = dbl_log(rng, 1e-2, 1e2)
        # y/x on both sides of 1/2 (the two log forms) and close to 1
        cases += [(x, x * rng.uniform(0.01, 0.5)), (x, x * rng.uniform(0.5, 1.0)),
                  (x, x * (1 + rng.uniform(-1e-5, 1e-5)))]
    cases += [(0.0, dbl_log(rng, 1e-4, 1e4)) for _ in range(20)]
    cases += [(1.0, 1.0), (0.0, 1.0), (2.0, -1.0)]
    return cases


def rc1p_grid():
    rng = random.Random(75)
    ys = [dbl_log(rng, 1e-20, 1e10) for _ in range(150)]
    ys += [-dbl_log(rng, 1e-20, 0.5) for _ in range(150)]
    ys += [-rng.uniform(0.5, 1.0) for _ in range(100)]
    ys += [-1 - dbl_log(rng, 1e-10, 1e10) for _ in range(100)]
    ys += [0.0, -0.75, -0.5, 1.0]
    return [(y,) for y in ys]


def rg_grid():
    rng = random.Random(76)
    cases = positive_triples(rng, 300)
    for _ in range(60):
        a, b = dbl_log(rng, 1e-6, 1e6), dbl_log(rng, 1e-6, 1e6)
        cases += [(0.0, a, b), (a, a, b), (a, b, b), (0.0, a, a), (a, 0.0, 0.0), (a, a, a)]
    cases += [(0.0, 1.0, 1.0), (1.0, 1.0, 1.0), (1.0, 0.0, 0.0)]
    return cases


def rc1p(y):
    return mp.elliprc(1, 1 + y)


def rj_value(x, y, z, p):
    # For p < 0 mpmath returns the limit from one side of the pole; its real
    # part is the principal value.
    return re(mp.elliprj(x, y, z, p))


# ---- Legendre forms (float arguments) -------------------------------------

def moduli(rng, count):
    """k over (-1, 1), half of them dense next to +-1."""
    ks = spread(rng, -1.0, 1.0, count // 2)
    for _ in range(count - count // 2):
        k = f32(1 - dbl_log(rng, 2.0 ** -24, 0.5))
        ks.append(k if rng.random() < 0.5 else -k)
    return [k for k in ks if abs(k) < 1]


def characteristics(rng, count):
    """nu over (-inf, 1), dense next to 1 and spread over large negatives."""
    nus = spread(rng, -1.0, 1.0, count // 3)
    nus += [f32(1 - dbl_log(rng, 2.0 ** -24, 0.5)) for _ in range(count // 3)]
    nus += [-f32(dbl_log(rng, 1e-6, 1e30)) for _ in range(count - 2 * (count // 3))]
    return [nu for nu in nus if nu < 1]


def angles(rng, count):
    """phi over several quarter periods either side of 0, and large."""
    phis = spread(rng, -8.0, 8.0, count // 2)
    phis += log_spread(rng, 1e-6, 1.5, count // 6)
    phis += [f32(math.copysign(dbl_log(rng, 10.0, 1e6), rng.uniform(-1, 1)))
             for _ in range(count // 6)]
    phis += [f32(math.copysign(dbl_log(rng, 2.0 ** 50, 1e30), rng.uniform(-1, 1)))
             for _ in range(count - len(phis))]
    return phis


def comp_k_grid():
    rng = random.Random(81)
    return [(k,) for k in moduli(rng, 1200) + [0.0, 0.5, -0.5]]


def comp_pi_grid():
    rng = random.Random(83)
    ks = moduli(rng, 40) + [0.0, 0.5]
    nus = characteristics(rng, 48) + [0.0, -0.5, f32(0.99999994)]
    return [(k, nu) for k in ks for nu in nus]


def incomplete_grid(seed):
    rng = random.Random(seed)
    cases = []
    for k in moduli(rng, 40) + [0.0, 0.5]:
        cases += [(k, phi) for phi in angles(rng, 36)]
    # |k| = 1: finite up to pi/2
    cases += [(1.0, phi) for phi in spread(rng, -1.5, 1.5, 40)]
    # next to the quarter periods, where sin r -> 1, with |k| next to 1
    for k in [f32(1 - dbl_log(rng, 2.0 ** -24, 1e-2)) for _ in range(12)] + [1.0, -1.0]:
        for j in (1, 2, 3, 5) if abs(k) < 1 else (1,):
            for _ in range(5):
                phi = f32(j * HALF_PI * (1 - (dbl_log(rng, 1e-8, 1e-3))))
                cases.append((k, phi if rng.random() < 0.5 else -phi))
    return cases


def ellint_2_grid():
    """As for F, and with |k| = 1 on every quarter period as well."""
    rng = random.Random(86)
    cases = incomplete_grid(84)
    for k in (1.0, -1.0):
        for j in range(1, 7):
            phi = f32(j * HALF_PI * (1 + rng.uniform(-1e-3, 1e-3)))
            cases += [(k, phi), (k, -phi), (k, f32(j * HALF_PI))]
    return cases


def ellint_3_grid():
    rng = random.Random(85)
    cases = []
    for k in moduli(rng, 14) + [0.0, 0.5]:
        for nu in characteristics(rng, 14) + [-0.5, f32(1e-8)]:
            cases += [(k, nu, phi) for phi in angles(rng, 12)]
        # nu > 1 below the pole of the integrand
        for _ in range(13):
            nu = f32(dbl_log(rng, 1.0, 1e4))
            top = math.asin(math.sqrt(1 / nu))
            cases.append((k, nu, f32(rng.uniform(-top, top) * 0.999)))
    # |k| = 1 with phi below pi/2 (the atanh form for nu > 0)
    for _ in range(60):
        nu = rng.choice([f32(rng.uniform(-5, 1)), f32(rng.uniform(1, 4))])
        top = math.asin(math.sqrt(1 / nu)) if nu > 1 else 1.5
        cases.append((rng.choice([1.0, -1.0]), nu, f32(rng.uniform(-top, top) * 0.999)))
    return cases


def ellint_3_unit_grid():
    """nu = 1: the pole at pi/2, so phi below it, k across [-1, 1]."""
    rng = random.Random(88)
    cases = []
    for k in moduli(rng, 40) + [0.0, 0.5, 1.0, -1.0]:
        cases += [(k, 1.0, f32(rng.uniform(-1.5707, 1.5707))) for _ in range(8)]
        cases.append((k, 1.0, f32(1.5707962)))
    return cases


def ellint_3_unit_modulus_grid():
    """The face |k| = 1 below pi/2: nu from -1e30 through 0 and 1 to 1e30
    (below the pole sin^2 phi = 1/nu for nu > 1), dense next to 0 and 1,
    and phi from 2^-125 to the float below pi/2, either sign; with the
    reported cases."""
    rng = random.Random(89)
    nus = [-f32(dbl_log(rng, 1e-30, 1e30)) for _ in range(10)] + [-1.0, -0.5]
    nus += [f32(dbl_log(rng, 2.0 ** -100, 1e-3)) for _ in range(5)]
    nus += spread(rng, 0.0, 1.0, 6) + [0.5, 0.75]
    nus += [f32(1 - dbl_log(rng, 2.0 ** -24, 0.5)) for _ in range(8)] + [f32(0.99999994), 1.0]
    nus += [f32(1 + dbl_log(rng, 2.0 ** -23, 0.5)) for _ in range(5)] + [1.5, 2.0]
    nus += [f32(dbl_log(rng, 2.0, 1e30)) for _ in range(6)]
    cases = []
    for nu in nus:
        top = math.asin(math.sqrt(1 / nu)) if nu > 1 else HALF_PI
        phis = [f32(dbl_log(rng, 2.0 ** -125, 1e-3) * top) for _ in range(6)]
        phis += [f32(rng.uniform(1e-3, 1) * top) for _ in range(6)]
        phis += [f32(top * (1 - dbl_log(rng, 2.0 ** -23, 1e-2))) for _ in range(5)]
        if nu <= 1:
            phis += [float.fromhex("0x1.921fb4p+0"), float.fromhex("0x1.921fb2p+0")]
        for phi in phis:
            if 0 < phi < top:
                k = rng.choice([1.0, -1.0])
                cases.append((k, nu, phi if rng.random() < 0.75 else -phi))
    hexes = [("0x1.fffffcp-1", "0x1.6bf79p-57"), ("0x1.fae148p-1", "0x1.b7cdfep-34"),
             ("0x1.0d847p-25", "0x1.000004p-76"), ("0x1.7193fap-87", "0x1.f56e5cp-86"),
             ("0x1p-80", "0x1.921fb4p+0"), ("0x1.734364p+9", "0x1.3fa08ep-75")]
    ks = [1.0, 1.0, 1.0, 1.0, -1.0, 1.0]
    cases += [(k, float.fromhex(nu), float.fromhex(phi)) for k, (nu, phi) in zip(ks, hexes)]
    return [c for c in cases if normal_float_pi(c)]


def ellint_3_hard_grid():
    """The largest errors the accuracy campaign found (k, nu, phi): nu sin^2
    phi next to the pole with nu beyond 2^24, where 1 - nu in float lost
    nu's low bits, and below 2^24, where the double sin phi left 2^-52 in
    1 - nu sin^2 phi; k next to +-1 with phi next to pi/2 and nu down to
    -2^41, where the transformed characteristic rounds to 1; nu < 1 with
    1 - nu inexact in float."""
    hexes = [
        ("-0x1.fff446p-1", "0x1.058c22p+24", "0x1.fa8a2ap-13"),
        ("-0x1.443ab2p-45", "0x1.307ac8p+25", "-0x1.4bf772p-13"),
        ("-0x1.157b3ep-1", "0x1.b9ced8p+24", "0x1.85bc0cp-13"),
        ("-0x1.c6f642p-2", "0x1.ef4f3p+24", "0x1.70117p-13"),
        ("0x1.fff50ep-1", "0x1.c2502ap+2", "0x1.8bd2fcp-2"),
        ("0x1.eacc5cp-1", "0x1.b70564p+2", "0x1.9127eep-2"),
        ("0x1.d65cfep-3", "0x1.75db72p+6", "0x1.a87034p-4"),
        ("-0x1.fe963cp-1", "0x1.20eafp+1", "0x1.74e4a4p-1"),
        ("0x1.fff2ecp-1", "-0x1.0701fap+41", "-0x1.921fb4p+0"),
        ("0x1.ffffeap-1", "-0x1.0b257ap+34", "-0x1.921fb4p+0"),
        ("-0x1.fffda8p-1", "-0x1.09afa6p+40", "0x1.921fb4p+0"),
        ("0x1.fffffp-1", "-0x1.590fecp+33", "0x1.921fb2p+0"),
        ("-0x1.ff9e42p-1", "-0x1.168bfcp+52", "0x1.921fb4p+0"),
        ("-0x1.ffacb4p-1", "0x1.f8e096p-2", "-0x1.42f7f6p+2"),
        ("-0x1.fffa3p-1", "0x1.d15e1ep-2", "0x1.fa1d5ep+2"),
    ]
    return [tuple(float.fromhex(a) for a in c) for c in hexes]


def comp_pi_hard_grid():
    """The largest errors the accuracy campaign found (k, nu): k next to
    +-1 with nu in (1/4, 1/2), where 1 - nu in float was inexact."""
    hexes = [("0x1.fffff8p-1", "0x1.f4ba1ap-2"), ("-0x1.ffffb2p-1", "0x1.fcd60ep-2"),
             ("-0x1.fffff8p-1", "0x1.f2f08ep-2"), ("-0x1.fffe8cp-1", "0x1.f10f6ep-2"),
             ("0x1.ffffe6p-1", "0x1.c5214ep-2")]
    return [tuple(float.fromhex(a) for a in c) for c in hexes]


def pi_unit_modulus(k, nu, phi):
    """Pi(nu, phi, +-1) by partial fractions, int_0^sin phi ds/((1 - nu s^2)
    (1 - s^2)), at the working precision (far above the cancellation next to
    nu = 1), confirmed by mpmath's ellippi."""
    s = mp.sin(phi)
    if nu == 1:
        t = mp.tan(phi)
        v = (t / mp.cos(phi) + mp.asinh(t)) / 2
    elif nu > 0:
        w = mp.sqrt(nu)
        v = (mp.atanh(s) - w * mp.atanh(w * s)) / (1 - nu)
    else:
        w = mp.sqrt(-nu)
        v = (mp.atanh(s) + w * mp.atan(w * s)) / (1 - nu)
    check = mp.ellippi(nu, phi, 1)
    assert abs(v - check) <= abs(v) * mpf(2) ** -100, (k, nu, phi)
    return v


def pi_checked(*args):
    """Pi(nu, phi, k) (args k, nu, phi) or Pi(nu, k) (args k, nu) from
    mpmath's ellippi, confirmed at 128 more bits: the tables of the accurate
    path lie next to float midpoints, where a reference must hold far more
    digits than the float."""
    k, nu = args[0], args[1]
    v = mp.ellippi(nu, args[2], m_of(k)) if len(args) == 3 else mp.ellippi(nu, m_of(k))
    with mp.workprec(mp.prec + 128):
        w = mp.ellippi(nu, args[2], m_of(k)) if len(args) == 3 else mp.ellippi(nu, m_of(k))
    assert abs(v - w) <= abs(w) * mpf(2) ** -(WORK_BITS - 40), args
    return v


def ellint_3_rounding_grid():
    """Calls whose double evaluation leaves two floats within its error bound,
    so that the double-double path decides them (k, nu, phi): the first 40
    of the elliptic campaign's samples (seed 1) that
    `build-campaign/mirel_ellint_3_bound 3000000 --hard 40 ellint_3` lists:
    next to the pole nu sin^2 phi = 1, nu next to 1, k next to +-1, angles
    beyond pi/2 with nu down to -1e26."""
    hexes = [
        ("0x1.f1b68ap-1", "0x1.fffffap-1", "0x1.23b92ap+14"),
        ("0x1.fffffap-1", "0x1.2607ep+3", "0x1.584362p-2"),
        ("-0x1.f0470cp-82", "-0x1.257cecp+45", "0x1.921fb4p+1"),
        ("0x1.ffc55p-1", "0x1.794576p+0", "0x1.ef9b9p-1"),
        ("0x1.9d512cp-2", "0x1.fff5dep-1", "-0x1.56106p+2"),
        ("-0x1.8efb5ep-73", "0x1.91b41ep+2", "0x1.a471cep-2"),
        ("0x1.ffffb6p-1", "0x1.376626p+7", "0x1.489c0cp-4"),
        ("-0x1.f8efcep-2", "-0x1.0d7b08p-2", "-0x1.0036a6p+3"),
        ("0x1.d7ea4ep-1", "0x1.91f67ap-2", "0x1.b937bp-2"),
        ("-0x1.08db38p-61", "0x1.fffff4p-1", "-0x1.dfef1p+0"),
        ("0x1.6ba2a6p-1", "0x1.3b96f2p+3", "0x1.4bd9acp-2"),
        ("-0x1.fa7cdap-1", "0x1.e6f7ecp-1", "0x1.af4816p+1"),
        ("-0x1.54baa8p-1", "-0x1.314e88p+86", "-0x1.e613c4p+4"),
        ("-0x1.fff644p-1", "0x1.ff8f66p-1", "-0x1.aaac78p+17"),
        ("-0x1.fffffcp-1", "0x1.a6c15ep-1", "0x1.de27e8p+2"),
        ("0x1.80acf2p-1", "0x1.ff6dfap-1", "0x1.0295bep+1"),
        ("0x1.7a3ff4p-2", "0x1.f669c8p+2", "0x1.75b7b4p-2"),
        ("-0x1.9c4662p-6", "-0x1.4d6918p-1", "0x1.2e28b6p+3"),
        ("-0x1.ffffdep-1", "0x1.ffd9cap-1", "0x1.6c951ep+0"),
        ("-0x1.fffffp-1", "-0x1.567becp+4", "-0x1.6148b4p+0"),
        ("-0x1.a14986p-1", "0x1.e54426p-5", "0x1.6f0b08p+2"),
        ("0x1.ffd108p-1", "0x1.91bfa2p+1", "0x1.33134ap-1"),
        ("0x1.f86fc8p-1", "-0x1.ccc544p+60", "-0x1.a806bep-1"),
        ("0x1.ff2aa4p-1", "0x1.fedbd8p-1", "0x1.2df948p+15"),
        ("0x1.f3523p-75", "0x1.1b29d6p-1", "0x1.30f73ap+2"),
        ("0x1.fffffcp-1", "0x1p+0", "-0x1.888546p+0"),
        ("-0x1.1e297cp-1", "0x1.ffb128p-1", "0x1.7e9bcap+18"),
        ("-0x1.aecfb4p-17", "0x1.0533d8p+0", "0x1.6ddf3p+0"),
        ("0x1.c8f07cp-1", "0x1.fc8c78p-1", "-0x1.592216p+2"),
        ("-0x1.91b3c8p-3", "-0x1.902e26p-1", "-0x1.1dc2eep+2"),
        ("-0x1.f68b36p-37", "-0x1.21569ap+91", "-0x1.3dfcdcp+0"),
        ("-0x1.1dbffep-1", "-0x1.aeab3ep+18", "0x1.16c186p+0"),
        ("0x1.0bb446p-3", "0x1.ffef5p-1", "0x1.b19f9ep+15"),
        ("0x1.ff8cbap-1", "-0x1.59c92cp+54", "-0x1.921fb6p+1"),
        ("0x1.56f1acp-28", "0x1.fff276p-1", "-0x1.10e17ep+3"),
        ("0x1.6d7766p-4", "-0x1.7a2bfep+2", "-0x1.24f29ap+10"),
        ("0x1.ff823ap-1", "0x1.acd83cp+1", "0x1.27ec7cp-1"),
        ("-0x1.3706d2p-3", "-0x1.94594ep-1", "-0x1.6924aap+0"),
        ("-0x1.d6d6f2p-1", "0x1.2c3fc8p-1", "0x1.47b684p+2"),
        ("0x1.ffffe4p-1", "0x1.916606p+0", "0x1.d995d8p-1"),
    ]
    return [tuple(float.fromhex(a) for a in c) for c in hexes]


def comp_ellint_3_rounding_grid():
    """As ellint_3_rounding_grid, for Pi(nu, k) (k, nu): `... --hard 30
    comp_ellint_3`."""
    hexes = [
        ("-0x1.fff5c4p-1", "0x1.132184p-2"),
        ("0x1.9fed22p-2", "-0x1.13e1c4p-4"),
        ("0x1.737a6ep-34", "0x1.1a7e9cp-23"),
        ("0x1.33d54ap-99", "-0x1.5baa4ep-26"),
        ("0x1.f90bc2p-1", "-0x1.1aa1cp+39"),
        ("-0x1.ff5f0ep-1", "0x1.97945ap-2"),
        ("-0x1.65eb5ap-1", "0x1.e9cec2p-1"),
        ("0x1.f3fp-3", "-0x1.6ae56ap-1"),
        ("-0x1.4e855p-52", "-0x1.65ddd4p-18"),
        ("0x1.fffffap-1", "0x1.64e398p-1"),
        ("-0x1.ffffep-1", "-0x1.14e2a6p-1"),
        ("-0x1.fffea8p-1", "0x1.85bd46p-4"),
        ("0x1.fff83ap-1", "0x1.fffd48p-1"),
        ("0x1.fff89ep-1", "-0x1.4890ecp-2"),
        ("-0x1.3e9396p-1", "-0x1.33c39cp-1"),
        ("0x1.ffff36p-1", "0x1.8ea7dcp-1"),
        ("0x1.fffffep-1", "0x1.41290cp-36"),
        ("-0x1.fe90a2p-3", "-0x1.bea636p-1"),
        ("-0x1.fffa6p-1", "0x1.6b36d6p-1"),
        ("0x1.eaaa42p-1", "-0x1.be5cfcp-44"),
        ("-0x1.ffb4aep-1", "-0x1.e0052p-2"),
        ("0x1.fffffcp-1", "-0x1.3b72d6p-2"),
        ("-0x1.ffff88p-1", "-0x1.649ef6p-2"),
        ("-0x1.ffff6cp-1", "-0x1.96df2ep+0"),
        ("-0x1.ff69d2p-1", "-0x1.dccf5ep-1"),
        ("-0x1.fffffep-1", "0x1.3b9504p-36"),
        ("0x1.fffffap-1", "-0x1.dbcec2p-4"),
        ("-0x1.dd4b0ap-2", "-0x1.485088p-21"),
        ("0x1.e8bdacp-38", "-0x1.6825ep+71"),
        ("-0x1.ff7b22p-1", "-0x1.29f524p-2"),
    ]
    return [tuple(float.fromhex(a) for a in c) for c in hexes]


def ellint_checked(kind):
    """F(phi, k) (kind 1, mpmath's ellipf) or E(phi, k) (kind 2, ellipe)
    of args (k, phi), confirmed at 128 more bits, as pi_checked."""
    f = mp.ellipf if kind == 1 else mp.ellipe

    def value(k, phi):
        v = f(phi, m_of(k))
        with mp.workprec(mp.prec + 128):
            w = f(phi, m_of(k))
        assert abs(v - w) <= abs(w) * mpf(2) ** -(WORK_BITS - 40), (k, phi)
        return v
    return value


def ellint_1_rounding_grid():
    """As ellint_3_rounding_grid, for F(phi, k) (k, phi): the first 40 that
    `build-campaign/mirel_ellint_3_bound 3000000 --hard 40 ellint_1` lists
    (k next to +-1, angles next to multiples of pi/2 and beyond)."""
    hexes = [
        ("0x1.3fbefap-2", "-0x1.e6c7d2p+2"),
        ("0x1.ffffep-1", "-0x1.4b1b96p+1"),
        ("0x1.ffd584p-1", "-0x1.03cc8ep+0"),
        ("-0x1.ffff4cp-1", "-0x1.921fb8p+0"),
        ("0x1.ffffe6p-1", "-0x1.3d0e14p-1"),
        ("-0x1.f914eep-1", "0x1.2c0bdap+67"),
        ("-0x1.fcceecp-1", "-0x1.8bedc2p-1"),
        ("-0x1.10c48ep-1", "-0x1.68c0fcp+0"),
        ("0x1.3929a8p-3", "0x1.921faap+2"),
        ("0x1.fffefap-1", "-0x1.3d580ep+82"),
        ("-0x1.cd48a6p-1", "0x1.243c3cp+3"),
        ("0x1.fff5cep-1", "-0x1.23ac52p+1"),
        ("0x1.fe2442p-1", "0x1.37d28ep+3"),
        ("-0x1.fbb9bep-1", "-0x1.6ce44p+0"),
        ("-0x1.ffe638p-1", "-0x1.921fb2p+0"),
        ("0x1.fffff8p-1", "0x1.d57ec2p+2"),
        ("-0x1.ffff4cp-1", "0x1.921fb8p+0"),
        ("0x1.fffffep-1", "0x1.8bbf74p+0"),
        ("0x1.ffff9ep-1", "-0x1.921fbcp+0"),
        ("-0x1.9e5faep-2", "0x1.92203ap+1"),
        ("0x1.373034p-1", "0x1.921ddcp+2"),
        ("0x1.214196p-1", "0x1.922824p+0"),
        ("0x1.920b52p-2", "0x1.2d97c8p+2"),
        ("-0x1.fe333ep-1", "-0x1.a67978p-3"),
        ("0x1.f1b636p-1", "0x1.86cb28p-1"),
        ("0x1.ffe638p-1", "-0x1.921fb2p+0"),
        ("-0x1.fd36c6p-1", "-0x1.921fb4p+1"),
        ("0x1.ffe1dep-1", "0x1.5d57c2p-2"),
        ("0x1.108f1ap-2", "0x1.92189ap+2"),
        ("0x1.ffffc2p-1", "-0x1.e634c4p-2"),
        ("-0x1.b488e4p-3", "0x1.921fb6p+2"),
        ("-0x1.ffeb92p-1", "0x1.e7a7c4p-1"),
        ("0x1.8da488p-1", "-0x1.921fcp+1"),
        ("-0x1.ffe42ep-1", "-0x1.09cf84p+2"),
        ("0x1.18a74cp-1", "0x1.921f9cp+2"),
        ("0x1.ffff9ep-1", "-0x1.921fbcp+0"),
        ("-0x1.ffe726p-1", "0x1.06d4eap+2"),
        ("0x1.500d28p-1", "0x1.10b8cep+3"),
        ("0x1.57c964p-2", "-0x1.921b2p+2"),
        ("-0x1.c51182p-1", "0x1.1d1096p+96"),
    ]
    return [tuple(float.fromhex(a) for a in c) for c in hexes]


def ellint_2_rounding_grid():
    """As ellint_1_rounding_grid, for E(phi, k): `... --hard 40 ellint_2`,
    calls that both E's first evaluation and the bound of its second leave
    open."""
    hexes = [
        ("0x1.fffd26p-1", "-0x1.105568p+3"),
        ("0x1.1c1bap-2", "0x1.5dee38p-1"),
        ("-0x1.570ecp-1", "0x1.c5b9fep+1"),
        ("-0x1.7d3a64p-2", "-0x1.586f26p+1"),
        ("0x1.ce04f4p-1", "0x1.3bac18p+6"),
        ("-0x1.2749fep-2", "0x1.15ed5ap+2"),
        ("0x1.516d7p-9", "0x1.5c54c6p+1"),
        ("-0x1.a7691cp-1", "0x1.74e1a2p-4"),
        ("0x1.fff6d4p-1", "0x1.9eda96p+2"),
        ("0x1.fec596p-1", "0x1.5ae768p+2"),
        ("-0x1.ffec7ap-1", "-0x1.351dcp-2"),
        ("0x1.ebad52p-1", "-0x1.e741ap-2"),
        ("-0x1.f72708p-1", "0x1.95c802p+2"),
        ("-0x1.95a4fcp-2", "-0x1.921fb4p+2"),
        ("-0x1.ffff74p-1", "0x1.921f44p+0"),
        ("0x1.953302p-3", "-0x1.82ab7ep+2"),
        ("-0x1.ffffbcp-1", "-0x1.7f105ep+0"),
        ("-0x1.fffffep-1", "0x1.8fe2a8p+2"),
        ("0x1.ae660ap-1", "-0x1.2d97c6p+2"),
        ("-0x1.9aa232p-2", "0x1.921fb4p+0"),
        ("0x1.112408p-6", "-0x1.8bab22p+2"),
        ("0x1.32ddaap-2", "0x1.06669cp+16"),
        ("0x1.ffb024p-1", "-0x1.516742p+0"),
        ("-0x1.ffff1p-1", "-0x1.3e20bcp-1"),
        ("-0x1.eb9e66p-1", "-0x1.2da4e6p+2"),
        ("-0x1.75122cp-5", "0x1.d1c50ap+67"),
        ("0x1.e06856p-3", "0x1.921fb6p+2"),
        ("0x1.2755dcp-1", "0x1.921fb6p+2"),
        ("0x1.301f52p-1", "0x1.8ea02ep+25"),
        ("-0x1.fffff6p-1", "-0x1.3afabp-2"),
        ("0x1.ffffbep-1", "-0x1.44ff2cp+47"),
        ("-0x1.d09e2p-1", "0x1.30315ap+44"),
        ("-0x1.773352p-1", "0x1.2b6b24p+1"),
        ("-0x1.41b95ep-1", "-0x1.18ed6ap+76"),
        ("-0x1.c3865p-1", "-0x1.920b0ap+2"),
        ("-0x1.10298ap-1", "-0x1.6d98d8p+0"),
        ("-0x1.1635cep-1", "-0x1.921fcep+2"),
        ("0x1.09925cp-2", "0x1.2d9bbap+2"),
        ("-0x1.fbc294p-1", "0x1.92210cp+1"),
        ("0x1.94d26cp-1", "0x1.92205p+1"),
    ]
    return [tuple(float.fromhex(a) for a in c) for c in hexes]


def normal_float_pi(args):
    with mp.workprec(WORK_BITS):
        v = abs(pi_unit_modulus(*[mpf(a) for a in args]))
    return FLT_MIN <= v <= FLT_MAX


def atanh_grid():
    """Double arguments for the long double atanh: each of its forms, and
    next to +-1."""
    rng = random.Random(87)
    xs = [dbl_log(rng, 1e-12, 1e-9) for _ in range(30)]      # x
    xs += [dbl_log(rng, 4e-10, 1.8e-5) for _ in range(60)]   # x + x^3/3
    xs += [dbl_log(rng, 1.9e-5, 0.5) for _ in range(120)]    # log1p difference
    xs += [rng.uniform(0.5, 1.0) for _ in range(120)]        # log quotient
    xs += [1 - dbl_log(rng, 2.0 ** -53, 1e-3) for _ in range(60)]
    return [(x,) for x in xs] + [(-x,) for x in xs[::3]] + [(0.0,)]


def m_of(k):
    return mpf(k) * mpf(k)


TABLES = {
    "carlson_rf": (lambda x, y, z: mp.elliprf(x, y, z), rf_grid),
    "carlson_rd": (lambda x, y, z: mp.elliprd(x, y, z), rd_grid),
    "carlson_rj": (rj_value, rj_grid),
    "carlson_rj_equal": (rj_value, rj_equal_grid),
    "carlson_rc": (lambda x, y: mp.elliprc(x, y), rc_grid),
    "carlson_rc1p": (rc1p, rc1p_grid),
    "carlson_rg": (lambda x, y, z: mp.elliprg(x, y, z), rg_grid),
    "atanh": (lambda x: mp.atanh(x), atanh_grid),
    "comp_ellint_1": (lambda k: mp.ellipk(m_of(k)), comp_k_grid),
    "comp_ellint_2": (lambda k: mp.ellipe(m_of(k)), comp_k_grid),
    "comp_ellint_3": (lambda k, nu: mp.ellippi(nu, m_of(k)), comp_pi_grid),
    "ellint_1": (lambda k, phi: mp.ellipf(phi, m_of(k)), lambda: incomplete_grid(82)),
    "ellint_2": (lambda k, phi: mp.ellipe(phi, m_of(k)), ellint_2_grid),
    "ellint_3": (lambda k, nu, phi: mp.ellippi(nu, phi, m_of(k)), ellint_3_grid),
    "ellint_3_unit_nu": (lambda k, nu, phi: mp.ellippi(nu, phi, m_of(k)), ellint_3_unit_grid),
    "ellint_3_unit_modulus": (pi_unit_modulus, ellint_3_unit_modulus_grid),
    "ellint_3_hard": (lambda k, nu, phi: mp.ellippi(nu, phi, m_of(k)), ellint_3_hard_grid),
    "comp_ellint_3_hard": (lambda k, nu: mp.ellippi(nu, m_of(k)), comp_pi_hard_grid),
    "ellint_3_rounding": (pi_checked, ellint_3_rounding_grid),
    "comp_ellint_3_rounding": (pi_checked, comp_ellint_3_rounding_grid),
    "ellint_1_rounding": (ellint_checked(1), ellint_1_rounding_grid),
    "ellint_2_rounding": (ellint_checked(2), ellint_2_rounding_grid),
}
