#!/usr/bin/env bash
# Packs a built tree as a Debian package with CPack and unpacks the package
# into OUT/root, for the checks that follow.
#   build-deb.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=$1 out=$2

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (scripts/setup.sh installs it)" >&2; exit 1; }
done

rm -rf "$out"
mkdir -p "$out"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out"

shopt -s nullglob
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "FAIL: expected one .deb in $out, found ${#debs[@]}" >&2
  exit 1
fi
dpkg-deb --info "${debs[0]}"
dpkg-deb -x "${debs[0]}" "$out/root"
echo "OK: ${debs[0]} unpacked into $out/root"
