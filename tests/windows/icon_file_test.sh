#!/usr/bin/env bash
# Where parrotine.exe finds its icon file under Wine, on a private display:
#  - started from another working folder, with arguments it ignores, it
#    still finds trigram.ico beside the program file, as Windows' icon
#    loader searches the program's own folder;
#  - a copy started in a folder without trigram.ico shows the toolkit's error
#    and opens all the same.
#
#   icon_file_test.sh PARROTINE.EXE
set -euo pipefail
export PARROTINE_DESKTOP=windows PARROTINE=$1
source "$(dirname "$0")/../journeys/desktop.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; end_session; rm -rf "$work"' EXIT
start_session

icon_of() { xprop -id "$1" _NET_WM_ICON 2>/dev/null | md5sum; }
icon_is() { [ "$(icon_of "$1")" = "$2" ]; }

# The icon the window has beside trigram.ico, to compare with.
start_program
window=$(wait_for_window Parrotine 120) || fail "no window titled Parrotine"
has_icon "$window" || fail "the window has no icon"
with_icon=$(icon_of "$window")
close_window "$window"
expect_clean_exit "$PROGRAM_PID"

# --- Started from another folder: Windows' icon loader also looks in the
# program's own folder (before the working folder), so the icon beside the
# program is found where Linux would report it missing. The program takes
# no arguments: stray ones must not stop it ---
mkdir "$work/elsewhere"
start_program_in "$work/elsewhere" --help --bogus -x
window=$(wait_for_window Parrotine 120) || fail "no window titled Parrotine"
wait_until 30 icon_is "$window" "$with_icon" || fail "the icon beside the program was not used"
close_window "$window"
expect_clean_exit "$PROGRAM_PID" "the program started from another folder"

# --- A copy of the program in a folder without trigram.ico: the toolkit's
# error, and the window opens all the same ---
mkdir "$work/alone"
cp "$PARROTINE" "$work/alone/"
PARROTINE=$work/alone/$(basename "$PARROTINE")
start_program
wait_for_window "Parrotine Error" 120 >/dev/null || fail "no error about the missing icon"
window=$(wait_for_window Parrotine 120) || fail "no window titled Parrotine"
dismiss_error_box
[ "$(icon_of "$window")" != "$with_icon" ] || fail "trigram.ico's icon appeared without the file"
close_window "$window"
expect_clean_exit "$PROGRAM_PID" "the program started without its icon"
echo "icon file under Wine: all checks passed"
