#!/bin/sh
# Runs a command on a private X display (Xvfb, 1600 x 1000) with the openbox
# window manager started, as the program meets it on a desktop: windows get
# frames, are placed and raised by the manager. The command's exit status is
# returned; the display and the manager end with it.
#
#   scripts/with-desktop.sh build/tests/gui_tests --gtest_filter='DesktopWindows.*'
#
# Needs xvfb-run and openbox (scripts/install-deps.sh installs both).
set -eu
if [ "${1:-}" = "--inside" ]; then
  shift
  openbox --sm-disable >/dev/null 2>&1 &
  manager=$!
  # The manager owns the display once it has set its check window.
  tries=0
  while [ $tries -lt 50 ]; do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then break; fi
    tries=$((tries + 1))
    sleep 0.1
  done
  status=0
  QT_QPA_PLATFORM=xcb "$@" || status=$?
  kill "$manager" 2>/dev/null || true
  wait "$manager" 2>/dev/null || true
  exit $status
fi
if [ $# -eq 0 ]; then
  echo "usage: scripts/with-desktop.sh COMMAND [ARGUMENTS...]" >&2
  exit 2
fi
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$0" --inside "$@"
