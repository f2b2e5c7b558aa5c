#!/usr/bin/env bash
# Drives the real program from the outside, through its menus, under a window
# manager on an X display (run it under xvfb-run):
#
#   x11_session.sh PROGRAM exit    About open, then File > Exit: exit code 0
#   x11_session.sh PROGRAM close   About open, then the main window closed (Alt+F4): exit code 0
#   x11_session.sh PROGRAM on-top  Window > on top, twice: the "above" state follows the
#                                  check mark, the same X window keeps its place and size
set -euo pipefail
program=$1
scenario=$2

main_title='Калькулятор координат и длин'
about_title='О программе'

fail() { echo "FAIL: $*" >&2; exit 1; }

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT
# The window manager is up once it has claimed the root window.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$program" &
app=$!

find_window() {  # title -> window id, waiting up to 10 s
  timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -n1
}
press() {  # keys..., with a moment for the menu to open or the command to run
  xdotool key --clearmodifiers "$@"
  sleep 0.5
}
activate() {  # window id: makes it the active window, or fails
  for _ in $(seq 50); do
    xdotool windowactivate "$1" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window $1 does not become active"
}
geometry() { xdotool getwindowgeometry "$1" | tail -n +2; }
above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
wait_for_exit() {  # the program must end by itself within 10 s
  local code=0
  for _ in $(seq 100); do
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app" 2>/dev/null && fail "the program is still running"
  wait "$app" || code=$?
  app=
  [ "$code" -eq 0 ] || fail "exit code $code"
}

main=$(find_window "$main_title")
[ -n "$main" ] || fail "no main window"
activate "$main"

case $scenario in
  exit | close)
    press alt+Cyrillic_pe Return  # Помощь > О программе
    about=$(find_window "$about_title")
    [ -n "$about" ] || fail "the About window did not open"
    activate "$main"
    if [ "$scenario" = exit ]; then
      press alt+Cyrillic_ef Cyrillic_ve  # Файл > Выход
    else
      press alt+F4
    fi
    wait_for_exit
    ;;
  on-top)
    before=$(geometry "$main")
    above "$main" && fail "on top at start"
    press alt+Cyrillic_o Return  # Окно > Поверх всех окон
    above "$main" || fail "not on top after the first choice"
    [ "$(find_window "$main_title")" = "$main" ] || fail "the window was re-created"
    [ "$(geometry "$main")" = "$before" ] || fail "moved: $(geometry "$main") instead of $before"
    press alt+Cyrillic_o Return
    above "$main" && fail "still on top after the second choice"
    [ "$(geometry "$main")" = "$before" ] || fail "moved: $(geometry "$main") instead of $before"
    ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "PASS: $scenario"
