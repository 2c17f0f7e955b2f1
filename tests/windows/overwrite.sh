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

# The overwrite question has the save dialog's title: two windows of that title are shown.
asked() { [[ $(xdotool search --onlyvisible --name "$(exact "$save_title")" 2>/dev/null | wc -l) -ge 2 ]]; }
has_size() { [[ -e $1 && $(stat -c %s "$1") -eq $2 ]]; }

activate "$panel"
press Return
dialog=$(window_named "$save_title")
xdotool type --delay 40 keep
press Return
within 10 asked || fail "no overwrite question for keep.bmp"
press Return  # "no"
sleep 1
[[ $(cat "$kept") == "the user's own file" ]] || fail "keep.bmp changed after 'no'"
is_gone "$dialog" && fail "the save dialog closed after 'no'"

press Return  # the dialog again, and the question again
within 10 asked || fail "no overwrite question the second time"
press alt+y
gone "$dialog"
within 10 has_size "$kept" 1384374 || fail "keep.bmp was not replaced"

export_as joke.png
[[ -s $pictures/joke.png.bmp && ! -e $pictures/joke.png && ! -e $pictures/joke.png.bmp.bmp ]] ||
  fail "joke.png was written as: $(ls "$pictures")"

end_with_escape "$panel"
echo "the save dialog's completed name and overwrite question under Wine: passed"
