#!/usr/bin/env bash
# The program's animated GIF export end to end: `captcha-prank render -o ours.gif` with eight
# animated slots (GIF files of the benchmark's photograph-like animations) against ffmpeg's
# two-pass palette GIF of the same true frames.
# Usage (Release build): bench/gif-render.sh BUILD_DIR [RUNS]
#
# The true frames are the program's own still renders: each moment of the common cycle drawn
# by `render` with each slot's image of that moment as a still picture (as stb_image reads the
# slot's GIF). ffmpeg gets them as PNG files at 100 a second, one image each.
# Goals: our file no larger than ffmpeg's, our worst frame no worse in PSNR against its true
# frame (both GIFs read by stb_image), and our whole process (starting, reading and decoding
# the slots, rendering every frame twice, encoding, writing) faster than ffmpeg's encoding
# alone (both passes, PNG decoding included). Times: medians of RUNS (default 3).
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-3}
program="$build/app/captcha-prank"
bench="$build/bench/gif_program_bench"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bench" slots "$dir"
slots=()
for n in 1 2 3 4 5 6 7 8; do slots+=(--slot "$n=$dir/slot$n.gif"); done
echo "drawing the true frames with still pictures..." >&2
xargs -P 2 -L 1 "$program" render < "$dir/truth-arguments"

median() {
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$1"
}
ours="$program render ${slots[*]} -o $dir/ours.gif"
hyperfine --runs "$runs" --style basic --export-json "$dir/ours.json" "$ours" >&2
input=(-framerate 100 -i "$dir/truth%04d.png")
palettegen="ffmpeg -v error ${input[*]} -vf palettegen=stats_mode=diff -y $dir/palette.png"
paletteuse="ffmpeg -v error ${input[*]} -i $dir/palette.png \
-lavfi paletteuse=dither=sierra2_4a:diff_mode=rectangle -fps_mode passthrough -y $dir/ffmpeg.gif"
hyperfine --runs "$runs" --style basic --export-json "$dir/ffmpeg.json" \
          "$palettegen && $paletteuse" >&2

"$bench" compare "$dir" "$(median "$dir/ours.json")" "$(median "$dir/ffmpeg.json")"
