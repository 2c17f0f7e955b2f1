#!/usr/bin/env bash
# What a phone's photo in a slot adds to `captcha-prank render`, side by side in one run with
# `djpeg -scale 1/8` of the same file (libjpeg-turbo's own scaled decode, the least any program
# can do to show a JPEG that small).
#
# The same photos chosen through the window's open dialog, from the confirmation to the slot
# painted (bench/photo_window.cpp), follow where the build has the tests.
#
# Goals: the time a photo adds (render with it minus the default render) at most 1.5 times the
# djpeg time, for the 24- and 48-megapixel JPEGs; the peak memory it adds at most the file's
# own size (a slot keeps its bytes) plus 16 MiB, for those and for the 24-megapixel PNG.
# Times are medians of RUNS runs taken in turn, one of each command at a time, so that a change
# in the machine's load meets all alike; peak memory (resident, as wait4 reports it) is the
# median of the same runs.
#   bench/photo-render.sh [BUILD_DIR] [RUNS]   (a Release build; default build/release, 7 runs)
# MAKE_PHOTO=another/make-photo writes the photos with another build's tool (one from before it
# wrote PNG files, say, to time an older program on the same photos).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
runs=${2:-7}
if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCP_BUILD_TESTS=OFF >/dev/null
fi
targets=(captcha-prank make-photo)
window=false
if grep -q 'build bench/photo_window_bench' "$build/build.ninja"; then  # built with the tests
  targets+=(photo_window_bench)
  window=true
fi
cmake --build "$build" --target "${targets[@]}" >/dev/null
program=$build/app/captcha-prank
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

make_photo=${MAKE_PHOTO:-$build/bench/make-photo}
"$make_photo" 6000 4000 "$work/24MP.jpg"
"$make_photo" 8000 6000 "$work/48MP.jpg"
"$make_photo" 6000 4000 "$work/24MP.png"
photos=(24MP.jpg 48MP.jpg 24MP.png)

declare -A commands=([default]="$program render -o $work/out.bmp")
order=(default)
for photo in "${photos[@]}"; do
  commands[$photo]="$program render --slot 1=$work/$photo -o $work/out.bmp"
  order+=("$photo")
  if [[ $photo == *.jpg ]]; then
    commands[djpeg-$photo]="djpeg -scale 1/8 -outfile $work/out.ppm $work/$photo"
    order+=("djpeg-$photo")
  fi
done

# One run of a command: its wall time in milliseconds and its peak resident memory in KiB.
run_once() {
  hyperfine -N --runs 1 --style none --export-json "$work/run.json" "$1" >/dev/null 2>&1
  local ms
  ms=$(jq '.results[0].times[0] * 1000' "$work/run.json")
  /usr/bin/time -f '%M' -o "$work/rss" $1 >/dev/null 2>&1
  echo "$ms $(cat "$work/rss")"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
for name in "${order[@]}"; do ${commands[$name]} >/dev/null 2>&1; done  # warm the caches
for _ in $(seq "$runs"); do
  for name in "${order[@]}"; do
    read -r ms kib < <(run_once "${commands[$name]}")
    echo "$ms" >>"$work/$name.ms"
    echo "$kib" >>"$work/$name.kib"
  done
done
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"

ms() { median <"$work/$1.ms"; }
mib() { awk -v k="$(median <"$work/$1.kib")" 'BEGIN { printf "%.1f", k / 1024 }'; }
file_mib() { awk -v b="$(stat -c %s "$work/$1")" 'BEGIN { printf "%.1f", b / 1048576 }'; }

printf '\nmedians of %d runs\n' "$runs"
printf '| slot 1 holds | file | render | peak memory | added time | added memory | djpeg -scale 1/8 | time goal | memory goal |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
printf '| nothing new (default) | – | %.0f ms | %s MiB | – | – | – | – | – |\n' "$(ms default)" "$(mib default)"
for photo in "${photos[@]}"; do
  awk -v name="$photo" -v file="$(file_mib "$photo")" -v t="$(ms "$photo")" -v m="$(mib "$photo")" \
    -v t0="$(ms default)" -v m0="$(mib default)" \
    -v d="$([[ $photo == *.jpg ]] && ms "djpeg-$photo" || echo -1)" 'BEGIN {
    added_t = t - t0; added_m = m - m0
    time_goal = d < 0 ? "–" : (added_t <= 1.5 * d ? sprintf("met (%.2f x)", added_t / d) : sprintf("NOT met (%.2f x)", added_t / d))
    memory_goal = added_m <= file + 16 ? sprintf("met (%.1f MiB allowed)", file + 16) : sprintf("NOT met (%.1f MiB allowed)", file + 16)
    printf "| %s | %.1f MiB | %.0f ms | %.1f MiB | %.0f ms | %.1f MiB | %s | %s | %s |\n", name, file, t, m, added_t, added_m, d < 0 ? "–" : sprintf("%.0f ms", d), time_goal, memory_goal
  }'
done

$window || exit 0
printf '\nthe window, from the open dialog'"'"'s confirmation to the slot painted (median of %d)\n' "$((runs > 8 ? 8 : runs))"
printf '| photo | time |\n|---|---|\n'
"$build/bench/photo_window_bench" "$((runs > 8 ? 8 : runs))" "${photos[@]/#/$work/}" |
  while read -r file time; do printf '| %s | %.0f ms |\n' "$(basename "$file")" "$time"; done
