#!/usr/bin/env bash
# Installs every Debian package Tavrin needs to build, test and run.
# Idempotent: packages that are already installed are skipped, and
# nothing is fetched when everything is present.
set -euo pipefail

packages=(
  # compiler and build
  build-essential cmake ninja-build pkg-config git
  # tests, benchmarks, fuzzers, formatting; PDF rasterising and text for
  # the print tests; gnuplot, the yardstick of the graph benchmark
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format poppler-utils gnuplot-nox
  # the Qt layer
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the video engine
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-tools gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  gstreamer1.0-plugins-bad gstreamer1.0-plugins-ugly gstreamer1.0-libav
  # Japanese fonts, a monospace for the terminal faces, Qt's own Japanese
  # translations for the user interface, a display for headless runs
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core qt6-translations-l10n xvfb xauth
  # a small window manager for the window tests under Xvfb, and key presses
  # and window queries for the soak run (scripts/soak.sh)
  openbox xdotool x11-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#packages[@]} packages present"
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
