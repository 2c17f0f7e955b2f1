#!/usr/bin/env bash
# A name typed without ".bmp" whose ".bmp" file exists: the save dialog asks before replacing
# that file, "no" leaves it as it was and returns to the dialog, "yes" replaces it.
source "$(dirname "$0")/lib.sh"
start_program
pass_support
kept=$pictures/keep.bmp
echo "the user's own file" >"$kept"

dialog=$(open_save_dialog "$panel" "$panel" "$preview")
type_name "$dialog" keep
question=$(window_named '生成图片' "$dialog")
expect_above "the overwrite question" "$question" "$dialog" "$panel" "$preview"
xdotool windowactivate --sync "$question" key Escape
gone "$question"
sleep 0.3
[[ $(cat "$kept") == "the user's own file" ]] || fail "keep.bmp changed after 'no'"
is_gone "$dialog" && fail "the save dialog closed after 'no'"

xdotool windowactivate --sync "$dialog" key Return
question=$(window_named '生成图片' "$dialog")
xdotool windowactivate --sync "$question" key alt+y
gone "$dialog"
within 10 has_size "$kept" 1384374 || fail "keep.bmp was not replaced"
expect_export "$kept"
[[ $(find "$pictures" -type f | wc -l) -eq 1 ]] || fail "files besides keep.bmp: $(ls "$pictures")"

end_with_escape "$panel"
echo "overwrite question under $wm: passed"
