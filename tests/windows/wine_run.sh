#!/usr/bin/env bash
# Runs a Windows program under wine: the emulator of the Windows build, through
# which CTest starts every test program.
#
#   wine_run.sh PROGRAM.exe [ARGUMENTS...]
#
# The first run starts a wine session for the prefix (the server, kept for
# WINE_SESSION_SECONDS after its last program, 60 by default, and wine's
# services), detached from this run's output; later runs reuse it and start in
# a fraction of a second, instead of seconds for bringing wine's services up
# and down around every program. CTest would also wait for services that
# inherited a test's output to end. A session started on another X display is
# ended first: its windows would open there. The log of the session start is
# $WINEPREFIX.log.
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix}"
export WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}

mkdir -p "$WINEPREFIX"
session=$WINEPREFIX.session
{
  flock 9
  if [ "$(cat "$session" 2>/dev/null)" != "display ${DISPLAY:-none}" ]; then
    wineserver -k 2>/dev/null 9>&- || true
    wineserver -w 9>&-
    rm -f "$session"
  fi
  # Fails when the session's server is running already. The session's
  # processes must not keep the lock (descriptor 9) open.
  if wineserver "-p${WINE_SESSION_SECONDS:-60}" </dev/null >/dev/null 2>&1 9>&-; then
    if ! wine wineboot --init </dev/null >"$WINEPREFIX.log" 2>&1 9>&-; then
      echo "wine_run.sh: wineboot failed in $WINEPREFIX:" >&2
      cat "$WINEPREFIX.log" >&2
      exit 1
    fi
  fi
  echo "display ${DISPLAY:-none}" >"$session"
} 9>"$WINEPREFIX.lock"

# The program's output goes through a file: a process that wine starts for the
# program and that outlives it (the desktop's explorer, which ends some twenty
# seconds after the last window) would otherwise keep the caller's pipe open,
# and CTest would wait for it after every test that opens a window.
output=$(mktemp) errors=$(mktemp)
trap 'rm -f "$output" "$errors"' EXIT
status=0
wine "$@" >"$output" 2>"$errors" </dev/null || status=$?
cat "$output"
cat "$errors" >&2
exit "$status"
