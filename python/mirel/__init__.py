"""mirel: single-precision special functions as NumPy ufuncs.

The 21 functions of the C library (libmirel), named as in C++17
(``mirel.cyl_bessel_j(nu, x)`` computes ``mirel_cyl_bessel_jf(nu, x)``), with
the arguments in the order of the C functions. Each broadcasts its arguments,
accepts ``out=``, ``where=``, scalars and arrays of any layout, and evaluates
every element with the C function itself: the results are the library's bit
for bit.

Types. The functions compute in float32 and return float32. Real arguments of
another type are converted to float32 once, by NumPy's cast, as a C caller's
conversion to ``float`` would do (a float64 argument is rounded to the
nearest float32; there is no float64 evaluation). Degrees and orders (``n``,
``m``, ``l``) are integers from 0 to 4294967295, passed to C as ``unsigned``;
anything else raises ``TypeError`` (not an integer) or ``ValueError`` (out of
that range) naming the argument, before any element is computed.

Reports. Where the C function reports EDOM (a domain error: NaN, or an
iteration that stopped short) or ERANGE (a result beyond the float range, a
pole, an underflow or a subnormal result), the call counts it, and after the
ufunc the counts become a warning, an exception or nothing, as
:func:`errstate` says; the default is ``domain='warn', range='ignore'``. The
calling thread's ``errno`` is left as it was.
"""

import contextlib
import contextvars
import inspect
import warnings

import numpy as np

from . import _ufuncs

__version__ = _ufuncs.__version__

__all__ = [
    "assoc_laguerre", "assoc_legendre", "beta", "comp_ellint_1", "comp_ellint_2", "comp_ellint_3",
    "cyl_bessel_i", "cyl_bessel_j", "cyl_bessel_k", "cyl_neumann", "ellint_1", "ellint_2", "ellint_3",
    "expint", "hermite", "laguerre", "legendre", "riemann_zeta", "sph_bessel", "sph_legendre", "sph_neumann",
    "errstate", "geterr", "seterr",
    "MirelDomainError", "MirelRangeError", "MirelWarning", "MirelDomainWarning", "MirelRangeWarning",
]

# ---- Reports -------------------------------------------------------------------

_ACTIONS = ("ignore", "warn", "raise")
_DESCRIPTIONS = {
    "domain": "a domain error (EDOM: NaN outside the domain, or an iteration that did not converge)",
    "range": "a range error (ERANGE: beyond the float range, a pole, or an underflowing or subnormal result)",
}

# Per thread and per asyncio task: a new thread starts from the defaults.
_state = contextvars.ContextVar("mirel_errstate", default={"domain": "warn", "range": "ignore"})


def _message(function, kind, count):
    return f"{function}: {count} result{'s' if count != 1 else ''} with {_DESCRIPTIONS[kind]}"


class _Report:
    """What a report says: the function, and how many of its results had the error ``kind``."""

    kind = None

    def __init__(self, function, count):
        super().__init__(_message(function, self.kind, count))
        self.function = function
        self.count = count

    def __reduce__(self):  # pickled with its own arguments (multiprocessing sends it back)
        return type(self), (self.function, self.count)


class MirelDomainError(_Report, FloatingPointError):
    """EDOM outcomes under ``errstate(domain='raise')``; ``function``, ``count``."""

    kind = "domain"


class MirelRangeError(_Report, FloatingPointError):
    """ERANGE outcomes under ``errstate(range='raise')``; ``function``, ``count``."""

    kind = "range"


class MirelWarning(_Report, RuntimeWarning):
    """Base of the warnings of mirel's reports; ``function``, ``count``."""


class MirelDomainWarning(MirelWarning):
    """EDOM outcomes under ``errstate(domain='warn')`` (the default)."""

    kind = "domain"


class MirelRangeWarning(MirelWarning):
    """ERANGE outcomes under ``errstate(range='warn')``."""

    kind = "range"


_RESPONSES = {
    "domain": (MirelDomainWarning, MirelDomainError),
    "range": (MirelRangeWarning, MirelRangeError),
}


def _updated(current, all, domain, range):
    new = dict(current)
    for kind, action in (("domain", all), ("range", all), ("domain", domain), ("range", range)):
        if action is None:
            continue
        if action not in _ACTIONS:
            raise ValueError(f"{kind}={action!r}: the action is one of {', '.join(map(repr, _ACTIONS))}")
        new[kind] = action
    return new


def geterr():
    """The current actions: ``{'domain': ..., 'range': ...}``."""
    return dict(_state.get())


def seterr(*, all=None, domain=None, range=None):
    """Sets the actions of this thread (or task) and returns the previous ones.

    Each action is ``'ignore'``, ``'warn'`` or ``'raise'``; ``all`` sets both,
    and ``domain`` or ``range`` given beside it take precedence.
    """
    old = _state.get()
    _state.set(_updated(old, all, domain, range))
    return dict(old)


class errstate(contextlib.ContextDecorator):
    """Context manager (or decorator) for the actions on EDOM and ERANGE reports.

    ``with mirel.errstate(domain='raise', range='warn'): ...`` -- each action
    is ``'ignore'``, ``'warn'`` (a :class:`MirelDomainWarning` or
    :class:`MirelRangeWarning`) or ``'raise'`` (:class:`MirelDomainError` or
    :class:`MirelRangeError`, both FloatingPointError); ``all`` sets both. An
    action not given keeps its current value; the previous actions come back
    on exit. The defaults are ``domain='warn'``, ``range='ignore'``.

    A call reports after all its elements are computed: under ``'raise'`` an
    ``out=`` array holds every result, and the exception says how many
    elements reported (``count``). When both kinds are reported, the domain
    report comes first.
    """

    def __init__(self, *, all=None, domain=None, range=None):
        _updated(_state.get(), all, domain, range)  # rejects a bad action at once
        self._actions = (all, domain, range)
        self._tokens = []

    def __enter__(self):
        self._tokens.append(_state.set(_updated(_state.get(), *self._actions)))
        return self

    def __exit__(self, *exc_info):
        _state.reset(self._tokens.pop())
        return False


def _respond(function, domain, range):
    actions = _state.get()
    for kind, count in (("domain", domain), ("range", range)):
        if count == 0 or actions[kind] == "ignore":
            continue
        warning, error = _RESPONSES[kind]
        if actions[kind] == "raise":
            raise error(function, count)
        # The caller of the mirel function (past _evaluate and the function).
        warnings.warn(warning(function, count), stacklevel=4)


# ---- Arguments -----------------------------------------------------------------

_WHOLE_MAX = 4294967295


def _whole(function, name, value):
    """A degree or order as uint32 values, or TypeError / ValueError naming it."""
    if isinstance(value, (bool, np.bool_)):
        raise TypeError(f"{function}: {name} must be an integer from 0 to {_WHOLE_MAX}, not a bool")
    if isinstance(value, (int, np.integer)):  # a scalar, without the array checks
        if not 0 <= value <= _WHOLE_MAX:
            raise ValueError(f"{function}: {name} = {int(value)} is out of range: degrees and orders run "
                             f"from 0 to {_WHOLE_MAX}")
        return np.uint32(value)
    a = np.asarray(value)
    if a.size == 0:
        return a.astype(np.uint32)  # [] is a float64 array
    if a.dtype == object and all(isinstance(v, int) and not isinstance(v, bool) for v in a.flat):
        values = list(a.flat)  # Python integers beyond int64
    elif a.dtype.kind in "iu":
        if a.dtype.itemsize <= 4 and a.dtype.kind == "u":
            return a
        values = [a.min(), a.max()]
    else:
        raise TypeError(f"{function}: {name} must be an integer from 0 to {_WHOLE_MAX}, not {a.dtype}")
    for v in values:
        _whole(function, name, v)
    return a.astype(np.uint32)


def _operands(function, parameters, whole, args):
    if len(args) != len(parameters):
        raise TypeError(f"{function}() takes {len(parameters)} arguments ({', '.join(parameters)}), "
                        f"{len(args)} given")
    if not whole:
        return args
    return [_whole(function, p, a) if p in whole else a for p, a in zip(parameters, args)]


def _keywords(signature, out, where, casting, order, subok):
    """The ufunc's keywords: the loop's signature, and what differs from NumPy's defaults."""
    keywords = {"signature": signature}
    if out is not None:
        keywords["out"] = out
    if where is not True:
        keywords["where"] = where
    if casting != "same_kind":
        keywords["casting"] = casting
    if order != "K":
        keywords["order"] = order
    if subok is not True:
        keywords["subok"] = subok
    return keywords


def _evaluate(function, method, operands, keywords):
    _ufuncs.take_reports()  # what a raw ufunc call may have left
    result = method(*operands, **keywords)
    domain, range = _ufuncs.take_reports()
    if domain or range:
        _respond(function, domain, range)
    return result


# ---- The functions -----------------------------------------------------------

_WHOLE_PARAMETERS = {"n", "m", "l"}

# name, parameters in C order, what it computes
_FUNCTIONS = [
    ("assoc_laguerre", ("n", "m", "x"), "associated Laguerre polynomial L_n^m(x)"),
    ("assoc_legendre", ("l", "m", "x"),
     "associated Legendre function P_l^m(x), without the Condon-Shortley phase (-1)^m"),
    ("beta", ("a", "b"), "beta function B(a, b) = Gamma(a) Gamma(b) / Gamma(a + b)"),
    ("comp_ellint_1", ("k",), "complete elliptic integral of the first kind K(k), modulus k"),
    ("comp_ellint_2", ("k",), "complete elliptic integral of the second kind E(k), modulus k"),
    ("comp_ellint_3", ("k", "nu"),
     "complete elliptic integral of the third kind Pi(nu, k), integrand 1/((1 - nu sin^2 t) sqrt(1 - k^2 sin^2 t))"),
    ("cyl_bessel_i", ("nu", "x"), "modified Bessel function of the first kind I_nu(x)"),
    ("cyl_bessel_j", ("nu", "x"), "Bessel function of the first kind J_nu(x)"),
    ("cyl_bessel_k", ("nu", "x"), "modified Bessel function of the second kind K_nu(x)"),
    ("cyl_neumann", ("nu", "x"), "Bessel function of the second kind (Neumann function) Y_nu(x)"),
    ("ellint_1", ("k", "phi"), "incomplete elliptic integral of the first kind F(phi, k), modulus k"),
    ("ellint_2", ("k", "phi"), "incomplete elliptic integral of the second kind E(phi, k), modulus k"),
    ("ellint_3", ("k", "nu", "phi"),
     "incomplete elliptic integral of the third kind Pi(nu, phi, k), integrand 1/((1 - nu sin^2 t) "
     "sqrt(1 - k^2 sin^2 t))"),
    ("expint", ("x",), "exponential integral Ei(x)"),
    ("hermite", ("n", "x"), "Hermite polynomial H_n(x), physicists' normalisation (H_1(x) = 2x)"),
    ("laguerre", ("n", "x"), "Laguerre polynomial L_n(x)"),
    ("legendre", ("l", "x"), "Legendre polynomial P_l(x)"),
    ("riemann_zeta", ("x",), "Riemann zeta function zeta(x)"),
    ("sph_bessel", ("n", "x"), "spherical Bessel function j_n(x)"),
    ("sph_legendre", ("l", "m", "theta"),
     "spherical associated Legendre function Y_l^m(theta, 0), without the Condon-Shortley phase"),
    ("sph_neumann", ("n", "x"), "spherical Neumann function y_n(x)"),
]


def _define(name, parameters, computes):
    ufunc = getattr(_ufuncs, name)
    signature = ufunc.types[0]  # the one loop: float32, uint32 for degrees
    whole = _WHOLE_PARAMETERS.intersection(parameters)

    def function(*args, out=None, where=True, casting="same_kind", order="K", subok=True):
        if len(args) == len(parameters) + 1 and out is None:
            *args, out = args  # out given by position, as NumPy allows
        return _evaluate(name, ufunc, _operands(name, parameters, whole, args),
                         _keywords(signature, out, where, casting, order, subok))

    positional = [inspect.Parameter(p, inspect.Parameter.POSITIONAL_ONLY) for p in parameters]
    keywords = [inspect.Parameter(k, inspect.Parameter.KEYWORD_ONLY, default=v)
                for k, v in (("out", None), ("where", True), ("casting", "same_kind"), ("order", "K"),
                             ("subok", True))]
    function.__signature__ = inspect.Signature(positional + keywords)
    function.__name__ = function.__qualname__ = name
    function.__module__ = __name__
    function.__doc__ = (
        f"{name}({', '.join(parameters)}): {computes}.\n\n"
        f"The C function mirel_{name}f over arrays: float32 results, arguments broadcast; "
        + (f"{' and '.join(sorted(whole))} integers from 0 to {_WHOLE_MAX}; " if whole else "")
        + "see help(mirel) and mirel.errstate.")
    function.ufunc = ufunc  # the raw ufunc: no checks of degrees, no reports
    function.nin = len(parameters)
    if len(parameters) == 2:
        def outer(a, b, *, out=None, where=True, casting="same_kind", order="K", subok=True):
            """The table of every a against every b: result[i, ..., j, ...] = f(a[i, ...], b[j, ...])."""
            return _evaluate(name, ufunc.outer, _operands(name, parameters, whole, (a, b)),
                             _keywords(signature, out, where, casting, order, subok))
        outer.__name__ = "outer"
        outer.__qualname__ = f"{name}.outer"
        function.outer = outer
    return function


for _name, _parameters, _computes in _FUNCTIONS:
    globals()[_name] = _define(_name, _parameters, _computes)
del _name, _parameters, _computes
