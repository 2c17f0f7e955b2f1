#!/usr/bin/env bash
# The control panel dragged by its title bar over the preview window stays above it, also when
# the preview is clicked; 按钮9 then opens the save dialog in the Pictures folder, and a name
# typed there with Enter gives the export of the whole preview picture.
source "$(dirname "$0")/lib.sh"
start_program
pass_support

drag_title_bar "$panel" 400 150
within 3 lies_over "$panel" "$preview" || fail "control panel dragged to $(frame_of "$panel")"
expect_above "the control panel over the preview" "$panel" "$preview"
read -r x y <<<"$(client_at "$preview")"
click_at $((x + 40)) $((y + 300))
expect_above "the control panel after a click on the preview" "$panel" "$preview"

dialog=$(open_save_dialog "$panel" "$panel" "$preview")
type_name "$dialog" joke
gone "$dialog"
within 10 test -e "$pictures/joke.bmp" || fail "no joke.bmp in the Pictures folder"
expect_export "$pictures/joke.bmp"

end_with_escape "$panel"
echo "drag, generate and export under $wm: passed"
