#!/usr/bin/env bash
# Validates a desktop entry or an AppStream metainfo file the way distributions
# do, and fails on any finding short of a pedantic hint, not only on errors.
#   validate.sh desktop  FILE.desktop
#   validate.sh metainfo FILE.metainfo.xml
set -euo pipefail
kind=$1 file=$2

case $kind in
  desktop)
    # desktop-file-validate exits 0 on warnings and hints, so its output decides.
    report=$(desktop-file-validate "$file" 2>&1) || { echo "$report"; exit 1; }
    if [ -n "$report" ]; then
      echo "$report"
      echo "FAIL: desktop-file-validate has findings for $file" >&2
      exit 1
    fi
    ;;
  metainfo)
    # --no-net: CI has no network; --strict: warnings and infos fail too.
    appstreamcli validate --no-net --strict --explain "$file"
    ;;
  *)
    echo "usage: $0 desktop|metainfo FILE" >&2
    exit 2
    ;;
esac
echo "OK: $file"
