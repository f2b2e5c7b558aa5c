#!/usr/bin/env bash
# Sets up the machine, builds the calculator with the release preset and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release --target coordcalc
exec build/release/app/coordcalc
