#!/usr/bin/env python3
"""Writes the committed seed corpus: fuzz/corpus/<function>/<case>, each file
the arguments in declaration order as four little-endian bytes (a float by its
bit pattern, an unsigned as is, with the bit that keeps a degree from 2^10
to 2^17 unfolded), the layout fuzz_calls.hpp reads.

The seeds are the inputs that once went wrong (large degrees where a recurrence
leaves the double range, NaN and infinite arguments, orders near 2^31) and an
ordinary value or two for every function, so that each fuzzer starts from the
interesting regions. Run it after changing CASES; it rewrites the directory."""
import math
import os
import shutil
import struct
import sys

NAN = float("nan")
INF = float("inf")

SIGNATURES = {
    "hermitef": "uf", "laguerref": "uf", "assoc_laguerref": "uuf",
    "legendref": "uf", "assoc_legendref": "uuf", "sph_legendref": "uuf",
    "betaf": "ff",
    "comp_ellint_1f": "f", "ellint_1f": "ff", "comp_ellint_2f": "f", "ellint_2f": "ff",
    "comp_ellint_3f": "ff", "ellint_3f": "fff",
    "expintf": "f", "riemann_zetaf": "f",
    "cyl_bessel_jf": "ff", "cyl_neumannf": "ff", "cyl_bessel_if": "ff", "cyl_bessel_kf": "ff",
    "sph_besself": "uf", "sph_neumannf": "uf",
}


def hexfloat(s):
    return float.fromhex(s)


CASES = {
    "hermitef": {
        "overflow_h200_100": (200, 100.0),
        "overflow_at_zero": (4883, 0.0),
        "degree3_at_inf": (3, INF),
        "degree0_nan": (0, NAN),
        "ordinary": (7, 0.75),
    },
    "laguerref": {
        "overflow_high_degree": (5000, -300.0),
        "degree3_at_inf": (3, INF),
        "ordinary": (10, 2.5),
    },
    "assoc_laguerref": {
        "overflow_high_degree": (3000, 40, -500.0),
        "degree3_at_minus_inf": (3, 2, -INF),
        "ordinary": (6, 3, 1.5),
    },
    "legendref": {
        "negative_degree": (4294967295, 0.5),
        "nan_huge_degree": (2147483647, NAN),
        "ordinary": (20, -0.3),
    },
    "assoc_legendref": {
        "overflow_high_degree": (3000, 1500, 0.1),
        "order_above_degree": (3, 5, NAN),
        "negative_order": (4, 4294967294, 0.5),
        "ordinary": (9, 4, 0.2),
    },
    "sph_legendref": {
        "nan_theta_huge_degree": (2147483647, 2147483647, NAN),
        "inf_theta_huge_degree": (2147483640, 2147483000, INF),
        "inf_theta": (172, 4, INF),
        "rescale_minus_inf": (77821, 39513, hexfloat("0x1.423cfep-1")),
        "rescale_plus_inf": (33570, 17175, hexfloat("0x1.0e6fdep-1")),
        "rescale_nan": (70185, 47148, hexfloat("0x1.18a21ap-1")),
        "underflow_sign": (6, 5, 2.0 ** -126),
        "ordinary": (5, 2, 1.0),
    },
    "betaf": {
        "inf_nan": (INF, NAN),
        "nan_inf": (NAN, INF),
        "ordinary": (2.5, 0.5),
        "tiny_huge": (1e-30, 1e30),
        "tiny_inf": (2.0 ** -149, INF),
    },
    "comp_ellint_1f": {"one": (1.0,), "ordinary": (0.5,), "beyond": (1.5,)},
    "ellint_1f": {
        "nan_minus_inf": (NAN, -INF),
        "huge_phi": (0.5, 1e38),
        "ordinary": (0.7, 1.2),
    },
    "comp_ellint_2f": {"one": (1.0,), "ordinary": (0.5,)},
    "ellint_2f": {
        "nan_tiny_phi": (NAN, 1e-30),
        "inf_phi": (0.5, INF),
        "ordinary": (0.7, 1.2),
    },
    "comp_ellint_3f": {
        "nu_below_one": (0.5, hexfloat("0x1.fffffep-1")),
        "nu_minus_inf": (0.5, -INF),
        "ordinary": (0.5, -0.5),
    },
    "ellint_3f": {
        "huge_phi": (0.5, 0.5, 1e30),
        "nu_minus_inf": (0.5, -INF, 1.0),
        "ordinary": (0.3, 0.4, 1.1),
        "unit_modulus_tiny_phi": (1.0, hexfloat("0x1.fffffcp-1"), hexfloat("0x1.6bf79p-57")),
        "unit_modulus_near_half_pi": (-1.0, 2.0 ** -80, hexfloat("0x1.921fb4p+0")),
    },
    "expintf": {
        "zero": (0.0,),
        "overflow": (93.5,),
        "underflow": (-90.0,),
        "near_root": (0.3725074,),
        "ordinary": (-1.5,),
    },
    "riemann_zetaf": {
        "minus_inf": (-INF,),
        "below_int_range": (-3e9,),
        "pole": (1.0,),
        "overflow": (-70.5,),
        "trivial_zero": (-20.0,),
        "ordinary": (0.5,),
    },
    "cyl_bessel_jf": {
        "order_beyond_int": (3e9, 1.0),
        "order_near_argument": (1e5, 1e5),
        "negative_order": (-2.5, 3.0),
        "ordinary": (0.5, 10.0),
    },
    "cyl_neumannf": {
        "order_beyond_int": (3e9, 1.0),
        "small_argument": (3.5, 1e-30),
        "ordinary": (1.0, 2.0),
    },
    "cyl_bessel_if": {
        "overflow": (0.5, 200.0),
        "huge_argument": (7.3475e-40, 9.654427e33),
        "negative_order": (-1.5, 2.0),
        "ordinary": (2.0, 1.5),
    },
    "cyl_bessel_kf": {
        "underflow": (0.5, 200.0),
        "huge_order": (1e30, 1e30),
        "huge_argument": (5.59474e-31, 1e30),
        "ordinary": (2.0, 1.5),
    },
    "sph_besself": {
        "huge_degree_tiny_x": (4294967295, 0.5),
        "ordinary": (3, 4.5),
        "large_argument": (10, 1e8),
    },
    "sph_neumannf": {
        "huge_degree": (4294967295, 1e30),
        "small_argument": (40, 1e-3),
        "ordinary": (3, 4.5),
        "order_rounding_to_int_max": (2147483646, hexfloat("0x1.fffebp+30")),
        "order_rounding_to_int_max_overflow": (2147483646, hexfloat("0x1.fffe0p+30")),
        "order_rounding_to_int_max_above": (2147483646, hexfloat("0x1.028f5cp+31")),
        "order_rounding_to_int_max_3e9": (2147483646, 3e9),
        "order_zero_tiny_argument": (0, hexfloat("0x1.6a149cp-53")),
    },
}


SMALL_DEGREES = 1 << 10
WIDE_DEGREE_BIT = 1 << 30  # folds to d mod 2^17 instead of d mod 2^10


def pack(signature, args):
    out = b""
    for kind, value in zip(signature, args, strict=True):
        if kind == "u":
            if SMALL_DEGREES <= value < 1 << 17:
                value |= WIDE_DEGREE_BIT
            out += struct.pack("<I", value)
        else:
            out += struct.pack("<f", value)
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    if set(CASES) != set(SIGNATURES):
        sys.exit("every fuzzed function needs seeds")
    shutil.rmtree(root, ignore_errors=True)
    for function, cases in CASES.items():
        directory = os.path.join(root, function)
        os.makedirs(directory)
        for name, args in cases.items():
            with open(os.path.join(directory, name), "wb") as f:
                f.write(pack(SIGNATURES[function], args))


if __name__ == "__main__":
    main()
