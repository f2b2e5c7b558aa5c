#!/usr/bin/env bash
# Takes docs/screenshot-windows.png: the Windows program under wine, in a wine
# desktop window on a private Xvfb (wine then draws the title bar itself),
# cut to the program's window.
#
#   scripts/screenshot-windows.sh [path/to/coordcalc.exe] [out.png]
#
# Needs xvfb, wine and fonts-wine (scripts/setup.sh installs them); the exe
# defaults to the windows preset's build. The screen is larger than the wine
# desktop so that the pointer, which starts at the screen's centre, stays off
# the picture.
set -euo pipefail
cd "$(dirname "$0")/.."
exe=$(realpath "${1:-build/windows/win/coordcalc.exe}")
out=${2:-docs/screenshot-windows.png}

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
# Debian's wine does not look in fonts-wine's folder: without Marlett the
# title-bar buttons show letters.
cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
wine explorer /desktop=shot,800x600 "$exe" >>"$work/wine.log" 2>&1 &
# The window is up once the desktop shows more than its one background colour
# in the middle; then give it a moment to finish painting.
for _ in $(seq 60); do
  sleep 0.5
  if python3 scripts/xwd_to_png.py --changed "$work/Xvfb_screen0" 800 600; then break; fi
done
sleep 2
# The pointer sits at the screen centre, the desktop's bottom-right corner:
# the search stops short of it.
python3 scripts/xwd_to_png.py --crop-to-window "$work/Xvfb_screen0" "$out" 784 584
echo "wrote $out"
