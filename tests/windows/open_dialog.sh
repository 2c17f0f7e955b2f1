#!/usr/bin/env bash
# 按钮5 opens the real open dialog in the Pictures folder; a picture chosen there by its name
# replaces 图片框6's picture, which an export then shows as render does with that slot.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"
start_program
cp "$here/../../program/assets/slot9.jpg" "$pictures/new-picture.jpg"
pass_support

click_client "$panel" 159 186
dialog=$(window_named '打开')
xdotool type --delay 40 'new-picture.jpg'
press Return
gone "$dialog"
sleep 2  # the picture is read and decoded off the user-interface thread

export_as changed
render_to --slot "5=$(windows_path "$pictures/new-picture.jpg")" -o "$(windows_path "$work/render.bmp")"
cmp -s "$pictures/changed.bmp" "$work/render.bmp" || fail "the export differs from render --slot 5=..."

end_with_escape "$panel"
echo "a slot's picture through the open dialog under Wine: passed"
