#!/usr/bin/env bash
# Checks the includes under src/ and fails on one that runs up the house or
# sideways between the window folders, on one from a window's files to another
# window's, and on units (a .h/.cpp pair) that include each other, directly or
# through others. A folder may include its own files and those of any lower floor:
#
#   app                          the composition root: Program, Forms, main and the start
#   details                      Run Details: a recording's splits, laps, charts and route, and its window
#   exchange                     runs in from GPX, TCX, FIT and CSV files, and out to CSV; the import windows
#   main  entry  stats  graphs   the windows of each subsystem and their logic (main: the title and main windows)
#   health  store                the health log, its file and window; the store beside the legacy files
#   runlog                       RunLog, its record, date sort and date rules, its file and list model
#   shell                        the reveal and the About window
#   platform                     the thin layer over Qt and the classic-text helpers
#
# The drawing library (drawing) stands apart: the program opens it at run time
# and shares with it only the table of platform/drawingapi.h, so it includes
# nothing else of the program's, and nothing includes it.
#
# A window takes what it needs as constructor arguments and signals; Forms
# wires it to the others. So no window's files include another window's header.
#
#   scripts/check-layers.sh [-v] [root]
# -v lists every cross-folder include; root is the folder holding src/ (this
# checkout unless given).
set -euo pipefail
verbose=
root=$(cd "$(dirname "$0")/.." && pwd)
for arg in "$@"; do
  if [[ $arg == -v ]]; then verbose=1; else root=$(cd "$arg" && pwd); fi
done
declare -A floor=([platform]=0 [shell]=1 [runlog]=2 [health]=3 [store]=3 [main]=4 [entry]=4 [stats]=4 [graphs]=4
                  [exchange]=5 [details]=6 [app]=7)

# Every window's unit, the path of its files under src/ without the suffix.
windows=(main/mainwindow main/titlewindow main/manualwindow entry/addrunwindow entry/editrunwindow entry/confirmdeletewindow
         entry/incompletedatewindow entry/runwindow stats/statisticswindow stats/morestatisticswindow
         stats/runlistpagewindow stats/recordswindow stats/shoeswindow health/healthwindow graphs/graphoptionswindow
         graphs/graphwindow shell/aboutwindow exchange/importer exchange/importpreview details/rundetailswindow
         main/importfolderswindow)
# The window-to-window includes there are reasons for: "from to".
allowed=(
  "entry/addrunwindow entry/runwindow"        # its base class
  "entry/editrunwindow entry/runwindow"       # its base class
  "exchange/importer exchange/importpreview"  # the importer opens its own preview
)
declare -A isWindow=() isAllowed=()
for w in "${windows[@]}"; do isWindow[$w]=1; done
for pair in "${allowed[@]}"; do isAllowed[$pair]=1; done

bad=0
fail() {
  echo "$1" >&2
  bad=1
}

# A folder without a floor would slip through every rule below.
for dir in "$root"/src/*/; do
  folder=$(basename "$dir")
  [[ $folder == drawing || -n ${floor[$folder]+x} ]] || fail "src/$folder has no floor in check-layers.sh"
done

# A window class missing from the list would escape the window rule.
while IFS= read -r header; do
  unit=${header#src/}; unit=${unit%.h}
  [[ -n ${isWindow[$unit]+x} ]] || fail "$header declares a window that is not in check-layers.sh's list"
done < <(cd "$root" && grep -rlE 'class [A-Za-z0-9_]+ *(final *)?: *public (QWidget|QDialog|QMainWindow)\b' src \
           --include='*.h' | grep -vE '^src/(platform|drawing)/' || true)

edges=()
while IFS= read -r line; do
  file=${line%%:*}
  from=${file#src/}; from=${from%%/*}
  [[ ${line#*:} =~ \#include\ \"([^\"]+)\" ]] || continue
  target=${BASH_REMATCH[1]}
  to=${target%%/*}
  fromUnit=${file#src/}; fromUnit=${fromUnit%.*}
  toUnit=${target%.*}
  if [[ $fromUnit != "$toUnit" && -f $root/src/$target ]]; then
    edges+=("$fromUnit $toUnit")
    if [[ -n ${isWindow[$fromUnit]+x} && -n ${isWindow[$toUnit]+x} && -z ${isAllowed["$fromUnit $toUnit"]+x} ]]; then
      fail "include from one window to another: $file includes $target (a window signals; Forms wires it)"
    fi
  fi
  [[ $to == "$from" ]] && continue
  if [[ $from == drawing || $to == drawing ]]; then
    [[ $from == drawing && $target == platform/drawingapi.h ]] && continue
    fail "include crosses into or out of the drawing library: $file includes $target"
    continue
  fi
  [[ -z ${floor[$to]+x} ]] && continue
  [[ -n $verbose ]] && echo "$from -> $to  ($file: $target)"
  if [[ -z ${floor[$from]+x} ]] || (( floor[$to] >= floor[$from] )); then
    fail "include runs up or sideways: $file includes $target ($from may not include $to)"
  fi
done < <(cd "$root" && grep -rHE '^[[:space:]]*#include "' src --include='*.h' --include='*.cpp')

# tsort names the units of every loop it meets in the include graph.
if ((${#edges[@]})) && ! loops=$(printf '%s\n' "${edges[@]}" | sort -u | tsort 2>&1 >/dev/null); then
  fail "units that include each other, directly or through others:"
  sed -n 's/^tsort: \([^ -][^ ]*\)$/  \1/p' <<<"$loops" >&2
fi

if ((bad)); then
  echo "check-layers: fix the includes above" >&2
  exit 1
fi
echo "check-layers: every cross-folder include points down, no window includes another, no units include each other"
