#!/usr/bin/env bash
# The animated GIF export against ffmpeg's two-pass palette GIF of the same true frames:
# file size, worst-frame PSNR (both files read by stb_image), encoding time, peak memory.
# Usage (Release build): bench/gif-export.sh BUILD_DIR [MOMENTS]
#   MOMENTS: only the first so many frames of the timeline (default: all of them)
# ffmpeg gets the true frames as PNG files at 100 a second, one image per frame; its time is
# both passes (palettegen, paletteuse and its GIF encoder), PNG decoding included, median of 3.
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR [MOMENTS]}
moments=${2:-}
bench="$build/bench/gif_export_bench"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$bench" frames "$dir" $moments
"$bench" encode "$dir" $moments

input=(-framerate 100 -i "$dir/frame%04d.png")
palettegen="ffmpeg -v error ${input[*]} -vf palettegen=stats_mode=diff -y $dir/palette.png"
paletteuse="ffmpeg -v error ${input[*]} -i $dir/palette.png \
-lavfi paletteuse=dither=sierra2_4a:diff_mode=rectangle -fps_mode passthrough -y $dir/ffmpeg.gif"
hyperfine --runs 3 --style basic --export-json "$dir/ffmpeg.json" "$palettegen && $paletteuse" >&2
ffmpeg_seconds=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$dir/ffmpeg.json")

"$bench" compare "$dir" "${moments:-999999}" "$ffmpeg_seconds"
"$bench" memory
