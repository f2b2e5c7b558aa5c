#!/usr/bin/env bash
# Starts the program from an unpacked package on a private virtual X server
# with a window manager, waits for its main window, checks that the window
# belongs to the started process and carries the installed 32 px icon, then
# stops the program by its process id.
#   check-start.sh ROOT "WINDOW TITLE"
set -euo pipefail
root=$1 title=$2
here=$(cd "$(dirname "$0")" && pwd)

for tool in xvfb-run openbox xdotool xprop xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (scripts/setup.sh installs it)" >&2; exit 1; }
done

if [ -z "${COORDCALC_IN_XVFB:-}" ]; then
  # Re-run this script inside its own X server; -a picks a free display.
  COORDCALC_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

program=$(sed -n 's/^Exec=//p' "$root"/usr/share/applications/*.desktop | cut -d' ' -f1)
icon=$(sed -n 's/^Icon=//p' "$root"/usr/share/applications/*.desktop)
[ -x "$root/usr/bin/$program" ] || { echo "FAIL: no program /usr/bin/$program in $root" >&2; exit 1; }

openbox >/dev/null 2>&1 &
wm=$!
# A desktop has its window manager running before any program starts.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "FAIL: openbox did not start" >&2; exit 1; }
# Run the program as the desktop would: a bare command found on PATH.
log=$(mktemp)
PATH=$root/usr/bin:$PATH "$program" >"$log" 2>&1 &
app=$!
stop() {
  kill "$app" 2>/dev/null || true
  kill "$wm" 2>/dev/null || true
  rm -f "$log"
}
trap stop EXIT

# Escape regular-expression characters of the title for xdotool's --name.
pattern="^$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$title")\$"
if ! window=$(timeout 30 xdotool search --sync --onlyvisible --name "$pattern" | head -n1) || [ -z "$window" ]; then
  echo "FAIL: no visible window titled '$title' within 30 s" >&2
  kill -0 "$app" 2>/dev/null || echo "The program has ended." >&2
  echo "Windows there:" >&2
  xwininfo -root -tree | grep -F '"' >&2 || true
  echo "The program's output:" >&2
  cat "$log" >&2
  exit 1
fi
owner=$(xdotool getwindowpid "$window")
[ "$owner" = "$app" ] || { echo "FAIL: window $window belongs to pid $owner, not $app" >&2; exit 1; }
echo "ok: window $window '$title' of pid $app: $(xdotool getwindowgeometry "$window" | tr '\n' ' ')"

python3 "$here/same_icon.py" "$window" "$root/usr/share/icons/hicolor/32x32/apps/$icon.png"

kill "$app"
status=0
wait "$app" || status=$?
# 143 = ended by SIGTERM, as asked; anything else means it failed on its own.
[ "$status" -eq 143 ] || { echo "FAIL: program exited with $status, not by SIGTERM" >&2; exit 1; }
echo "OK: the packaged program starts, shows its window and stops by its process id"
