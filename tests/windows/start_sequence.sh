#!/usr/bin/env bash
# The start at 1366 x 768: the support window alone, centred, refusing Escape and its close
# button; after it the preview at trunc(1366 / 2 - 615) = 68 and the control panel 5 pixels to
# its right, tops aligned, at their declared outer sizes; Escape in the control panel ends the
# program with exit code 0.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"
start_program

support=$(window_named "$support_title")
read -r x y width height <<<"$(window_at "$support")"
[[ "$x $y $width $height" == "480 236 405 296" ]] || fail "support window at $x $y, $width x $height"
[[ -z $(xdotool search --onlyvisible --name "$(exact "$preview_title")" 2>/dev/null) ]] ||
  fail "the preview is shown while the support window is up"
activate "$support"
press Escape
press alt+F4
sleep 1
is_gone "$support" && fail "the support window went on Escape or Alt+F4"

pass_support
read -r x y width height <<<"$(window_at "$preview")"
[[ "$x $y $width $height" == "68 91 827 585" ]] || fail "preview at $x $y, $width x $height"
read -r x y width height <<<"$(window_at "$panel")"
[[ "$x $y $width $height" == "900 91 240 396" ]] || fail "control panel at $x $y, $width x $height"

end_with_escape "$panel"
echo "start sequence and placement under Wine: passed"
