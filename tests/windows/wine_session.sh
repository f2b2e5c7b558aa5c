#!/usr/bin/env bash
# Keeps one wine session (server and wine's own services) running while the
# Windows tests run, so each test program starts in a fraction of a second
# instead of bringing up wine's services anew.
#
#   wine_session.sh start   end a session left over from an interrupted run, start
#                           the server for good, create or update the prefix
#   wine_session.sh stop    end the server and every wine process of the prefix
#
# WINEPREFIX names the prefix. The session's processes outlive this script:
# their output goes to a log beside the prefix, never to the caller's pipes
# (CTest would wait for those to close).
set -euo pipefail
: "${WINEPREFIX:?WINEPREFIX must name the wine prefix of the test run}"
export WINEDEBUG=${WINEDEBUG:--all}
log="$WINEPREFIX.log"

case ${1:-} in
  start)
    wineserver -k 2>/dev/null || true
    wineserver -w
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >"$log" 2>&1
    if ! wine wineboot --init </dev/null >>"$log" 2>&1; then
      echo "FAIL: wineboot in $WINEPREFIX:" >&2
      cat "$log" >&2
      exit 1
    fi
    ;;
  stop)
    wineserver -k 2>/dev/null || true
    wineserver -w
    ;;
  *)
    echo "usage: $0 start|stop" >&2
    exit 2
    ;;
esac
