#!/usr/bin/env bash
# Whole-process timings of `captcha-prank render` with hyperfine.
#
# First the goal: the default render costs at most 1.3 times what Qt alone costs for the same
# kind of work, bench/qt_floor/render_floor (the offscreen platform started, one line of Chinese
# text drawn on an 824 x 560 picture, written as BMP). The two run alternately, one run each in
# turn, so that a change in the machine's load meets both alike; medians are compared.
# With --photos, then a table of larger work: eight 24-megapixel JPEGs, each of them alone, and
# `--version`, the floor of starting the process.
#   tools/time-render.sh [--photos] [BUILD_DIR] [RUNS]
#     (a Release build with benchmarks; default build/release-bench, 21 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."
photos=false
if [[ ${1:-} == --photos ]]; then
  photos=true
  shift
fi
build=${1:-build/release-bench}
runs=${2:-21}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target captcha-prank render_floor make-photo >/dev/null
program=$build/app/captcha-prank
floor=$build/bench/qt_floor/render_floor
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of a command under hyperfine: its wall time in milliseconds.
time_once() {
  hyperfine -N --runs 1 --style none --export-json "$work/run.json" "$1" >/dev/null 2>&1
  jq '.results[0].times[0] * 1000' "$work/run.json"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for command in "$floor $work/floor.bmp" "$program render -o $work/default.bmp"; do
  hyperfine -N --warmup 3 --runs 1 --style none "$command" >/dev/null 2>&1
done
for _ in $(seq "$runs"); do
  time_once "$floor $work/floor.bmp" >>"$work/floor.ms"
  time_once "$program render -o $work/default.bmp" >>"$work/default.ms"
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
floor_ms=$(median <"$work/floor.ms")
default_ms=$(median <"$work/default.ms")
awk -v f="$floor_ms" -v d="$default_ms" -v n="$runs" 'BEGIN {
  ratio = d / f
  printf "medians of %d alternating runs: floor %.1f ms, default render %.1f ms, ratio %.2f\n", n, f, d, ratio
  printf "goal: the default render at most 1.3 x the floor: %s\n", ratio <= 1.3 ? "met" : "NOT met"
}'

$photos || exit 0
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
