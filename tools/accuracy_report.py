#!/usr/bin/python3
"""The published accuracy report: docs/accuracy/.

    /usr/bin/python3 tools/accuracy_report.py             # measure and publish
    /usr/bin/python3 tools/accuracy_report.py --samples   # regenerate the
                                                          # sample sets first

Builds the measuring program (target mirel_accuracy, in build-accuracy/ or
the directory given with --build), runs it on the committed sample sets of
tools/accuracy/data/, and writes from its CSV files (kept in the build
directory):

    docs/accuracy/NAME.png     error in float ulps against the argument, one
                               panel per implementation, the points coloured
                               by the degree, order or other argument; one
                               error axis for all plots
    docs/accuracy/README.md    the summary table and a table per function
    docs/accuracy/current.tsv  a small subset of mirel's results, which the
                               test accuracy_report_current recomputes, so
                               that the report cannot go stale silently
    README.md                  mirel's rows of the summary, between the
                               accuracy summary markers (the test
                               accuracy_summary_in_readme compares them
                               with docs/accuracy/README.md)

Needs Debian's python3-matplotlib and python3-numpy (and python3-mpmath for
--samples); GSL joins the comparison when libgsl-dev is installed.
"""

import argparse
import csv
import math
import os
import subprocess
import sys
import textwrap

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "accuracy"))
from samples import REGIONS  # noqa: E402
SAMPLES = os.path.join(ROOT, "tools", "accuracy", "data")
DOCS = os.path.join(ROOT, "docs", "accuracy")
COMMAND = "/usr/bin/python3 tools/accuracy_report.py"

# Function, its arguments in mirel's order, which one the plot runs along,
# and which one colours the points (None for a function of one argument):
# the degree or order, or for the elliptic integrals the modulus k or the
# characteristic nu, so that an error can be tied to it.
FUNCTIONS = [
    ("hermite", ("n", "x"), 1, 0),
    ("laguerre", ("n", "x"), 1, 0),
    ("assoc_laguerre", ("n", "m", "x"), 2, 0),
    ("legendre", ("l", "x"), 1, 0),
    ("assoc_legendre", ("l", "m", "x"), 2, 1),
    ("sph_legendre", ("l", "m", "theta"), 2, 1),
    ("beta", ("a", "b"), 0, 1),
    ("comp_ellint_1", ("k",), 0, None),
    ("comp_ellint_2", ("k",), 0, None),
    ("comp_ellint_3", ("k", "nu"), 1, 0),
    ("ellint_1", ("k", "phi"), 1, 0),
    ("ellint_2", ("k", "phi"), 1, 0),
    ("ellint_3", ("k", "nu", "phi"), 2, 1),
    ("expint", ("x",), 0, None),
    ("riemann_zeta", ("x",), 0, None),
    ("cyl_bessel_j", ("nu", "x"), 1, 0),
    ("cyl_neumann", ("nu", "x"), 1, 0),
    ("cyl_bessel_i", ("nu", "x"), 1, 0),
    ("cyl_bessel_k", ("nu", "x"), 1, 0),
    ("sph_bessel", ("n", "x"), 1, 0),
    ("sph_neumann", ("n", "x"), 1, 0),
]
IMPLEMENTATIONS = ["mirel", "libstdc++", "GSL"]
COLOURS = {"mirel": "tab:blue", "libstdc++": "tab:orange", "GSL": "tab:green"}
# The error axis, the same in every plot: errors from FLOOR to CEILING on a
# logarithmic scale; smaller nonzero errors are drawn at FLOOR, larger ones
# as triangles at CEILING, and exact results (0 ulp) in a band of their own
# at EXACT, below the axis break.
FLOOR, CEILING, EXACT = 1e-3, 1e6, 1e-4
# Functions whose plots the top-level README shows.
SHOWN = ["cyl_bessel_j", "expint", "riemann_zeta", "ellint_3"]
# The lines of README.md between which the summary of mirel's figures stands.
README_BEGIN = "<!-- accuracy summary: written by"
README_END = "<!-- end of accuracy summary -->"
# Rows of mirel's results kept in current.tsv per function.
CURRENT_ROWS = 8


def run(command, **kwargs):
    print("+", " ".join(command), flush=True)
    subprocess.run(command, check=True, **kwargs)


def measure(build):
    run(["cmake", "-S", ROOT, "-B", build, "-DCMAKE_BUILD_TYPE=Release", "-DMIREL_BUILD_TESTS=OFF",
         "-DMIREL_BUILD_EXAMPLES=OFF"], stdout=subprocess.DEVNULL)
    run(["cmake", "--build", build, "-j4", "--target", "mirel_accuracy"], stdout=subprocess.DEVNULL)
    out = os.path.join(build, "accuracy")
    os.makedirs(out, exist_ok=True)
    run([os.path.join(build, "tools", "accuracy", "mirel_accuracy"), "--data", SAMPLES, "--out", out])
    return out


def load(out, name):
    with open(os.path.join(out, name + ".csv")) as f:
        rows = list(csv.DictReader(f))
    impls = [i for i in IMPLEMENTATIONS if i + "_ulps" in rows[0]]
    return rows, impls


def statistics(rows, impl):
    ulps = np.array([float(r[impl + "_ulps"]) for r in rows])
    status = [r[impl + "_status"] for r in rows]
    finite = ulps[np.isfinite(ulps)]
    correct = sum(1 for r in rows if r[impl + "_status"] in ("ok", "sign")
                  and float(r[impl + "_value"]) == float(r["rounded"]))
    return {
        "cases": len(rows),
        "max": finite.max() if len(finite) else math.nan,
        "mean": finite.mean() if len(finite) else math.nan,
        "p99": np.percentile(finite, 99) if len(finite) else math.nan,
        "cr": correct / len(rows),
        "one": np.count_nonzero(ulps <= 1) / len(rows),
        "nan": status.count("nan"),
        "inf": status.count("inf"),
        "sign": status.count("sign"),
        "refused": status.count("refused"),
    }


def ulps_text(u):
    if math.isnan(u):
        return "-"
    if u < 10:
        return "%.2f" % u
    if u < 1e5:
        return "%.0f" % u
    return "%.1e" % u


def pct(x):
    return "%.1f%%" % (100 * x) if x < 0.9995 or x == 1 else "99.9%"


def table(stats, impls, lead="implementation"):
    lines = ["| %s | cases | max ulp | mean ulp | 99%% below | correctly rounded | within 1 ulp "
             "| wrong NaN | wrong inf | wrong sign | no value |" % lead,
             "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"]
    for label, s in ((i, stats[i]) for i in impls):
        lines.append("| %s | %d | %s | %s | %s | %s | %s | %d | %d | %d | %d |" % (
            label, s["cases"], ulps_text(s["max"]), ulps_text(s["mean"]), ulps_text(s["p99"]),
            pct(s["cr"]), pct(s["one"]), s["nan"], s["inf"], s["sign"], s["refused"]))
    return lines


def log_axis(xs):
    """Positions and tick marks for an argument that spans many decades:
    sign(x) (1 + log10(|x| / t)) beyond a threshold t, linear within it.
    None where a linear axis shows the argument well enough."""
    magnitudes = np.abs(xs[xs != 0])
    if not len(magnitudes) or magnitudes.max() / magnitudes.min() <= 1e4:
        return None
    lo = math.floor(math.log10(max(magnitudes.min(), magnitudes.max() * 1e-15)))
    hi = math.ceil(math.log10(magnitudes.max()))
    t = 10.0 ** lo

    def position(v):
        a = np.abs(v)
        return np.where(a > t, np.sign(v) * (1 + np.log10(np.maximum(a, t) / t)), v / t)

    step = max(1, math.ceil((hi - lo) / 4))
    decades = list(range(lo, hi + 1, step))
    ticks, labels = [0.0], ["0"]
    for d in decades:
        for sign in ((1, -1) if (xs < 0).any() else (1,)):
            ticks.append(float(position(np.array([sign * 10.0 ** d]))[0]))
            labels.append("%s1e%d" % ("-" if sign < 0 else "", d))
    return position, ticks, labels


def colour_scale(values):
    """A colour norm for the argument that colours the points: logarithmic
    when it spans several decades (on both sides of a linear band |v| < 1
    when it takes 0 or both signs), linear otherwise."""
    lo, hi = values.min(), values.max()
    if lo == hi:
        return matplotlib.colors.Normalize(lo - 1, hi + 1)
    if lo > 0 and hi / lo > 100:
        return matplotlib.colors.LogNorm(lo, hi)
    if np.abs(values).max() > 100:
        return matplotlib.colors.SymLogNorm(linthresh=1.0, vmin=lo, vmax=hi, base=10)
    return matplotlib.colors.Normalize(lo, hi)


def plot(name, args, axis, colour_by, rows, impls):
    xs = np.array([float(r["arg%d" % (axis + 1)]) for r in rows])
    errors = {i: np.array([float(r[i + "_ulps"]) for r in rows]) for i in impls}
    scale = log_axis(xs)
    px = scale[0](xs) if scale else xs
    if colour_by is not None:
        shade = np.array([float(r["arg%d" % (colour_by + 1)]) for r in rows])
        norm = colour_scale(shade)
    fig, panels = plt.subplots(len(impls), 1, sharex=True, sharey=True, layout="constrained",
                               figsize=(8, 2.0 * len(impls) + 1.1))
    panels = np.atleast_1d(panels)
    for panel, impl in zip(panels, impls):
        e = errors[impl]
        wrong = ~np.isfinite(e)
        exact = ~wrong & (e == 0)
        above = ~wrong & (e > CEILING)
        inside = ~wrong & ~exact & ~above
        y = np.where(exact, EXACT, np.clip(e, FLOOR, CEILING))
        for mask, size, marker in ((inside, 4, "o"), (exact, 4, "o"), (above, 10, "^")):
            if colour_by is None:
                panel.scatter(px[mask], y[mask], s=size, marker=marker, color=COLOURS[impl],
                              alpha=0.6, linewidths=0)
            else:
                points = panel.scatter(px[mask], y[mask], s=size, marker=marker, c=shade[mask],
                                       cmap="viridis", norm=norm, alpha=0.7, linewidths=0)
        panel.scatter(px[wrong], np.full(wrong.sum(), CEILING), s=12, color="tab:red", marker="x",
                      linewidths=0.8)
        panel.axhline(0.5, color="grey", lw=0.6, ls="--")
        panel.axhline(np.sqrt(EXACT * FLOOR), color="black", lw=0.8)  # the axis break
        panel.set_yscale("log")
        panel.set_ylim(EXACT / 2.5, CEILING * 2.5)
        ticks = [EXACT, 1e-3, 1e-1, 0.5, 10, 1e3, 1e6]
        panel.set_yticks(ticks)
        panel.set_yticklabels(["exact", "≤1e-3", "0.1", "0.5", "10", "1e3", "≥1e6"], fontsize=7)
        panel.minorticks_off()
        panel.set_ylabel("%s\nulps" % impl)
        panel.grid(True, which="major", lw=0.3)
    if scale:
        panels[-1].set_xticks(scale[1])
        panels[-1].set_xticklabels(scale[2], fontsize=7)
    panels[-1].set_xlabel(args[axis] + (" (logarithmic beyond the linear middle)" if scale else ""))
    if colour_by is not None:
        fig.colorbar(points, ax=list(panels), label=args[colour_by], shrink=0.9, pad=0.01)
    fig.suptitle("mirel_%sf(%s): error in float ulps" % (name, ", ".join(args)), fontsize=10)
    key = ("The error axis is the same in every plot of the report: \"exact\" is 0 ulp; errors up "
           "to 1e-3 ulp (such as a true value far below the float range returned as 0) are drawn "
           "at 1e-3; dashed line 0.5 ulp; at the top, triangles beyond 1e6 ulps, red x NaN, wrong "
           "infinity or no value.")
    if colour_by is not None:
        key += " Colour: %s." % args[colour_by]
    fig.text(0.5, 0.0, textwrap.fill(key, 125), ha="center", va="bottom", fontsize=7)
    fig.get_layout_engine().set(rect=(0, 0.045, 1, 0.955))
    fig.savefig(os.path.join(DOCS, name + ".png"), dpi=80)
    plt.close(fig)


def current_rows(name, args, rows):
    """A few of mirel's results that stay put while the library's outcomes at
    the edges change: normal-range values within an ulp and no errno, taken
    evenly over the sample set."""
    chosen = [r for r in rows if r["mirel_status"] == "ok" and r["mirel_errno"] == "0"
              and float(r["mirel_ulps"]) <= 1 and 1e-30 < abs(float(r["reference"])) < 1e30]
    step = max(1, len(chosen) // CURRENT_ROWS)
    samples = {}
    with open(os.path.join(SAMPLES, name + ".tsv")) as f:
        for line in f:
            if not line.startswith("#"):
                words = line.rstrip("\n").split("\t")
                samples[tuple(float.fromhex(w) if "0x" in w else float(w) for w in words[:len(args)])] = words
    lines = []
    for r in chosen[::step][:CURRENT_ROWS]:
        key = tuple(float(r["arg%d" % (i + 1)]) for i in range(len(args)))
        words = samples[key]
        lines.append("\t".join([name] + words + [r["mirel_value"], r["mirel_errno"]]))
    return lines


def versions():
    def output(command):
        try:
            return subprocess.run(command, capture_output=True, text=True, check=True).stdout.strip()
        except (OSError, subprocess.CalledProcessError):
            return None
    gcc = output(["g++", "-dumpfullversion"])
    gsl = output(["gsl-config", "--version"])
    return gcc, gsl


def publish(out):
    os.makedirs(DOCS, exist_ok=True)
    summary, sections, current, readme_rows = [], [], [], []
    gcc, gsl = versions()
    for name, args, axis, colour_by in FUNCTIONS:
        rows, impls = load(out, name)
        stats = {i: statistics(rows, i) for i in impls}
        plot(name, args, axis, colour_by, rows, impls)
        current += current_rows(name, args, rows)
        m = stats["mirel"]
        peers = " | ".join("%s / %s" % (ulps_text(stats[i]["max"]), pct(stats[i]["cr"])) for i in impls[1:])
        figures = "%d | %s | %s | %s | %s | %d" % (
            m["cases"], ulps_text(m["max"]), ulps_text(m["mean"]), pct(m["cr"]), pct(m["one"]),
            m["nan"] + m["inf"] + m["sign"])
        summary.append("| [%s](#%s) | %s | %s |" % (name, name, figures, peers))
        readme_rows.append("| [`mirel_%sf`](docs/accuracy/README.md#%s) | %s |" % (name, name, figures))
        sections += ["", "## %s" % name, "",
                     "`mirel_%sf(%s)`, %d cases: %s." % (name, ", ".join(args), len(rows), REGIONS[name]), ""]
        sections += table(stats, impls)
        sections += ["", "![%s](%s.png)" % (name, name)]
    peer_names = [i for i in IMPLEMENTATIONS[1:] if i in load(out, FUNCTIONS[0][0])[1]]
    head = [
        "# Accuracy of mirel",
        "",
        "Generated by `%s` from the sample sets in `tools/accuracy/data/`; do not edit." % COMMAND,
        "",
        "This report compares mirel with its peers on a few thousand arguments per function. What "
        "mirel guarantees, function by function (correctly rounded for every float by the exhaustive "
        "sweep, or on 10^6 sampled calls by the accuracy campaign, and where it is not), is stated in "
        "the [README](../../README.md#the-guarantee); the campaign's full results per region, with "
        "every misrounded case it found, are in [campaign.md](campaign.md).",
        "",
        "Every exported function is measured on a few thousand arguments spread over its domain "
        "(log-spaced magnitudes of both signs, dense next to the switches between approximations, at "
        "and next to zeros of the oscillatory functions, on both sides of overflow and underflow), "
        "drawn by `tools/accuracy/samples.py` with fixed seeds, apart from the test tables. The "
        "references come from mpmath at 256 bits, confirmed at 384 bits; the polynomials are "
        "exact rationals, K is checked against quadrature and I of negative non-integer order "
        "against the reflection formula. Cases where the two evaluations disagree, and values "
        "beyond 1e+-300, are left out (the header of each sample file counts them).",
        "",
        "Peers: libstdc++'s C++17 float functions (`std::hermitef`, ...; g++ %s)%s. Their "
        "conventions are mapped to mirel's (the phase (-1)^m of the spherical Legendre function, "
        "the sign of the characteristic of the third elliptic kind)." % (
            gcc or "?", ", and GSL %s's double functions rounded to float" % gsl if "GSL" in peer_names else
            "; GSL was not installed"),
        "",
        "Error is |result - reference| / ulp(reference) in float ulps (below FLT_MIN the subnormal "
        "spacing). A result is correctly rounded when it is the reference rounded to nearest. Next "
        "to a zero of a function, where the value is tiny against the terms that make it, a small "
        "absolute error is a large one in ulps; the column \"99% below\" shows the error that 99% "
        "of the cases stay under. Wrong NaN, wrong inf and wrong sign count results of the wrong kind where the "
        "function has a real value; \"no value\" counts calls that threw (libstdc++) or returned an "
        "error status (GSL). Mean and max are over the cases with a finite error.",
        "",
        "The command leaves the measurement of every case (arguments, reference, each "
        "implementation's result, error, errno and kind of result) in "
        "`build-accuracy/accuracy/NAME.csv`.",
        "",
        "## Summary",
        "",
        "mirel's figures, then each peer's max ulp / share correctly rounded.",
        "",
        "| function | cases | max ulp | mean ulp | correctly rounded | within 1 ulp | wrong NaN/inf/sign | %s |"
        % " | ".join(peer_names),
        "|---|---:|---:|---:|---:|---:|---:|" + "---:|" * len(peer_names),
    ]
    with open(os.path.join(DOCS, "README.md"), "w") as f:
        f.write("\n".join(head + summary + sections) + "\n")
    with open(os.path.join(DOCS, "current.tsv"), "w") as f:
        f.write("# mirel's results as published in docs/accuracy/README.md: function, arguments, "
                "reference, its float rounding, result, errno. Written by %s; checked by the test "
                "accuracy_report_current.\n" % COMMAND)
        f.write("\n".join(current) + "\n")
    write_readme_summary(readme_rows)
    print("wrote %s and the summary in README.md" % DOCS)


def write_readme_summary(rows):
    """mirel's rows of the summary, between the markers of README.md."""
    path = os.path.join(ROOT, "README.md")
    with open(path) as f:
        text = f.read()
    begin = text.index(README_BEGIN)
    begin = text.index("\n", begin) + 1
    end = text.index(README_END, begin)
    table = ["| function | cases | max ulp | mean ulp | correctly rounded | within 1 ulp "
             "| wrong NaN/inf/sign |", "|---|---:|---:|---:|---:|---:|---:|"] + rows
    with open(path, "w") as f:
        f.write(text[:begin] + "\n".join(table) + "\n" + text[end:])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build-accuracy"),
                        help="build directory of the measuring program")
    parser.add_argument("--samples", action="store_true", help="regenerate the sample sets first")
    options = parser.parse_args()
    if options.samples:
        run([sys.executable, os.path.join(ROOT, "tools", "accuracy", "samples.py")])
    publish(measure(options.build))


if __name__ == "__main__":
    main()
