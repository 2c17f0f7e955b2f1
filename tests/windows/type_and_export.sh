#!/usr/bin/env bash
# A character typed into 编辑框2 shows in the preview at once, and an export through the real
# save dialog holds it: 1,384,374 bytes, 824 x 560, the very bytes that render gives for the
# same prompt (the same painting code), the slots' pixels those of the Linux export.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"
start_program
pass_support

# What the screen shows of the second prompt character's box (图片框1 at the client's origin).
label_box() {
  local x y
  read -r x y _ <<<"$(window_at "$preview")"
  import -window root -crop "24x24+$((x + normal_client_x + 402))+$((y + normal_client_y + 220))" \
    +repage "rgb:$1"
}
label_box "$work/before.rgb"
click_client "$panel" 88 32
press BackSpace Delete b
sleep 1
label_box "$work/after.rgb"
cmp -s "$work/before.rgb" "$work/after.rgb" && fail "the preview did not change where 透明标签2 stands"

export_as typed
size=$(stat -c %s "$pictures/typed.bmp")
[[ $size -eq 1384374 ]] || fail "the export has $size bytes, want 1384374"
render_to --char 2=b -o "$(windows_path "$work/render.bmp")"
cmp -s "$pictures/typed.bmp" "$work/render.bmp" || fail "the export differs from render --char 2=b"
# The Linux program's export of the same composition, where there is one (make-windows.sh names
# the one that ./test built): the slots have the same pixels; the glyphs are each desktop's.
if [[ -n ${CP_LINUX_PROGRAM:-} ]]; then
  "$CP_LINUX_PROGRAM" render --char 2=b -o "$work/linux.bmp" || fail "the Linux render failed"
  python3 "$here/same_slots.py" "$pictures/typed.bmp" "$work/linux.bmp" ||
    fail "the slots differ from the Linux export"
fi

end_with_escape "$panel"
echo "typing and export through the save dialog under Wine: passed"
