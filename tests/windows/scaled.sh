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
read -r x y width height <<<"$(window_at "$panel")"
[[ $width -ge 355 && $width -le 365 ]] || fail "control panel $width pixels wide at 150 %, want about 360"
export_as scaled
cmp -s "$pictures/scaled.bmp" "$work/at100.bmp" || fail "the export at 150 % differs from the one at 100 %"
end_with_escape "$panel"
echo "150 % under Wine: passed"
