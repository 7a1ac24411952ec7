#!/usr/bin/env bash
# Lists every include that crosses folders under src/ and fails on one that runs
# up the house or sideways between the window folders. A folder may include its
# own files and those of any lower floor:
#
#   app                          the composition root: Program, Forms, main
#   exchange                     runs in from GPX, TCX and CSV files, and out to CSV
#   entry  stats  graphs         the windows of each subsystem and their logic
#   runlog                       the run log, the health log, their files; the main window
#   shell                        the reveal and the About window
#   platform                     the thin layer over Qt and the classic-text helpers
#
# The drawing library (drawing) stands apart: the program opens it at run time
# and shares with it only the table of platform/drawingapi.h, so it includes
# nothing else of the program's, and nothing includes it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
declare -A floor=([platform]=0 [shell]=1 [runlog]=2 [entry]=3 [stats]=3 [graphs]=3 [exchange]=4 [app]=5)
verbose=${1:-}
bad=0
while IFS= read -r line; do
  file=${line%%:*}
  from=${file#src/}; from=${from%%/*}
  target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"${line#*:}")
  to=${target%%/*}
  [[ $to == "$from" ]] && continue
  if [[ $from == drawing || $to == drawing ]]; then
    [[ $from == drawing && $target == platform/drawingapi.h ]] && continue
    echo "include crosses into or out of the drawing library: $file includes $target" >&2
    bad=1
    continue
  fi
  [[ -z ${floor[$to]+x} ]] && continue
  [[ -n $verbose ]] && echo "$from -> $to  ($file: $target)"
  if [[ -z ${floor[$from]+x} ]] || (( floor[$to] >= floor[$from] )); then
    echo "include runs up or sideways: $file includes $target ($from may not include $to)" >&2
    bad=1
  fi
done < <(cd "$root" && grep -rHE '^[[:space:]]*#include "' src --include='*.h' --include='*.cpp')
if ((bad)); then
  echo "check-layers: fix the includes above (a window signals up; Forms wires it)" >&2
  exit 1
fi
echo "check-layers: every cross-folder include points down"
