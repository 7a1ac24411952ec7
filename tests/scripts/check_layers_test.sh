#!/usr/bin/env bash
# scripts/check-layers.sh against copies of src/: the untouched copy passes, and
# each planted fault fails it with its own complaint. Each fault is planted
# within one folder, where the floors alone would let it pass.
#   check_layers_test.sh <source root>
set -euo pipefail
source_root=$(cd "${1:?usage: check_layers_test.sh <source root>}" && pwd)
script="$source_root/scripts/check-layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
  rm -rf "$work/tree"
  mkdir "$work/tree"
  cp -r "$source_root/src" "$work/tree/src"
}

# One window's file includes a sibling window's header.
plant_window_include() { echo '#include "graphs/graphwindow.h"' >>"$work/tree/src/graphs/graphoptionswindow.cpp"; }
# chart includes printer, which includes dialogs; dialogs now includes chart.
plant_cycle() { echo '#include "platform/chart.h"' >>"$work/tree/src/platform/dialogs.cpp"; }
# A window the script's list does not know, which the window rule would miss.
plant_unlisted_window() {
  printf '#pragma once\n#include <QDialog>\nclass Planted : public QDialog {};\n' >"$work/tree/src/stats/planted.h"
}

cases=(
  "plant_window_include|include from one window to another: src/graphs/graphoptionswindow.cpp includes graphs/graphwindow.h"
  "plant_cycle|units that include each other"
  "plant_unlisted_window|src/stats/planted.h declares a window that is not in check-layers.sh's list"
)

fresh_copy
if ! out=$(bash "$script" "$work/tree" 2>&1); then
  echo "FAIL: the untouched copy of src/ does not pass:"$'\n'"$out"
  failures=1
fi

for case in "${cases[@]}"; do
  plant=${case%%|*}
  expected=${case#*|}
  fresh_copy
  "$plant"
  if out=$(bash "$script" "$work/tree" 2>&1); then
    echo "FAIL: $plant: the check passed"
    failures=1
  elif ! grep -qF -- "$expected" <<<"$out"; then
    echo "FAIL: $plant: the check failed without saying \"$expected\":"$'\n'"$out"
    failures=1
  else
    echo "ok: $plant"
  fi
done

# The cycle's complaint names the three units of the loop.
fresh_copy
plant_cycle
out=$(bash "$script" "$work/tree" 2>&1 || true)
for unit in platform/chart platform/printer platform/dialogs; do
  grep -qx "  $unit" <<<"$out" || { echo "FAIL: the loop's units do not include $unit:"$'\n'"$out"; failures=1; }
done
exit "$failures"
