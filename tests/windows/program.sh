# shellcheck shell=bash
# Sourced after lib.sh by the scenarios of the Windows program: its windows by title, the places
# of the controls that the scenarios use, and the steps that several scenarios take.
readonly support_title='滋瓷下本软件呗      (′ε｀)'
readonly preview_title='Vexlo 验证码恶搞生成器       QQ:Orvandelix'
readonly panel_title='控制台'
readonly save_title='生成图片'

# Where the client area starts inside the outer frame that Wine draws at 96 dots an inch: a
# tool window's narrow caption and a normal caption over a 3-pixel fixed frame.
readonly tool_client_x=3 tool_client_y=20
readonly normal_client_x=3 normal_client_y=21

# A click at a place in a tool window's client area (the control panel, the support window).
click_client() { click_in "$1" $((tool_client_x + $2)) $((tool_client_y + $3)); }

# The support window goes with its go-away button (focused at start: Space presses it) and four
# message boxes, each closed with Enter; then the preview and the control panel come. Sets
# preview and panel to their windows.
pass_support() {
  local support box title
  support=$(window_named "$support_title")
  activate "$support"
  press space
  for title in '(┬＿┬) ' '信息：' '信息：' '信息：'; do
    box=$(window_named "$title")
    press Return
    gone "$box"
  done
  preview=$(window_named "$preview_title")
  panel=$(window_named "$panel_title")
}

# Enter in the control panel runs 按钮9, the default button: the save dialog, where the name is
# typed and confirmed with Enter. Waits for the file to be written whole.
export_as() {
  local name=$1 dialog
  activate "$panel"
  press Return
  dialog=$(window_named "$save_title")
  xdotool type --delay 40 "$name"
  press Return
  gone "$dialog"
  within 10 test -s "$pictures/${name%.bmp}.bmp" || fail "no ${name%.bmp}.bmp in the Pictures folder"
  sleep 0.5
}

# The program's own render of the same composition, as the exports are compared with it.
render_to() {
  wine "$program" render "$@" >"$work/render.log" 2>&1 || fail "render failed: $(cat "$work/render.log")"
}

# The folder that Windows programs see for a file of ours.
windows_path() { winepath -w "$1" 2>/dev/null; }
