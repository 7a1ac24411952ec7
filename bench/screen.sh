# Sourced by startup.sh and commands.sh: the screen each runs on, of its own.
# Both keep the pids of what they start in the array pids, for their cleanup.

# start_screen NAME DISPLAY SIZE LOG: Xvfb at SIZE (WxHxDEPTH) on the display
# asked for, or on the first from 100 up that no server holds, so that it never
# meets a desktop's own on a shared machine; exports DISPLAY. NAME is the
# script's, for its messages.
start_screen() {
  local name=$1 display=$2 size=$3 log=$4 number displayfd
  if [[ -z $display ]]; then
    display=100
    while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
  elif [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; then
    echo "$name: display :$display is taken" >&2; exit 1
  fi
  exec {displayfd}<> <(:)
  Xvfb ":$display" -displayfd "$displayfd" -screen 0 "$size" -nolisten tcp >"$log" 2>&1 &
  pids+=($!)
  read -r -t 10 -u "$displayfd" number || { echo "$name: Xvfb did not start on :$display" >&2; cat "$log" >&2; exit 1; }
  export DISPLAY=:$number
}

# start_openbox NAME MAP_WATCH LOG: openbox on that screen, returning once it
# has announced itself.
start_openbox() {
  local name=$1 watch=$2 log=$3 ready
  "$watch" --wm-ready 10 &
  ready=$!
  openbox --sm-disable >"$log" 2>&1 &
  pids+=($!)
  wait "$ready" || { echo "$name: openbox did not start" >&2; exit 1; }
}
