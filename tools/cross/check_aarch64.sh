#!/usr/bin/env bash
# Builds mirel for AArch64 Linux, where long double is IEEE binary128 rather
# than x87's 80-bit format, runs its tests under qemu-user and compares the
# float results and errno of every reference call (tests/result_bits) with a
# native x86-64 build, bit for bit.
#
#   tools/cross/check_aarch64.sh [WORK_DIR]     (default build-aarch64)
#
# Needs the Debian packages g++-aarch64-linux-gnu, qemu-user and libgtest-dev
# (whose sources, /usr/src/googletest, are built for AArch64 here). The
# tests that measure internal long double workers in ulps of their own type
# are expected to fail there: their bounds count ulps of a 64-bit significand.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=$(realpath -m "${1:-build-aarch64}")
toolchain=$PWD/tools/cross/aarch64-linux-gnu.cmake
jobs=${MIREL_CI_JOBS:-4}
export MIREL_CROSS_GTEST=$work/gtest

cmake -S /usr/src/googletest -B "$work/gtest-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$MIREL_CROSS_GTEST" >/dev/null
cmake --build "$work/gtest-build" -j "$jobs" >/dev/null
cmake --install "$work/gtest-build" >/dev/null

cmake -S . -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
  -DMIREL_WERROR=ON >/dev/null
cmake --build "$work/build" -j "$jobs"
cmake -S . -B "$work/native" -DCMAKE_BUILD_TYPE=Release -DMIREL_BUILD_EXAMPLES=OFF \
  -DMIREL_BUILD_TOOL=OFF >/dev/null
cmake --build "$work/native" -j "$jobs" --target result_bits

# The tests, with the tool's and the manual's tests left out: they start
# programs directly, which an x86-64 host cannot run without the emulator.
ctest --test-dir "$work/build" -j "$jobs" -E 'install_and_consume|manual_page|^Program\.' || true

qemu-aarch64 -L /usr/aarch64-linux-gnu "$work/build/tests/result_bits" > "$work/result_bits-aarch64.txt"
"$work/native/tests/result_bits" > "$work/result_bits-x86_64.txt"
if ! cmp -s "$work/result_bits-x86_64.txt" "$work/result_bits-aarch64.txt"; then
  echo "AArch64 and x86-64 give different results (table:line function bits errno):" >&2
  diff "$work/result_bits-x86_64.txt" "$work/result_bits-aarch64.txt" | head -40 >&2
  exit 1
fi
echo "AArch64 and x86-64 agree on all $(wc -l < "$work/result_bits-x86_64.txt") results"
