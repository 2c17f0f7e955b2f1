#!/usr/bin/env bash
# What the preview shows is what the export holds: after "b" is typed into 编辑框2 with real
# key presses, a screenshot of the preview's client area has the very pixels of the BMP written
# through the save dialog, and that BMP has the bytes of `render --char 2=b`. The client area
# is not the picture box's size under every window manager: the part both cover is compared.
# Pictures that differ are kept, and where they are is printed.
source "$(dirname "$0")/lib.sh"
compare=$(dirname "$0")/compare_pixels.py
start_program
pass_support

screenshot() { import -window "$preview" -depth 8 "ppm:$1"; }
changed() { screenshot "$work/screen.ppm" && ! cmp -s "$work/before.ppm" "$work/screen.ppm"; }

screenshot "$work/before.ppm" || fail "no screenshot of the preview"
# The click puts the focus into the box; the whole of its text is then replaced by one key.
read -r x y <<<"$(client_at "$panel")"
click_at $((x + 88)) $((y + 32))
xdotool key --clearmodifiers ctrl+a b
within 10 changed || fail "the preview did not change after \"b\" was typed into 编辑框2"

dialog=$(open_save_dialog "$panel" "$panel" "$preview")
type_name "$dialog" screen
gone "$dialog"
export=$pictures/screen.bmp
within 10 has_size "$export" 1384374 || fail "no screen.bmp of 1384374 bytes in the Pictures folder"
expect_export "$export"

keep() {
  local kept
  kept=$(mktemp -d "${TMPDIR:-/tmp}/screen-is-export.XXXXXX")
  cp "$@" "$kept/"
  echo "pictures kept in $kept" >&2
}

# The compared part must hold the prompt line and the picture slots.
python3 "$compare" --least 800x540 "$work/screen.ppm" "$export" || {
  keep "$work/screen.ppm" "$export"
  fail "the preview on the screen differs from the export"
}
"$program" render --char 2=b -o "$work/render.bmp" 2>/dev/null || fail "render failed"
cmp -s "$work/render.bmp" "$export" || {
  python3 "$compare" "$work/render.bmp" "$export" || true
  keep "$work/render.bmp" "$export"
  fail "the export differs from render's"
}

end_with_escape "$panel"
echo "the screen is the export under $wm: passed"
