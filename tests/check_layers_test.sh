#!/usr/bin/env bash
# The layer check passes on the repository and fails on each kind of
# planted include: upward, a window header in the logic, a media header in a
# window file, Qt in a media file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
check=$root/scripts/check_layers.sh

bash "$check" "$root"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plant() {  # plant FILE LINE: copy the tree, add LINE to FILE, expect a failure
  rm -rf "$work/tree"
  mkdir "$work/tree"
  (cd "$root" && cp -r state base config recording comm review video shell "$work/tree/")
  printf '%s\n' "$2" >>"$work/tree/$1"
  if out=$(bash "$check" "$work/tree"); then
    echo "not caught: $2 in $1"
    exit 1
  fi
  echo "caught: $out"
}
plant recording/recorder.cpp '#include "review/record_store.h"'
plant state/shared_state.cpp '#include "base/file_io.h"'
plant comm/acquisition.cpp '#include "shell/commands.h"'
plant video/playback_cursor.cpp '#include <QString>'
plant config/site_file.cpp '#include <gst/gst.h>'
plant shell/qt/CMainFrame.cpp '#include "video/gst/media_layer.h"'
plant video/gst/gst_graph.cpp '#include <QImage>'
plant review/data_file_loader.cpp '#include "recording/qt/CDlgKp.h"'
echo "every planted include was caught"
