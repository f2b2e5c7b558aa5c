#!/usr/bin/env bash
# Builds the release preset and packs it as a Debian package in build/release/,
# ready for `sudo apt-get install ./build/release/coordcalc_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release
cmake --build --preset release
(cd build/release && cpack -G DEB)
ls -1 "$PWD"/build/release/*.deb
