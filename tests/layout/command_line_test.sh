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
fresh() { rm -rf "$work/ui" "$work"/wide* "$work/w16" "$work/bare" "$work"/*.csv; cp -r "$fixtures/ui" "$work/ui"; }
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

# The expected files are adapted from 1024x768 to 1280x1024 with --kind xy
# (which warns that it changes heights: exit 1); that screen is not wider
# than 4:3, so beside the sources they take a suffix of their own.

# --- a clean file: NAME_w.xml beside it, the source untouched ---------------------
fresh
run 1 --to 1280x1024 --kind xy --suffix _w ui/main_menu.xml
same "$work/ui/main_menu_w.xml" "$fixtures/expected_1280x1024/main_menu.xml"
same "$work/ui/main_menu.xml" "$fixtures/ui/main_menu.xml"
has out.txt "ui/main_menu.xml:8: w/main/btn_new_game x right (by position) 694 -> 760"
has out.txt "1 files: 1 written, 0 skipped, 0 refused; 26 values changed, 1 warnings, 0 errors"

# --- warnings: exit 1; an existing output is left alone ------------------------
run 1 --to 1280x1024 --kind xy --suffix _w ui/pda_1251.xml
has err.txt "ui/pda_1251.xml:3: warning: pda/map_frame x=\"980\": at the right canvas edge (1024): x + width = 980 + 44 = 1024"
# A window's part that its window's picture moves away from: named with it.
cp "$fixtures/windows/inventory.xml" "$work/inventory.xml"
run 1 --to 1280x768 --dry-run inventory.xml
has err.txt "inventory.xml:10: warning: w/hint x=\"0\": leaves the window it lay on (w/left_back): x 0 to 160, the window 102 to 414"
has err.txt "inventory.xml:12: warning: w/drop x=\"0\": leaves the panels it lay on (w/left_back and those beside it): x 0 to 316, the panels 102 to 921"
echo "mine" >"$work/ui/main_menu_w.xml"
run 1 --to 1280x1024 --kind xy --suffix _w ui/main_menu.xml
has err.txt "exists and is left alone"
has out.txt "1 files: 0 written, 1 skipped (1 output exists), 0 refused"
[ "$(cat "$work/ui/main_menu_w.xml")" = mine ] || fail "an existing output was replaced without --overwrite"

# --- --overwrite keeps the old output as NAME.bak, then .bak.1, and says so -----
run 1 --to 1280x1024 --kind xy --suffix _w --overwrite ui/main_menu.xml
[ "$(cat "$work/ui/main_menu_w.bak")" = mine ] || fail "main_menu_w.bak does not hold the replaced file"
same "$work/ui/main_menu_w.xml" "$fixtures/expected_1280x1024/main_menu.xml"
has out.txt "replaced ui/main_menu_w.xml, the old one kept as ui/main_menu_w.bak"
run 1 --to 1280x1024 --kind xy --suffix _w --overwrite ui/main_menu.xml
same "$work/ui/main_menu_w.bak.1" "$fixtures/expected_1280x1024/main_menu.xml"
[ "$(cat "$work/ui/main_menu_w.bak")" = mine ] || fail "an older backup was overwritten"

# --- a folder: its files, not textures_descr, not adapted ones ------------------
fresh
run 1 --to 1280x1024 --kind xy --suffix _wide ui
has out.txt "4 files: 3 written, 1 skipped (1 would equal its base), 0 refused"
[ -e "$work/ui/textures_descr/ui_common_wide.xml" ] && fail "a textures_descr file was adapted"
same "$work/ui/inventory_wide.xml" "$fixtures/expected_1280x1024/inventory.xml"
run 1 --to 1280x1024 --kind xy --suffix _wide --overwrite ui
has out.txt "4 files:"  # the _wide files are not taken as sources

# --- --out mirrors the relative paths; sources never change ---------------------
fresh
mkdir -p "$work/ui/sub" && cp "$fixtures/ui/main_menu.xml" "$work/ui/sub/menu.xml"
(cd "$work/ui" && find . -type f -exec md5sum {} + | sort) >"$work/before.txt"
run 1 --to 1280x1024 --kind xy --out wide ui
same "$work/wide/sub/menu.xml" "$fixtures/expected_1280x1024/main_menu.xml"
same "$work/wide/pda_1251.xml" "$fixtures/expected_1280x1024/pda_1251.xml"
(cd "$work/ui" && find . -type f -exec md5sum {} + | sort) >"$work/after.txt"
same "$work/before.txt" "$work/after.txt"

# --- outputs are named for the screen ----------------------------------------------
# Beside: NAME_16.xml only for a screen wider than 4:3; else refused whole.
fresh
run 2 --to 1280x1024 ui
has err.txt "loads NAME_16.xml only on screens wider than 4:3, and 1280x1024 is not"
has err.txt "--out DIR"
[ -n "$(find "$work/ui" -name '*_16.xml')" ] && fail "a refused naming wrote files"
# Asked for by name, it is written, with a word that the game will not load it.
run 1 --to 1280x1024 --suffix _16 ui/main_menu.xml
has err.txt "coordcalc-adapt: warning: the game loads NAME_16.xml only on screens wider than 4:3"
[ -e "$work/ui/main_menu_16.xml" ] || fail "an explicit --suffix _16 was not written"
rm "$work/ui/main_menu_16.xml"
run 1 --to 1280x768 ui
[ -e "$work/ui/main_menu_16.xml" ] || fail "no main_menu_16.xml for a wide screen"
# The texture descriptions would not change: the game falls back to the base.
[ -e "$work/ui/icons_descr_16.xml" ] && fail "a _16 file equal to its base was written"
has out.txt "ui/icons_descr.xml: icons_descr_16.xml would equal it, not written"
has out.txt "4 files: 3 written, 1 skipped (1 would equal its base), 0 refused"
# A folder: NAME_16.xml for a wide screen, NAME.xml (above) for another.
run 1 --to 1280x768 --out wide ui
[ -e "$work/wide/main_menu_16.xml" ] || fail "--out for a wide screen did not write main_menu_16.xml"
[ -e "$work/wide/main_menu.xml" ] && fail "--out for a wide screen wrote main_menu.xml"

# --- the default kind keeps y and heights: the canvas is 768 high ------------------
fresh
run 0 --to 1920x1080 --out wide ui/main_menu.xml
grep -Eq ': [^ ]+ (y|height) ' "$work/out.txt" && fail "the default kind changed y or heights: $(cat "$work/out.txt")"
has out.txt " x right (by position) 694 -> "
run 1 --to 1920x1080 --kind xy --out wide2 ui/main_menu.xml ui/inventory.xml
[ "$(grep -c 'canvas 768 high' "$work/err.txt")" -eq 1 ] || fail "not one warning about the canvas: $(cat "$work/err.txt")"

# --- values without quotes are adapted, their bytes kept ---------------------------
printf '<w>\r\n<a x=100 y=100 width=100/>\r\n</w>\r\n' >"$work/ui/bare.xml"
run 1 --to 1280x1024 --kind xy --out bare ui/bare.xml
[ "$(cat "$work/bare/bare.xml")" = "$(printf '<w>\r\n<a x=80 y=75 width=80/>\r\n</w>\r\n')" ] ||
  fail "bare values: $(cat "$work/bare/bare.xml")"

# --- never adapt twice ---------------------------------------------------------------
# The makers' _16 files are never sources, in any mode; beside, they are
# left alone with a word on --like.
fresh
cp "$fixtures/ui/main_menu.xml" "$work/ui/main_menu_16.xml"
run 1 --to 1280x768 --out wide ui
has out.txt "4 files:"
[ -e "$work/wide/main_menu_16_16.xml" ] && fail "--out adapted a _16 file"
run 1 --to 1280x768 ui
has err.txt "ui/main_menu_16.xml exists and is left alone: it may be the game makers' own widescreen file, which --like DIR learns from"
same "$work/ui/main_menu_16.xml" "$fixtures/ui/main_menu.xml"
# Named alone, a _16 file is adapted only from the screen it was made for.
run 2 --to 1280x720 --out w16 ui/main_menu_16.xml
has err.txt "ui/main_menu_16.xml: error: its name says it is adapted already"
has err.txt "--from"
[ -e "$work/w16" ] && fail "a _16 file named without --from was written"
run 0 --from 1280x768 --to 1280x720 --out w16 ui/main_menu_16.xml
[ -e "$work/w16/main_menu_16.xml" ] || fail "a _16 file named with --from was not adapted"

# --in-place keeps a record; a later run refuses its own output, writing nothing.
fresh
cp "$fixtures/ui/main_menu.xml" "$work/ui/main_menu_16.xml"
run 1 --to 1280x768 --in-place ui
same "$work/ui/main_menu_16.xml" "$fixtures/ui/main_menu.xml"
same "$work/ui/main_menu.bak" "$fixtures/ui/main_menu.xml"
has ui/.coordcalc-adapt.record "--from 1024x768 --to 1280x768 --kind x(y)"
has out.txt "ui/icons_descr.xml: nothing to change"
(cd "$work/ui" && find . -type f -exec md5sum {} + | sort) >"$work/before.txt"
for again in "--to 1280x768 --in-place ui" "--to 1920x1080 --in-place ui/main_menu.xml" "--to 1280x768 --out wide ui"; do
  # shellcheck disable=SC2086
  run 2 $again
  has err.txt "ui/main_menu.xml: error: written by this program in place on "
  has err.txt "(--from 1024x768 --to 1280x768 --kind x(y)): adapting it again would apply the change twice"
  has err.txt "rename its backup ui/main_menu.bak to main_menu.xml"
  has out.txt "nothing written"
  [ -e "$work/wide" ] && fail "'$again' wrote into --out although it refused its own output"
done
(cd "$work/ui" && find . -type f -exec md5sum {} + | sort) >"$work/after.txt"
same "$work/before.txt" "$work/after.txt"
# Restored from its backup, the file is a source again.
mv "$work/ui/main_menu.bak" "$work/ui/main_menu.xml"
run 0 --to 1280x768 --in-place ui/main_menu.xml
has out.txt "1 files: 1 written"

# --- --dry-run writes the report and no layout file ---------------------------------
fresh
run 0 --to 1280x768 --dry-run --report r.csv ui/main_menu.xml
has out.txt "would write ui/main_menu_16.xml"
has out.txt "1 files: 1 to write,"
[ -e "$work/ui/main_menu_16.xml" ] && fail "--dry-run wrote an output"
has r.csv "ui/main_menu.xml,8,"

# --- a report that cannot be written is an error -------------------------------------
run 2 --to 1280x768 --out wide --report no/such/folder/r.csv ui/main_menu.xml
has err.txt "no/such/folder/r.csv: error: cannot write the report: No such file or directory"
has out.txt "1 files: 1 written, 0 skipped, 0 refused; 13 values changed, 0 warnings, 1 errors"

# --- --picture draws each file, with --dry-run too; texture descriptions not ----
fresh
run 1 --to 1280x768 --dry-run --picture pics ui
[ -e "$work/ui/main_menu_16.xml" ] && fail "--dry-run --picture wrote an output"
has pics/main_menu.svg "<title>w/main/btn_new_game</title>"
has pics/inventory.svg "<title>inventory/dragdrop_bag/scroll</title>"
[ -e "$work/pics/icons_descr.svg" ] && fail "a texture description file was drawn"
touch "$work/taken"
run 2 --to 1280x768 --dry-run --picture taken ui/main_menu.xml
has err.txt "cannot write the picture"

# --- --in-place replaces the source and keeps it as NAME.bak --------------------
fresh
run 1 --to 1280x1024 --kind xy --in-place ui/main_menu.xml
same "$work/ui/main_menu.xml" "$fixtures/expected_1280x1024/main_menu.xml"
same "$work/ui/main_menu.bak" "$fixtures/ui/main_menu.xml"

# --- a bad file among good ones: exit 2, the others still done ------------------
fresh
cp "$fixtures/bad/unbalanced.xml" "$fixtures/bad/binary.xml" "$work/ui/"
run 2 --to 1280x1024 --kind xy --out wide --report r.csv ui
has err.txt "ui/unbalanced.xml:3: error: the end tag </b> does not close <a> from line 2; nothing written"
has err.txt "ui/binary.xml:3: error:"
[ -e "$work/wide/unbalanced.xml" ] && fail "an output was written for a refused file"
same "$work/wide/main_menu.xml" "$fixtures/expected_1280x1024/main_menu.xml"
has out.txt "6 files: 4 written, 0 skipped, 2 refused; 58 values changed, 11 warnings, 2 errors"

# --- the CSV report ---------------------------------------------------------------
has r.csv "file,line,column,element path,attribute,role,rule,old,new,note"
has r.csv "ui/inventory.xml,8,16,inventory/dragdrop_bag/scroll,x,scaled,nested,-102,-82,"
has r.csv "ui/inventory.xml,12,14,inventory/weight,x,left,placed by code,,,not a plain number"

# --- a file far deeper or larger than any layout: refused, the others done ---------
fresh
yes '<a x="1">' | head -n 200000 | tr -d '\n' >"$work/deep.xml"
truncate -s 65M "$work/large.xml"
run 2 --to 1280x768 --out wide deep.xml large.xml ui/main_menu.xml
has err.txt "deep.xml:1: error: elements nested deeper than 256: not a layout file; nothing written"
has err.txt "large.xml: error: larger than 64 MiB: not a layout file; nothing written"
[ -e "$work/wide/main_menu_16.xml" ] || fail "the file after a refused one was not done"
has out.txt "3 files: 1 written, 0 skipped, 2 refused"
rm -f "$work/deep.xml" "$work/large.xml"

# --- an output folder that is the source's own: refused, nothing replaced ---------
fresh
run 2 --to 1280x1024 --out ui ui/main_menu.xml
has err.txt "would be the file itself"
same "$work/ui/main_menu.xml" "$fixtures/ui/main_menu.xml"

# --- a missing path is an error, the rest goes on ---------------------------------
fresh
run 2 --to 1280x768 missing.xml ui/main_menu.xml
has err.txt "missing.xml: error: no such file or folder"
[ -e "$work/ui/main_menu_16.xml" ] || fail "the file after a missing one was not done"

# --- anchors given by the user; one that matches nothing is a warning ------------
fresh
printf '# kept by hand\r\nmain_menu.xml:w/main/btn_new_game=kept\r\nw/nowhere=left\r\n' >"$work/roles.txt"
run 1 --to 1280x768 --kind xy --dry-run --roles roles.txt --role w/title_text=right ui/main_menu.xml
has out.txt "w/title_text x right (given) 100 -> 285"  # 1024 − 924 / 1.25 = 284.8
grep -q "btn_new_game x" "$work/out.txt" && fail "a kept element was changed"
has err.txt "--role w/nowhere=left: warning: matches no element of the files adapted"

# --- learning from the makers' pair: an untouched file takes their values --------
fresh
mkdir -p "$work/stock"
cp "$fixtures/ui/main_menu.xml" "$work/stock/main_menu.xml"
cp "$fixtures/expected_1280x1024/main_menu.xml" "$work/stock/main_menu_16.xml"
sed -i 's/x="80" y="45"/x="90" y="50"/' "$work/stock/main_menu_16.xml"  # placed by hand
run 1 --to 1280x1024 --kind xy --like stock --out wide ui/main_menu.xml  # the canvas warning
has out.txt "w/title_text x left (stock value) 100 -> 90"
cmp -s "$work/wide/main_menu.xml" "$work/stock/main_menu_16.xml" || fail "--like did not take the makers' values"
# Named by the game's root, the stock folder is found in gamedata/configs/ui.
mkdir -p "$work/game/gamedata/configs"
mv "$work/stock" "$work/game/gamedata/configs/ui"
run 1 --to 1280x1024 --kind xy --like game --out wide2 ui/main_menu.xml
cmp -s "$work/wide2/main_menu.xml" "$work/wide/main_menu.xml" || fail "--like did not find configs/ui under the game's root"
# A folder with no pairs is said, not passed over.
run 1 --to 1280x768 --like ui --out wide3 ui/main_menu.xml
has err.txt "--like ui: no NAME.xml with its NAME_16.xml here"

# --- what an interrupted in-place write left is removed by the next run -----------
fresh
printf 'main_menu.xml\n' >"$work/ui/.coordcalc-adapt.writing"
touch "$work/ui/.main_menu.xml.tmp3" "$work/ui/.other.xml.tmp0"
run 0 --to 1280x768 --dry-run ui/main_menu.xml
[ -e "$work/ui/.main_menu.xml.tmp3" ] || fail "a dry run removed a file"
run 0 --to 1280x768 --out wide ui/main_menu.xml
has out.txt "removed ui/.main_menu.xml.tmp3, left by a write that was interrupted"
[ -e "$work/ui/.main_menu.xml.tmp3" ] && fail "an interrupted write's temporary file was left"
[ -e "$work/ui/.other.xml.tmp0" ] || fail "a temporary file of no noted target was removed"
[ -e "$work/ui/.coordcalc-adapt.writing" ] && fail "the note of an interrupted write was left"

# --- engines: the file each loads for the screen ----------------------------------
uw() { rm -rf "$work/uw"; cp -r "$fixtures/ultrawide" "$work/uw"; }
uw
run 2 --engine xray --to 21:9 uw
has err.txt "bad engine 'xray': expected stock, openxray, ixray, ogsr or anomaly"
# The stock engines load NAME_16.xml on every screen wider than 4:3.
run 0 --to 21:9 --dry-run uw/hud.xml
has out.txt "would write uw/hud_16.xml"
# Anomaly above 1.8: NAME_21.xml, from NAME_16.xml where the mod has one, by
# the rules from NAME.xml where it has none.
run 0 --engine anomaly --to 2560x1080 uw
same "$work/uw/dialog_21.xml" "$fixtures/expected_ultrawide/dialog_21.xml"
same "$work/uw/hud_21.xml" "$fixtures/expected_ultrawide/hud_21.xml"
has out.txt "uw/dialog_16.xml:6: w/main/centre_box x centre (stock change) 352 -> 392"
# Equal to its NAME_16.xml, not to NAME.xml: Anomaly would fall back to the 4:3 file.
same "$work/uw/bar_21.xml" "$fixtures/ultrawide/bar_16.xml"
same "$work/uw/dialog_16.xml" "$fixtures/ultrawide/dialog_16.xml"
# 32:9 gets NAME_21.xml as 21:9 does, and a NAME_21.xml is never a source:
# the folder's three files again.
run 1 --engine anomaly --to 32:9 uw
has out.txt "3 files: 0 written, 3 skipped (3 output exists)"
run 2 --engine anomaly --to 2560x1080 uw/hud_21.xml
has err.txt "its name says it is adapted already"
# OGSR falls back from NAME_21.xml to NAME_16.xml: one equal to it is not written.
uw
run 0 --engine ogsr --to 2560x1080 uw
[ -e "$work/uw/bar_21.xml" ] && fail "ogsr: a NAME_21.xml equal to NAME_16.xml was written"
has out.txt "uw/bar.xml: bar_21.xml would equal bar_16.xml, not written: --engine ogsr loads that by itself"
same "$work/uw/dialog_21.xml" "$fixtures/expected_ultrawide/dialog_21.xml"
# OGSR below 2.0 gets NAME_16.xml; into a folder the name is the engine's too.
run 0 --engine ogsr --to 16:9 --out wide uw/hud.xml
[ -e "$work/wide/hud_16.xml" ] || fail "ogsr at 16:9: no wide/hud_16.xml"
run 0 --engine anomaly --to 21:9 --out wide21 uw/dialog.xml
same "$work/wide21/dialog_21.xml" "$fixtures/expected_ultrawide/dialog_21.xml"
# --like learns from the makers' NAME_16.xml / NAME_21.xml pairs too.
mkdir -p "$work/stock21"
cp "$fixtures/ultrawide/dialog.xml" "$fixtures/ultrawide/dialog_16.xml" "$work/stock21/"
sed 's/<hand x="450"/<hand x="460"/' "$fixtures/expected_ultrawide/dialog_21.xml" >"$work/stock21/dialog_21.xml"
run 0 --engine anomaly --to 21:9 --like stock21 --out like21 uw/dialog.xml
has out.txt "w/main/hand x centre (stock value) 430 -> 460"
has like21/dialog_21.xml '<hand x="460"'
# A NAME_16.xml named alone, from the screen it was made for, gives NAME_21.xml.
run 0 --engine anomaly --from 1920x1080 --to 21:9 --out named uw/dialog_16.xml
[ -e "$work/named/dialog_21.xml" ] || fail "a NAME_16.xml named alone did not give NAME_21.xml"
# A role matched only in a NAME_16.xml carried on is matched.
uw
run 0 --engine anomaly --to 21:9 --role w/main/hand=kept uw/dialog.xml
has out.txt "1 files: 1 written"
grep -q 'x="430"' "$work/uw/dialog_21.xml" || fail "the role given was not applied to the carried file"
# A suffix the engine does not load on that screen is said once.
uw
run 1 --engine anomaly --to 2560x1080 --suffix _16 --overwrite uw/hud.xml
has err.txt "warning: --engine anomaly loads NAME_21.xml on 2560x1080 (without it NAME.xml, the 4:3 file), not the NAME_16.xml written"
[ "$(grep -c 'loads NAME_21.xml' "$work/err.txt")" -eq 1 ] || fail "the engine's file was said more than once"
# What an engine places itself is kept; IX-Ray's refusal of unquoted values is said.
printf '<w>\n<mark x="900" y="700" width="100" height="50" alignment="rb"/>\n<pic x=300 width="300" as_is="1"/>\n</w>\n' >"$work/uw/engine.xml"
for engine in stock openxray ogsr; do
  run 0 --engine $engine --to 16:9 --out $engine uw/engine.xml
done
has stock/engine_16.xml '<mark x="931"'
has stock/engine_16.xml 'width="225" as_is="1"'
has openxray/engine_16.xml '<mark x="900" y="700" width="75"'
has ogsr/engine_16.xml 'width="300" as_is="1"'
run 1 --engine ixray --to 16:9 --dry-run uw/engine.xml
has err.txt "uw/engine.xml:3: warning: a value without quotes: --engine ixray refuses to load the file"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "all command-line checks passed"
