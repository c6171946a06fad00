#!/usr/bin/python3
"""Checks the numbers that README.md states, against the library and mpmath.

    /usr/bin/python3 tools/check_readme.py BUILD_DIR

1. Every stated result of a call, `mirel_NAMEf(ARGS)` = VALUE or
   `mirel_NAMEf(ARGS)` is VALUE (with ", errno EDOM", "ERANGE" or
   "untouched" where stated), is the float and errno that the tool
   BUILD_DIR/apps/mirel/mirel computes for those arguments (one process,
   `mirel -`). VALUE must name the same float: its digits read as a float, or
   ±0, ±inf, NaN.
2. Every console example of README.md ("$ mirel ..." and the lines below it)
   prints what README.md shows.
3. The mathematical values and thresholds in MATHEMATICS agree with mpmath
   to the last digit stated; each names the text of README.md it checks, so
   that a changed statement fails until it is checked again.

CI runs it after the build (.ci/run); it needs Debian's python3-mpmath and
python3-numpy. Exits 1 after listing every disagreement.
"""

import os
import re
import shlex
import subprocess
import sys
import tempfile

import mpmath as mp
import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

FLT_MAX = mp.mpf(2) ** 128 * (1 - mp.mpf(2) ** -24)
FLT_MIN = mp.mpf(2) ** -126


def crossing(f, level, guess):
    """Where |f| reaches level, from a guess nearby."""
    return mp.findroot(lambda t: mp.log(abs(f(t))) - mp.log(level), guess)


def f32(text):
    return mp.mpf(float(np.float32(text)))


# (text of README.md, its line breaks as spaces; the value whose magnitude
# it states, as mpmath computes it).
MATHEMATICS = [
    ("H_200(100) ≈ 5.88e459", lambda: mp.hermite(200, 100)),
    ("Y_−1001.3(10) ≈ +8.1e1867", lambda: mp.bessely(mp.mpf("-1001.3"), 10)),
    ("I_1200(795) ≈ 0.0062", lambda: mp.besseli(1200, 795)),
    ("K_1100(746) ≈ 1.96e-15", lambda: mp.besselk(1100, 746)),
    # |P_l^m(0)| = (l + m - 1)!! / (l - m)!! for even l + m.
    ("P_1000^300(0) ≈ 2.9e896", lambda: mp.fac2(1299) / mp.fac2(700)),
    # P_l^l(x) = (2l - 1)!! (1 - x^2)^(l/2), at the float below 1.
    ("P_100^100(0.99999994) ≈ 4.4e-160", lambda: mp.fac2(199) * (1 - f32("0.99999994") ** 2) ** 50),
    ("P_2000^2000(0.99999976) ≈ 1.1260666e14",
     lambda: mp.fac2(3999) * (1 - f32("0.99999976") ** 2) ** 1000),
    ("above about 93.25", lambda: crossing(mp.ei, FLT_MAX, 93)),
    ("results below about −82.9", lambda: crossing(mp.ei, FLT_MIN, -80)),
]
# Stated where |zeta(x)| first exceeds the float range: between two
# half-integers, since the trivial zeros make it oscillate.
ZETA_OVERFLOW = ("(x below about −65)", -64.5, -65.0)


def stated_digits(text):
    """The number written in text, and half a unit of its last digit."""
    text = text.replace("−", "-").lstrip("+")
    mantissa, _, exponent = text.partition("e")
    decimals = len(mantissa.partition(".")[2])
    half_unit = mp.mpf(10) ** (int(exponent or 0) - decimals) / 2
    return mp.mpf(text), half_unit


def check_mathematics(readme, failures):
    mp.mp.dps = 40
    flat = re.sub(r"\s+", " ", readme)
    for snippet, compute in MATHEMATICS:
        if snippet not in flat:
            failures.append("README.md no longer says %r: check the new statement and "
                            "update tools/check_readme.py" % snippet)
            continue
        number = re.search(r"[+−-]?\d[\d.]*(e[+-]?\d+)?$", snippet)
        stated, half_unit = stated_digits(number.group(0))
        true = compute()
        if abs(abs(true) - abs(stated)) > half_unit:
            failures.append("%r: mpmath gives %s" % (snippet, mp.nstr(true, 8)))
    snippet, above, beyond = ZETA_OVERFLOW
    if snippet not in flat:
        failures.append("README.md no longer says %r" % snippet)
    elif not (abs(mp.zeta(above)) < FLT_MAX < abs(mp.zeta(beyond))):
        failures.append("%r: |zeta| does not cross FLT_MAX between %g and %g" % (snippet, above, beyond))


CALL = re.compile(r"`mirel_(\w+?)f\(([^`]*)\)` (?:=|is) "
                  r"([+−-]?(?:\d+(?:\.\d+)?(?:e[+-]?\d+)?|inf|∞|NaN))"
                  r"(?:, errno (EDOM|ERANGE|untouched))?")


def argument(text):
    """A C argument of README.md as the tool reads it, or None."""
    text = text.strip()
    root = re.fullmatch(r"sqrtf\((.*)\)", text)
    if root:
        value = argument(root.group(1))
        return None if value is None else repr(float(np.sqrt(np.float32(value))))
    if text == "NAN":
        return "nan"
    if re.fullmatch(r"-?\d+(\.\d*)?(e[+-]?\d+)?[fu]?", text):
        return text.rstrip("fu")
    return None


def stated_float(text):
    text = text.replace("−", "-").replace("∞", "inf")
    return np.float32("nan" if text == "NaN" else text)


def same_float(a, b):
    if np.isnan(a) or np.isnan(b):
        return bool(np.isnan(a) and np.isnan(b))
    return a == b and np.signbit(a) == np.signbit(b)


def check_calls(readme, tool, failures, unchecked):
    calls = []
    for match in CALL.finditer(re.sub(r"\s+", " ", readme)):
        name, args, value, errno = match.groups()
        words = [argument(a) for a in args.split(",")] if args.strip() else []
        if None in words:
            unchecked.append(match.group(0))
            continue
        calls.append((match.group(0), name, words, value, errno))
    lines = "".join("%s %s\n" % (name, " ".join(words)) for _, name, words, _, _ in calls)
    out = subprocess.run([tool, "-"], input=lines, capture_output=True, text=True).stdout
    results = out.splitlines()
    if len(results) != len(calls):
        failures.append("the tool answered %d of %d calls:\n%s" % (len(results), len(calls), out))
        return 0
    for (text, _, _, value, errno), result in zip(calls, results):
        got = re.search(r"\(([^()]*)\) errno (\w+)$", result)
        if not got:
            failures.append("%s: the tool printed %r" % (text, result))
            continue
        hex_value, got_errno = got.groups()
        bits = np.float32(float.fromhex(hex_value)) if hex_value != "nan" else np.float32("nan")
        if not same_float(bits, stated_float(value)):
            failures.append("%s: the library returns %s" % (text, result))
        want = {"untouched": "none", None: None}.get(errno, errno)
        if want is not None and got_errno != want:
            failures.append("%s: the library reports errno %s" % (text, got_errno))
    return len(calls)


def check_console(readme, tool, failures):
    examples = 0
    for block in re.findall(r"```console\n(.*?)```", readme, re.S):
        for command, shown in re.findall(r"^\$ (mirel[^\n]*)\n((?:(?!\$ )[^\n]*\n)*)", block, re.M):
            with tempfile.TemporaryDirectory() as scratch:
                words = shlex.split(command)
                run = subprocess.run([tool] + words[1:], cwd=scratch, capture_output=True, text=True)
            if run.stdout + run.stderr != shown:
                failures.append("$ %s prints\n%s%swhere README.md shows\n%s" % (
                    command, run.stdout, run.stderr, shown))
            examples += 1
    return examples


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tool = os.path.join(os.path.abspath(sys.argv[1]), "apps", "mirel", "mirel")
    with open(os.path.join(ROOT, "README.md")) as f:
        readme = f.read()
    failures, unchecked = [], []
    check_mathematics(readme, failures)
    calls = check_calls(readme, tool, failures, unchecked)
    examples = check_console(readme, tool, failures)
    for text in unchecked:
        print("not checked (arguments the tool cannot take as written): %s" % text)
    if failures:
        print("README.md states what is not so:\n  " + "\n  ".join(failures), file=sys.stderr)
        sys.exit(1)
    print("README.md: %d stated results of calls, %d console examples and %d values and "
          "thresholds agree with the library and mpmath" % (calls, examples, len(MATHEMATICS) + 1))


if __name__ == "__main__":
    main()
