#!/usr/bin/env bash
# A file that is no picture, chosen for a slot, gives the error box "错误" above the always-on-top
# preview and the control panel (Wine's virtual desktop stacks its windows as Windows does), and
# the slot keeps its picture: the export is render's default composition.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"
start_program
echo "not a picture" >"$pictures/note.jpg"
pass_support

click_client "$panel" 159 186
dialog=$(window_named '打开')
xdotool type --delay 40 'note.jpg'
press Return
gone "$dialog"
box=$(window_named '错误')

# The desktop's windows from the top of the stacking order down, as xwininfo lists them.
stacked_from_top() {
  local desktop_window
  desktop_window=$(xdotool search --name "^$desktop - Wine desktop\$" | head -1)
  xwininfo -children -id "$desktop_window" | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' |
    while read -r id; do echo $((id)); done
}
order=$(stacked_from_top | grep -nxE "$box|$preview|$panel" | cut -d: -f2 | tr '\n' ' ')
[[ $order == "$box "* ]] || fail "the error box is not on top: $order (box $box)"

press Return
gone "$box"
export_as kept
render_to -o "$(windows_path "$work/render.bmp")"
cmp -s "$pictures/kept.bmp" "$work/render.bmp" || fail "the slot did not keep its picture"

end_with_escape "$panel"
echo "the error box above the preview, the slot kept, under Wine: passed"
