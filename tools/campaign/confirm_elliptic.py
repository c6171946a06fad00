#!/usr/bin/python3
"""Confirms the misrounded cases that mirel_campaign_elliptic lists, by a
second method: mpmath's ellipf, ellipe and ellippi (with m = k^2), decided
at two precisions (113 and 226 bits).

    build-campaign/mirel_campaign_elliptic LIBRARY ... | /usr/bin/python3 tools/campaign/confirm_elliptic.py [--findings FILE]

Reads the lines "misrounded: FUNCTION K [NU] [PHI] RESULT  # REGION" from
standard input and prints, per case, the correctly rounded float of mpmath
and whether it agrees with MPFR's (the campaign's reference): "confirmed"
when mpmath rounds to the float the campaign took, "disputed" otherwise.
Other lines are passed through. --findings appends each confirmed case to
FILE as a Markdown table row.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from mpmath import mp, mpf  # noqa: E402

from bessel_beta import float_text, hex_float, round_to_float, ulp_error  # noqa: E402

PRECISIONS = (113, 226)

REFERENCES = {
    "ellint_1": lambda k, phi: mp.ellipf(phi, k * k),
    "ellint_2": lambda k, phi: mp.ellipe(phi, k * k),
    "ellint_3": lambda k, nu, phi: mp.ellippi(nu, phi, k * k),
    "comp_ellint_3": lambda k, nu: mp.ellippi(nu, k * k),
}


def reference(name, args):
    """The float both precisions round to and the value, or (None, value)."""
    rounded = []
    value = None
    for bits in PRECISIONS:
        with mp.workprec(bits):
            value = +REFERENCES[name](*[mpf(a) for a in args])
            if mp.im(value) != 0:
                return None, value
            value = mp.re(value)
        rounded.append(round_to_float(value))
    return (rounded[1] if rounded[0] == rounded[1] else None), value


def main(argv):
    findings = argv[argv.index("--findings") + 1] if "--findings" in argv else None
    for line in sys.stdin:
        text = line.rstrip("\n")
        if not text.lstrip().startswith("misrounded:"):
            print(text)
            continue
        body, _, region = text.partition("#")
        words = body.split()[1:]
        name, numbers = words[0], [float.fromhex(w) for w in words[1:]]
        args, got = numbers[:-1], numbers[-1]
        cr, value = reference(name, args)
        if cr is None or cr == got:
            print("disputed\t%s\t%s\t(%s)\t%s\t%s" % (name, region.strip(), ", ".join(hex_float(a) for a in args),
                                                     hex_float(got), "mpmath undecided" if cr is None
                                                     else "mpmath rounds to the library's float"))
            continue
        err = ulp_error(got, value)
        print("  misrounded %s(%s) = %s, correctly rounded %s, %.3f ulp (%s; confirmed by mpmath)"
              % (name, ", ".join(hex_float(a) for a in args), float_text(got), float_text(cr), err,
                 region.strip()))
        print("misrounded\t%s\t%s\t(%s)\t%s\t%s\t%.3f\tMPFR, confirmed by mpmath"
              % (name, region.strip(), ", ".join(hex_float(a) for a in args), hex_float(got), hex_float(cr), err))
        if findings:
            with open(findings, "a") as out:
                out.write("| `mirel_%sf` | (%s) | %s | %s | %.3f | %s | MPFR, confirmed by mpmath |\n"
                          % (name, ", ".join(hex_float(a) for a in args), float_text(got), float_text(cr),
                             err if math.isfinite(err) else float("inf"), region.strip()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
