#!/usr/bin/env bash
# Asks apt whether the package in OUT_DIR would install here with
# `apt-get install ./file.deb`, i.e. whether every dependency it declares names
# a package and version that the configured Debian archive offers.
#   check-installable.sh OUT_DIR
set -euo pipefail
out=$1
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: no single .deb in $out" >&2; exit 1; }
deb=$(realpath "${debs[0]}")

# Without package lists apt cannot judge anything: say so and skip.
if ! grep -q 'Candidate: [0-9]' <<<"$(apt-cache policy libc6 2>/dev/null)"; then
  echo "SKIP: apt has no package lists here; run apt-get update" >&2
  exit 77
fi

report=$(apt-get install --simulate --no-install-recommends "$deb" 2>&1) || {
  echo "$report"
  echo "FAIL: apt-get cannot install $deb" >&2
  exit 1
}
echo "$report"
if ! grep -Eq '^Inst coordcalc |coordcalc is already the newest version' <<<"$report"; then
  echo "FAIL: apt-get would not install the coordcalc package" >&2
  exit 1
fi
echo "OK: $deb installs with apt-get"
