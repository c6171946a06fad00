"""Gamma family: Γ, ln|Γ| with its sign, Γ(1 + x) − 1, the gamma ratios, the
double factorial and the beta function.

The internal workers are tested in double and long double, so most grids
hold double arguments (the long double tests read them exactly); the beta
grid holds floats for mirel_betaf."""

import math
import random

from mpmath import mp, mpf

from reference.common import f32, log_spread


def gamma(z):
    return mp.gamma(z)


def lgamma_with_sign(z, sign):
    # sign is the expected sign of Γ(z), carried as a second column.
    return mp.log(abs(mp.gamma(z))) if abs(z) < 1e6 else mp.loggamma(z).real


def tgamma1pm1(dz):
    # 1 + dz must stay exact for dz down to 1e-300: widen the precision.
    with mp.workprec(mp.prec + max(0, -int(mp.log(abs(dz), 2))) if dz else mp.prec):
        return mp.gamma(1 + dz) - 1


def gamma_ratio(a, b):
    return mp.gamma(a) / mp.gamma(b) if max(a, b) < 1e5 else mp.exp(mp.loggamma(a) - mp.loggamma(b))


def delta_ratio(z, d):
    return gamma_ratio(z, z + d)


def double_factorial(i):
    return mp.fac2(i)


def beta(a, b):
    return mp.beta(a, b)


def uniform(rng, lo, hi, count):
    return [rng.uniform(lo, hi) for _ in range(count)]


def log_uniform(rng, lo, hi, count):
    return [math.exp(rng.uniform(math.log(lo), math.log(hi))) for _ in range(count)]


def non_integer(zs):
    return [z for z in zs if z != math.floor(z)]


def gamma_args(seed, top, bottom):
    """Every region of the gamma algorithm: tiny, (0, 1), the rational
    intervals, integers (the factorial table), the Lanczos range up to top,
    the shift loop on (-20, 0) and the reflection down to bottom."""
    rng = random.Random(seed)
    zs = log_uniform(rng, 1e-300, 1.5e-8, 12) + [1e-10]
    zs += uniform(rng, 1.5e-8, 1, 40) + uniform(rng, 1, 3, 40) + uniform(rng, 3, 20, 40)
    zs += uniform(rng, 20, top, 60) + [float(n) for n in range(1, 31)] + [50.0, 100.0, 169.0, 170.0]
    zs += non_integer(uniform(rng, -20, 0, 80)) + [-2.5, -0.5, -1.5, -1e-9, -19.999999]
    zs += non_integer(uniform(rng, bottom, -20, 60)) + [-20.5]
    return [(z,) for z in zs]


def lgamma_args(seed, top, bottom):
    rng = random.Random(seed)
    zs = [z for (z,) in gamma_args(seed, 170.0, bottom)]
    zs += uniform(rng, 15, 100, 20) + log_uniform(rng, 100, top, 40) + [100.0, 15.0]
    zs += non_integer(uniform(rng, -2e4, -20, 20)) + [-1e-300, -1.5e-9]
    out = []
    for z in zs:
        with mp.workprec(320):
            s = 1 if mp.gamma(mpf(z)) > 0 else -1
        out.append((z, s))
    return out


def tgamma1pm1_args():
    rng = random.Random(31)
    dzs = uniform(rng, -0.999, -0.5, 20) + uniform(rng, -0.5, 0, 40) + uniform(rng, 0, 2, 60)
    dzs += uniform(rng, 2, 150, 20) + log_uniform(rng, 1e-300, 1e-3, 20)
    dzs += [-x for x in log_uniform(rng, 1e-300, 1e-3, 20)] + [0.25, -0.25, 2.5, 1.0, 0.5, -0.5]
    return [(dz,) for dz in dzs]


def ratio_args():
    """Γ(a)/Γ(b) over the branches: both below 170, the reductions of a above
    170 with b < 1 and of b above 170 with a < 1, the logarithms, the delta
    ratio with b >= 1, and tiny a."""
    rng = random.Random(41)
    cases = [(a, b) for a, b in zip(log_uniform(rng, 1e-3, 169, 60), log_uniform(rng, 1e-3, 169, 60))]
    cases += [(a, b) for a, b in zip(uniform(rng, 170, 339, 15), uniform(rng, 0.01, 0.99, 15))]
    cases += [(a, b) for a, b in zip(uniform(rng, 0.01, 0.99, 15), uniform(rng, 170, 339, 15))]
    cases += [(a, b) for a, b in zip(uniform(rng, 340, 2000, 10), uniform(rng, 0.01, 0.99, 10))]
    cases += [(a, a + d) for a, d in zip(uniform(rng, 170, 1500, 20), uniform(rng, -100, 100, 20))]
    cases += [(10.0, 4.0), (200.0, 0.5), (500.0, 0.5), (1e-20, 3.5)]
    cases += [(float(n), float(m)) for n, m in zip(rng.sample(range(1, 400), 20), rng.sample(range(1, 400), 20))]
    return cases


def delta_ratio_args():
    """Γ(z)/Γ(z + δ): the factorial table, the integer-δ product loops, the
    Lanczos form (fractional δ, large z, tiny z) and tiny z with δ > 170."""
    rng = random.Random(43)
    cases = [(float(z), float(d)) for z, d in zip(rng.sample(range(1, 150), 20), rng.sample(range(-19, 20), 20))
             if z + d > 0]
    cases += [(z, float(d)) for z, d in zip(uniform(rng, 0.5, 300, 30), [rng.randint(-19, 19) for _ in range(30)])
              if z + d > 0]
    cases += [(z, d) for z, d in zip(log_uniform(rng, 1e-3, 1e4, 60), uniform(rng, -0.9, 50, 60)) if z + d > 0]
    cases += [(z, d) for z, d in zip(log_uniform(rng, 10, 1e6, 30), uniform(rng, -9.5, 9.5, 30))]
    cases += [(z, d) for z, d in zip(log_uniform(rng, 1e-25, 1e-19, 10), uniform(rng, 0.5, 400, 10))]
    cases += [(5.0, 3.0), (5.5, 2.0), (5.5, -2.0), (3.0, 0.0), (200.0, 3.0), (0.5, 0.25), (1e-20, 200.0)]
    return cases


def normal_float_beta(cases):
    """The pairs, rounded to float, where B(a, b) is a normal float."""
    kept = []
    for a, b in cases:
        a, b = f32(a), f32(b)
        with mp.workprec(320):
            v = abs(mp.beta(mpf(a), mpf(b)))
        if mpf(2) ** -126 <= v <= mpf(3.4028234663852886e38):
            kept.append((a, b))
    return kept


def beta_args():
    """Float pairs: tiny, moderate, large and very unequal arguments, and the
    exact shortcuts; kept where B(a, b) is a normal float."""
    rng = random.Random(47)
    cases = []
    for lo_a, hi_a, lo_b, hi_b, n in [
            (0.01, 10, 0.01, 10, 300),        # moderate
            (1e-30, 1e-3, 1e-30, 1e-3, 60),   # tiny
            (1e-30, 1e-3, 0.1, 100, 60),      # tiny against moderate
            (10, 1e4, 10, 1e4, 150),          # large
            (100, 1e4, 0.1, 8, 100),          # large against moderate
            (100, 1e30, 1e-6, 2, 150),        # very unequal
            (1e3, 1e30, 1e-30, 1e-8, 50),     # huge against tiny
            (1, 40, 1, 40, 60)]:              # near integers
        for _ in range(n):
            a = f32(math.exp(rng.uniform(math.log(lo_a), math.log(hi_a))))
            b = f32(math.exp(rng.uniform(math.log(lo_b), math.log(hi_b))))
            cases.append((a, b) if rng.random() < 0.5 else (b, a))
    cases += [(float(a), float(b)) for a in range(1, 12) for b in range(1, 12)]
    cases += [(0.5, 0.5), (2.0, 3.0), (200.0, 0.5), (50.0, 20.0), (1e4, 5e3), (1e-20, 1.0), (1e8, 1e-17)]
    return normal_float_beta(cases)


def beta_first_args():
    """Float pairs over the regions of mirel_betaf's first evaluation, the
    larger argument first: both small (the fitted 1/Gamma, with a + b below
    and above 11), a from 12 to 512 against b below 11 (Stirling), a from
    512 up against b below 11 (the expansion in a + (b - 1)/2), integers
    with a sum up to 171 (factorials), and across the boundaries between
    them; kept where B(a, b) is a normal float."""
    rng = random.Random(53)

    def log_pair(lo_a, hi_a, lo_b, hi_b):
        return (math.exp(rng.uniform(math.log(lo_a), math.log(hi_a))),
                math.exp(rng.uniform(math.log(lo_b), math.log(hi_b))))

    cases = []
    cases += [log_pair(1e-12, 12, 1e-12, 12) for _ in range(250)]
    cases += [(rng.uniform(5.5, 12), rng.uniform(5.5, 11)) for _ in range(150)]
    cases += [(a, 11 - a + rng.uniform(-1e-3, 1e-3)) for a in uniform(rng, 5.5, 10.9, 30)]
    cases += [(a, 22 - a - rng.uniform(1e-6, 1e-2)) for a in uniform(rng, 11, 11.99, 20)]
    cases += [log_pair(12, 512, 1e-9, 11) for _ in range(250)]
    cases += [log_pair(512, 3e38, 1e-15, 11) for _ in range(250)]
    cases += [(a, b) for a, b in zip(uniform(rng, 11.9, 12.1, 20), uniform(rng, 0.1, 11, 20))]
    cases += [(a, b) for a, b in zip(uniform(rng, 500, 524, 30), uniform(rng, 0.01, 11, 30))]
    cases += [(a, b) for a, b in zip(log_uniform(rng, 12, 1e6, 30), uniform(rng, 10.9, 11.1, 30))]
    cases += [(float(m), float(n)) for m, n in ((rng.randint(2, 169), rng.randint(2, 40)) for _ in range(80))
              if m + n <= 171]
    return normal_float_beta(cases)


# Float pairs whose B lies within 2^-46 (relative) of a midpoint between two
# floats, where the bound of mirel_betaf's first evaluation leaves both:
# found by a search over 94 million random pairs in the Stirling region
# (a from 12 to 512, b below 11), the expansion beyond (a up to 1e30), both
# arguments small, and both from 11 to 71; the five closest of each. The
# last, from a comparison of 10^7 random calls with the library before the
# accurate path, was misrounded by the narrowing of beta_imp's double, as was
# (0x1.87ae7ap+5, 0x1.87498p+5) above.
BETA_UNDECIDED = [
    ("0x1.50dc64p+6", "0x1.aa3038p-9"),
    ("0x1.2c9404p+8", "0x1.20dce8p+2"),
    ("0x1.031d06p+7", "0x1.61803ep-10"),
    ("0x1.82766ap+7", "0x1.74d978p-9"),
    ("0x1.312e22p+4", "0x1.241828p-11"),
    ("0x1.46462p+57", "0x1.6435b4p-8"),
    ("0x1.509548p+50", "0x1.01c302p-9"),
    ("0x1.391c42p+48", "0x1.56c0cep-6"),
    ("0x1.a8e842p+30", "0x1.567176p+0"),
    ("0x1.30d9f8p+9", "0x1.c571ap+2"),
    ("0x1.23f79p-3", "0x1.52eef4p-18"),
    ("0x1.95d3d4p+1", "0x1.deaf92p-6"),
    ("0x1.1a5bd4p-8", "0x1.53b5fap-11"),
    ("0x1.caec74p+2", "0x1.a9122ep-10"),
    ("0x1.0d68fep+0", "0x1.94e5eap-5"),
    ("0x1.69ad5p+5", "0x1.85deb4p+4"),
    ("0x1.87ae7ap+5", "0x1.87498p+5"),
    ("0x1.ec0c3p+4", "0x1.1fbc04p+5"),
    ("0x1.83eep+5", "0x1.f487b2p+5"),
    ("0x1.fa2d96p+5", "0x1.b71b88p+5"),
    ("0x1.f4b638p+3", "0x1.31c8d8p+4"),
]


def beta_confirmed(a, b):
    """B(a, b) at the working precision, confirmed at twice that precision
    (a midpoint case needs every digit of the reference)."""
    value = mp.beta(a, b)
    with mp.workprec(2 * mp.prec):
        assert abs(mp.beta(a, b) - value) < mpf(2) ** -300 * value, (a, b)
    return value


def beta_undecided_args():
    return [(float.fromhex(a), float.fromhex(b)) for a, b in BETA_UNDECIDED]


TABLES = {
    # -170.6 and -1754.53: subnormal results of the reflection.
    "gamma": (gamma, lambda: gamma_args(11, 171.6, -171.3) + [(-170.6,)]),
    "gamma_ld": (gamma, lambda: gamma_args(13, 1754.0, -1754.5)
                 + [(z,) for z in log_uniform(random.Random(17), 171, 1754, 30)] + [(-1754.53,)]),
    "lgamma": (lgamma_with_sign, lambda: lgamma_args(19, 1e300, -171.3)),
    "lgamma_ld": (lgamma_with_sign, lambda: lgamma_args(23, 1e300, -1754.5)),
    "tgamma1pm1": (tgamma1pm1, tgamma1pm1_args),
    "tgamma_ratio": (gamma_ratio, ratio_args),
    "tgamma_delta_ratio": (delta_ratio, delta_ratio_args),
    "double_factorial": (double_factorial, lambda: [(i,) for i in range(0, 301)]),
    "beta": (beta, beta_args),
    "beta_first": (beta, beta_first_args),
    "beta_undecided": (beta_confirmed, beta_undecided_args),
}
