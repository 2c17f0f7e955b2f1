#!/usr/bin/env bash
# The save dialog completes a name with ".bmp" itself, so that its overwrite question concerns
# the file that is written: "keep" for an existing keep.bmp asks, "no" (the default answer)
# leaves the file and the dialog, "yes" replaces it whole; "joke.png" becomes joke.png.bmp.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/program.sh"
start_program
pass_support
kept=$pictures/keep.bmp
echo "the user's own file" >"$kept"

# Every window with a title, for the one that a dialog opens over it.
titled() { xdotool search --onlyvisible --name "$(exact "$1")" 2>/dev/null | sort; }

activate "$panel"
press Return
dialog=$(window_named "$save_title")
xdotool type --delay 40 keep
press Return
within 10 test "$(titled "$save_title" | wc -l)" -ge 2 || fail "no overwrite question for keep.bmp"
press Return  # "no"
sleep 1
[[ $(cat "$kept") == "the user's own file" ]] || fail "keep.bmp changed after 'no'"
is_gone "$dialog" && fail "the save dialog closed after 'no'"

press Return  # the dialog again, and the question again
within 10 test "$(titled "$save_title" | wc -l)" -ge 2 || fail "no overwrite question the second time"
press alt+y
gone "$dialog"
within 10 test "$(stat -c %s "$kept")" -eq 1384374 || fail "keep.bmp was not replaced"

export_as joke.png
[[ -s $pictures/joke.png.bmp && ! -e $pictures/joke.png && ! -e $pictures/joke.png.bmp.bmp ]] ||
  fail "joke.png was written as: $(ls "$pictures")"

end_with_escape "$panel"
echo "the save dialog's completed name and overwrite question under Wine: passed"
