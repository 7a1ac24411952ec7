#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while (60 seconds
# unless given): scripts/fuzz.sh [seconds] [reader ...]. New inputs go to
# fuzz/findings/<reader>/ (not committed); an input that breaks a target is
# written to fuzz/findings/ as crash-* and belongs in fuzz/regressions/<reader>/
# once the fault is fixed. A reader with a dictionary of its format's tokens
# (fuzz/<reader>.dict) is run with it. The last line of each run is libFuzzer's
# DONE line, whose cov: is the number of code edges the inputs reached.
# FUZZ_JOBS caps the build's jobs (4 unless given: the machine may be shared).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev
seconds=${1:-60}
shift || true
readers=("$@")
((${#readers[@]})) || readers=(run_log health_log leading_number import ini import_merge bad_merge)
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DSTRIDEWISE_LIBFUZZER=ON >/dev/null
cmake --build "$build" -j "${FUZZ_JOBS:-4}"
for reader in "${readers[@]}"; do
  findings="$root/fuzz/findings/$reader"
  mkdir -p "$findings"
  dict=()
  [[ -f $root/fuzz/$reader.dict ]] && dict=(-dict="$root/fuzz/$reader.dict")
  echo "== fuzz_$reader for $seconds s"
  "$build/fuzz/fuzz_$reader" -max_total_time="$seconds" -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$root/fuzz/findings/" "$findings" "$root/fuzz/corpus/$reader" 2>&1 |
    grep -E "^(stat::number_of_executed_units|stat::average_exec_per_sec|Done|==|SUMMARY|#[0-9]+[[:space:]]+DONE)|property failed"
done
