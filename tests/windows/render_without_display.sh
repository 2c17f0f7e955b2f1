#!/usr/bin/env bash
# `render` without an X display. On Wine's null display driver, as a machine without a desktop
# would run it, the composition is drawn as with a display: the export's 1,384,374 bytes. With
# Wine's X11 driver and no X server there is nothing to draw on: render says so, in its own
# words rather than claiming that memory ran out, exits with 1 and leaves the output file as it
# was.
#   render_without_display.sh PROGRAM.exe HEADLESS-PREFIX DISPLAY-PREFIX
set -euo pipefail
program=$(realpath "$1")
tools=$(cd "$(dirname "$0")/../../tools/windows" && pwd)
headless_prefix=$2
display_prefix=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL (Wine, no display): $*" >&2
  exit 1
}

# Runs render in the prefix with no X display at all; sets status.
render_in() {
  local prefix=$1
  shift
  (
    # shellcheck source=../../tools/windows/wine-env.sh
    . "$tools/wine-env.sh"
    cp_wine_env "$prefix"
    env -u DISPLAY -u WAYLAND_DISPLAY wine "$program" render "$@"
  ) >"$work/out.log" 2>"$work/err.log" && status=0 || status=$?
}

"$tools/wine-prefix.sh" "$headless_prefix" headless
output=$work/headless.bmp
render_in "$headless_prefix" -o "$(WINEPREFIX=$headless_prefix winepath -w "$output")"
[[ $status -eq 0 ]] || fail "the null driver's render exited with $status: $(cat "$work/err.log")"
[[ $(stat -c %s "$output") -eq 1384374 ]] || fail "the null driver's render wrote $(stat -c %s "$output") bytes"

"$tools/wine-prefix.sh" "$display_prefix"
output=$work/x11.bmp
echo kept >"$output"
render_in "$display_prefix" -o "$(WINEPREFIX=$display_prefix winepath -w "$output")"
[[ $status -eq 1 ]] || fail "without an X server render exited with $status, want 1"
grep -q '无法创建绘图表面' "$work/err.log" ||
  fail "without an X server render said: $(cat "$work/err.log")"
! grep -q '内存不足' "$work/err.log" || fail "without an X server render claimed a shortage of memory"
[[ $(cat "$output") == kept ]] || fail "the failed render changed the output file"
echo "render without a display under Wine: passed"
