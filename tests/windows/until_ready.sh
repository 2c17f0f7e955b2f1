#!/usr/bin/env bash
# Runs a scenario and starts it afresh when its desktop was not ready (exit code 75: Xvfb found
# no display or did not start), at most three times; a desktop that never comes is a failure,
# not a scenario skipped.
#   until_ready.sh SCENARIO.sh ARGUMENT...
set -uo pipefail
for attempt in 1 2 3; do
  bash "$@"
  status=$?
  [[ $status -eq 75 ]] || exit "$status"
  echo "attempt $attempt: the desktop was not ready; starting again" >&2
done
echo "FAIL (Wine): the desktop was not ready in three attempts" >&2
exit 1
