#!/usr/bin/env bash
# Installs what is missing, builds, makes a demo program folder (a simulated
# vehicle: position unit on a pseudo-terminal, test camera) and starts the
# program in it. Press F1 to connect: the live bar fills with time, KP,
# position, speed and heading beside the camera picture; F5 records, F6 stops.
#
#   bash scripts/run.sh            # demo folder ~/tavrin-demo (TAVRIN_DEMO overrides)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bash scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build/default -j "$(nproc)" --target tavrin tavrin-cli tavrin-sim

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "tavrin: no display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Run the program under a virtual display instead:" >&2
  echo "    xvfb-run -a -s '-screen 0 1280x1024x24' bash scripts/run.sh" >&2
  exit 1
fi

demo=${TAVRIN_DEMO:-$HOME/tavrin-demo}
if [ ! -f "$demo/telsit.dat" ]; then
  "$root/build/default/tools/tavrin-cli" init-folder "$demo"
fi

# The simulated position unit writes its pseudo-terminal into devices.txt as COM1.
"$root/build/default/tools/tavrin-sim" --program-folder "$demo" --port 1 >"$demo/sim.out" 2>&1 &
sim=$!
trap 'kill "$sim" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  grep -q /dev/ "$demo/sim.out" 2>/dev/null && break
  sleep 0.05
done

cd "$demo"
"$root/build/default/tavrin"
