#!/usr/bin/env bash
# Measures the time from starting the program to its support window being mapped, and the
# program's resident memory at that moment, over several runs on an X display (run it under
# xvfb-run, or with DISPLAY set; tools/time-startup.sh does). With a floor program, the two run
# alternately, one run each in turn, so that a change in the machine's load meets both alike,
# and their medians are compared. A second floor, a window with one line of text, runs in the
# same turns and is shown beside them: what Qt's fonts add to any window that shows text.
#   tools/measure-startup.sh BUILD_DIR [RUNS] [FLOOR [TEXT_FLOOR]]
# The build's bench/window-start times each start; the floors' windows are titled 最小窗口, as
# bench/qt_floor/window_floor's and window_floor_text's are.
set -euo pipefail
build=$1
runs=${2:-9}
floor=${3:-}
text_floor=${4:-}
program=$build/app/captcha-prank
starter=$build/bench/window_start/window-start

median() {
  sort -n | awk '{ ms[NR] = $1; kb[NR] = $2 } END { m = int((NR + 1) / 2); print ms[m], kb[m] }'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for _ in $(seq "$runs"); do
  "$starter" '滋瓷' "$program" >>"$work/program"
  [[ -z $floor ]] || "$starter" '最小窗口' "$floor" >>"$work/floor"
  [[ -z $text_floor ]] || "$starter" '最小窗口' "$text_floor" >>"$work/text_floor"
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
read -r ms kb < <(median <"$work/program")
printf "median of %d runs: support window shown after %.1f ms, resident memory %.1f MiB\n" \
  "$runs" "$ms" "$(echo "$kb / 1024" | bc -l)"
[[ -n $floor ]] || exit 0
read -r floor_ms floor_kb < <(median <"$work/floor")
printf "floor, a bare Qt window: shown after %.1f ms, resident memory %.1f MiB\n" \
  "$floor_ms" "$(echo "$floor_kb / 1024" | bc -l)"
awk -v p="$ms" -v f="$floor_ms" 'BEGIN {
  printf "ratio %.2f; goal: the support window at most 1.1 x the bare window: %s\n", p / f, p / f <= 1.1 ? "met" : "NOT met"
}'
[[ -n $text_floor ]] || exit 0
read -r text_ms text_kb < <(median <"$work/text_floor")
awk -v p="$ms" -v t="$text_ms" -v kb="$text_kb" 'BEGIN {
  printf "a Qt window with one line of Chinese text: shown after %.1f ms, resident memory %.1f MiB; ratio %.2f\n", t, kb / 1024, p / t
}'
