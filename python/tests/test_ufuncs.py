"""Calling conventions: broadcasting, out= and where=, layouts, types, degrees and orders."""
import numpy as np
import pytest

import mirel


def elementwise(f, *args):
    """f over broadcast arguments, one scalar call per element."""
    arrays = np.broadcast_arrays(*[np.asarray(a) for a in args])
    return np.array([f(*e) for e in zip(*(a.ravel() for a in arrays))], dtype=np.float32).reshape(arrays[0].shape)


def same_bits(a, b):
    a, b = np.asarray(a, dtype=np.float32), np.asarray(b, dtype=np.float32)
    return a.shape == b.shape and np.array_equal(a.view(np.uint32), b.view(np.uint32))


def test_scalars_give_float32_scalars_and_lists_arrays():
    assert type(mirel.cyl_bessel_j(0.5, 1.0)) is np.float32
    assert type(mirel.hermite(3, 0.5)) is np.float32 and mirel.hermite(3, 0.5) == -5.0
    r = mirel.cyl_bessel_j(0.5, [1, 2, 3])
    assert r.dtype == np.float32 and r.shape == (3,)
    assert same_bits(r, [mirel.cyl_bessel_j(0.5, x) for x in (1.0, 2.0, 3.0)])


def test_broadcasting_three_arguments():
    l = np.arange(6).reshape(6, 1, 1)
    m = np.arange(3).reshape(1, 3, 1)
    theta = np.linspace(0.1, 3.0, 4, dtype=np.float32)
    r = mirel.sph_legendre(l, m, theta)
    assert r.shape == (6, 3, 4)
    assert same_bits(r, elementwise(mirel.sph_legendre, l, m, theta))


def test_outer_tabulates_every_pair():
    n, x = np.arange(5), np.float32([-1.5, 0.25, 2.0])
    assert same_bits(mirel.hermite.outer(n, x), elementwise(mirel.hermite, n[:, None], x))
    with pytest.raises(ValueError, match="n = -1"):
        mirel.hermite.outer([-1], x)


@pytest.mark.parametrize("layout", ["fortran", "reversed", "strided", "unaligned", "byteswapped"])
def test_any_layout_gives_the_contiguous_results(layout):
    rng = np.random.default_rng(7)
    nu = np.float32(rng.uniform(-3, 3, (7, 5)))
    x = np.float32(rng.uniform(0, 30, (7, 5)))
    expected = mirel.cyl_bessel_k(nu, x)
    if layout == "fortran":
        nu, x = np.asfortranarray(nu), np.asfortranarray(x)
    elif layout == "reversed":  # negative strides
        nu, x = (np.ascontiguousarray(a[::-1, ::-1])[::-1, ::-1] for a in (nu, x))
    elif layout == "strided":
        wide = np.zeros((14, 15), dtype=np.float32)
        wide[::2, ::3] = x
        x = wide[::2, ::3]
    elif layout == "unaligned":
        shifted = np.zeros(x.nbytes + 1, dtype=np.uint8)[1:].view(np.float32).reshape(x.shape)
        shifted[...] = x
        assert not shifted.flags.aligned
        x = shifted
    else:
        x = x.astype(">f4")
    assert same_bits(mirel.cyl_bessel_k(nu, x), expected)


def test_out_receives_the_results_in_place_and_in_any_float_type():
    x = np.float32([0.5, 2.0, 4.0])
    out = np.full(6, -7.0, dtype=np.float32)
    returned = mirel.expint(x, out=out[::2])
    assert np.shares_memory(returned, out)
    assert same_bits(out[::2], mirel.expint(x)) and np.all(out[1::2] == -7.0)
    wide = np.empty(3)
    mirel.expint(x, wide)  # positional out, float64: the float32 results exactly
    assert wide.dtype == np.float64 and np.array_equal(wide, mirel.expint(x).astype(np.float64))
    with pytest.raises(TypeError):
        mirel.expint(x, out=np.empty(3, dtype=np.int32))


def test_where_leaves_the_other_elements_and_reports_only_computed_ones():
    out = np.full(4, 5.0, dtype=np.float32)
    with mirel.errstate(domain="raise"):
        with pytest.raises(mirel.MirelDomainError) as e:
            mirel.riemann_zeta(np.float32([1, 2, 1, 1]), out=out, where=[True, True, False, False])
    assert e.value.count == 1
    assert np.isnan(out[0]) and out[1] == np.float32(np.pi**2 / 6) and np.all(out[2:] == 5.0)


def test_float64_arguments_are_rounded_to_float32_once():
    # Doubles between floats: a float64 evaluation would differ from the float32 call.
    x = np.array([1.0 + 2.0**-30, 3.0000001192092896, 1e-3, 7.123456789012345])
    r = mirel.cyl_neumann(1.5, x)
    assert r.dtype == np.float32
    assert same_bits(r, mirel.cyl_neumann(np.float32(1.5), x.astype(np.float32)))
    assert same_bits(mirel.beta(0.1, 0.3), mirel.beta(np.float32(0.1), np.float32(0.3)))


@pytest.mark.parametrize("value", [np.complex64(1 + 1j), "2.0", np.datetime64(1, "s")])
def test_arguments_that_are_no_real_numbers_are_refused(value):
    with pytest.raises(TypeError):
        mirel.cyl_bessel_j(0.5, value)


@pytest.mark.parametrize("call, name, bad", [
    (lambda v, out: mirel.hermite(v, [1.0, 2.0, 3.0], out=out), "n", -1),
    (lambda v, out: mirel.hermite(v, [1.0, 2.0, 3.0], out=out), "n", 2**32),
    (lambda v, out: mirel.hermite(v, [1.0, 2.0, 3.0], out=out), "n", 2**70),
    (lambda v, out: mirel.assoc_laguerre(2, v, 1.0, out=out), "m", np.array([3, -2, 1])),
    (lambda v, out: mirel.assoc_legendre(v, 1, [0.5, 0.6, 0.7], out=out), "l", np.uint64(2**32)),
    (lambda v, out: mirel.sph_legendre(3, v, 0.5, out=out), "m", [1, 2**40, 2]),
    (lambda v, out: mirel.sph_neumann(v, [0.5, 1.0, 2.0], out=out), "n", np.int8(-128)),
])
def test_degrees_out_of_range_raise_value_error_naming_them_before_any_work(call, name, bad):
    out = np.full(3, 9.0, dtype=np.float32)
    with pytest.raises(ValueError, match=rf"\b{name} = -?\d+ is out of range"):
        call(bad, out)
    assert np.all(out == 9.0)


@pytest.mark.parametrize("bad", [2.0, np.float32([1, 2]), True, np.bool_(False), None, "3"])
def test_degrees_that_are_not_integers_raise_type_error(bad):
    with pytest.raises(TypeError, match=r"legendre: l must be an integer"):
        mirel.legendre(bad, 0.5)


def test_degrees_of_every_integer_type_up_to_the_unsigned_maximum():
    for dtype in (np.int8, np.uint8, np.int16, np.uint16, np.int32, np.uint32, np.int64, np.uint64):
        assert same_bits(mirel.laguerre(np.array([0, 3, 7], dtype=dtype), 0.5), mirel.laguerre([0, 3, 7], 0.5))
    # The largest degree is accepted and passed on as the C unsigned value (degree -1 for the
    # Legendre reading, P_0 = 1).
    assert mirel.legendre(4294967295, 0.5) == 1.0 and mirel.legendre(np.uint64(4294967295), 0.5) == 1.0
    assert mirel.hermite([], 0.5).shape == (0,)


def test_wrong_number_of_arguments():
    with pytest.raises(TypeError, match=r"takes 3 arguments \(k, nu, phi\), 2 given"):
        mirel.ellint_3(0.5, 0.1)
