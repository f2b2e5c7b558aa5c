#!/usr/bin/env bash
# Runs the Linux build's same_seed and the Windows build's (under wine) and
# compares their outputs byte for byte.
#
#   compare.sh NATIVE_PROGRAM WINDOWS_PROGRAM WINE_COMMAND...
set -euo pipefail
native=$1
windows=$2
shift 2

if [ ! -x "$native" ]; then
  echo "FAIL: no Linux build of same_seed at $native: build it first" >&2
  echo "  (cmake --preset dev && cmake --build --preset dev --target same_seed)," >&2
  echo "  or point COORDCALC_NATIVE_SAME_SEED at it" >&2
  exit 1
fi

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$native" >"$out/linux.txt"
"$@" "$windows" >"$out/windows.txt"

cases=$(wc -l <"$out/linux.txt")
for kind in R W C; do
  echo "$kind: $(grep -c "^$kind[0-9]" "$out/linux.txt") cases"
done
if cmp -s "$out/linux.txt" "$out/windows.txt"; then
  echo "identical: $cases cases, $(wc -c <"$out/linux.txt") bytes"
  exit 0
fi
echo "FAIL: the Windows build writes other texts ($(wc -l <"$out/windows.txt") lines against $cases):" >&2
diff "$out/linux.txt" "$out/windows.txt" | head -20 >&2 || true
echo "differing lines: $(diff "$out/linux.txt" "$out/windows.txt" | grep -c '^<' || true)" >&2
exit 1
