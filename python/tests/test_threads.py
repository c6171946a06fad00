"""Threads: the loops run without the GIL, and each thread gets its own reports and errstate."""
import threading
import time

import numpy as np
import pytest

import mirel


def test_loops_release_the_gil():
    # About a second of J at large orders; the main thread counts its own steps meanwhile.
    nu = np.full(300_000, 1000.5, dtype=np.float32)
    x = np.linspace(500, 1500, nu.size, dtype=np.float32)
    span = {}

    def work():
        span["start"] = time.perf_counter()
        mirel.cyl_bessel_j(nu, x)
        span["end"] = time.perf_counter()

    worker = threading.Thread(target=work)
    steps = []
    worker.start()
    while worker.is_alive():
        steps.append(time.perf_counter())
    worker.join()
    start, end = span["start"], span["end"]
    margin = 0.02 * (end - start) + 0.01  # the thread switches at both ends
    inside = sum(start + margin < t < end - margin for t in steps)
    assert end - start > 0.1, "the call was too short to show anything"
    assert inside > 1000, f"{inside} steps of the main thread during a {end - start:.2f} s call"


def test_each_thread_counts_its_own_reports():
    # One thread has only domain errors, the other only range errors, each a known number a call.
    domain_case = (np.float32(0.5), np.float32(np.r_[-np.ones(5000), np.ones(20_000)]))  # J_0.5(-1): EDOM
    range_case = (np.float32(0), np.float32(np.r_[np.full(7000, 100), np.ones(20_000)]))  # I_0(100): ERANGE
    failures = []
    barrier = threading.Barrier(2)

    def run(function, arguments, kind, error, expected):
        barrier.wait()
        with mirel.errstate(all="raise"):
            for _ in range(40):
                try:
                    function(*arguments)
                    failures.append(f"{kind}: no report")
                except error as e:
                    if e.count != expected:
                        failures.append(f"{kind}: {e.count} reports, expected {expected}")
                except FloatingPointError as e:
                    failures.append(f"{kind}: {e!r}")

    threads = [threading.Thread(target=run, args=(mirel.cyl_bessel_j, domain_case, "domain",
                                                  mirel.MirelDomainError, 5000)),
               threading.Thread(target=run, args=(mirel.cyl_bessel_i, range_case, "range",
                                                  mirel.MirelRangeError, 7000))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert not failures, failures[:5]


def test_errstate_is_per_thread():
    seen = {}

    def other():
        seen["actions"] = mirel.geterr()
        try:
            mirel.riemann_zeta(1.0)
        except mirel.MirelDomainError:
            seen["raised"] = True

    with mirel.errstate(domain="raise"):
        t = threading.Thread(target=other)
        with pytest.warns(mirel.MirelDomainWarning):
            t.start()
            t.join()
    assert seen == {"actions": {"domain": "warn", "range": "ignore"}}
