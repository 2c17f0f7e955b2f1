#!/usr/bin/env bash
# Builds the fuzz configuration (the one ./test uses) and runs every fuzz target for SECONDS
# (default 600), one after the other, then prints how many inputs each one ran and what it
# found. Findings go to build/fuzz/fuzz/findings/<target>/; minimise one with
#   build/fuzz/fuzz/fuzz_<target> -minimize_crash=1 -runs=100000 <finding>
# and save it under fuzz/crashers/<target>/ so that ctest replays it from then on.
#
# Usage: tools/fuzz-campaign.sh [SECONDS] [TARGET...]
#   BUILD_DIR=...     another build folder (default build/fuzz)
#   FUZZ_OPTIONS=...  more libFuzzer options, e.g. "-fork=2 -ignore_crashes=1" to go on past a
#                     known finding
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
build=${BUILD_DIR:-build/fuzz}
jobs=${JOBS:-$(nproc)}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCP_BUILD_PROGRAM=OFF -DCP_BUILD_TESTS=OFF -DCP_BUILD_BENCHMARKS=OFF \
      -DCP_BUILD_FUZZERS=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=($(sed -n 's/^set(CP_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt))
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
logs="$build/fuzz/campaign"
mkdir -p "$logs"
summary=()
failed=0
for target in "${targets[@]}"; do
  work="$build/fuzz/corpus/$target"
  findings="$build/fuzz/findings/$target"
  mkdir -p "$work" "$findings"
  dictionary=()
  [ -f "fuzz/dictionaries/$target.dict" ] && dictionary=("-dict=fuzz/dictionaries/$target.dict")
  echo "== fuzz_$target for ${seconds}s"
  touch "$logs/$target.start"
  status=0
  "$build/fuzz/fuzz_$target" -rss_limit_mb=4096 -malloc_limit_mb=1024 -timeout=60 \
      "${dictionary[@]}" ${FUZZ_OPTIONS:-} -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$findings/" "$work" "fuzz/corpus/$target" \
      >"$logs/$target.log" 2>&1 || status=$?
  # The final statistics, or after a finding the last progress line ("#123456 ...").
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$target.log" | tail -1)
  [ -n "$runs" ] || runs=$(sed -n 's/^#\([0-9]*\)[:[:space:]].*/\1/p' "$logs/$target.log" | tail -1)
  # With -ignore_crashes a run goes on past its findings, so they are counted, not assumed.
  found=$(find "$findings" -type f -newer "$logs/$target.start" | wc -l)
  if [ "$status" -ne 0 ] || [ "$found" -gt 0 ]; then
    failed=1
    summary+=("$(printf '%-10s %12s executions  %s finding(s) in %s (exit %s, log %s)' \
                "$target" "${runs:-?}" "$found" "$findings" "$status" "$logs/$target.log")")
  else
    summary+=("$(printf '%-10s %12s executions  no finding' "$target" "${runs:-?}")")
  fi
done

echo
printf '%s\n' "${summary[@]}"
exit "$failed"
