#!/usr/bin/env bash
# Cross-builds the Windows program with the windows preset and packs it as
# build/windows/coordcalc-<version>-win64.zip: coordcalc.exe and the licences.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
version=$(sed -n 's/^project(coordcalc VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "no project(coordcalc VERSION ...) in CMakeLists.txt" >&2; exit 1; }
cmake --preset windows
cmake --build --preset windows --target windows_zip
zip=$PWD/build/windows/coordcalc-$version-win64.zip
[ -f "$zip" ] || { echo "the build wrote no $zip" >&2; exit 1; }
cmake -E tar tvf "$zip"
echo "$zip"
