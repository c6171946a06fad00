"""Shared fixtures: the C library's own results over the reference tables.

ctest sets MIREL_RESULT_BITS (the program tests/result_bits of the same build,
which prints `table:line function result-bits errno` for every reference
argument) and MIREL_TEST_DATA_DIR (tests/data); PYTHONPATH points at the
package of the same build.
"""
import collections
import os
import subprocess

import pytest


def pytest_report_header(config):
    import mirel
    return f"mirel {mirel.__version__} from {os.path.dirname(mirel.__file__)}"


def read_arguments(path):
    """The argument columns of a reference table by line number (all numbers but the last two)."""
    rows = {}
    with open(path) as f:
        for number, line in enumerate(f, start=1):
            fields = line.split("#", 1)[0].split()
            if fields:
                rows[number] = [float.fromhex(t) if "0x" in t else float(t) for t in fields[:-2]]
    return rows


@pytest.fixture(scope="session")
def c_results():
    """{(table, function): [(arguments, result bits, errno), ...]} as the C library computed them."""
    program = os.environ.get("MIREL_RESULT_BITS")
    data = os.environ.get("MIREL_TEST_DATA_DIR")
    if not program or not data:
        pytest.skip("MIREL_RESULT_BITS and MIREL_TEST_DATA_DIR are not set (ctest sets them)")
    output = subprocess.run([program], check=True, capture_output=True, text=True).stdout
    tables = {}
    groups = collections.defaultdict(list)
    for line in output.splitlines():
        where, function, bits, error = line.split()
        table, number = where.rsplit(":", 1)
        if table not in tables:
            tables[table] = read_arguments(os.path.join(data, table + ".tsv"))
        groups[table, function].append((tables[table][int(number)], int(bits, 16), int(error)))
    return groups
