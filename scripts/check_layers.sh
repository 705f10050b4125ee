#!/usr/bin/env bash
# Checks the include graph against the layers, lowest first:
#   state base config recording comm review video shell
# A file may include headers of its own layer and the layers below. A logic
# file (outside qt/ and gst/) includes no window or media header; a gst/ file
# no window header; a qt/ file no media header, except the composition root
# that makes the media engine and hands it the video window.
# Prints each offending include and exits 1; exits 0 when there is none.
# With a folder argument, checks that tree instead of the repository's.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layers=(state base config recording comm review video shell)
composition_root='^shell/qt/(CTavApp|media_composition)\.(h|cpp)$'

declare -A rank=()
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

status=0
fail() {
  echo "$1"
  status=1
}
# One line per include: FILE:"path or FILE:<path
while IFS= read -r line; do
  file=${line%%:*}
  include=${line#*:}
  quote=${include:0:1}
  include=${include:1}
  from=${file%%/*}
  kind=logic
  [[ $file == */qt/* ]] && kind=qt
  [[ $file == */gst/* ]] && kind=gst
  if [[ $quote == '"' ]]; then
    to=${include%%/*}
    if ((${rank[$to]:--1} > ${rank[$from]})); then
      fail "$file includes $include: $to is a layer above $from"
    fi
    if [[ $kind != qt && $include == */qt/* ]]; then
      fail "$file includes $include: a window header outside the window layer"
    fi
    if [[ $kind != gst && $include == */gst/* && ! $file =~ $composition_root ]]; then
      fail "$file includes $include: a media header outside the media layer"
    fi
  else
    if [[ $kind != qt && $include =~ ^Q[A-Za-z]*$|^Qt[A-Za-z]*/ ]]; then
      fail "$file includes <$include>: Qt outside the window layer"
    fi
    if [[ $kind != gst && $include =~ ^(gst|glib|gio|glib-object)/|^(glib|gst)\.h$ &&
      ! $file =~ $composition_root ]]; then
      fail "$file includes <$include>: GStreamer outside the media layer"
    fi
  fi
done < <(find "${layers[@]}" \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 grep -HoP '^\s*#\s*include\s*\K[<"][^>"]+' || true)
exit $status
