#!/usr/bin/env bash
# Sets up the machine, builds with the dev preset and runs the whole test suite;
# then runs it again under AddressSanitizer + UndefinedBehaviorSanitizer (leaks
# count as failures) and runs each fuzz target for a bounded time.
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
