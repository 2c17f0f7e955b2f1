#!/usr/bin/env bash
# An animated GIF chosen for a slot through the open dialog plays in the preview: the slot's
# pixels on the screen change from one image to the next while nothing else happens; render
# draws it into a GIF file as two frames.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"
start_program
python3 "$here/two_frame_gif.py" "$pictures/blink.gif"
pass_support

click_client "$panel" 159 186
dialog=$(window_named '打开')
xdotool type --delay 40 'blink.gif'
press Return
gone "$dialog"

# What the screen shows of 图片框6's centre, two pixels a side, 8 bits a sample.
slot_centre() {
  local x y
  read -r x y _ <<<"$(window_at "$preview")"
  import -window root -crop "2x2+$((x + normal_client_x + 264 + 33))+$((y + normal_client_y + 333 + 33))" \
    +repage -depth 8 "rgb:$1"
}
seen_red() { slot_centre "$work/centre.rgb" && [[ $(od -An -tx1 -N3 "$work/centre.rgb") == " ff 00 00" ]]; }
seen_blue() { slot_centre "$work/centre.rgb" && [[ $(od -An -tx1 -N3 "$work/centre.rgb") == " 00 00 ff" ]]; }
within 10 seen_red || fail "the slot never showed the red image"
within 10 seen_blue || fail "the slot never showed the blue image after the red one"
within 10 seen_red || fail "the animation did not loop back to the red image"

# Drawn into a file, the same slot moves too: two frames, red then blue at its centre, as
# ImageMagick reads them.
render_to --slot "5=$(windows_path "$pictures/blink.gif")" -o "$(windows_path "$work/blink.gif")"
centres=$(convert "$work/blink.gif" -coalesce -crop 1x1+297+366 +repage -depth 8 txt: |
  grep -o '#[0-9A-F]\{6\}' | tr '\n' ' ')
[[ $centres == "#FF0000 #0000FF " ]] || fail "render -o x.gif: the slot's frames are $centres"

end_with_escape "$panel"
echo "an animated GIF plays in a slot under Wine: passed"
