# Sourced by the end-to-end scenarios, which run on an X display of 1366 x 768 (run.sh starts
# it) and take two arguments: the window manager (openbox or xfwm4) and the program. Drives the
# program like a user, with real key presses, mouse moves and clicks through xdotool.
#
# Exit codes: 0 passed, 1 failed, 75 the desktop misbehaved in a way that a fresh display
# usually cures (run.sh tries once more).
set -euo pipefail
wm=$1
program=$2

work=$(mktemp -d)
app=
wm_pid=
# Keeps the exit status of the scenario: nothing in here may fail.
cleanup() {
  [[ -z $app ]] || kill "$app" 2>/dev/null || true
  [[ -z $wm_pid ]] || kill "$wm_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A home of our own: the window managers read no settings of the user's, and file dialogs
# start in a Pictures folder that the scenario controls.
export HOME=$work/home
pictures=$HOME/Pictures
mkdir -p "$pictures"
unset XDG_CONFIG_HOME XDG_DATA_HOME

fail() {
  echo "FAIL ($wm): $*" >&2
  echo "windows shown:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  exit 1
}

# A failure that a fresh display usually does not repeat.
flaky() {
  echo "NOT READY ($wm): $*" >&2
  exit 75
}

# Polls a command every 50 ms for at most the given seconds; false if it never succeeded.
within() {
  local seconds=$1
  shift
  local tries=$((seconds * 20))
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

wm_named() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id/ {print $5}')
  [[ -n $check ]] && xprop -id "$check" _NET_WM_NAME 2>/dev/null | grep -qi "\"$1\""
}

launch_wm() {
  case $wm in
    openbox) exec openbox --sm-disable --startup "touch $work/wm-ready" ;;
    # xfwm4 reads its settings over the session bus (run.sh provides one); no compositor and
    # no session manager under Xvfb, and no accessibility bus either.
    xfwm4) NO_AT_BRIDGE=1 exec xfwm4 --compositor=off --sm-client-disable ;;
    *) fail "unknown window manager $wm" ;;
  esac
}

wm_ready() {
  case $wm in
    openbox) test -e "$work/wm-ready" ;;
    xfwm4) wm_named Xfwm4 ;;
  esac
}

# Starts the window manager and waits until it manages windows: a window mapped earlier may be
# adopted at a place of the manager's choosing instead of its own. Now and then a client's
# first connection to a display just made is refused; a manager that ends at once is started
# again.
start_wm() {
  for _ in 1 2 3; do
    launch_wm >"$work/wm.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 200); do
      wm_ready && return 0
      kill -0 "$wm_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill -0 "$wm_pid" 2>/dev/null && flaky "$wm did not start within 10 s"
    echo "$wm ended at start: $(head -c 300 "$work/wm.log")" >&2
  done
  flaky "$wm ended at start three times"
}

start_program() {
  start_wm
  # Without a session bus Qt's accessibility bridge can wait for one at start-up; a bus
  # address that fails at once avoids the wait (the window manager's bus is not the program's).
  DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent "$program" &
  app=$!
}

# xdotool matches titles as regular expressions; ours hold parentheses.
exact() { printf '^%s$' "$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1")"; }

shown_named() { xdotool search --onlyvisible --name "$(exact "$1")" 2>/dev/null || true; }

# Waits until the command lists exactly one window besides the known ones; prints its id.
#   sole_window DESCRIPTION "KNOWN IDS" COMMAND...
sole_window() {
  local description=$1 known=$2 ids
  shift 2
  for _ in $(seq 300); do
    ids=$("$@")
    for id in $known; do ids=$(grep -vx "$id" <<<"$ids" || true); done
    [[ $(wc -w <<<"$ids") -eq 1 ]] && {
      echo "$ids"
      return
    }
    sleep 0.05
  done
  fail "no $description"
}

# Waits until exactly one window has this title (other than the ones given); prints its id.
window_named() {
  local title=$1
  shift
  sole_window "window titled '$title'" "$*" shown_named "$title"
}

program_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null || true; }

# Waits until the program shows exactly one window besides the ones given; prints its id.
new_window() { sole_window "new window besides $*" "$*" program_windows; }

is_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# Waits until the window with this id is no longer shown (the next box may share its title).
gone() { within 10 is_gone "$1" || fail "window $1 did not go away"; }

# The client area's top-left on the screen.
client_at() {
  local info
  info=$(xwininfo -id "$1")
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
    "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
}

# The frame that the window manager drew: left right top bottom.
extents_of() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }

# The outer frame's top-left: the client's place less the frame.
frame_of() {
  local x y left top
  read -r x y <<<"$(client_at "$1")"
  read -r left _ top _ <<<"$(extents_of "$1")"
  echo "$((x - left)) $((y - top))"
}

# openbox under Xvfb now and then frames a new window at the client's place instead of the
# frame's (about one start in twenty-five); a second attempt on a fresh display tells that
# apart from a program that misplaces its windows every time.
expect_frame() {
  local got
  for _ in $(seq 40); do
    got=$(frame_of "$1")
    [[ "$got" == "$2" ]] && return
    sleep 0.05
  done
  flaky "$3 at $got, want $2"
}

# Bottom to top, as the window manager stacks the clients.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g'; }

# True when the first window is stacked above each of the others.
is_above() {
  local top=$1 order position=0 top_at=-1
  shift
  declare -A at
  order=$(stacking)
  for id in $order; do
    at[$((id))]=$position
    position=$((position + 1))
  done
  top_at=${at[$((top))]:--1}
  for other in "$@"; do
    [[ $top_at -gt ${at[$((other))]:--1} ]] || return 1
  done
}

expect_above() {
  local what=$1
  shift
  within 3 is_above "$@" || fail "$what is not above the others (stacking: $(stacking))"
}

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# The support window's go-away button, then its four boxes, each dismissed with Enter. The
# preview window and the control panel follow: sets preview and panel to their ids once both
# have settled where they belong, so that clicks find what they aim at.
pass_support() {
  local support box title
  support=$(window_named '滋瓷下本软件呗      (′ε｀)')
  xdotool mousemove --sync --window "$support" 244 244 click 1
  for title in '(┬＿┬) ' '信息：' '信息：' '信息：'; do
    box=$(window_named "$title")
    xdotool windowactivate --sync "$box" key Return
    gone "$box"
  done
  preview=$(window_named 'Vexlo 验证码恶搞生成器       QQ:Orvandelix')
  panel=$(window_named '控制台')
  expect_frame "$preview" "68 91" "preview window"
  expect_frame "$panel" "900 91" "control panel"
}

# Esc in the control panel ends the program with exit code 0.
end_with_escape() {
  local status=0
  xdotool windowactivate --sync "$1" key Escape
  wait "$app" || status=$?
  app=
  [[ $status -eq 0 ]] || fail "exit code $status, want 0"
}

# Clicks 按钮9 ("生成", 80 x 80 at 8, 280 in the control panel) and waits for the save dialog;
# prints its id.
open_save_dialog() {
  local x y dialog
  read -r x y <<<"$(client_at "$1")"
  click_at $((x + 48)) $((y + 320))
  dialog=$(window_named '生成图片')
  expect_above "the save dialog" "$dialog" "$@"
  echo "$dialog"
}

# Types a name into the focused file-name box of the dialog and confirms it.
type_name() {
  xdotool windowactivate --sync "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
}

# True when the first window's frame lies wholly over the second's, left to right (both are
# as wide as declared: the control panel 240 pixels, the preview window 827).
lies_over() {
  local x inner_x
  read -r inner_x _ <<<"$(frame_of "$1")"
  read -r x _ <<<"$(frame_of "$2")"
  [[ $inner_x -ge $x && $((inner_x + 240)) -le $((x + 827)) ]]
}

# Drags the window by its title bar towards a place for its frame's top-left (the window
# manager may hold it back by a few pixels at another window's edge).
drag_title_bar() {
  local x y left top grab_x grab_y step
  read -r x y <<<"$(client_at "$1")"
  read -r left _ top _ <<<"$(extents_of "$1")"
  grab_x=$((x + 60))
  grab_y=$((y - top / 2))
  xdotool mousemove --sync "$grab_x" "$grab_y" mousedown 1
  for step in 1 2 3 4 5 6; do
    sleep 0.05
    xdotool mousemove --sync $((grab_x + ($2 - x + left) * step / 6)) \
      $((grab_y + ($3 - y + top) * step / 6))
  done
  xdotool mouseup 1
}

has_size() { [[ -e $1 && $(stat -c %s "$1") -eq $2 ]]; }

# The export's file: 824 x 560 at 24 bits, stored bottom-up, 1,384,374 bytes.
expect_export() {
  local size width height planes bits
  size=$(stat -c %s "$1")
  [[ $size -eq 1384374 ]] || fail "$1 has $size bytes, want 1384374"
  [[ $(head -c 2 "$1") == BM ]] || fail "$1 does not start with BM"
  read -r width height <<<"$(od -An -t d4 -j 18 -N 8 "$1")"
  read -r planes bits <<<"$(od -An -t u2 -j 26 -N 4 "$1")"
  [[ "$width $height $planes $bits" == "824 560 1 24" ]] ||
    fail "$1 is $width x $height, $planes plane(s) of $bits bits, want 824 x 560, 1 of 24"
}
