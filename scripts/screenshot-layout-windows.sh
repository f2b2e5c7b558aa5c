#!/usr/bin/env bash
# Takes docs/layout-window-windows.png: the Windows program under wine on a
# private Xvfb, its layout-file window opened from the File menu by keyboard
# (its first item, clicked), a copy of the small game tree of the scene
# fixtures on drive C: as a game would lie there, typed in and loaded (so the pictures show the game's textures), and
# a row selected.
#
#   scripts/screenshot-layout-windows.sh [path/to/coordcalc.exe] [out.png] [WIDTHxHEIGHT]
#
# Given a screen size (1024x768, 1280x1024), the desktop is that screen, the
# window is maximised on it, and the picture is the whole screen: what a user
# of such a screen sees. Otherwise the window, as it opens on a desktop of
# 1200x760.
#
# Needs xvfb, wine, fonts-wine and xdotool (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/windows/win/coordcalc.exe}")
out=${2:-docs/layout-window-windows.png}
screen=${3:-}
read -r width height <<<"$(tr x ' ' <<<"${screen:-1200x760}")"

work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
display=:$((100 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -dpi 96 -fbdir "$work" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
cleanup() {
  DISPLAY=$display wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
wine wineboot --init >"$work/wine.log" 2>&1
mkdir -p "$WINEPREFIX/drive_c/Games"
cp -r tests/scene/fixtures/game "$WINEPREFIX/drive_c/Games/STALKER"
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wine explorer "/desktop=shot,${width}x${height}" "$exe" >>"$work/wine.log" 2>&1 &
for _ in $(seq 60); do
  sleep 0.5
  if python3 scripts/xwd_to_png.py --changed "$work/Xvfb_screen0" "$width" "$height"; then break; fi
done
sleep 2
# The main window's top-left corner; the File heading is on the menu bar
# under the title bar, its first item just below it.
read -r left top < <(python3 -c "
import sys; sys.path.insert(0, 'scripts'); import xwd_to_png as x
_, _, rows = x.read_xwd('$work/Xvfb_screen0'); print(*x.window_box($((width - 16)), $((height - 16)), rows)[:2])")
xdotool mousemove $((left + 20)) $((top + 34)) click 1
sleep 1
xdotool mousemove $((left + 60)) $((top + 56)) click 1
# The pointer goes where the picture does not reach.
xdotool mousemove 1590 1190
sleep 2
xdotool type --delay 30 'C:\Games\STALKER\gamedata\configs\ui'
xdotool key Return
sleep 3
if [ -n "$screen" ]; then
  # The window menu's Maximise.
  xdotool key alt+space
  sleep 0.5
  xdotool key x
  sleep 2
fi
# The third row (the logo's x) selected: its lines show below the table, its
# element is highlighted in both pictures over the textures of the others. A
# click in the table, then the keys: the rows lie lower in a narrow window,
# whose rows of controls take more lines. A maximised window's corner is the
# screen's.
left=0 top=0
[ -n "$screen" ] || read -r left top < <(python3 -c "
import sys; sys.path.insert(0, 'scripts'); import xwd_to_png as x
_, _, rows = x.read_xwd('$work/Xvfb_screen0'); print(*x.window_box($((width - 16)), $((height - 16)), rows)[:2])")
xdotool mousemove $((left + 300)) $((top + 300)) click 1 mousemove 1590 1190
xdotool key Home Down Down
sleep 2
if [ -n "$screen" ]; then
  python3 scripts/xwd_to_png.py "$work/Xvfb_screen0" "$out" 0 0 "$width" "$height"
else
  python3 scripts/xwd_to_png.py --crop-to-window "$work/Xvfb_screen0" "$out" 1184 744
fi
echo "wrote $out"
