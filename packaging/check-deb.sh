#!/usr/bin/env bash
# Checks the unpacked Debian package the way a desktop finds the program: the
# metainfo names the desktop entry and the binary, the desktop entry names the
# command and the icon, and each of those must be where they say. Also checks
# the package's control fields. Reports every problem before failing.
#   check-deb.sh OUT_DIR VERSION [PATH...]
# OUT_DIR as left by build-deb.sh; each PATH is a further file the package must
# hold, such as the licence of a bundled font.
set -uo pipefail
out=$1 version=$2
shift 2
root=$out/root
problems=0
fail() { echo "FAIL: $*" >&2; problems=$((problems + 1)); }
ok() { echo "ok: $*"; }

shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: no single .deb in $out" >&2; exit 1; }
deb=${debs[0]}
[ -d "$root/usr" ] || { echo "FAIL: nothing unpacked under $root" >&2; exit 1; }

# --- control fields ------------------------------------------------------
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = coordcalc ] || fail "Package is '$(field Package)', not coordcalc"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Section)" = utils ] || fail "Section is '$(field Section)', not utils"
depends=$(field Depends)
# These come from dpkg-shlibdeps reading the program's ELF dependencies; a
# hand-written list would not carry the version bounds.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -Eq "(^|, )${lib//+/[+]} \(>= [^)]+\)" <<<"$depends" || fail "Depends lacks a versioned $lib: $depends"
done
[ "$(field Recommends)" = xdg-utils ] || fail "Recommends is '$(field Recommends)', not xdg-utils (opens the support page)"
ok "control fields (Depends: $depends)"

# --- metainfo --------------------------------------------------------------
metainfos=("$root"/usr/share/metainfo/*.metainfo.xml)
[ ${#metainfos[@]} -eq 1 ] || { echo "FAIL: expected one metainfo file, found ${#metainfos[@]}" >&2; exit 1; }
metainfo=${metainfos[0]}
xpath() { xmllint --xpath "string($1)" "$metainfo"; }
id=$(xpath /component/id)
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "metainfo file $(basename "$metainfo") is not named after its id $id"
release=$(xpath '/component/releases/release[1]/@version')
[ "$release" = "$version" ] || fail "metainfo release is '$release', not $version"
launchable=$(xpath '/component/launchable[@type="desktop-id"]')
binary=$(xpath /component/provides/binary)
[ "$launchable" = "$id.desktop" ] || fail "launchable '$launchable' is not $id.desktop"

# --- desktop entry ---------------------------------------------------------
desktop=$root/usr/share/applications/$launchable
if [ ! -f "$desktop" ]; then
  fail "the launchable desktop entry $desktop is missing"
else
  key() { sed -n "s/^$1=//p" "$desktop"; }
  exec_cmd=$(key Exec | cut -d' ' -f1)
  icon=$(key Icon)
  [ "$exec_cmd" = "$binary" ] || fail "Exec '$exec_cmd' differs from the metainfo's binary '$binary'"
  [ "$(key TryExec)" = "$binary" ] || fail "TryExec '$(key TryExec)' differs from '$binary'"
  [ "$icon" = "$id" ] || fail "Icon '$icon' is not the id $id"
  [ "$(key Name)" = "Калькулятор координат и длин" ] || fail "Name is '$(key Name)'"
  [ "$(key Categories)" = "Utility;Calculator;" ] || fail "Categories is '$(key Categories)'"
  ok "desktop entry $launchable (Exec=$exec_cmd Icon=$icon)"

  # Exec names a bare command, which the desktop looks up on PATH: /usr/bin.
  program=$root/usr/bin/$exec_cmd
  if [ -x "$program" ] && file -b "$program" | grep -q '^ELF .*executable'; then
    ok "program /usr/bin/$exec_cmd"
  else
    fail "no executable program at /usr/bin/$exec_cmd"
  fi

  for n in 16 22 24 32 48 64 128 256; do
    png=$root/usr/share/icons/hicolor/${n}x${n}/apps/$icon.png
    if [ ! -f "$png" ]; then
      fail "icon $png is missing"
    elif ! file -b "$png" | grep -q "^PNG image data, $n x $n, 8-bit/color RGBA"; then
      fail "icon $png is not a $n x $n RGBA PNG: $(file -b "$png")"
    fi
  done
  svg=$root/usr/share/icons/hicolor/scalable/apps/$icon.svg
  if [ -f "$svg" ] && xmllint --noout "$svg"; then ok "icons for $icon"; else fail "scalable icon $svg missing or not XML"; fi
fi

for path in /usr/share/doc/coordcalc/copyright /usr/share/doc/coordcalc/changelog.gz "$@"; do
  [ -s "$root$path" ] || fail "no $path in the package"
done
changelog_head=$(zcat "$root/usr/share/doc/coordcalc/changelog.gz" 2>/dev/null | head -n1)
[ "$changelog_head" = "coordcalc ($version) stable; urgency=medium" ] ||
  fail "changelog starts with '$changelog_head', not version $version"

# --- nothing else ------------------------------------------------------------
# Build by-products (headers, static libraries, test programs) must stay out.
stray=$(cd "$root" && find . -type f | sed 's|^\./|/|' | grep -Ev \
  '^/usr/(bin/[^/]+|share/(applications|metainfo)/[^/]+|share/icons/hicolor/[^/]+/apps/[^/]+|share/doc/coordcalc/.+|share/coordcalc/.+)$')
[ -z "$stray" ] || fail "unexpected files in the package:"$'\n'"$stray"

# --- what distributions run on the installed tree ----------------------------
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the installed entry"
appstreamcli validate-tree --no-net --strict "$root" || fail "appstreamcli validate-tree rejects the tree"

if [ "$problems" -ne 0 ]; then
  echo "FAIL: $problems problem(s) in $deb" >&2
  exit 1
fi
echo "OK: $deb has everything where the desktop entry and the metainfo say"
