#!/usr/bin/env bash
# Takes docs/layout-window.png: the Qt program on a private Xvfb with a window
# manager, its layout-file window opened from the File menu, the small game
# tree of the scene fixtures typed in and loaded (so the pictures show the
# game's textures), and its second row picked; tests/ui/x11_session.sh drives
# it, and the picture is cut from Xvfb's framebuffer. The game lies in a home
# folder of its own, where the program starts, so that the window shows the
# path a user would type and none of this machine's.
#
#   scripts/screenshot-layout.sh [path/to/coordcalc] [out.png] [WIDTHxHEIGHT]
#
# The screen is 1600x1200 unless given: the window opens at its own size
# where there is room for it, smaller on a smaller screen (1024x768, 1280x1024).
#
# Needs xvfb, openbox, xdotool and x11-utils (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/dev/app/coordcalc}")
out=$(realpath -m "${2:-docs/layout-window.png}")
screen=${3:-1600x1200}
# The second row of the table: a window narrower than its rows' controls
# puts them on more lines, and the table lower and narrower.
row_at=(600 162)
[ "${screen%x*}" -ge 1200 ] || row_at=(400 190)
scripts=$(pwd)/scripts

work=$(mktemp -d)
display=:$((100 + RANDOM % 100))
Xvfb "$display" -screen 0 "${screen}x24" -dpi 96 -fbdir "$work" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display
sleep 1

# x11_session.sh takes its picture with `import -window ID FILE`: here that
# is the window's rectangle of the framebuffer.
mkdir "$work/bin"
cat >"$work/bin/import" <<SHIM
#!/usr/bin/env bash
info=\$(xwininfo -id "\$2")
field() { sed -n "s/^ *\$1: *//p" <<<"\$info"; }
python3 "$scripts/xwd_to_png.py" "$work/Xvfb_screen0" "\$3" \\
  "\$(field 'Absolute upper-left X')" "\$(field 'Absolute upper-left Y')" "\$(field Width)" "\$(field Height)"
SHIM
chmod +x "$work/bin/import"
mkdir -p "$work/home/Games"
cp -r tests/scene/fixtures/game "$work/home/Games/STALKER"
root=$(pwd)
(cd "$work/home" && HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" PATH="$work/bin:$PATH" \
  bash "$root/tests/ui/x11_session.sh" "$program" layout-window "Games/STALKER/gamedata/configs/ui" "$out" "${row_at[@]}")
echo "wrote $out"
