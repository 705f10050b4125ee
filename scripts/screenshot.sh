#!/usr/bin/env bash
# Makes the README's picture: the program under Xvfb in a fresh demo folder,
# connected to the simulated vehicle with the test camera.
#
#   bash scripts/screenshot.sh [OUTPUT.png]     (default docs/live-display.png)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-docs/live-display.png}")
mkdir -p "$(dirname "$out")"

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build/default -j "$(nproc)" --target tavrin-screenshot tavrin-cli tavrin-sim

demo=$(mktemp -d)
trap 'kill "${sim:-}" 2>/dev/null || true; rm -rf "$demo"' EXIT
"$root/build/default/tools/tavrin-cli" init-folder "$demo" >/dev/null
"$root/build/default/tools/tavrin-sim" --program-folder "$demo" --port 1 >"$demo/sim.out" 2>&1 &
sim=$!
for _ in $(seq 100); do
  grep -q /dev/ "$demo/sim.out" 2>/dev/null && break
  sleep 0.05
done

xvfb-run -a -s '-screen 0 1280x1024x24' "$root/build/default/tavrin-screenshot" "$demo" "$out" 6
echo "wrote $out"
