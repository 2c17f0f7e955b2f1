#!/usr/bin/env bash
# Whole-process timings of `captcha-prank render` with hyperfine.
#
# First the goal: the default render costs at most 1.3 times what Qt alone costs for the same
# kind of work, bench/qt_floor/render_floor: a Qt Widgets program (the render draws the
# program's controls) that starts the offscreen platform, draws one line of Chinese text on an
# 824 x 560 picture and writes it as BMP. render_floor_gui, the same with Qt GUI alone, is shown
# beside it. They run alternately, one run each in turn, so that a change in the machine's load
# meets all alike; medians are compared. Instruction counts (callgrind, where valgrind is
# installed) do not depend on the load at all.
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
options=(-DCMAKE_BUILD_TYPE=Release)
[[ -f $build/CMakeCache.txt ]] || options+=(-DCP_BUILD_TESTS=OFF)  # a new folder: no tests needed
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build" --target captcha-prank render_floor render_floor_gui make-photo >/dev/null
program=$build/app/captcha-prank
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A commands=(
  [floor]="$build/bench/qt_floor/render_floor $work/floor.bmp"
  [floor_gui]="$build/bench/qt_floor/render_floor_gui $work/floor_gui.bmp"
  [default]="$program render -o $work/default.bmp"
)
order=(floor floor_gui default)

# One run of a command under hyperfine: its wall time in milliseconds.
time_once() {
  hyperfine -N --runs 1 --style none --export-json "$work/run.json" "$1" >/dev/null 2>&1
  jq '.results[0].times[0] * 1000' "$work/run.json"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${order[@]}"; do
  hyperfine -N --warmup 3 --runs 1 --style none "${commands[$name]}" >/dev/null 2>&1
done
for _ in $(seq "$runs"); do
  for name in "${order[@]}"; do time_once "${commands[$name]}" >>"$work/$name.ms"; done
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v f="$(median <"$work/floor.ms")" -v g="$(median <"$work/floor_gui.ms")" \
  -v d="$(median <"$work/default.ms")" -v n="$runs" 'BEGIN {
  printf "medians of %d alternating runs: floor %.1f ms (Qt GUI alone %.1f ms), default render %.1f ms\n", n, f, g, d
  printf "ratio %.2f (%.2f to Qt GUI alone); goal: the default render at most 1.3 x the floor: %s\n", d / f, d / g, d / f <= 1.3 ? "met" : "NOT met"
}'

# Instructions of one run each, as callgrind counts them.
instructions() {
  valgrind --tool=callgrind --callgrind-out-file=/dev/null $1 2>&1 | awk '/Collected/ { print $NF }'
}
if command -v valgrind >/dev/null; then
  awk -v f="$(instructions "${commands[floor]}")" -v g="$(instructions "${commands[floor_gui]}")" \
    -v d="$(instructions "${commands[default]}")" 'BEGIN {
    printf "instructions: floor %.1f M (Qt GUI alone %.1f M), default render %.1f M, ratio %.2f\n", f / 1e6, g / 1e6, d / 1e6, d / f
  }'
fi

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
