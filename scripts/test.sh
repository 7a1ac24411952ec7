#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test with ctest: once in an
# ordinary build, then again built with AddressSanitizer and UBSan, where any
# finding fails the test it occurs in. In between, everything is built with
# clang++ as well; a warning from either compiler fails the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)
bash "$root/scripts/check-layers.sh"

cmake -S "$root" -B "$root/build/test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$root/build/test" -j "$jobs"
(cd "$root/build/test" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs")

# The second compiler is there for its warnings, so it builds unoptimised (a
# quarter less time than RelWithDebInfo) and its tests are not run again.
cmake -S "$root" -B "$root/build/clang" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE= \
      -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$root/build/clang" -j "$jobs"

# -O1 keeps the sanitized build and its run short enough for CI.
cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O1 \
      -DSTRIDEWISE_SANITIZE=ON >/dev/null
cmake --build "$root/build/sanitize" -j "$jobs"
cd "$root/build/sanitize"
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs"
