#!/usr/bin/env bash
# scripts/stridewise-launch as the desktop entry runs it: the program starts in
# the data folder, seeded with the sample data, and gets the files named, each
# relative name made absolute against the caller's folder, which it has left.
#   launcher_test.sh <source root>
set -euo pipefail
source_root=$(cd "${1:?usage: launcher_test.sh <source root>}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Stands in for the program: says where it runs and what it was given.
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
pwd >"$STW_REPORT"
printf '%s\n' "$@" >>"$STW_REPORT"
PROGRAM
chmod +x "$work/program"
mkdir -p "$work/caller/watch" "$work/home"

run() {
  (cd "$work/caller" && STW_REPORT="$work/report" XDG_DATA_HOME="$work/home" STRIDEWISE_PROGRAM="$work/program" \
     STRIDEWISE_DATA="$source_root/data" bash "$source_root/scripts/stridewise-launch" "$@")
}

run run.gpx "watch/morning run.FIT" /elsewhere/evening.tcx ../up.csv
expected="$work/home/Stridewise
$work/caller/run.gpx
$work/caller/watch/morning run.FIT
/elsewhere/evening.tcx
$work/caller/../up.csv"
if [[ $(cat "$work/report") != "$expected" ]]; then
  echo "FAIL: the program was started as"$'\n'"$(cat "$work/report")"$'\n'"not"$'\n'"$expected"
  failures=1
fi
for f in Rezured.dat Health.dat STW.WRI; do
  cmp -s "$source_root/data/$f" "$work/home/Stridewise/$f" || { echo "FAIL: $f was not seeded"; failures=1; }
done

# No files: the program gets no arguments at all, not an empty one.
run
if [[ $(cat "$work/report") != "$work/home/Stridewise" ]]; then
  echo "FAIL: without files the program was started as"$'\n'"$(cat "$work/report")"
  failures=1
fi
[[ $failures -eq 0 ]] && echo "ok"
exit "$failures"
