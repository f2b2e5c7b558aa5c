#!/usr/bin/env bash
# The zip handed to Windows users holds exactly the two programs and the
# licences, and its programs are the ones staged (and checked) beside it.
#
#   check_zip.sh ZIP STAGE_DIR
set -euo pipefail
zip=$1
stage=$2

[ -f "$zip" ] || { echo "FAIL: no $zip (build the windows preset first)" >&2; exit 1; }
expected=$'LICENSE.txt\ncoordcalc-files.exe\ncoordcalc.exe\nfonts/COPYING.LIB\nfonts/README.md'
listed=$(cmake -E tar tf "$zip" | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
  echo "FAIL: $zip holds:" >&2
  echo "$listed" >&2
  echo "expected:" >&2
  echo "$expected" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$out" && cmake -E tar xf "$zip")
for member in $expected; do
  cmp "$out/$member" "$stage/$member"
done
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes; $(tr '\n' ' ' <<<"$listed")"
