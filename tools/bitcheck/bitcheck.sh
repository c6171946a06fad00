#!/usr/bin/env bash
# Bit-for-bit check of this tree against a baseline revision (default main):
# builds the baseline library from `git archive REV` in a scratch directory,
# the library of this tree, and the comparison tool, then compares every
# exported function on every reference table and on random arguments.
#
#   tools/bitcheck/bitcheck.sh [REV] [RANDOM_PER_FUNCTION] [FUNCTION...]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
rev="${1:-main}"
shift || true
jobs=4
scratch="${MIREL_BITCHECK_DIR:-${TMPDIR:-/tmp}/mirel-bitcheck}"
mkdir -p "$scratch"

echo "== baseline $rev ($(git -C "$root" rev-parse --short "$rev"))"
# The archive's files carry the commit's times, older than the objects of an
# earlier baseline built in the same scratch directory: make would keep
# those, so the baseline is built afresh every time.
rm -rf "$scratch/baseline" "$scratch/baseline-build"
mkdir -p "$scratch/baseline"
git -C "$root" archive "$rev" | tar -x -C "$scratch/baseline"
cmake -S "$scratch/baseline" -B "$scratch/baseline-build" -DCMAKE_BUILD_TYPE=Release \
  -DMIREL_BUILD_TESTS=OFF -DMIREL_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$scratch/baseline-build" -j "$jobs" --target mirel >/dev/null

echo "== candidate: this tree"
cmake -S "$root" -B "$scratch/candidate-build" -DCMAKE_BUILD_TYPE=Release \
  -DMIREL_BUILD_TESTS=OFF -DMIREL_BUILD_EXAMPLES=OFF >/dev/null
cmake --build "$scratch/candidate-build" -j "$jobs" --target mirel >/dev/null

cmake -S "$root/tools/bitcheck" -B "$scratch/tool-build" >/dev/null
cmake --build "$scratch/tool-build" -j "$jobs" >/dev/null

"$scratch/tool-build/mirel_bitcheck" "$scratch/baseline-build/libmirel.so" \
  "$scratch/candidate-build/libmirel.so" "$root/tests/data" "$@"
