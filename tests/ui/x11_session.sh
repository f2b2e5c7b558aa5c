#!/usr/bin/env bash
# Drives the real program from the outside, through its menus, under a window
# manager on an X display (run it under xvfb-run):
#
#   x11_session.sh PROGRAM exit    About open, then File > Exit: exit code 0
#   x11_session.sh PROGRAM close   About open, then the main window closed (Alt+F4): exit code 0
#   x11_session.sh PROGRAM on-top  Window > on top, twice: the "above" state follows the
#                                  check mark, the same X window keeps its place and size
#   x11_session.sh PROGRAM centred the main window's frame centred on the desktop; About's
#                                  frame centred on the work area when first opened, and
#                                  where the user left it when opened again
#   x11_session.sh PROGRAM layout-window FOLDER [SHOT.png [X Y]]
#                                  File > layout files, twice: one window, which loads
#                                  FOLDER typed into its source field (a screenshot of it,
#                                  the row at X Y of the window picked: 600 162 unless given)
set -euo pipefail
program=$1
scenario=$2

main_title='Калькулятор координат и длин'
about_title='О программе'

fail() {
  echo "FAIL: $*" >&2
  echo "display $DISPLAY; window manager $(kill -0 "${wm:-0}" 2>/dev/null && echo running || echo gone);" \
       "visible windows: $(xdotool search --onlyvisible --name . 2>/dev/null | tr '\n' ' ')" >&2
  exit 1
}

wm=
app=
wm_log=$(mktemp)
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -f "$wm_log"
}
trap cleanup EXIT

# The window manager is up once it has claimed the root window. On a busy
# machine it has been seen to quit at start-up now and then: try again.
wm_is_up() { kill -0 "$wm" 2>/dev/null && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
for _ in 1 2 3; do
  openbox --sm-disable >/dev/null 2>"$wm_log" &
  wm=$!
  for _ in $(seq 50); do
    wm_is_up && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
  done
  wm_is_up && break
  kill "$wm" 2>/dev/null || true
  wait "$wm" 2>/dev/null || true
done
wm_is_up || fail "openbox does not start: $(cat "$wm_log")"

QT_QPA_PLATFORM=xcb "$program" &
app=$!

find_window() {  # title -> window id, waiting up to 10 s
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}
wait_until() {  # command...: true once it succeeds within 10 s (the machine may be busy)
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
activate() {  # window id: makes it the active window, or fails
  for _ in $(seq 10); do
    xdotool windowactivate "$1" 2>/dev/null || true
    for _ in $(seq 10); do
      is_active "$1" && return 0
      sleep 0.1
    done
  done
  fail "window $1 does not become active (active: $(xdotool getactivewindow 2>/dev/null), about: ${about:-none})"
}
not_visible() { ! xdotool search --onlyvisible --pid "$app" 2>/dev/null | grep -qx "$1"; }
visible_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
# Menus are opened with the mouse: xdotool types a Cyrillic access key by
# remapping a spare key code for a moment, and a program that has not yet read
# the new key map may miss it. Places are in the main window's pixels, with
# the program's own font: the menu bar is 18 pixels high.
menu_file=20 menu_window=62 menu_help=112 menu_item_height=22
choose() {  # menu heading x [item, from 0]: opens that menu and chooses the item
  local before
  before=$(visible_windows)
  xdotool mousemove --window "$main" "$1" 9 click 1
  wait_until more_windows_than "$before" || fail "the menu at x $1 did not open"
  sleep 0.2
  xdotool mousemove --window "$main" $(($1 + 18)) $((28 + ${2:-0} * menu_item_height)) click 1
}
geometry() { xdotool getwindowgeometry "$1" | tail -n +2; }
above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
not_above() { ! above "$1"; }
# Outer frames as "left top width height": the client's place and size from
# xwininfo, grown by the frame extents the window manager publishes.
has_frame() { xprop -id "$1" _NET_FRAME_EXTENTS | grep -q '= '; }
frame_of() {
  local info x y w h l r t b
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,/ /g')
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4; }
desktop() {
  local info
  info=$(xwininfo -root)
  echo "0 0 $(sed -n 's/^ *Width: *//p' <<<"$info") $(sed -n 's/^ *Height: *//p' <<<"$info")"
}
# Where a frame of that size goes centred on the area ("left top width height"),
# halves rounded toward zero: "left top".
centred_place() {
  local ax ay aw ah fw fh
  read -r ax ay aw ah <<<"$1"
  read -r _ _ fw fh <<<"$2"
  echo "$((ax + aw / 2 - fw / 2)) $((ay + ah / 2 - fh / 2))"
}
is_centred_on() {  # area, window id
  local frame
  frame=$(frame_of "$2")
  [ "$(centred_place "$1" "$frame")" = "$(cut -d' ' -f1-2 <<<"$frame")" ]
}
frame_at() { [ "$(frame_of "$1" | cut -d' ' -f1-2)" = "$2" ]; }
not_at() { ! frame_at "$@"; }
running() { kill -0 "$app" 2>/dev/null; }
not_running() { ! running; }
wait_for_exit() {  # the program must end by itself within 10 s, with code 0
  local code=0
  wait_until not_running || fail "the program is still running"
  wait "$app" || code=$?
  app=
  [ "$code" -eq 0 ] || fail "exit code $code"
}

main=$(find_window "$main_title")
[ -n "$main" ] || fail "no main window"
activate "$main"

case $scenario in
  exit | close)
    choose $menu_help  # Помощь > О программе
    about=$(find_window "$about_title")
    [ -n "$about" ] || fail "the About window did not open"
    # It opens centred, in front of the main window and over its menu bar.
    xdotool windowmove "$about" 700 0
    activate "$main"
    if [ "$scenario" = exit ]; then
      choose $menu_file 1  # Файл > Выход
    else
      xdotool key --clearmodifiers alt+F4
    fi
    wait_for_exit
    ;;
  on-top)
    before=$(geometry "$main")
    above "$main" && fail "on top at start"
    choose $menu_window  # Окно > Поверх всех окон
    wait_until above "$main" || fail "not on top after the first choice"
    [ "$(find_window "$main_title")" = "$main" ] || fail "the window was re-created"
    [ "$(geometry "$main")" = "$before" ] || fail "moved: $(geometry "$main") instead of $before"
    activate "$main"
    choose $menu_window
    wait_until not_above "$main" || fail "still on top after the second choice"
    [ "$(geometry "$main")" = "$before" ] || fail "moved: $(geometry "$main") instead of $before"
    ;;
  centred)
    wait_until has_frame "$main" || fail "the main window has no frame"
    area=$(desktop)
    wait_until is_centred_on "$area" "$main" ||
      fail "main window frame at $(frame_of "$main"), centred on $area is $(centred_place "$area" "$(frame_of "$main")")"
    choose $menu_help  # Помощь > О программе
    about=$(find_window "$about_title")
    [ -n "$about" ] || fail "the About window did not open"
    wait_until has_frame "$about" || fail "the About window has no frame"
    area=$(work_area)
    wait_until is_centred_on "$area" "$about" ||
      fail "About frame at $(frame_of "$about"), centred on the work area $area is $(centred_place "$area" "$(frame_of "$about")")"
    # Moved by the user, closed, opened again: where it was left.
    centre=$(frame_of "$about" | cut -d' ' -f1-2)
    xdotool windowmove "$about" 600 100
    wait_until not_at "$about" "$centre" || fail "the About window did not move"
    left_at=$(frame_of "$about" | cut -d' ' -f1-2)
    activate "$about"
    xdotool key --clearmodifiers alt+F4
    wait_until not_visible "$about" || fail "the About window did not close"
    activate "$main"
    choose $menu_help
    # Qt may give the window a new X window id when it is shown again.
    about=$(find_window "$about_title")
    [ -n "$about" ] || fail "the About window did not open again"
    [ "$(xdotool search --onlyvisible --name "^$about_title\$" | wc -l)" -eq 1 ] || fail "more than one About window"
    wait_until has_frame "$about" || fail "the About window has no frame"
    wait_until frame_at "$about" "$left_at" || fail "About opened again at $(frame_of "$about"), left at $left_at"
    ;;
  layout-window)
    layout_title='Пересчёт файлов разметки'
    choose $menu_file 0  # Файл > Пересчитать файлы разметки…
    layout=$(find_window "$layout_title")
    [ -n "$layout" ] || fail "the layout-file window did not open"
    activate "$main"
    choose $menu_file 0
    wait_until is_active "$layout" || fail "the layout-file window did not come to the front"
    [ "$(xdotool search --onlyvisible --name "^$layout_title\$" | wc -l)" -eq 1 ] || fail "a second window"
    # The source field has the focus when the window first opens.
    xdotool type --window "$layout" --delay 5 "$3"
    xdotool key --window "$layout" Return
    sleep 1
    if [ -n "${4:-}" ]; then
      # The second row, a change, selected: its lines below with the numbers marked.
      xdotool mousemove --window "$layout" "${5:-600}" "${6:-162}" click 1
      sleep 0.5
      import -window "$layout" "$4"
    fi
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "PASS: $scenario"
