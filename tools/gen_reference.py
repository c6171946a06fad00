#!/usr/bin/python3
"""Reference values for the mirel tests, computed with mpmath.

Run with Debian's interpreter (package python3-mpmath):

    /usr/bin/python3 tools/gen_reference.py            # every table
    /usr/bin/python3 tools/gen_reference.py hermite    # only the named ones

Each table is written to tests/data/NAME.tsv: one case a line, the arguments
exactly (integers in decimal, floating values as hex floats), then the
reference value as two x87 long double words hi and lo (hi is the value
rounded to 64 significant bits, lo the rest rounded to 64 bits), then the
value in decimal as a comment. Adding a function is one entry in the TABLES dict of a module
under tools/reference/ (one module a family): a name, an mpmath function of
the arguments and a generator of argument tuples.
The grids are pseudo-random with fixed seeds, so the output is reproducible.
"""

import importlib
import os
import pkgutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mpmath import mp  # noqa: E402

import reference  # noqa: E402
from reference.common import DATA_DIR, WORK_BITS, write_table  # noqa: E402


def all_tables():
    """TABLES of every module in tools/reference/, merged."""
    tables = {}
    for info in pkgutil.iter_modules(reference.__path__):
        module = importlib.import_module("reference." + info.name)
        for name, entry in getattr(module, "TABLES", {}).items():
            assert name not in tables, "table %s defined twice" % name
            tables[name] = entry
    return tables


def main(names):
    mp.prec = WORK_BITS
    os.makedirs(DATA_DIR, exist_ok=True)
    tables = all_tables()
    for name in names or sorted(tables):
        func, grid = tables[name]
        write_table(name, func, grid())


if __name__ == "__main__":
    main(sys.argv[1:])
