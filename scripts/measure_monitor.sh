#!/usr/bin/env bash
# Measures the program's CPU share while connected to the simulated vehicle,
# SECONDS (default 60) with the live monitor shown (F2) and SECONDS with the
# camera display (F3), under Xvfb with openbox. Run by hand:
#
#   bash scripts/measure_monitor.sh [SECONDS]
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
build="$root/build/default"
cmake --build "$build" -j "$(nproc)" --target tavrin tavrin-cli tavrin-sim >/dev/null

demo=$(mktemp -d)
cleanup() {
  kill "${prog:-}" "${sim:-}" "${wm:-}" "${xvfb:-}" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$demo"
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
"$build/tavrin" --no-splash >"$demo/program.out" 2>&1 &
prog=$!
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^Tavrin$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the program's window did not appear" >&2; exit 1; }
key() {
  xdotool windowactivate --sync "$window" >/dev/null 2>&1
  xdotool key --clearmodifiers "$@"
  sleep 2
}
ticks() { awk '{print $14 + $15}' "/proc/$prog/stat"; }
hz=$(getconf CLK_TCK)
measure() {
  local t0 t1 s0 s1
  t0=$(ticks); s0=$(date +%s.%N)
  sleep "$seconds"
  t1=$(ticks); s1=$(date +%s.%N)
  awk -v what="$1" -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" 'BEGIN {
    printf "%s: %.2f %% of one core over %.0f s\n", what, 100 * t / hz / (b - a), b - a
  }'
}

key F1
key F2
measure "connected, live monitor shown"
key F3
measure "connected, camera display"
