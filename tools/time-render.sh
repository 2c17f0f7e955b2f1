#!/usr/bin/env bash
# Whole-process timings of `captcha-prank render` with hyperfine, side by side in one run:
# the default composition, eight 24-megapixel JPEGs (decoded in parallel), each of those
# JPEGs alone (their sum is what decoding them in turn would cost), and `--version`, the floor
# of starting the process.
#   tools/time-render.sh [BUILD_DIR]   (a Release build with benchmarks; default build/release-bench)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release-bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target captcha-prank make-photo >/dev/null
program=$build/app/captcha-prank
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

slots=()
singles=()
for n in 1 2 3 4 5 6 7 8; do
  "$build/bench/make-photo" $((5800 + 20 * n)) 4140 "$work/photo$n.jpg"  # 24 megapixels each
  slots+=(--slot "$n=$work/photo$n.jpg")
  singles+=("$program render --slot 1=$work/photo$n.jpg -o $work/single$n.bmp")
done

hyperfine --warmup 2 --runs 10 --export-markdown "$work/times.md" \
  -n version "$program --version" \
  -n default "$program render -o $work/default.bmp" \
  -n eight-24MP "$program render ${slots[*]} -o $work/eight.bmp" \
  "${singles[@]}"
cat "$work/times.md"
