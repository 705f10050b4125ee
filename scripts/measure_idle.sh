#!/usr/bin/env bash
# Measures the idle program: CPU share over SECONDS (default 60) and its
# resident memory, started under Xvfb in a fresh demo folder, not connected
# (the frame's timers tick, nothing else happens).
#
#   bash scripts/measure_idle.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
cmake --build build/default -j "$(nproc)" --target tavrin tavrin-cli >/dev/null

demo=$(mktemp -d)
"$root/build/default/tools/tavrin-cli" init-folder "$demo" >/dev/null
cd "$demo"
xvfb-run -a -s '-screen 0 1280x1024x24' "$root/build/default/tavrin" --no-splash >/dev/null 2>&1 &
runner=$!
trap 'kill "$runner" 2>/dev/null || true; pkill -f "$root/build/default/tavrin --no-splash" || true; rm -rf "$demo"' EXIT
pid=""
for _ in $(seq 100); do
  pid=$(pgrep -f "^$root/build/default/tavrin --no-splash" | head -1 || true)
  [ -n "$pid" ] && break
  sleep 0.1
done
[ -n "$pid" ] || { echo "the program did not start" >&2; exit 1; }
sleep 5  # start-up done

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks); s1=$(date +%s.%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v rss="$rss" 'BEGIN {
  printf "idle CPU: %.2f %% of one core over %.0f s\n", 100 * t / hz / (b - a), b - a
  printf "resident memory: %.1f MB\n", rss / 1024
}'
