#!/usr/bin/env bash
# The program's icon file, trigram.ico, read from the folder it is started
# in: without it, or with a damaged one, the window still opens, and the
# toolkit says why there is no icon.
set -euo pipefail
PARROTINE=$1
source "$(dirname "$0")/../journeys/desktop.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# In a folder without the icon the window still opens and the toolkit says why
# it has no icon.
start_program_in "$work"
pid=$PROGRAM_PID
window=$(wait_for_window Parrotine) || fail "no window without the icon file"
wait_for_window "Parrotine Error" >/dev/null || fail "no error about the missing icon"
if has_icon "$window"; then fail "an icon appeared from nowhere"; fi
dismiss_error_box
close_window "$window"
expect_clean_exit "$pid" "the program started without its icon"

# A damaged icon file never stops the program. When the damage is in the
# file's header or it is no icon at all, the window has no icon; cut short
# inside the pictures, the toolkit still shows the part it could read.
icon=$(dirname "$PARROTINE")/trigram.ico
for damage in cut-in-header cut-in-pictures not-an-icon; do
    case $damage in
        cut-in-header) head -c 60 "$icon" >"$work/trigram.ico" ;;
        cut-in-pictures) head -c 700 "$icon" >"$work/trigram.ico" ;;
        not-an-icon) printf 'plain text, not an icon\n' >"$work/trigram.ico" ;;
    esac
    start_program_in "$work"
    pid=$PROGRAM_PID
    window=$(wait_for_window Parrotine) || fail "no window with a $damage icon file"
    if [ "$damage" != cut-in-pictures ] && has_icon "$window"; then
        fail "a $damage icon file gave an icon"
    fi
    wait_until_settled "$window"
    dismiss_error_box
    close_window "$window"
    expect_clean_exit "$pid" "the program started with a $damage icon file"
done
echo "icon file: all checks passed"
