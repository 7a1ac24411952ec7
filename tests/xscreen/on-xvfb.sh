#!/usr/bin/env bash
# Runs a test program on a private X screen (Xvfb) with a session message bus of
# its own, as a desktop has them. Exits 77, which the test command counts as
# skipped, when Xvfb or the bus is not installed.
set -euo pipefail
command -v Xvfb >/dev/null || { echo "Xvfb is not installed"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "dbus-run-session is not installed"; exit 77; }
if [[ -z ${ON_XVFB_BUS:-} ]]; then ON_XVFB_BUS=1 exec dbus-run-session -- bash "$0" "$@"; fi
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start"; exit 1; }
DISPLAY=:$number QT_QPA_PLATFORM=xcb "$@"
