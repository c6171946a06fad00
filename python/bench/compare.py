#!/usr/bin/env python3
"""Time per element: the C call, mirel's ufunc and scipy.special, on the comparison rows.

The rows are those of the C comparison (bench/compare_peers.cpp, mirel_compare):
for each function up to 300 rows taken evenly from its reference tables. On
the same rows, in one process, this script times the C function in a plain
C loop over arrays (build/python/libmirel_c_loop.so, built with the Python
module from python/bench/c_loop.c), mirel's ufunc over the same float32
arrays (uint32 degrees), and SciPy's call of README.md's table over float64
arrays of the same values, when SciPy is installed. Each array holds the
rows repeated to --elements values, so that a call's fixed cost (some
microseconds) does not count; that cost is printed apart. Every figure is
the median of --rounds passes, the three taking turns in a rotating order,
so that a change in the machine's load falls on all of them alike.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/compare.py [FUNCTION...]
"""
import argparse
import ctypes
import os
import re
import statistics
import sys
import time

import numpy as np

import mirel

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
ROWS_PER_FUNCTION = 300  # as in compare_peers.cpp


def table_sets():
    """(label, function, tables) of compare_peers.cpp, in its order."""
    with open(os.path.join(SOURCE, "bench", "compare_peers.cpp")) as f:
        text = f.read()
    body = text[text.index("table_sets = {"):]
    body = body[:body.index("};")]
    sets = [(label, function, re.findall(r'"([^"]+)"', tables))
            for label, function, tables in re.findall(r'\{"([^"]+)", "([^"]+)", \{([^}]*)\}\}', body)]
    if not sets:
        sys.exit("compare.py: no table_sets found in bench/compare_peers.cpp")
    return sets


def read_rows(data, table, arity):
    """The argument rows of a table with `arity` arguments, as compare_peers.cpp reads them."""
    rows = []
    with open(os.path.join(data, table + ".tsv")) as f:
        for line in f:
            fields = line.split("#", 1)[0].split()
            if len(fields) == arity + 2:
                rows.append([float.fromhex(t) if "0x" in t else float(t) for t in fields[:arity]])
    return rows


def spread_sample(rows, count):
    return rows if len(rows) <= count else [rows[i * len(rows) // count] for i in range(count)]


def c_loop(path):
    """The C loop of c_loop.c: run(name, arrays, out)."""
    library = ctypes.CDLL(path)
    library.mirel_c_loop.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_void_p), ctypes.c_void_p,
                                     ctypes.c_size_t]

    def run(name, arrays, out):
        pointers = (ctypes.c_void_p * len(arrays))(*[a.ctypes.data for a in arrays])
        if library.mirel_c_loop(name.encode(), pointers, out.ctypes.data, out.size) != 0:
            sys.exit(f"compare.py: the C loop has no function {name}")
    return run


def median_ns_per_element(calls, size, rounds):
    """Median over rounds of each call's ns per element, the calls taking turns."""
    for call in calls:
        call()  # warm up
    samples = [[] for _ in calls]
    for r in range(rounds):
        for i in range(len(calls)):
            j = (i + r) % len(calls)
            start = time.perf_counter_ns()
            calls[j]()
            samples[j].append((time.perf_counter_ns() - start) / size)
    return [statistics.median(s) for s in samples]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--c-loop", help="libmirel_c_loop.so (default: beside the package mirel, as built)")
    parser.add_argument("--rounds", type=int, default=11)
    parser.add_argument("--elements", type=int, default=30000, help="values per array (rows repeated)")
    parser.add_argument("--data", default=os.path.join(SOURCE, "tests", "data"))
    parser.add_argument("functions", nargs="*")
    options = parser.parse_args()

    try:
        import scipy
        sys.path.insert(0, HERE)
        from scipy_calls import CALLS
    except ImportError:
        scipy, CALLS = None, {}

    path = options.c_loop or os.path.join(os.path.dirname(os.path.dirname(mirel.__file__)), "libmirel_c_loop.so")
    run_c = c_loop(path) if os.path.exists(path) else None

    print("| function | C ns/call | mirel ufunc ns/element | ufunc/C | SciPy ns/element | mirel/SciPy |")
    print("|---|---:|---:|---:|---:|---:|")
    for label, name, tables in table_sets():
        if options.functions and name not in options.functions:
            continue
        f = getattr(mirel, name)
        parameters = list(f.__signature__.parameters)[:f.nin]
        rows = spread_sample([r for t in tables for r in read_rows(options.data, t, f.nin)], ROWS_PER_FUNCTION)
        repeats = -(-options.elements // len(rows))
        size = repeats * len(rows)
        columns = [np.tile(np.array(c), repeats) for c in zip(*rows)]
        with np.errstate(all="ignore"):
            own = [(np.where(np.isfinite(c), c, 0).astype(np.int64) % 2**32).astype(np.uint32)
                   if p in ("n", "m", "l") else c.astype(np.float32) for p, c in zip(parameters, columns)]
        # SciPy gets the same values: float64 copies of the floats, int64 degrees.
        theirs = [a.astype(np.int64) if a.dtype == np.uint32 else a.astype(np.float64) for a in own]

        out = np.empty(size, dtype=np.float32)

        def run_mirel():
            with mirel.errstate(all="ignore"):
                f(*own, out=out)

        def run_scipy():
            with np.errstate(all="ignore"):
                CALLS[name](*theirs)

        calls = {"mirel": run_mirel}
        if run_c:
            calls["C"] = lambda: run_c(name, own, out)
        if name in CALLS:
            calls["SciPy"] = run_scipy
        ns = dict(zip(calls, median_ns_per_element(list(calls.values()), size, options.rounds)))
        if run_c:  # the same calls: the C loop's results are the ufunc's, bit for bit
            run_c(name, own, out)
            c_bits = out.view(np.uint32).copy()
            run_mirel()
            if not np.array_equal(c_bits, out.view(np.uint32)):
                sys.exit(f"compare.py: {label}: the ufunc's results differ from the C loop's")
        cells = [label, f"{ns['C']:.1f}" if "C" in ns else "–", f"{ns['mirel']:.1f}",
                 f"{ns['mirel'] / ns['C']:.2f}" if "C" in ns else "–"]
        cells += [f"{ns['SciPy']:.1f}", f"{ns['mirel'] / ns['SciPy']:.2f}"] if "SciPy" in ns else ["–", "–"]
        print("| " + " | ".join(cells) + " |", flush=True)

    scalar = median_ns_per_element([lambda: mirel.cyl_bessel_j(0.5, 1.0)], 1, 1001)[0]
    print()
    if not run_c:
        print(f"No C column: {path} is not there (it is built with the Python module).")
    print(f"Arrays of {options.elements} or a few more values, median of {options.rounds} rounds; one scalar call "
          f"mirel.cyl_bessel_j(0.5, 1.0) costs {scalar / 1000:.1f} us in all; NumPy {np.__version__}"
          + (f", SciPy {scipy.__version__}" if scipy else ", no SciPy")
          + f"; load average {' '.join(open('/proc/loadavg').read().split()[:3])}.")


if __name__ == "__main__":
    main()
