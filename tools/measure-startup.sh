#!/usr/bin/env bash
# Measures the time from starting the program to its support window being shown, and the
# program's resident memory at that moment, over several runs on an X display (run it under
# xvfb-run, or with DISPLAY set). Usage: tools/measure-startup.sh PROGRAM [RUNS]
set -euo pipefail
program=$1
runs=${2:-9}

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" --name '滋瓷' >/dev/null 2>&1; do sleep 0.002; done
  shown=$(date +%s%N)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  times+=("$(((shown - start) / 1000000)) $rss")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '
  { ms[NR] = $1; kb[NR] = $2 }
  END { m = int((n + 1) / 2); printf "median of %d runs: support window shown after %d ms, resident memory %.1f MiB\n", n, ms[m], kb[m] / 1024 }'
