#!/usr/bin/env bash
# The zip handed to Windows users holds exactly the two programs, the readme
# and the licences, and its programs are the ones staged (and checked) beside
# it. The readme is one Notepad shows as written (UTF-8 with a byte-order
# mark, CR LF), Russian first and then English, and says for each program
# what it does, how to start it, where the settings live and how to remove it.
#
#   check_zip.sh ZIP STAGE_DIR VERSION
set -euo pipefail
zip=$1
stage=$2
version=$3

[ -f "$zip" ] || { echo "FAIL: no $zip (build the windows preset first)" >&2; exit 1; }
expected=$'LICENSE.txt\nREADME.txt\ncoordcalc-files.exe\ncoordcalc.exe\nfonts/COPYING.LIB\nfonts/README.md'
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

readme=$out/README.txt
fail() { echo "FAIL: README.txt: $*" >&2; exit 1; }
[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null || fail "not UTF-8"
[ "$(grep -c $'\r$' "$readme")" = "$(wc -l <"$readme")" ] || fail "a line does not end with CR LF"
line_of() { grep -n -m1 -F -- "$1" "$readme" | cut -d: -f1; }
# Each heading, in this order: the Russian part, then the English one.
previous=0
for heading in "Калькулятор координат и длин $version" "Как запустить" "Где хранятся настройки" "Как удалить" \
               "Coordinate and length calculator $version" "How to start" "Where settings live" "How to remove it"; do
  at=$(line_of "$heading")
  [ -n "$at" ] || fail "no \"$heading\""
  [ "$at" -gt "$previous" ] || fail "\"$heading\" is out of order"
  previous=$at
done
english=$(line_of "Coordinate and length calculator $version")
for name in coordcalc.exe coordcalc-files.exe 'HKEY_CURRENT_USER\Software\coordcalc'; do
  head -n "$english" "$readme" | grep -qF -- "$name" || fail "the Russian part does not name $name"
  tail -n "+$english" "$readme" | grep -qF -- "$name" || fail "the English part does not name $name"
done
echo "$(basename "$zip"): $(stat -c %s "$zip") bytes; $(tr '\n' ' ' <<<"$listed")"
