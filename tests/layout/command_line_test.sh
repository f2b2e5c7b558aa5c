#!/usr/bin/env bash
# Runs coordcalc-adapt as a user would, on copies of the fixtures in a
# temporary folder: options, where outputs go, backups, what is never
# touched, and the exit codes. Reports every failed check, then fails.
#   command_line_test.sh PROGRAM FIXTURES [RUNNER...]
# RUNNER (wine, for the Windows build) starts the program when it is given.
set -uo pipefail
program=$(realpath "$1") fixtures=$(realpath "$2")
shift 2
runner=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

normalise() { sed -i 's/\r$//; s|\\|/|g' "$1"; }

# run EXPECTED_STATUS ARGS...: runs in $work, keeps stdout and stderr.
run() {
  local expected=$1
  shift
  (cd "$work" && "${runner[@]}" "$program" "$@" >out.txt 2>err.txt)
  status=$?
  # Windows writes CRLF lines and native path separators: compare as on Linux.
  if [ ${#runner[@]} -gt 0 ]; then normalise "$work/out.txt"; normalise "$work/err.txt"; fi
  [ "$status" -eq "$expected" ] || fail "'$*' exited with $status, not $expected; stderr: $(cat "$work/err.txt")"
}
fresh() { rm -rf "$work/ui" "$work/wide" "$work"/*.csv; cp -r "$fixtures/ui" "$work/ui"; }
has() {
  if [ ${#runner[@]} -gt 0 ]; then normalise "$work/$1"; fi
  grep -qF -- "$2" "$work/$1" || fail "$1 lacks '$2': $(head -c 600 "$work/$1")"
}
same() { cmp -s "$1" "$2" || fail "$1 differs from $2"; }

# --- help, version, bad command lines ----------------------------------------
run 0 --help
has out.txt "usage: coordcalc-adapt [--from WxH] --to WxH"
run 0 --version
grep -Eq '^coordcalc-adapt [0-9]+\.[0-9]+\.[0-9]+$' "$work/out.txt" || fail "version line: $(cat "$work/out.txt")"
for bad in "--to 1280 ui" "--to 1280x1024 --kind z ui" "--to 1280x1024 --fast ui" "ui" "--to 1280x1024"; do
  # shellcheck disable=SC2086
  run 2 $bad
  [ "$(grep -c '^coordcalc-adapt: ' "$work/err.txt")" -eq 1 ] || fail "'$bad': not one error line"
  has err.txt "usage: coordcalc-adapt"
  [ -s "$work/out.txt" ] && fail "'$bad' printed on standard output"
done

# --- a clean file: exit 0, NAME_16.xml beside it, the source untouched ---------
fresh
run 0 --to 1280x1024 ui/main_menu.xml
same "$work/ui/main_menu_16.xml" "$fixtures/expected_1280x1024/main_menu.xml"
same "$work/ui/main_menu.xml" "$fixtures/ui/main_menu.xml"
has out.txt "ui/main_menu.xml:8: w/main/btn_new_game x coordinate 694 -> 657"
has out.txt "1 files, 22 values changed, 0 warnings, 0 errors"

# --- warnings: exit 1; an existing output is left alone ------------------------
run 1 --to 1280x1024 ui/pda_1251.xml
has err.txt "ui/pda_1251.xml:3: warning: pda/map_frame x=\"980\": at or beyond the canvas edge"
echo "mine" >"$work/ui/main_menu_16.xml"
run 1 --to 1280x1024 ui/main_menu.xml
has err.txt "exists and is left alone"
[ "$(cat "$work/ui/main_menu_16.xml")" = mine ] || fail "an existing output was replaced without --overwrite"

# --- --overwrite keeps the old output as NAME.bak, then .bak.1 -----------------
run 0 --to 1280x1024 --overwrite ui/main_menu.xml
[ "$(cat "$work/ui/main_menu_16.bak")" = mine ] || fail "main_menu_16.bak does not hold the replaced file"
same "$work/ui/main_menu_16.xml" "$fixtures/expected_1280x1024/main_menu.xml"
run 0 --to 1280x1024 --overwrite ui/main_menu.xml
same "$work/ui/main_menu_16.bak.1" "$fixtures/expected_1280x1024/main_menu.xml"
[ "$(cat "$work/ui/main_menu_16.bak")" = mine ] || fail "an older backup was overwritten"

# --- a folder: its files, not textures_descr, not earlier outputs ---------------
fresh
run 1 --to 1280x1024 --suffix _wide ui
has out.txt "4 files,"
[ -e "$work/ui/textures_descr/ui_common_wide.xml" ] && fail "a textures_descr file was adapted"
same "$work/ui/inventory_wide.xml" "$fixtures/expected_1280x1024/inventory.xml"
run 1 --to 1280x1024 --suffix _wide --overwrite ui
has out.txt "4 files,"  # the _wide files are not taken as sources

# --- --out mirrors the relative paths; sources never change ---------------------
fresh
mkdir -p "$work/ui/sub" && cp "$fixtures/ui/main_menu.xml" "$work/ui/sub/menu.xml"
(cd "$work/ui" && find . -type f -exec md5sum {} + | sort) >"$work/before.txt"
run 1 --to 1280x1024 --out wide ui
same "$work/wide/sub/menu.xml" "$fixtures/expected_1280x1024/main_menu.xml"
same "$work/wide/pda_1251.xml" "$fixtures/expected_1280x1024/pda_1251.xml"
(cd "$work/ui" && find . -type f -exec md5sum {} + | sort) >"$work/after.txt"
same "$work/before.txt" "$work/after.txt"

# --- --dry-run writes nothing ---------------------------------------------------
fresh
run 0 --to 1280x1024 --dry-run --report r.csv ui/main_menu.xml
has out.txt "would write ui/main_menu_16.xml"
[ -e "$work/ui/main_menu_16.xml" ] && fail "--dry-run wrote an output"
[ -e "$work/r.csv" ] && fail "--dry-run wrote the report"

# --- --picture draws each file, with --dry-run too; texture descriptions not ----
fresh
run 1 --to 1280x1024 --dry-run --picture pics ui
[ -e "$work/ui/main_menu_16.xml" ] && fail "--dry-run --picture wrote an output"
has pics/main_menu.svg "<title>w/main/btn_new_game</title>"
has pics/inventory.svg "<title>inventory/dragdrop_bag/scroll</title>"
[ -e "$work/pics/icons_descr.svg" ] && fail "a texture description file was drawn"
touch "$work/taken"
run 2 --to 1280x1024 --picture taken ui/main_menu.xml
has err.txt "cannot write the picture"

# --- --in-place replaces the source and keeps it as NAME.bak --------------------
run 0 --to 1280x1024 --in-place ui/main_menu.xml
same "$work/ui/main_menu.xml" "$fixtures/expected_1280x1024/main_menu.xml"
same "$work/ui/main_menu.bak" "$fixtures/ui/main_menu.xml"

# --- a bad file among good ones: exit 2, the others still done ------------------
fresh
cp "$fixtures/bad/unbalanced.xml" "$fixtures/bad/binary.xml" "$work/ui/"
run 2 --to 1280x1024 --report r.csv ui
has err.txt "ui/unbalanced.xml:3: error: the end tag </b> does not close <a> from line 2; nothing written"
has err.txt "ui/binary.xml:3: error:"
[ -e "$work/ui/unbalanced_16.xml" ] && fail "an output was written for a refused file"
same "$work/ui/main_menu_16.xml" "$fixtures/expected_1280x1024/main_menu.xml"
has out.txt "6 files, 54 values changed, 10 warnings, 2 errors"

# --- the CSV report ---------------------------------------------------------------
has r.csv "file,line,column,element path,attribute,role,old,new,note"
has r.csv "ui/inventory.xml,8,16,inventory/dragdrop_bag/scroll,x,length,-102,-82,"
has r.csv "ui/inventory.xml,12,14,inventory/weight,x,coordinate,,,not a plain number"

# --- an output folder that is the source's own: refused, nothing replaced ---------
fresh
run 2 --to 1280x1024 --out ui ui/main_menu.xml
has err.txt "would be the file itself"
same "$work/ui/main_menu.xml" "$fixtures/ui/main_menu.xml"

# --- a missing path is an error, the rest goes on ---------------------------------
fresh
run 2 --to 1280x1024 missing.xml ui/main_menu.xml
has err.txt "missing.xml: error: no such file or folder"
[ -e "$work/ui/main_menu_16.xml" ] || fail "the file after a missing one was not done"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all command-line checks passed"
