#!/usr/bin/env bash
# The start-up on a real X screen: how long from exec until the main window is
# mapped, with 5000 runs and with an empty run log, against a bare Qt window
# holding a list of 5000 lines (bench/bare_list.cpp), and the peak memory
# (VmHWM) of each at that moment. Run by hand; the test command does not.
#
#   bash bench/startup.sh [--pairs N] [--display N] [--no-wm]
#
# --pairs    rounds to count (default 15), after one round that is not counted; each
#            round runs the bare window, the program with 5000 runs and the program
#            with an empty log, one after the other, each round starting one
#            further along that order
# --display  the X display number for its own Xvfb; by default the first free one
#            from 100 up
# --no-wm    run on the bare X server; by default openbox manages the screen, as a
#            desktop would, and the main window's map is that of openbox's frame
#            around it
#
# It starts its own Xvfb, builds the Release program and the two helpers in
# build/release, and runs everything in a scratch folder that it removes at the
# end. The time of a map comes from bench/map_watch.cpp, which waits for the map
# event on the root window and reads VmHWM then, with the process stopped.
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME and awk print a decimal point, whatever the desktop's language

arguments=("$@")
pairs=15 wm=openbox display=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --pairs) pairs=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --no-wm) wm=""; shift ;;
    *) sed -n '7,18p' "$0" >&2; exit 2 ;;
  esac
done
[[ $pairs =~ ^[1-9][0-9]*$ ]] || { echo "startup.sh: --pairs takes a positive number" >&2; exit 2; }
[[ -z $display || $display =~ ^[0-9]+$ ]] || { echo "startup.sh: --display takes a number" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/screen.sh"
"$root/scripts/install-deps.sh" xvfb openbox dbus-daemon libxcb1-dev libx11-dev
# A desktop session has a message bus, which Qt asks at start-up for the screen
# readers' bus; without one, each start would fork a process to look for one.
# Both programs get a bus of their own for the run.
if [[ -z ${STARTUP_BENCH_BUS:-} ]]; then
  STARTUP_BENCH_BUS=1 exec dbus-run-session -- bash "$0" "${arguments[@]}"
fi
build=$root/build/release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRIDEWISE_TESTS=OFF >/dev/null
cmake --build "$build" --target stridewise bare_list map_watch >/dev/null
program=$build/stridewise bare=$build/bench/bare_list watch=$build/bench/map_watch

scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The data folders: the program reads its files from its working directory and
# STW.INI from $XDG_CONFIG_HOME. The title window keeps its face in
# $XDG_CACHE_HOME; the round not counted leaves it there, as a user's first start
# does for every start after it.
mkdir -p "$scratch/full" "$scratch/empty" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
# 5000 runs on consecutive days from 1 January 1990, in the file's own layout.
awk 'BEGIN {
  split("January February March April May June July August September October November December", name, " ")
  split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
  split("Easy run|Hills, hard|Long run with friends|Track intervals||Recovery jog", comment, "|")
  m = 1; d = 1; y = 1990
  for (i = 1; i <= 5000; i++) {
    printf "%d,\"%s \",%d,%d,%d,%d,%d,%d,\"%s\",\"%s\"\r\n", i, name[m], d, y, 20 + i % 70, i % 60, 2 + i % 12, i % 10,
           comment[1 + i % 6], (i % 25 == 0) ? "R" : "T"
    days = length_of[m] + (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))
    if (++d > days) { d = 1; if (++m > 12) { m = 1; y++ } }
  }
}' >"$scratch/full/Rezured.dat"
: >"$scratch/empty/Rezured.dat"
for dir in full empty; do cp "$root/data/Health.dat" "$scratch/$dir/Health.dat"; done
cp "$scratch/full/Rezured.dat" "$scratch/full.orig"

# The screen, and the window manager once it has announced itself.
start_screen startup.sh "$display" 1280x1024x24 "$scratch/xvfb.log"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch/runtime
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache
if [[ -n $wm ]]; then start_openbox startup.sh "$watch" "$scratch/openbox.log"; fi

# One start: the watcher listens first, then the program is started in FOLDER;
# prints "MILLISECONDS VMHWM_KB LIBRARIES PAGE_FAULTS" for the map of the window
# titled TITLE: the shared libraries loaded and the page faults taken by then.
measure() {
  local folder=$1 title=$2 line t0 word t1 pid hwm libs faults
  shift 2
  coproc WATCH { exec "$watch" "$title" 30; }
  if ! read -r -t 10 -u "${WATCH[0]}" line || [[ $line != ready ]]; then echo "startup.sh: map_watch failed" >&2; exit 1; fi
  # The time is taken as late as the shell allows: in the child, just before exec.
  (cd "$folder" && echo "$EPOCHREALTIME" >"$scratch/t0" && exec "$@" >>"$scratch/program.log" 2>&1) &
  local started=$!
  if ! read -r -t 40 -u "${WATCH[0]}" word t1 pid hwm libs faults || [[ $word != mapped ]]; then
    echo "startup.sh: no window \"$title\" was mapped; see the program's output:" >&2
    cat "$scratch/program.log" >&2
    exit 1
  fi
  wait "$WATCH_PID" 2>/dev/null || true
  kill -KILL "$started" 2>/dev/null || true
  wait "$started" 2>/dev/null || true
  [[ $pid == "$started" ]] || { echo "startup.sh: the window mapped belongs to process $pid, not $started" >&2; exit 1; }
  read -r t0 <"$scratch/t0"
  echo "$(((${t1/./} - ${t0/./}) / 1000)).$(((${t1/./} - ${t0/./}) % 1000 / 100)) $hwm $libs $faults"
}

main_title="Stridewise - Run Log"
echo "Xvfb on :${DISPLAY#:}, ${wm:-no} window manager, $pairs rounds after one not counted"
echo "load before: $(uptime)"
: >"$scratch/rows"
# The round not counted starts with the program on 5000 runs, so that its first
# start is the one in a fresh cache folder; each round after starts one further
# along, so that no start always follows the same one.
for ((round = 0; round <= pairs; round++)); do
  for ((k = 0; k < 3; k++)); do
    case $(((k + round + 1) % 3)) in
      0) b=$(measure "$scratch/empty" "Bare list" "$bare") ;;
      1) f=$(measure "$scratch/full" "$main_title" "$program")
         ((round > 0)) || first=${first:-$f} ;;
      2) e=$(measure "$scratch/empty" "$main_title" "$program") ;;
    esac
  done
  ((round > 0)) && echo "$b $f $e" >>"$scratch/rows"
done
echo "load after:  $(uptime)"
# Nothing at start-up may write to the log or set lines aside; figures from a
# start that did would not be the start-up a user has.
cmp -s "$scratch/full/Rezured.dat" "$scratch/full.orig" || { echo "startup.sh: the run log changed" >&2; exit 1; }
if compgen -G "$scratch/*/*.bad" >/dev/null; then echo "startup.sh: lines were set aside" >&2; exit 1; fi
[[ -s $scratch/cache/Stridewise/title-face ]] || { echo "startup.sh: the title window kept no face" >&2; exit 1; }

# Columns, four for each of the bare list, 5000 runs and the empty log: ms, kB,
# libraries, page faults.
awk '
  function median(values, n,   i, j, t) {
    for (i = 2; i <= n; i++) for (j = i; j > 1 && values[j - 1] > values[j]; j--) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
  }
  { n++; for (c = 1; c <= 12; c++) col[c, n] = $c; rf[n] = $5 / $1; re[n] = $9 / $1; rm[n] = $6 / $2 }
  END {
    for (c = 1; c <= 12; c++) { for (i = 1; i <= n; i++) v[i] = col[c, i]; med[c] = median(v, n)
                                lo[c] = v[1]; hi[c] = v[n] }
    printf "\n%-28s %10s %10s %10s %10s %10s %12s\n", "until the main window maps", "median ms", "min", "max",
           "VmHWM MB", "libraries", "page faults"
    split("bare list, 5000 lines|program, 5000 runs|program, empty log", name, "|")
    for (k = 0; k < 3; k++)
      printf "%-28s %10.1f %10.1f %10.1f %10.1f %10d %12d\n", name[k + 1], med[4 * k + 1], lo[4 * k + 1],
             hi[4 * k + 1], med[4 * k + 2] / 1024, med[4 * k + 3], med[4 * k + 4]
    printf "\nratios to the bare list    of the medians   median of the rounds\n"
    printf "%-28s %10.2f %16.2f\n", "time, 5000 runs", med[5] / med[1], median(rf, n)
    printf "%-28s %10.2f %16.2f\n", "time, empty log", med[9] / med[1], median(re, n)
    printf "%-28s %10.2f %16.2f\n", "peak memory, 5000 runs", med[6] / med[2], median(rm, n)
    printf "%-28s %10.2f\n", "libraries, 5000 runs", med[7] / med[3]
    printf "%-28s %10.2f\n", "page faults, 5000 runs", med[8] / med[4]
  }' "$scratch/rows"
echo "the very first start, 5000 runs, before the title window has kept its face: ${first%% *} ms (one start)"
