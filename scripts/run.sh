#!/usr/bin/env bash
# Builds Stridewise and starts it on the user's data folder, seeded with the sample data on first use.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTRIDEWISE_TESTS=OFF >/dev/null
cmake --build "$root/build/release" --target stridewise
STRIDEWISE_DATA="$root/data" STRIDEWISE_PROGRAM="$root/build/release/stridewise" exec "$root/scripts/stridewise-launch" "$@"
