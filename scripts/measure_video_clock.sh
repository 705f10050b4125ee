#!/usr/bin/env bash
# Measures, over ten minutes (or SECONDS_TO_RECORD), how far the video's
# seconds drift from the wall clock the data lines are stamped by, when a
# source of the recording offers a clock of its own running 10 % fast.
# Run by hand after a default build:
#   cmake --preset default && cmake --build build/default
#   bash scripts/measure_video_clock.sh
set -euo pipefail
cd "$(dirname "$0")/.."
TAV_CLOCK_SECONDS="${SECONDS_TO_RECORD:-600}" \
  build/default/tests/tavrin_gst_tests \
  --gtest_filter='RecordingEndTest.TheVideoKeepsTheSystemClockWhateverClockASourceOffers' |
  grep -E 'wall clock|OK|FAILED'
