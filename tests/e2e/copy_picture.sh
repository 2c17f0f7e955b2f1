#!/usr/bin/env bash
# "复制图片" from the preview's context menu, chosen with the mouse and the keyboard, puts the
# composition on the clipboard: what xclip reads back as PNG has the pixels of the same
# composition's BMP export (through `render`, which writes the export's bytes). The pixels are
# compared through picture-dump ($CP_PICTURE_DUMP), which writes what a picture decodes to.
source "$(dirname "$0")/lib.sh"
start_program
pass_support

has_png() { xclip -selection clipboard -t TARGETS -o 2>/dev/null | grep -qx 'image/png'; }

# The login page's left column, away from every slot: the composition's own menu.
read -r x y <<<"$(client_at "$preview")"
xdotool mousemove --sync $((x + 120)) $((y + 300)) click 3
sleep 0.5
xdotool key Down Return
within 5 has_png || fail "no picture on the clipboard"
xclip -selection clipboard -t image/png -o >"$work/clipboard.png"

"$program" render -o "$work/export.bmp" 2>/dev/null || fail "render failed"
"$CP_PICTURE_DUMP" "$work/clipboard.png" "$work/clipboard-pixels.png" ||
  fail "the clipboard's PNG is no picture"
"$CP_PICTURE_DUMP" "$work/export.bmp" "$work/export-pixels.png"
cmp -s "$work/clipboard-pixels.png" "$work/export-pixels.png" ||
  fail "the clipboard's picture differs from the export's pixels"

end_with_escape "$panel"
echo "copy to the clipboard under $wm: passed"
