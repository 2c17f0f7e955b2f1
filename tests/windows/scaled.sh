#!/usr/bin/env bash
# At 150 % (144 dots an inch) the windows keep their layout, one and a half times as large, and
# the export stays 824 x 560 with the same bytes as at 100 %: it is drawn at one pixel a unit.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"

set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1
}

start_display
take_prefix
wine_started=1
set_dpi 96
render_to -o "$(windows_path "$work/at100.bmp")"
set_dpi 144
trap 'set_dpi 96 2>/dev/null; cleanup' EXIT
# As start_program does, in the prefix taken above.
cp_wine_virtual_desktop "$(basename "$program")" "$desktop" "$screen_size"
wine "$program" >"$work/program.log" 2>&1 &
app=$!
pass_support
screenshot "$preview" "${CP_SCALED_SCREENSHOT:-/dev/null}"
# The screen is 910 x 512 units: the preview's left is trunc(910 / 2 - 615) = -160 units (-240
# pixels, give or take the pixel that rounding and Wine's desktop add), the control panel 5
# units (7 or 8 pixels) to its right, tops aligned.
read -r px py pwidth _ <<<"$(window_at "$preview")"
read -r cx cy cwidth _ <<<"$(window_at "$panel")"
gap=$((cx - px - pwidth))
[[ $px -ge -242 && $px -le -238 && $cy -eq $py && $gap -ge 6 && $gap -le 9 ]] ||
  fail "at 150 % the preview is at $px, $py, $pwidth wide, the control panel at $cx, $cy"
[[ $cwidth -ge 358 && $cwidth -le 362 ]] || fail "control panel $cwidth pixels wide at 150 %, want 360"
export_as scaled
cmp -s "$pictures/scaled.bmp" "$work/at100.bmp" || fail "the export at 150 % differs from the one at 100 %"
end_with_escape "$panel"
echo "150 % under Wine: passed"
