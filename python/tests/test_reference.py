"""The ufuncs give the C library's results bit for bit, and its reports, over every reference table."""
import errno

import numpy as np

import mirel

WHOLE_MAX = 2**32


def evaluate(function, arguments):
    """The ufunc over one table's argument columns; its results and its EDOM and ERANGE counts."""
    name, _, order = function.partition("_order_")
    f = getattr(mirel, name)
    columns = [np.array(c) for c in zip(*arguments)]
    if order:  # a fixed order over a table without that column: cyl_bessel_j_order_0 at (x)
        parameters = list(f.__signature__.parameters)
        columns.insert(parameters.index("m" if "m" in parameters else "nu"), np.full(len(arguments), float(order)))
    parameters = list(f.__signature__.parameters)[:f.nin]
    operands = []
    for p, c in zip(parameters, columns):
        if p in ("n", "m", "l"):
            operands.append(c.astype(np.int64) % WHOLE_MAX)  # negative degrees wrap, as C callers pass them
        else:
            with np.errstate(over="ignore"):  # arguments beyond the float range become infinities
                operands.append(c.astype(np.float32))  # the doubles of the table, rounded once as C does
    counts = {}
    for kind, error in (("domain", mirel.MirelDomainError), ("range", mirel.MirelRangeError)):
        out = np.full(len(arguments), np.nan, dtype=np.float32)
        with mirel.errstate(**{"all": "ignore", kind: "raise"}):
            try:
                f(*operands, out=out)
                counts[kind] = 0
            except error as e:
                counts[kind] = e.count
    return out, counts


def test_every_function_is_compared(c_results):
    names = {f.partition("_order_")[0] for _, f in c_results}
    assert names == {name for name in mirel.__all__ if hasattr(getattr(mirel, name), "ufunc")}
    assert len(names) == 21


def test_results_and_reports_are_the_c_library_s(c_results):
    mismatches = []
    for (table, function), rows in sorted(c_results.items()):
        values, counts = evaluate(function, [r[0] for r in rows])
        expected_bits = np.array([r[1] for r in rows], dtype=np.uint32)
        different = np.flatnonzero(values.view(np.uint32) != expected_bits)
        for i in different[:3]:
            mismatches.append(f"{table} {function}{tuple(rows[i][0])}: {values[i]!r} "
                              f"(0x{values.view(np.uint32)[i]:08x}), C 0x{expected_bits[i]:08x}")
        expected = {"domain": sum(r[2] == errno.EDOM for r in rows),
                    "range": sum(r[2] == errno.ERANGE for r in rows)}
        if counts != expected:
            mismatches.append(f"{table} {function}: reports {counts}, C {expected}")
    assert not mismatches, "\n".join(mismatches)
