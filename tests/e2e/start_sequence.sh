#!/usr/bin/env bash
# The support window centred, "直接走开" and its four boxes dismissed, the preview window and
# the control panel where they belong, the panel above and the preview active, then Esc in the
# control panel ends the program with exit code 0.
source "$(dirname "$0")/lib.sh"
start_program

support=$(window_named '滋瓷下本软件呗      (′ε｀)')
expect_frame "$support" "480 236" "support window"
[[ -z $(shown_named '控制台') ]] || fail "control panel before the support window went"

pass_support # the preview window at 68, 91 and the control panel at 900, 91
expect_above "the control panel" "$panel" "$preview"
is_active() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }
within 3 is_active "$preview" || fail "the preview window is not the active window but $(xdotool getactivewindow getwindowname 2>&1)"

end_with_escape "$panel"
echo "start sequence, placement and Esc under $wm: passed"
