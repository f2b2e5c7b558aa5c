#!/usr/bin/env bash
# Sets up the machine, builds the release preset and starts the calculator.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release
echo "The calculator's window is not built yet; the core library and its tests are."
