#!/usr/bin/env python3
"""Time per element: the C call, mirel's ufunc and scipy.special, on the comparison rows.

The rows are those of the C comparison (bench/compare_peers.cpp, built as
mirel_compare with -DMIREL_BUILD_BENCH=ON): for each function up to 300 rows
taken evenly from its reference tables. For each function this script runs
mirel_compare for the time of one C call (its column "mirel ns"), times on
the same rows mirel's ufunc over float32 arrays (uint32 degrees) and SciPy's
call of README.md's table over float64 arrays, when SciPy is installed, and
runs mirel_compare again; the C figure is the mean of the two runs, so that
a change in the machine's load between them falls on both sides alike. Each array
holds the rows repeated to --elements values, so that a call's fixed cost
(some microseconds) does not count; that cost is printed apart. Every figure
is the median of --rounds passes, the implementations taking turns.

    PYTHONPATH=build/python /usr/bin/python3 python/bench/compare.py \\
        --compare build/bench/mirel_compare [FUNCTION...]
"""
import argparse
import os
import re
import statistics
import subprocess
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


def c_times(program, rounds, functions):
    """{label: ns per C call} from mirel_compare's table, and its floor line."""
    output = subprocess.run([program, "--rounds", str(rounds), *functions], check=True,
                            capture_output=True, text=True).stdout
    times = {}
    for line in output.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) > 2 and re.fullmatch(r"[0-9.]+", cells[1]):
            times[cells[0]] = float(cells[1])
    floor = next((line for line in output.splitlines() if line.startswith("Floor")), "")
    return times, floor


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
    parser.add_argument("--compare", help="the mirel_compare program (build/bench/mirel_compare)")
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

    def c_run(name):
        return c_times(options.compare, options.rounds, [name]) if options.compare else ({}, "")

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

        def run_mirel():
            with mirel.errstate(all="ignore"):
                f(*own)

        calls = [run_mirel]
        if name in CALLS:
            def run_scipy():
                with np.errstate(all="ignore"):
                    CALLS[name](*theirs)
            calls.append(run_scipy)
        before, _ = c_run(name)
        times = median_ns_per_element(calls, size, options.rounds)
        after, _ = c_run(name)
        c = (before[label] + after[label]) / 2 if label in before and label in after else None
        cells = [label, f"{c:.1f}" if c else "–", f"{times[0]:.1f}", f"{times[0] / c:.2f}" if c else "–"]
        cells += [f"{times[1]:.1f}", f"{times[0] / times[1]:.2f}"] if len(times) > 1 else ["–", "–"]
        print("| " + " | ".join(cells) + " |", flush=True)

    floor = c_run("expint")[1] if options.compare else ""
    scalar = median_ns_per_element([lambda: mirel.cyl_bessel_j(0.5, 1.0)], 1, 1001)[0]
    print()
    if floor:
        print(f"C: {floor}")
    print(f"Arrays of {options.elements} or a few more values, median of {options.rounds} rounds; one scalar call "
          f"mirel.cyl_bessel_j(0.5, 1.0) costs {scalar / 1000:.1f} us in all; NumPy {np.__version__}"
          + (f", SciPy {scipy.__version__}" if scipy else ", no SciPy")
          + f"; load average {' '.join(open('/proc/loadavg').read().split()[:3])}.")


if __name__ == "__main__":
    main()
