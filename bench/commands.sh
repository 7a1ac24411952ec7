#!/usr/bin/env bash
# The commands on a real X screen: how long from the key press or click of each
# command until the window that answers is mapped and until its painting ends,
# in the program with a log of about 5000 runs, against a bare Qt program doing
# the nearest same thing (bench/bare_commands.cpp). Run by hand; the test
# command does not.
#
#   bash bench/commands.sh [--rounds N] [--display N] [--only 'NAME ...']
#
# --rounds   rounds to count (default 12), after one round that is not counted
#            (it makes the windows that are made on first use and opens the
#            drawing library); each round runs every command in the program and
#            in the bare program, one after the other, starting each round one
#            command further down the list and with the other side first
# --display  the X display number for its own Xvfb; by default the first free
#            one from 100 up
# --only     just these commands (names as printed)
#
# It starts its own Xvfb with openbox and its own session message bus, builds the
# Release program and the helpers in build/release, and runs everything in a
# scratch folder that it removes at the end. Each timed step is one XTest event
# sent by bench/paint_watch.cpp, which also waits for the map and for the
# screen's damage to settle (nothing drawn for 100 ms) and reports the time of
# the last damage on the answering window; the steps between (closing a window,
# typing a run into the boxes) are sent with xdotool and not timed.
set -euo pipefail
export LC_ALL=C

arguments=("$@")
rounds=12 display="" only=""
while [[ $# -gt 0 ]]; do
  case $1 in
    --rounds) rounds=$2; shift 2 ;;
    --display) display=$2; shift 2 ;;
    --only) only=$2; shift 2 ;;
    *) sed -n '7,17p' "$0" >&2; exit 2 ;;
  esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "commands.sh: --rounds takes a positive number" >&2; exit 2; }
[[ -z $display || $display =~ ^[0-9]+$ ]] || { echo "commands.sh: --display takes a number" >&2; exit 2; }

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/screen.sh"
"$root/scripts/install-deps.sh" xvfb openbox dbus-daemon xdotool libxcb1-dev libx11-dev libxcb-damage0-dev \
  libxcb-xtest0-dev
if [[ -z ${COMMANDS_BENCH_BUS:-} ]]; then
  COMMANDS_BENCH_BUS=1 exec dbus-run-session -- bash "$0" "${arguments[@]}"
fi
build=$root/build/release
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRIDEWISE_TESTS=OFF >/dev/null
cmake --build "$build" --target stridewise bare_commands paint_watch map_watch shoe_store recording_store >/dev/null
program=$build/stridewise bare=$build/bench/bare_commands watch=$build/bench/paint_watch

scratch=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# The program's data folder, settings, cache and home (where the export and
# import dialogs start), and the recordings to import.
mkdir -p "$scratch/log" "$scratch/config" "$scratch/cache" "$scratch/home" "$scratch/runtime" "$scratch/out" \
  "$scratch/gpx"
chmod 700 "$scratch/runtime"
runs=4980  # Save Entry adds two runs a round and Delete takes one away: the log stays within 5000
# The last run, after every run Save Entry adds, is the three hours whose
# recording Run Details shows.
awk -v count=$runs 'BEGIN {
  split("January February March April May June July August September October November December", name, " ")
  split("31 28 31 30 31 30 31 31 30 31 30 31", length_of, " ")
  m = 1; d = 1; y = 1990
  for (i = 1; i <= count; i++) {
    if (i == count) { printf "%d,\"March \",5,2035,182,0,22,4,\"Three hours\",\"T\"\r\n", i; break }
    printf "%d,\"%s \",%d,%d,%d,%d,%d,%d,\"%s\",\"%s\"\r\n", i, name[m], d, y, 20 + i % 70, i % 60, 2 + i % 12, i % 10,
           "Easy run", (i % 25 == 0) ? "R" : "T"
    days = length_of[m] + (m == 2 && y % 4 == 0 && (y % 100 != 0 || y % 400 == 0))
    if (++d > days) { d = 1; if (++m > 12) { m = 1; y++ } }
  }
}' >"$scratch/log/Rezured.dat"
cp "$root/data/Health.dat" "$scratch/log/Health.dat"
# Every run on one of 20 shoes, for the Shoes window.
(cd "$scratch/log" && "$build/bench/shoe_store" >/dev/null)
# A recording of POINTS points a second apart, as a watch writes it.
gpx() {
  awk -v points="$1" 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    print "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">"
    print " <trk><name>Long run</name><trkseg>"
    for (i = 0; i < points; i++)
      printf "  <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2024-03-05T%02d:%02d:%02dZ</time></trkpt>\n",
             45 + i * 0.00003, 7 + (i % 600) * 0.00002, 300 + i % 50, 6 + int(i / 3600), int(i / 60) % 60, i % 60
    print " </trkseg></trk>\n</gpx>"
  }'
}
gpx 2 >"$scratch/gpx/short.gpx"
gpx 10800 >"$scratch/gpx/long.gpx"
# The three hours of Run Details: 10,800 points with heart rate, zigzagging
# north, stopped for two minutes halfway.
awk 'BEGIN {
  print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
  print "<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\""
  print "     xmlns:gpxtpx=\"http://www.garmin.com/xmlschemas/TrackPointExtension/v1\">"
  print " <trk><name>Three hours</name><trkseg>"
  for (i = 0; i < 10800; i++) {
    if (i == 5400) print " </trkseg><trkseg>"
    t = i + (i >= 5400 ? 120 : 0)
    printf "  <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>%.1f</ele><time>2024-03-05T%02d:%02d:%02dZ</time>", 45 + i * 0.00003,
           7 + (i % 1200 < 600 ? i % 1200 : 1200 - i % 1200) * 0.00002, 300 + 40 * sin(i / 900), 6 + int(t / 3600),
           int(t / 60) % 60, t % 60
    printf "<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>%d</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions></trkpt>\n",
           140 + (i % 300) / 10
  }
  print " </trkseg></trk>\n</gpx>"
}' >"$scratch/gpx/details.gpx"
(cd "$scratch/log" && "$build/bench/recording_store" "$scratch/gpx/details.gpx" >/dev/null)
# 500 recordings of ten minutes, each on a day of its own.
mkdir -p "$scratch/many"
awk 'BEGIN {
  for (k = 0; k < 500; k++) {
    file = sprintf("'"$scratch"'/many/run%03d.gpx", k)
    printf "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n <trk><trkseg>\n" >file
    for (i = 0; i < 600; i++)
      printf "  <trkpt lat=\"%.7f\" lon=\"7.0\"><time>%04d-%02d-%02dT06:%02d:%02dZ</time></trkpt>\n", 45 + i * 0.00003,
             2000 + int(k / 336), 1 + int(k / 28) % 12, 1 + k % 28, int(i / 60), i % 60 >file
    print " </trkseg></trk>\n</gpx>" >file
    close(file)
  }
}'

# Wide enough that the bare windows, in the top left corner, never meet the
# program's, which centre themselves.
start_screen commands.sh "$display" 1920x1200x24 "$scratch/xvfb.log"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch/runtime HOME=$scratch/home
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache
start_openbox commands.sh "$build/bench/map_watch" "$scratch/openbox.log"

(cd "$scratch/log" && exec "$program" >"$scratch/program.log" 2>&1) &
pids+=($!)
(cd "$scratch/home" && exec "$bare" "$runs" "$scratch/gpx/details.gpx" >"$scratch/bare.log" 2>&1) &
pids+=($!)

# The windows of each side, by title.
declare -A title=(
  [prog.main]="Stridewise - Run Log" [bare.main]="Bare Commands"
  [prog.add]="Stridewise - Add a Run" [bare.add]="Bare Add"
  [prog.delete]="Stridewise - Delete a Run" [bare.delete]="Bare Delete a Run"
  [prog.stats]="Run Statistics" [bare.stats]="Bare Statistics"
  [prog.shoes]="Stridewise - Shoes" [bare.shoes]="Bare Statistics"
  [prog.freq]="Run Frequency" [bare.freq]="Bare Frequency"
  [prog.graphs]="Stridewise - Graphs" [bare.graphs]="Bare Graphs"
  [prog.options]="Graph Options" [bare.options]="Bare Graph Options"
  [prog.list]="Stridewise - Run List" [bare.list]="Bare Run List"
  [prog.export]="Export Runs" [bare.export]="Bare Export"
  [prog.exported]="Stridewise" [bare.exported]="Bare Exported"
  [prog.import]="Import Runs" [bare.import]="Bare Import"
  [prog.preview]="Import Runs" [bare.preview]="Bare Import Preview"
  [prog.details]="Stridewise - Run Details" [bare.details]="Bare Run Details"
)

# On a failure the screen is kept as a picture, where ImageMagick is installed.
fail() {
  echo "commands.sh: $*" >&2
  if command -v import >/dev/null && import -window root "$build/commands-failure.png" 2>/dev/null; then
    echo "the screen: $build/commands-failure.png" >&2
  fi
  echo "--- the program's output:" >&2
  cat "$scratch/program.log" >&2
  exit 1
}
# A search that meets a window going away as it walks the tree ends with an
# error, even with --sync: it is asked again until the window is found.
window() {
  local i w
  for ((i = 0; i < 400; i++)); do
    w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [[ -n $w ]]; then echo "$w"; return; fi
    sleep 0.05
  done
}
shown() { [[ -n $(window "$1") ]] || fail "no window \"$1\""; }
gone() {
  local i
  for ((i = 0; i < 1000; i++)); do
    [[ -z $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) ]] && return 0
    sleep 0.02
  done
  fail "the window \"$1\" stayed"
}
activate() {
  local w
  w=$(window "$1")
  [[ -n $w ]] || fail "no window \"$1\""
  xdotool windowactivate --sync "$w" 2>/dev/null || true
  still
}
still() { "$watch" --still || fail "the screen did not come to rest"; }
key() { xdotool key "$@"; }
click() { local w; w=$(window "$1"); [[ -n $w ]] || fail "no window \"$1\""; xdotool mousemove --window "$w" "$2" "$3" click 1; }
menu() { key "alt+$1"; sleep 0.3; key "$2"; }
# timed NAME SIDE paint_watch-arguments: one timed step, kept as a row.
timed() {
  local name=$1 side=$2 out
  shift 2
  out=$("$watch" --settle 100 "$@") || fail "$name ($side) was not timed, in round $round"
  echo "$round $name $side $out" >>"$scratch/rows"
}

# The commands. Each starts and ends on the side's main window.
add() {
  local s=$1
  activate "${title[$s.main]}"
  timed add "$s" --map "${title[$s.add]}" key alt+a
  click "${title[$s.add]}" 251 318  # Cancel
  shown "${title[$s.main]}"
}
save_entry() {
  local s=$1 name=$2 year=$3 field
  activate "${title[$s.main]}"
  key alt+a
  shown "${title[$s.add]}"
  still
  # Month, day, year, miles, tenths, minutes, seconds and comment, each box's
  # Enter moving to the next and the comment's to Save Entry.
  # The boxes may hold what was typed last time: each is typed over.
  for field in January 1 "$year" 3 1 25 10 bench; do
    key ctrl+a
    xdotool type --delay 2 "$field"
    key Return
  done
  timed "$name" "$s" --map "${title[$s.main]}" key Return
}
save_first() { save_entry "$1" save_entry_first 1980; }
save_last() { save_entry "$1" save_entry_last 2030; }
delete() {
  local s=$1
  activate "${title[$s.main]}"
  click "${title[$s.main]}" 65 90  # a line near the top
  key alt+d
  shown "${title[$s.delete]}"
  timed delete "$s" "${title[$s.main]}" key Return
}
statistics() {
  local s=$1
  activate "${title[$s.main]}"
  timed statistics "$s" --map "${title[$s.stats]}" key alt+s
  click "${title[$s.stats]}" 471 328  # Continue
  shown "${title[$s.main]}"
}
# The Shoes window, held to the statistics window: the bare program has no
# shoes, so its side is its statistics window, and the program's statistics
# row beside this one is the bar.
shoes() {
  local s=$1
  activate "${title[$s.main]}"
  if [[ $s == prog ]]; then
    timed shoes "$s" --map "${title[$s.shoes]}" key ctrl+h
    key Escape
  else
    timed shoes "$s" --map "${title[$s.shoes]}" key alt+s
    click "${title[$s.stats]}" 471 328  # Continue
  fi
  shown "${title[$s.main]}"
}
frequency() {
  local s=$1
  activate "${title[$s.main]}"
  key alt+s
  shown "${title[$s.stats]}"
  still
  timed run_frequency "$s" --map "${title[$s.freq]}" click "${title[$s.stats]}" 64 328  # More
  key Return
  gone "${title[$s.freq]}"
  click "${title[$s.stats]}" 471 328
  shown "${title[$s.main]}"
}
close_graphs() {
  local s=$1
  menu o x
  shown "${title[$s.main]}"
}
graphs() {
  local s=$1
  activate "${title[$s.main]}"
  timed graphs_distance "$s" --map "${title[$s.graphs]}" key alt+g
  close_graphs "$s"
}
# One graph picked in the options window: its button's row, 0 for Distance.
graph() {
  local s=$1 name=$2 row=$3
  activate "${title[$s.main]}"
  key alt+g
  shown "${title[$s.graphs]}"
  still
  menu o g
  shown "${title[$s.options]}"
  still
  timed "graph_$name" "$s" "${title[$s.graphs]}" click "${title[$s.options]}" 76 $((24 + 32 * row))
  close_graphs "$s"
}
graph_distance() { graph "$1" distance 0; }
graph_time() { graph "$1" time 1; }
graph_pace() { graph "$1" pace 2; }
graph_time_pace() { graph "$1" time_pace 3; }
graph_projected() { graph "$1" projected 4; }
graph_frequency() { graph "$1" frequency 6; }
graph_weight() { graph "$1" weight 7; }
graph_pulse() { graph "$1" pulse 8; }
view_file() {
  local s=$1
  activate "${title[$s.main]}"
  timed view_file "$s" --map "${title[$s.list]}" key alt+v
  timed next_page "$s" "${title[$s.list]}" key alt+n
  key alt+c
  shown "${title[$s.main]}"
}
export_runs() {
  local s=$1
  activate "${title[$s.main]}"
  menu f e
  shown "${title[$s.export]}"
  still
  key ctrl+a
  xdotool type --delay 2 "$scratch/out/$s-$round.csv"
  timed export "$s" --map "${title[$s.exported]}" key Return
  key Return
  gone "${title[$s.exported]}"
}
# The import preview of the files named by the shell words in $2.
import_files() {
  local s=$1 name=$2 files=$3
  activate "${title[$s.main]}"
  menu f i
  shown "${title[$s.import]}"
  still
  key ctrl+a
  xdotool type --delay 2 "$files"
  timed "$name" "$s" --map "${title[$s.preview]}" key Return
  key Escape
  gone "${title[$s.preview]}"
}
# The preview of every recording in the folder: the dialog goes into it, and all
# its files are picked in the dialog's list. The program shows its progress
# dialog, of the same title, before the preview.
import_many() {
  local s=$1
  activate "${title[$s.main]}"
  menu f i
  shown "${title[$s.import]}"
  still
  key ctrl+a
  xdotool type --delay 2 "$scratch/many/"
  key Return
  # The dialog lists a folder on a thread of its own and may pause between rows;
  # then its file name box may pop up its completions. A click on the first file
  # closes them, the second (after the double-click time) picks the file in the
  # list, where Ctrl+A picks them all.
  sleep 1
  still
  click "${title[$s.import]}" 150 67
  sleep 0.6
  click "${title[$s.import]}" 150 67
  key ctrl+a
  still
  timed import_500_files "$s" --map --latest --timeout 60 "${title[$s.preview]}" key Return
  key Escape
  gone "${title[$s.preview]}"
}
# Run Details of the last run, picked by keyboard, against one QtCharts view of
# the same 10,800 points.
run_details() {
  local s=$1
  activate "${title[$s.main]}"
  click "${title[$s.main]}" 65 90
  key ctrl+End
  still
  timed run_details "$s" --map "${title[$s.details]}" key ctrl+d
  key Escape
  gone "${title[$s.details]}"
}
import_short() { import_files "$1" import_2_points "$scratch/gpx/short.gpx"; }
import_long() { import_files "$1" import_10800_points "$scratch/gpx/long.gpx"; }

commands=(add save_first save_last delete statistics shoes frequency graphs graph_distance graph_time graph_pace graph_time_pace
          graph_projected graph_frequency graph_weight graph_pulse view_file export_runs import_short import_long
          import_many run_details)
if [[ -n $only ]]; then read -r -a commands <<<"$only"; fi
for c in "${commands[@]}"; do declare -F "$c" >/dev/null || { echo "commands.sh: no command $c" >&2; exit 2; }; done

shown "${title[prog.main]}"
shown "${title[bare.main]}"
echo "Xvfb on :${DISPLAY#:} with openbox, $runs runs, $rounds rounds after one not counted"
echo "load before: $(uptime)"
: >"$scratch/rows"
n=${#commands[@]}
for ((round = 0; round <= rounds; round++)); do
  for ((k = 0; k < n; k++)); do
    c=${commands[$(((k + round) % n))]}
    if ((round % 2)); then "$c" bare; "$c" prog; else "$c" prog; "$c" bare; fi
  done
done
echo "load after:  $(uptime)"

# Rows: round, command, side, map ms ("-" in place), last paint ms.
awk '
  function median(values, count,   i, j, t) {
    for (i = 2; i <= count; i++) for (j = i; j > 1 && values[j - 1] > values[j]; j--) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
    return count % 2 ? values[(count + 1) / 2] : (values[count / 2] + values[count / 2 + 1]) / 2
  }
  $1 > 0 {
    key = $2 SUBSEP $3; c = ++count[key]; map[key, c] = $4; paint[key, c] = $5
    if (!($2 in seen)) { seen[$2] = 1; order[++names] = $2 }
    if ($3 == "prog") progPaint[$2, $1] = $5; else barePaint[$2, $1] = $5
  }
  END {
    printf "\n%-22s %23s %23s %9s %9s\n", "", "program median ms", "bare median ms", "paint", "median of"
    printf "%-22s %11s %11s %11s %11s %9s %9s\n", "command", "map", "last paint", "map", "last paint", "ratio", "rounds"
    for (i = 1; i <= names; i++) {
      name = order[i]
      for (side = 0; side < 2; side++) {
        s = side ? "bare" : "prog"; k = name SUBSEP s
        for (j = 1; j <= count[k]; j++) { m[j] = map[k, j]; p[j] = paint[k, j] }
        medMap[s] = map[k, 1] == "-" ? "-" : sprintf("%.1f", median(m, count[k]))
        medPaint[s] = median(p, count[k])
      }
      r = 0
      for (key2 in progPaint) { split(key2, part, SUBSEP); if (part[1] == name && (name, part[2]) in barePaint) ratio[++r] = progPaint[key2] / barePaint[name, part[2]] }
      printf "%-22s %11s %11.1f %11s %11.1f %9.2f %9.2f\n", name, medMap["prog"], medPaint["prog"], medMap["bare"],
             medPaint["bare"], medPaint["prog"] / medPaint["bare"], r ? median(ratio, r) : 0
    }
  }' "$scratch/rows"
