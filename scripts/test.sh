#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
#   - the unit tests under AddressSanitizer + UndefinedBehaviorSanitizer,
#   - the unit tests under ThreadSanitizer,
#   - a short smoke run of every fuzz target (FUZZ_SECONDS each, default 10),
#   - the unit tests of the normal build (last, so its summary closes the output).
# The benchmarks are built with the normal build; run them with
#   cmake --build build/default --target bench
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

jobs=$(nproc)
build() {
  cmake --preset "$1" >/dev/null
  cmake --build "build/$1" -j "$jobs"
}

build asan
build tsan
build fuzz
build default

echo "== unit tests, AddressSanitizer + UndefinedBehaviorSanitizer"
ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== unit tests, ThreadSanitizer"
ctest --test-dir build/tsan --output-on-failure -j "$jobs"

echo "== fuzz smoke runs"
bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"

echo "== unit tests"
ctest --test-dir build/default --output-on-failure -j "$jobs"
