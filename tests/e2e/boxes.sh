#!/usr/bin/env bash
# Dialogs and message boxes opened from the control panel come above it and the preview window:
# a file that is no picture, chosen in the open dialog of 按钮1, is refused with a box.
source "$(dirname "$0")/lib.sh"
start_program
pass_support
echo "no picture" >"$pictures/note.jpg"

read -r x y <<<"$(client_at "$panel")"
click_at $((x + 159)) $((y + 92)) # 按钮1, the first slot's change button
dialog=$(new_window "$preview" "$panel")
expect_above "the open dialog" "$dialog" "$panel" "$preview"
type_name "$dialog" note.jpg
box=$(window_named '错误')
expect_above "the error box" "$box" "$panel" "$preview"
xdotool windowactivate --sync "$box" key Return
gone "$box"

end_with_escape "$panel"
echo "dialog and box over the panel under $wm: passed"
