#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display (1280 × 768) with openbox managing
# its windows; both are stopped by their process ids afterwards.
set -u
Xvfb -displayfd 3 -screen 0 1280x768x24 -nolisten tcp 3>"${TMPDIR:-/tmp}/wm-display.$$" &
xvfb=$!
for _ in $(seq 100); do [ -s "${TMPDIR:-/tmp}/wm-display.$$" ] && break; sleep 0.05; done
display=":$(cat "${TMPDIR:-/tmp}/wm-display.$$")"
rm -f "${TMPDIR:-/tmp}/wm-display.$$"
DISPLAY=$display openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do DISPLAY=$display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done
DISPLAY=$display QT_QPA_PLATFORM=xcb "$@"
status=$?
kill "$wm" "$xvfb" 2>/dev/null
wait "$wm" "$xvfb" 2>/dev/null
exit $status
