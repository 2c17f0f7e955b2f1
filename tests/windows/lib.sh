# shellcheck shell=bash
# Sourced by the Windows end-to-end scenarios, which drive the Windows program under Wine like
# a user: real key presses, mouse moves and clicks through xdotool on an X display of
# 1366 x 768, where Wine's virtual desktop of the same size draws the Win32 windows and their
# frames. A scenario takes two arguments:
#   scenario.sh PROGRAM.exe WINE-PREFIX
# and starts with start_display and start_program. Scenarios that share a prefix run one at a
# time (they wait for each other here; give them one ctest RESOURCE_LOCK so that the waiting
# does not count against their time limit). Whatever way the scenario ends, the program, Wine
# and the display are gone afterwards.
#
# Exit codes: 0 passed, 1 failed, 75 the desktop misbehaved in a way that a fresh start usually
# cures.
set -euo pipefail
program=$(realpath "$1")
prefix=$(mkdir -p "$2" && cd "$2" && pwd)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
tools=$here/../../tools/windows

# The name of Wine's virtual desktop, which shows in its X window's title.
readonly desktop=captcha-prank
readonly screen_size=1366x768

work=$(mktemp -d)
app=
xvfb_pid=
wine_started=
# Keeps the exit status of the scenario: nothing in here may fail.
cleanup() {
  [[ -z $app ]] || kill "$app" 2>/dev/null || true
  [[ -z $wine_started ]] || end_wineserver
  [[ -z $xvfb_pid ]] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL (Wine): $*" >&2
  echo "windows shown:" >&2
  xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
  if [[ -n $app ]]; then
    if program_ended; then echo "the program has ended" >&2; else echo "the program runs" >&2; fi
  fi
  if [[ -s $work/program.log ]]; then
    echo "the program's output:" >&2
    tail -n 20 "$work/program.log" >&2
  fi
  exit 1
}

# A step that fails without a word of its own (set -e) still says which one it was.
set -E
trap 'echo "FAIL (Wine): line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR

# A failure that a fresh start usually does not repeat.
flaky() {
  echo "NOT READY (Wine): $*" >&2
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

display_up() { xdpyinfo >/dev/null 2>&1; }

display_announced() { grep -qx '[0-9]\+' "$work/display-number" 2>/dev/null; }

# Starts Xvfb on a display that no other X server holds and waits until it takes clients. Xvfb
# picks the number itself (-displayfd): it takes the first one whose lock file and sockets it
# can claim, which also skips servers in other mount namespaces that share the abstract socket
# of their number, and writes the number once it listens.
start_display() {
  Xvfb -displayfd 9 -screen 0 "${screen_size}x24" -nolisten tcp \
    9>"$work/display-number" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  within 10 display_announced || flaky "Xvfb found no display: $(head -c 300 "$work/xvfb.log")"
  export DISPLAY=:$(<"$work/display-number")
  within 10 display_up || flaky "Xvfb did not start on $DISPLAY: $(head -c 300 "$work/xvfb.log")"
}

# Ends the prefix's Wine server and waits until it has gone. A server lingers a few seconds
# after its last program and keeps its desktop process, which draws on the display it was
# started with: a scenario that found the previous one's server would show its windows on a
# display that is gone, or none at all.
end_wineserver() {
  wineserver -k 2>/dev/null || true
  timeout 30 wineserver -w 2>/dev/null || true
}

# Makes the prefix (once; tools/windows/wine-prefix.sh), waits for the scenarios before this
# one to end and for their Wine server to go, and gives the program a folder of pictures of its
# own: the prefix's Pictures, emptied. Sets pictures to that folder.
take_prefix() {
  "$tools/wine-prefix.sh" "$prefix"
  exec 8>"$prefix/.scenario-lock"
  flock 8
  # shellcheck source=../../tools/windows/wine-env.sh
  . "$tools/wine-env.sh"
  cp_wine_env "$prefix"
  end_wineserver
  pictures=$(find "$prefix/drive_c/users" -mindepth 2 -maxdepth 2 -name Pictures -type d | head -1)
  [[ -n $pictures ]] || fail "the prefix $prefix has no Pictures folder"
  find "$pictures" -mindepth 1 -delete
}

# Starts the program with the given arguments in Wine's virtual desktop; sets app to its
# process id.
start_program() {
  [[ -n $xvfb_pid ]] || start_display
  take_prefix
  wine_started=1
  cp_wine_virtual_desktop "$(basename "$program")" "$desktop" "$screen_size"
  wine "$program" "$@" >"$work/program.log" 2>&1 &
  app=$!
}

# True once the program's process has ended (a zombie until it is waited for).
program_ended() {
  [[ ! -e /proc/$app/stat || $(sed 's/.*) //' "/proc/$app/stat" 2>/dev/null | cut -d' ' -f1) == Z ]]
}

# Waits for the program to end (at most the given seconds, 20 unless told); sets status to its
# exit code.
wait_for_exit() {
  local seconds=${1:-20}
  within "$seconds" program_ended || fail "the program did not end within $seconds s"
  status=0
  wait "$app" || status=$?
  app=
}

# xdotool matches titles as regular expressions; ours hold parentheses.
exact() { printf '^%s$' "$(sed 's/[][\.*^$()+?{}|]/\\&/g' <<<"$1")"; }

# Waits (at most the given seconds, 20 unless told) until a window with exactly this title is
# shown, and prints the id of the first one.
window_named() {
  local title=$1 seconds=${2:-20} ids
  local deadline=$((SECONDS + seconds))
  # A search, not search --sync: a window that goes while xdotool looks at it is an X error
  # that ends --sync at once; the next search simply does not see it.
  until ids=$(xdotool search --onlyvisible --name "$(exact "$title")" 2>/dev/null); do
    ((SECONDS < deadline)) || fail "no window titled '$title' within $seconds s"
    sleep 0.05
  done
  head -1 <<<"$ids"
}

program_windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null || true; }

is_gone() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# Waits until the window with this id is no longer shown (the next box may share its title).
gone() { within 10 is_gone "$1" || fail "window $1 did not go away"; }

# A window's outer rectangle on the screen, frame included (Wine draws the frames in its
# virtual desktop, inside the window's X window): x y width height.
window_at() {
  local info
  info=$(xwininfo -id "$1") || fail "no window $1"
  echo "$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")" \
    "$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")" \
    "$(sed -n 's/.*Width: *//p' <<<"$info")" "$(sed -n 's/.*Height: *//p' <<<"$info")"
}

# A real click at a place on the screen. xdotool's mousemove --sync waits about 15 s when the
# pointer is at the place already, so the pointer steps aside first.
click_at() {
  local x=$1 y=$2 button=${3:-1}
  xdotool mousemove $((x > 0 ? x - 1 : x + 1)) "$y"
  xdotool mousemove --sync "$x" "$y" click "$button"
}

# A real click at a place in a window, counted from the outer top-left of its frame.
click_in() {
  local x y
  read -r x y _ <<<"$(window_at "$1")"
  click_at $((x + $2)) $((y + $3)) "${4:-1}"
}

# Makes a window the active one with a click on its caption (the middle of its top edge, below
# the frame's border), as a user would.
activate() {
  local width
  read -r _ _ width _ <<<"$(window_at "$1")"
  click_in "$1" $((width / 2)) 10
}

# Real key presses, to whichever window Wine has active.
press() { xdotool key --delay 40 "$@"; }

# Writes what the screen shows of a window as a PNG file.
screenshot() {
  local x y width height
  read -r x y width height <<<"$(window_at "$1")"
  import -window root -crop "${width}x${height}+${x}+${y}" +repage "png:$2"
}

# Escape in the given window (activated with a click first) ends the program with exit code 0.
end_with_escape() {
  activate "$1"
  press Escape
  wait_for_exit 20
  [[ $status -eq 0 ]] || fail "exit code $status, want 0"
}
