#!/usr/bin/env bash
# The program's start to its support window against a bare Qt window that shows one window
# (bench/qt_floor/window_floor), run alternately on a virtual X server of their own, and beside
# them a window with one line of text (window_floor_text).
#   tools/time-startup.sh [BUILD_DIR] [RUNS]
#     (a Release build with benchmarks; default build/release-bench, 21 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release-bench}
runs=${2:-21}
options=(-DCMAKE_BUILD_TYPE=Release)
[[ -f $build/CMakeCache.txt ]] || options+=(-DCP_BUILD_TESTS=OFF)  # a new folder: no tests needed
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --target captcha-prank window_floor window_floor_text window-start >/dev/null
xvfb-run -a -s "-screen 0 1280x1024x24" \
  tools/measure-startup.sh "$build" "$runs" "$build/bench/qt_floor/window_floor" \
  "$build/bench/qt_floor/window_floor_text"
