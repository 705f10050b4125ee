#!/usr/bin/env bash
# A soak, run by hand: the program under AddressSanitizer on Xvfb with
# openbox, connected to the simulated vehicle with the camera preview, for
# MINUTES (default 30). Every round it switches between the displays,
# records a few seconds, loads the recorded file, lists it and plays it, and
# once a minute notes whether the program is alive and its resident memory.
# At the end it closes the program and prints the memory per minute, ERR.LOG,
# CRASH.LOG and what the sanitizer reported at exit.
#
#   bash scripts/soak.sh [MINUTES] [BUILD_DIR]      (defaults: 30, build/asan)
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
minutes=${1:-30}
build=$(realpath -m "${2:-build/asan}")
if [ ! -x "$build/tavrin" ]; then
  bash scripts/setup.sh
  cmake --preset asan >/dev/null
  cmake --build build/asan -j "$(nproc)" --target tavrin tavrin-cli tavrin-sim
fi

demo=$(mktemp -d)
log="$demo/soak.log"
cleanup() {
  kill "${prog:-}" "${sim:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

"$build/tools/tavrin-cli" init-folder "$demo" >/dev/null
"$build/tools/tavrin-sim" --program-folder "$demo" --port 1 >"$demo/sim.out" 2>&1 &
sim=$!
for _ in $(seq 100); do grep -q /dev/ "$demo/sim.out" 2>/dev/null && break; sleep 0.05; done

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$demo/display" &
xvfb=$!
for _ in $(seq 100); do [ -s "$demo/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$demo/display")"
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1

cd "$demo"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 "$build/tavrin" --no-splash >"$demo/program.out" 2>&1 &
prog=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the program's window did not appear" >&2; exit 1; }

alive() { kill -0 "$prog" 2>/dev/null; }
# A key to whatever window is in front (the frame, or a box or dialog over it).
key() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  xdotool key --clearmodifiers "$@"
  sleep 0.7
}
# Closes any box left open in front of the frame.
dismiss() {
  for _ in 1 2 3; do
    front=$(xdotool getactivewindow 2>/dev/null)
    [ "$front" = "$window" ] && return
    xdotool key --clearmodifiers Return
    sleep 0.5
  done
}
rss() { awk '/VmRSS/ {print $2}' "/proc/$prog/status" 2>/dev/null; }

echo "minute rss_kB" >"$log"
start=$(date +%s)
end=$((start + minutes * 60))
next_sample=$start
round=0
key F1  # connect: the live bar and the camera preview
while [ "$(date +%s)" -lt "$end" ] && alive; do
  now=$(date +%s)
  if [ "$now" -ge "$next_sample" ]; then
    echo "$(((now - start) / 60)) $(rss)" >>"$log"
    next_sample=$((next_sample + 60))
  fi
  round=$((round + 1))
  key F3; sleep 2          # camera display
  key F2; sleep 2          # monitor display
  key F5; key Return       # record (OK in the KP dialog)
  sleep 6
  key F6; dismiss          # stop
  dat=$(ls -t "$demo"/data/*.DAT 2>/dev/null | head -1)
  if [ -n "$dat" ]; then
    key F9                 # choose the recorded file in the file dialog
    xdotool type --delay 20 "$dat"; xdotool key Return; sleep 1.5
    dismiss
    key F10; sleep 2; dismiss    # the data list
    key F3; sleep 1
  fi
  dismiss
done
finished_alive=no
alive && finished_alive=yes
echo "$(( ($(date +%s) - start) / 60 )) $(rss)" >>"$log"

# Close the program as a user does: F4, then the window's close.
if alive; then
  key F4; dismiss
  key alt+F4  # the window manager's close: the frame's close event
  for _ in $(seq 150); do alive || break; sleep 0.2; done
  if alive; then
    echo "the program did not end at its window's close; ended with SIGTERM" >&2
    kill "$prog"
  fi
fi
status=$(wait "$prog" 2>/dev/null; echo $?)

echo "== soak: $minutes min, $round rounds, alive to the end: $finished_alive, exit status $status"
echo "== resident memory by minute"
cat "$log"
echo "== ERR.LOG"
[ -f "$demo/ERR.LOG" ] && iconv -f CP932 -t UTF-8 "$demo/ERR.LOG" | tail -n +3 | sed 's/ *$//' | grep -v '^$' | tail -20
echo "== CRASH.LOG"
cat "$demo/CRASH.LOG" 2>/dev/null || echo "(none)"
echo "== sanitizer at exit"
grep -E "ERROR: (Address|Leak)Sanitizer|SUMMARY" "$demo/program.out" || echo "(nothing reported)"
