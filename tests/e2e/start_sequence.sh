#!/usr/bin/env bash
# The real program on a real X display (run under xvfb-run at 1366 x 768) with a window
# manager, driven like a user with xdotool: the support window centred, "直接走开" and its four
# boxes dismissed, the preview window and the control panel where they belong, then Esc in
# the control panel ends the program with exit code 0.
set -euo pipefail
program=$1

# Without a session bus Qt's accessibility bridge can wait for one at start-up (an X11
# autolaunch that never answers); a bus address that fails at once avoids the wait.
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-unix:path=/nonexistent}

fail() {
  echo "FAIL: $*" >&2
  echo "windows shown:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  exit 1
}

# openbox runs its --startup command once it manages windows; a window mapped earlier may be
# adopted at a place of openbox's choosing instead of its own.
ready=$(mktemp -u)
openbox --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
wm=$!
for _ in $(seq 200); do [[ -e $ready ]] && break; sleep 0.05; done
rm -f "$ready"

"$program" &
app=$!
trap 'kill $app $wm 2>/dev/null || true' EXIT

# xdotool matches titles as regular expressions; ours hold parentheses.
exact() { printf '^%s$' "$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1")"; }

# Waits until exactly one window has this title; prints its id.
window_named() {
  for _ in $(seq 600); do
    ids=$(xdotool search --onlyvisible --name "$(exact "$1")" 2>/dev/null || true)
    [[ $(wc -w <<<"$ids") -eq 1 ]] && { echo "$ids"; return; }
    sleep 0.05
  done
  fail "no window titled '$1'"
}

# Waits until the window with this id is no longer shown (the next box may share its title).
gone() {
  for _ in $(seq 200); do
    xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
    sleep 0.05
  done
  fail "window $1 did not go away"
}

# The outer frame's top-left: the client's place less the frame the window manager drew.
frame_of() {
  local info x y left top
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  read -r left _ top _ <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  echo "$((x - left)) $((y - top))"
}

expect_frame() {
  local got
  for _ in $(seq 40); do
    got=$(frame_of "$1")
    [[ "$got" == "$2" ]] && return
    sleep 0.05
  done
  fail "$3 at $got, want $2"
}

support=$(window_named '滋瓷下本软件呗      (′ε｀)')
expect_frame "$support" "480 236" "support window"
xdotool search --onlyvisible --name '^控制台$' >/dev/null 2>&1 && fail "control panel before the support window went"

xdotool mousemove --window "$support" 244 244 click 1
for title in '(┬＿┬) ' '信息：' '信息：' '信息：'; do
  box=$(window_named "$title")
  xdotool windowactivate --sync "$box" key Return
  gone "$box"
done

preview=$(window_named 'Vexlo 验证码恶搞生成器       QQ:Orvandelix')
panel=$(window_named '控制台')
expect_frame "$preview" "68 91" "preview window"
expect_frame "$panel" "900 91" "control panel"

xdotool windowactivate --sync "$panel" key Escape
status=0
wait $app || status=$?
trap - EXIT
kill $wm 2>/dev/null || true
[[ $status -eq 0 ]] || fail "exit code $status, want 0"
echo "start sequence, placement and Esc: passed"
