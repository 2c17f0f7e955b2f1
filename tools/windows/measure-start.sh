#!/usr/bin/env bash
# Measures the time from starting a Windows program under Wine, in Wine's virtual desktop with
# the prefix already running, until its window with the given title (a regular expression) is
# shown; prints the median over the runs. Run it on an X display (under xvfb-run -s '-screen 0
# 1366x768x24', or with DISPLAY set):
#   tools/windows/measure-start.sh PROGRAM.exe [RUNS] [TITLE]
# TITLE is the support window's unless given. The prefix is build/windows/wine-prefix-bench
# unless CP_WINE_PREFIX names another.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$(realpath "$1")
runs=${2:-9}
title=${3:-^滋瓷}
prefix=${CP_WINE_PREFIX:-$here/../../build/windows/wine-prefix-bench}

"$here/wine-prefix.sh" "$prefix"
. "$here/wine-env.sh"
cp_wine_env "$(cd "$prefix" && pwd)"
trap 'wineserver -k 2>/dev/null || true' EXIT
# The prefix and the desktop stay up between the runs, as a Windows desktop does; the first
# run, which loads everything from disk, is not counted.
wineserver -p
cp_wine_virtual_desktop "$(basename "$program")" measure-start 1366x768
wine explorer /desktop=measure-start,1366x768 >/dev/null 2>&1 &
until xdotool search --name '^measure-start - ' >/dev/null 2>&1; do sleep 0.05; done

shown_after() {
  local start pid shown
  start=$(date +%s%N)
  wine "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --name "$title" >/dev/null 2>&1; do sleep 0.002; done
  shown=$(date +%s%N)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo $(((shown - start) / 1000000))
}

shown_after >/dev/null
times=()
for _ in $(seq "$runs"); do times+=("$(shown_after)"); done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '
  { ms[NR] = $1 }
  END { printf "median of %d runs: window shown after %d ms (fastest %d, slowest %d)\n", n, ms[int((n + 1) / 2)], ms[1], ms[n] }'
