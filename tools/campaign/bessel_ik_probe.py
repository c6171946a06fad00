#!/usr/bin/python3
"""Random latency and accuracy probe of I_nu(x) and K_nu(x) over every order
and argument (mirel_cyl_bessel_if, mirel_cyl_bessel_kf).

    /usr/bin/python3 tools/campaign/bessel_ik_probe.py LIBRARY [CASES] [--seed S] [--processes N]

CASES (default 20000) random (nu, x) per function, drawn by the campaign's
every_order_and_x (bessel_beta.py): |nu| log-uniform in one of five bands
(below 3, 3 to 1000, 1000 to 2^31, 2^31 to 2^50, 2^50 to the largest float;
half of them integers where floats are not all integers, a third of them
negative), x tiny (down to the least subnormal), moderate, next to the
order, next to 0.6627·|nu| (where the functions of large order are inside
the float range), or huge (up to the largest float). Each call
is timed (the least of three, through ctypes: about half a microsecond of
that is the call itself), and its float compared with the correctly rounded
reference of the campaign (bessel_beta.py: mpmath at 64 and 96 bits, more
where those differ; Debye's expansion from the order 1000 on, 30 for K; a
second method for every case that seems misrounded).

Prints per function and band the cases, the share correctly rounded, the
slowest call with its arguments, every misrounded case and every call above
SLOW_NS (timed again to tell the machine's noise from the library); a
misrounded case whose second method disagrees is a disputed reference, to
be settled by hand.
"""

import math
import multiprocessing
import os
import random
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bessel_beta as campaign  # noqa: E402
from bessel_beta import IK_ORDER_BANDS, every_order_and_x, same_float  # noqa: E402
from mpmath import mpf  # noqa: E402

SLOW_NS = 100000
CHUNK = 200


def timed(call, args):
    best = math.inf
    for _ in range(3):
        t = time.perf_counter_ns()
        call(*args)
        best = min(best, time.perf_counter_ns() - t)
    return best


def run_chunk(job):
    name, seed, chunk, count = job
    func = campaign.FUNCTIONS[name]
    lib = campaign._library
    call = getattr(lib, name)
    rng = random.Random("probe/%d/%s/%d" % (seed, name, chunk))
    stats = {}
    misrounded, slow = [], []
    for _ in range(count):
        band, args = every_order_and_x(rng)
        ns = timed(call, args)
        got = call(*args)
        if ns > SLOW_NS:
            ns = min(ns, timed(call, args))
            if ns > SLOW_NS:
                slow.append((args, ns))
        margs = [mpf(a) for a in args]
        cr, value = campaign.decide(func, margs, campaign.PRECISIONS)
        if cr is None:
            cr, value = campaign.decide(func, margs, campaign.ESCALATED)
        s = stats.setdefault(band, [0, 0, 0, 0, None])
        s[0] += 1
        if ns > s[3]:
            s[3], s[4] = ns, args
        if cr is None:
            s[2] += 1
            continue
        if same_float(got, cr):
            s[1] += 1
            continue
        misrounded.append((band, args, got, cr, campaign.confirm(func, margs)))
    return name, stats, misrounded, slow


def main(argv):
    options = {"--processes": "4", "--seed": "1"}
    positional = campaign.parse_options(argv, options)
    if not positional:
        print(__doc__, file=sys.stderr)
        return 2
    cases = int(positional[1]) if len(positional) > 1 else 20000
    seed = int(options["--seed"])
    names = ["cyl_bessel_i", "cyl_bessel_k"]
    jobs = [(name, seed, c, min(CHUNK, cases - c * CHUNK)) for name in names for c in range((cases + CHUNK - 1) // CHUNK)]
    totals = {name: ({}, [], []) for name in names}
    started = time.time()
    with multiprocessing.Pool(int(options["--processes"]), campaign.start_worker, (positional[0],)) as pool:
        for name, stats, misrounded, slow in pool.imap_unordered(run_chunk, jobs):
            total, wrong, late = totals[name]
            wrong += misrounded
            late += slow
            for band, s in stats.items():
                t = total.setdefault(band, [0, 0, 0, 0, None])
                for k in range(3):
                    t[k] += s[k]
                if s[3] > t[3]:
                    t[3], t[4] = s[3], s[4]
    print("I and K probe: %d cases per function, seed %d, %.0f s" % (cases, seed, time.time() - started))
    for name in names:
        total, wrong, late = totals[name]
        print("%s:" % name)
        for band, _, _ in IK_ORDER_BANDS:
            if band in total:
                n, ok, undecided, ns, args = total[band]
                print("  %-22s %7d cases  %9.5f %% correctly rounded  %d undecided  slowest %.1f us at %s"
                      % (band, n, 100.0 * ok / max(n - undecided, 1), undecided, ns / 1000.0,
                         campaign.args_text(args)))
        for band, args, got, cr, second in wrong:
            print("  misrounded %s: got %s, correctly rounded %s, second method %s (%s)"
                  % (campaign.args_text(args), campaign.float_text(got), campaign.float_text(cr),
                     "agrees" if second is not None and same_float(second, cr) else "disagrees", band))
        for args, ns in late:
            print("  slow %s: %.1f us" % (campaign.args_text(args), ns / 1000.0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
