#!/usr/bin/env bash
# Runs one end-to-end scenario on a fresh X display with a window manager:
#   run.sh WINDOW-MANAGER SCENARIO PROGRAM
# A scenario that finds the desktop not ready (exit 75: the window manager did not start, or
# openbox framed a window at the wrong place) gets one more try on another fresh display; any
# other failure counts at once. Each attempt is bounded in time.
set -uo pipefail
wm=$1
scenario=$2
program=$3
limit=45

# A display number that no X server on this host uses: xvfb-run -a looks only at the lock files
# in /tmp, but servers in other mount namespaces (containers, sandboxes) that share the network
# namespace also hold the abstract socket of their number, and clients would reach them first.
free_display() {
  local number
  for _ in $(seq 50); do
    number=$((300 + RANDOM % 600))
    [[ -e /tmp/.X$number-lock ]] && continue
    grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix 2>/dev/null && continue
    echo "$number"
    return
  done
  echo 99
}

session=()
[[ $wm == xfwm4 ]] && session=(dbus-run-session --) # xfwm4 reads its settings over the bus
for attempt in 1 2; do
  timeout -k 5 "$limit" xvfb-run -a -n "$(free_display)" -s '-screen 0 1366x768x24' \
    "${session[@]}" bash "$scenario" "$wm" "$program"
  status=$?
  [[ $status -eq 75 && $attempt -eq 1 ]] || break
  echo "attempt 1: the desktop was not ready; once more on a fresh display" >&2
done
[[ $status -eq 124 ]] && echo "FAIL: $(basename "$scenario") under $wm took over $limit s" >&2
exit "$status"
