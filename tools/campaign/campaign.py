#!/usr/bin/python3
"""The dense accuracy campaign of every function that the exhaustive sweeps
do not cover, in one command:

    /usr/bin/python3 tools/campaign/campaign.py [--library build/libmirel.so]
        [--cases N] [--processes P] [--seed S] [--write] [FUNCTION...]

It builds the two MPFR programs of tools/campaign/ in build-campaign/ and
runs, on N random arguments per function (default 10^6):

    mirel_campaign_polynomials  hermite, laguerre, assoc_laguerre, legendre,
                                assoc_legendre, sph_legendre (degrees to 2000)
    mirel_campaign_elliptic     ellint_1, ellint_2, ellint_3, comp_ellint_3,
                                its misrounded cases confirmed by
                                confirm_elliptic.py (mpmath)
    bessel_beta.py              cyl_bessel_j, cyl_neumann, cyl_bessel_i,
                                cyl_bessel_k, sph_bessel, sph_neumann, beta
                                (mpmath, misrounded cases confirmed by a
                                second method)

and prints per function the cases, the share correctly rounded, the
misrounded cases and the largest error in float ulps. --write also keeps
each function's results in docs/accuracy/campaign/NAME.tsv (replacing its
last run's) and writes from all of them the full results per region,
docs/accuracy/campaign.md, and the summary table of README.md (between its
campaign-summary markers): a run of some functions updates theirs only.

The exit status is 1 when a function that the library states as correctly
rounded (STATED below; README.md, include/mirel.h) has a misrounded case,
else 0: CI runs this with a few thousand cases per function.
"""

import datetime
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
BUILD = os.path.join(ROOT, "build-campaign")

POLYNOMIALS = ["hermite", "laguerre", "assoc_laguerre", "legendre", "assoc_legendre", "sph_legendre"]
ELLIPTIC = ["ellint_1", "ellint_2", "ellint_3", "comp_ellint_3"]
MPMATH = ["cyl_bessel_j", "cyl_neumann", "cyl_bessel_i", "cyl_bessel_k", "sph_bessel", "sph_neumann", "beta"]
ORDER = POLYNOMIALS + ["beta"] + ELLIPTIC + MPMATH[:-1]

# The functions the library states as correctly rounded for every argument
# the campaign samples: a misrounded case of one of them fails the run.
STATED = {"hermite", "laguerre", "assoc_laguerre", "legendre", "assoc_legendre", "sph_legendre", "beta",
          "ellint_1", "ellint_2", "ellint_3", "comp_ellint_3", "cyl_bessel_j", "cyl_neumann",
          "cyl_bessel_i", "cyl_bessel_k", "sph_bessel", "sph_neumann"}

SUMMARY_BEGIN = "<!-- campaign summary: written by /usr/bin/python3 tools/campaign/campaign.py --write -->"
SUMMARY_END = "<!-- end of campaign summary -->"
LISTED = 25   # misrounded cases listed per function in docs/accuracy/campaign.md


def run(command, stdin=None):
    """The standard output of command (which must succeed or report
    misrounded cases, status 1)."""
    result = subprocess.run(command, input=stdin, stdout=subprocess.PIPE, text=True, cwd=ROOT)
    if result.returncode not in (0, 1):
        sys.exit("%s failed with status %d" % (" ".join(command), result.returncode))
    return result.stdout


def records(text):
    """The summary, misrounded and disputed records of a campaign's output."""
    summary, misrounded, disputed = {}, {}, {}
    for line in text.splitlines():
        fields = line.split("\t")
        if fields[0] == "summary":
            name, region, cases, correct, undecided, max_ulp, at = fields[1:8]
            summary.setdefault(name, []).append((region, int(cases), int(correct), int(undecided),
                                                 float(max_ulp), at))
        elif fields[0] == "misrounded":
            misrounded.setdefault(fields[1], []).append(fields[2:])
        elif fields[0] == "disputed":
            disputed.setdefault(fields[1], []).append(fields[2:])
    return summary, misrounded, disputed


def load_average():
    with open("/proc/loadavg") as f:
        return float(f.read().split()[0])


def campaign(library, cases, processes, seed, names):
    subprocess.run(["cmake", "-S", HERE, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release"], check=True,
                   stdout=subprocess.DEVNULL, cwd=ROOT)
    subprocess.run(["cmake", "--build", BUILD, "-j4"], check=True, stdout=subprocess.DEVNULL, cwd=ROOT)
    output = ""
    chosen = [n for n in POLYNOMIALS if n in names]
    if chosen:
        output += run([os.path.join(BUILD, "mirel_campaign_polynomials"), library, str(cases), *chosen,
                       "--threads", str(processes), "--seed", str(seed), "--list", "1000"])
    chosen = [n for n in ELLIPTIC if n in names]
    if chosen:
        raw = run([os.path.join(BUILD, "mirel_campaign_elliptic"), library, str(cases), *chosen,
                   "--threads", str(processes), "--seed", str(seed), "--list", "1000"])
        output += run([sys.executable, os.path.join(HERE, "confirm_elliptic.py")], stdin=raw)
    chosen = [n for n in MPMATH if n in names]
    if chosen:
        output += run([sys.executable, os.path.join(HERE, "bessel_beta.py"), library, str(cases), *chosen,
                       "--processes", str(processes), "--seed", str(seed), "--list", "1000"])
    return records(output)


def totals(rows):
    cases = sum(r[1] for r in rows)
    correct = sum(r[2] for r in rows)
    undecided = sum(r[3] for r in rows)
    worst = max(rows, key=lambda r: r[4])
    return cases, correct, undecided, worst[4], worst[5]


def share(correct, decided):
    return "%.4f %%" % (100.0 * correct / decided) if decided else "-"


RESULTS = os.path.join(ROOT, "docs", "accuracy", "campaign")


def save(name, run_line, summary, misrounded, disputed):
    """The records of one function's run, in RESULTS/NAME.tsv."""
    os.makedirs(RESULTS, exist_ok=True)
    lines = ["run\t" + run_line]
    lines += ["\t".join(["summary", name, r[0], str(r[1]), str(r[2]), str(r[3]), "%.3f" % r[4], r[5]])
              for r in summary.get(name, [])]
    lines += ["\t".join(["misrounded", name] + w) for w in misrounded.get(name, [])]
    lines += ["\t".join(["disputed", name] + d) for d in disputed.get(name, [])]
    with open(os.path.join(RESULTS, name + ".tsv"), "w") as f:
        f.write("\n".join(lines) + "\n")


def saved():
    """Every function's last saved run: {name: (run line, summary rows,
    misrounded, disputed)}."""
    runs = {}
    for name in ORDER:
        path = os.path.join(RESULTS, name + ".tsv")
        if not os.path.exists(path):
            continue
        with open(path) as f:
            text = f.read()
        run_line = text.split("\n", 1)[0].split("\t", 1)[1]
        summary, misrounded, disputed = records(text)
        runs[name] = (run_line, summary.get(name, []), misrounded.get(name, []), disputed.get(name, []))
    return runs


def summary_table(runs):
    lines = ["| function | sampled calls | correctly rounded | misrounded | max ulp | at | measured |",
             "|---|---:|---:|---:|---:|---|---|"]
    for name in ORDER:
        if name not in runs:
            continue
        run_line, rows, wrong, _ = runs[name]
        n, correct, undecided, max_ulp, at = totals(rows)
        lines.append("| [`mirel_%sf`](docs/accuracy/campaign.md#%s) | %d | %s | %d | %.3f | `%s` | %s |"
                     % (name, name, n, share(correct, n - undecided), n - correct - undecided, max_ulp, at,
                        run_line.split(";")[0]))
    return "\n".join(lines)


def write(runs):
    path = os.path.join(ROOT, "docs", "accuracy", "campaign.md")
    out = ["# Accuracy campaign", "",
           "Written by `/usr/bin/python3 tools/campaign/campaign.py --write` from the results of each",
           "function's last run (`docs/accuracy/campaign/NAME.tsv`); do not edit. See the README,",
           "[The guarantee](../../README.md#the-guarantee), for the method.", "",
           "Per function and region: the sampled calls, the share whose result is the correctly",
           "rounded float of the reference, the largest error in float ulps and its arguments",
           "(degrees and orders as integers, floats as hexadecimal floats), then up to %d of the" % LISTED,
           "misrounded cases that the run listed (each program lists at most 1000 per function",
           "or region), largest errors first, and any reference that a second method disputed.",
           "References that two precisions do not decide are counted as undecided and left out",
           "of the share.", ""]
    for name in ORDER:
        if name not in runs:
            continue
        run_line, rows, wrong, doubtful = runs[name]
        n, correct, undecided, max_ulp, at = totals(rows)
        out += ["## %s" % name, "", "Measured on %s." % run_line, "",
                "`mirel_%sf`: %d calls, %s correctly rounded, %d misrounded, max %.3f ulp at `%s`%s."
                % (name, n, share(correct, n - undecided), n - correct - undecided, max_ulp, at,
                   ", %d undecided" % undecided if undecided else ""), "",
                "| region | calls | correctly rounded | max ulp | at |", "|---|---:|---:|---:|---|"]
        for region, c, ok, und, u, where in rows:
            out.append("| %s | %d | %s | %.3f | `%s` |" % (region.replace("|", "\\|"), c, share(ok, c - und), u,
                                                          where))
        if wrong:
            out += ["", "| misrounded | library | correctly rounded | ulp | region | reference |",
                    "|---|---|---|---:|---|---|"]
            for region, args, got, cr, err, how in sorted(wrong, key=lambda w: -float(w[4]))[:LISTED]:
                out.append("| `%s` | `%s` | `%s` | %s | %s | %s |" % (args, got, cr, err, region.replace("|", "\\|"),
                                                                       how))
        for fields in doubtful:
            out += ["", "Disputed reference: %s." % ", ".join(fields)]
        out.append("")
    with open(path, "w") as f:
        f.write("\n".join(out))
    readme = os.path.join(ROOT, "README.md")
    with open(readme) as f:
        text = f.read()
    before, rest = text.split(SUMMARY_BEGIN, 1)
    _, after = rest.split(SUMMARY_END, 1)
    with open(readme, "w") as f:
        f.write(before + SUMMARY_BEGIN + "\n" + summary_table(runs) + "\n" + SUMMARY_END + after)


def revision():
    try:
        rev = subprocess.run(["git", "rev-parse", "--short", "HEAD"], stdout=subprocess.PIPE, text=True,
                             cwd=ROOT).stdout.strip()
        dirty = subprocess.run(["git", "status", "--porcelain", "--untracked-files=no", "src", "include"],
                               stdout=subprocess.PIPE, text=True, cwd=ROOT).stdout.strip()
        return rev + (" with changes to src/ or include/" if dirty else "")
    except OSError:
        return "unknown"


def main(argv):
    options = {"--library": "build/libmirel.so", "--cases": "1000000",
               "--processes": "6", "--seed": "1"}
    names, write_out = [], False
    i = 0
    while i < len(argv):
        if argv[i] in options and i + 1 < len(argv):
            options[argv[i]] = argv[i + 1]
            i += 2
        elif argv[i] == "--write":
            write_out = True
            i += 1
        elif argv[i] in ORDER:
            names.append(argv[i])
            i += 1
        else:
            print(__doc__, file=sys.stderr)
            return 2
    names = names or ORDER
    cases = int(options["--cases"])
    started, load_before = time.time(), load_average()
    begun = datetime.datetime.now(datetime.timezone.utc)
    summary, misrounded, disputed = campaign(os.path.join(ROOT, options["--library"]), cases,
                                             int(options["--processes"]), int(options["--seed"]), names)
    minutes = (time.time() - started) / 60
    loads = (min(load_before, load_average()), max(load_before, load_average()))
    run_line = ("%s UTC, the tree at %s; `%s`, %d cases, seed %s, %s processes, %.0f minutes for %s "
                "under a load average of %.0f to %.0f"
                % (begun.strftime("%Y-%m-%d %H:%M"), revision(), options["--library"], cases,
                   options["--seed"], options["--processes"], minutes,
                   "this function" if len(names) == 1 else "the %d functions of the run" % len(names),
                   loads[0], loads[1]))
    print("Measured on " + run_line)
    for name in names:
        if name in summary:
            n, correct, undecided, max_ulp, at = totals(summary[name])
            print("%-15s %9d calls, %s correctly rounded, %d misrounded, max %.3f ulp at %s"
                  % (name, n, share(correct, n - undecided), n - correct - undecided, max_ulp, at))
    status = 0
    for name in names:
        wrong = misrounded.get(name, [])
        if name in STATED and wrong:
            print("%s is stated as correctly rounded, but %d sampled calls are misrounded, e.g. %s"
                  % (name, len(wrong), " ".join(wrong[0][:4])), file=sys.stderr)
            status = 1
        if name not in summary:
            print("%s: no results" % name, file=sys.stderr)
            status = 1
    if write_out:
        for name in names:
            if name in summary:
                save(name, run_line, summary, misrounded, disputed)
        write(saved())
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
