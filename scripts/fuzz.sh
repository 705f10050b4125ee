#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for the given number of seconds
# (default 60), starting from its seeds in fuzz/corpus/<name>/. New inputs go
# to a scratch corpus, so the checked-in seeds stay as they are.
#   bash scripts/fuzz.sh 600        # a long run by hand
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:-60}
# The targets write their inputs to files: a memory-backed folder is faster.
[ -d /dev/shm ] && export TMPDIR=/dev/shm
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for fuzzer in "$root"/build/fuzz/fuzz/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name=$(basename "$fuzzer")
  seeds="$root/fuzz/corpus/${name#fuzz_}"
  mkdir -p "$scratch/$name"
  args=("$scratch/$name")
  [ -d "$seeds" ] && args+=("$seeds")
  if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -artifact_prefix="$scratch/" -print_final_stats=1 "${args[@]}" >"$scratch/$name.log" 2>&1; then
    echo "$name: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$scratch/$name.log" | grep -o '[0-9]*$') executions, no finding"
  else
    echo "$name: FAILED"
    tail -40 "$scratch/$name.log"
    status=1
  fi
done
exit $status
