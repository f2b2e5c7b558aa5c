#!/usr/bin/env bash
# Sets up the machine, builds with the dev preset and runs the whole test suite;
# then runs it again under AddressSanitizer + UndefinedBehaviorSanitizer (leaks
# count as failures), runs each fuzz target for a bounded time, and cross-builds
# the Windows program and runs its tests under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev
cmake --build --preset dev
ctest --preset dev

cmake --preset asan
cmake --build --preset asan
ctest --preset asan

# 60 s per target by default: -DCOORDCALC_FUZZ_SECONDS=N at configure time.
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz

# The Windows program, cross-built with mingw-w64; its tests run under wine,
# which needs an X display for windows: a private Xvfb for the run. The
# same-seed test compares with the dev build's output from above.
cmake --preset windows
cmake --build --preset windows
# A wine program very rarely dies at start with no output at all (seen once in
# about a thousand test starts); a test that fails twice is a real failure.
xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -dpi 96" ctest --preset windows --repeat until-pass:2
# The tests' wine session would otherwise end by itself a minute after the last test.
WINEPREFIX="$PWD/build/windows/wineprefix" wineserver -k 2>/dev/null || true
