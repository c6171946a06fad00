"""Reports: EDOM and ERANGE counted per call and turned into warnings or exceptions after it."""
import ctypes
import errno
import pickle
import warnings

import numpy as np
import pytest

import mirel

# Zeta: two domain errors at its pole, beside values without a report (a NaN argument too).
ZETA_ARGUMENTS = np.float32([1, 2, np.nan, 1, -1])
# J: a domain error (a half-integer order at x < 0), a range error (J_50(1) ~ 1e-80
# underflows), a plain value and a NaN argument.
MIXED = (np.float32([0.5, 0.5, 50, 0]), np.float32([-1, 1, 1, np.nan]))


def test_defaults_warn_on_domain_errors_and_ignore_range_errors():
    assert mirel.geterr() == {"domain": "warn", "range": "ignore"}
    with pytest.warns(mirel.MirelDomainWarning, match=r"riemann_zeta: 2 results with a domain error") as caught:
        r = mirel.riemann_zeta(ZETA_ARGUMENTS)
    assert len(caught) == 1 and caught[0].message.count == 2 and caught[0].filename == __file__
    assert np.isnan(r[[0, 2, 3]]).all() and r[4] == np.float32(-1 / 12)
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert mirel.cyl_bessel_i(0, 100.0) == np.inf  # ERANGE, ignored


@pytest.mark.parametrize("actions, outcome", [
    ({"all": "ignore"}, None),
    ({"domain": "raise"}, (mirel.MirelDomainError, 1)),
    ({"domain": "ignore", "range": "raise"}, (mirel.MirelRangeError, 1)),
    ({"all": "raise"}, (mirel.MirelDomainError, 1)),  # the domain report comes first
    ({"domain": "ignore", "range": "warn"}, (mirel.MirelRangeWarning, 1)),
])
def test_actions(actions, outcome):
    out = np.zeros(4, dtype=np.float32)
    with warnings.catch_warnings():
        warnings.simplefilter("error")  # a warning raises here, so every outcome is an exception
        with mirel.errstate(**actions):
            if outcome is None:
                mirel.cyl_bessel_j(*MIXED, out=out)
            else:
                with pytest.raises(outcome[0]) as e:
                    mirel.cyl_bessel_j(*MIXED, out=out)
                assert e.value.count == outcome[1] and e.value.function == "cyl_bessel_j"
    # Every result is written before the report.
    assert np.isnan(out[0]) and out[1] == mirel.cyl_bessel_j(0.5, 1.0) and out[2] == 0 and np.isnan(out[3])
    assert issubclass(mirel.MirelDomainError, FloatingPointError)
    assert issubclass(mirel.MirelRangeError, FloatingPointError)


def test_reports_survive_pickling():
    # multiprocessing sends a worker's exception back pickled
    for report in (mirel.MirelDomainError("beta", 3), mirel.MirelRangeWarning("expint", 1)):
        copy = pickle.loads(pickle.dumps(report))
        assert (type(copy), copy.function, copy.count, str(copy)) == (type(report), report.function,
                                                                       report.count, str(report))


def test_errstate_nests_restores_and_refuses_unknown_actions():
    with mirel.errstate(range="raise"):
        with mirel.errstate(domain="ignore"):
            assert mirel.geterr() == {"domain": "ignore", "range": "raise"}
            with pytest.raises(mirel.MirelRangeError):
                mirel.expint(0.0)  # the pole: -inf with ERANGE
        assert mirel.geterr() == {"domain": "warn", "range": "raise"}
    assert mirel.geterr() == {"domain": "warn", "range": "ignore"}
    with pytest.raises(ValueError, match="domain='print'"):
        mirel.errstate(domain="print")
    old = mirel.seterr(all="raise", range="ignore")
    try:
        assert mirel.geterr() == {"domain": "raise", "range": "ignore"}
    finally:
        assert mirel.seterr(**old) == {"domain": "raise", "range": "ignore"}

    @mirel.errstate(all="ignore")
    def quiet():
        return mirel.riemann_zeta(1.0)

    with warnings.catch_warnings():
        warnings.simplefilter("error")
        assert np.isnan(quiet())


def test_a_failed_call_leaves_no_reports_for_the_next():
    with pytest.raises(TypeError):
        mirel.riemann_zeta(np.float32([1, 1]), out=np.empty(2, dtype=np.int32))
    with mirel.errstate(all="raise"):
        assert mirel.riemann_zeta(2.0) == np.float32(np.pi**2 / 6)
        # The raw ufunc reports nothing, and what it counted does not reach the next call.
        mirel.riemann_zeta.ufunc(np.float32([1, 1]))
        assert mirel.riemann_zeta(3.0) > 1


libc = ctypes.CDLL(None)
libc.__errno_location.restype = ctypes.POINTER(ctypes.c_int)


def test_errno_of_the_calling_thread_is_left_as_it_was():
    location = libc.__errno_location()
    for sentinel in (0, errno.EDOM, 12345):
        location[0] = sentinel
        with mirel.errstate(all="ignore"):
            mirel.cyl_bessel_j(*MIXED)
        assert location[0] == sentinel


def test_the_library_s_floating_point_flags_do_not_become_numpy_warnings():
    # Overflow to infinity, underflow to zero, subnormal results and NaN results all raise
    # floating-point flags inside the library; its reports go through errstate alone.
    with np.errstate(all="raise"), mirel.errstate(all="ignore"):
        r = mirel.cyl_bessel_i(np.float32([0, 0, 200]), np.float32([100, 0.5, 1]))
        mirel.cyl_bessel_k(np.float32([0, 1]), np.float32([110, -1]))
        mirel.riemann_zeta(np.float32([1, -100]))
    assert r[0] == np.inf and r[2] == 0
