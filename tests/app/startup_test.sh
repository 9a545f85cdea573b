#!/usr/bin/env bash
# Starts the real program as a user would: with stray arguments, with and
# without its icon file in the working folder, twice at once; checks where
# the keyboard starts; then closes it.
set -euo pipefail
PARROTINE=$1
source "$(dirname "$0")/x11_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Beside its icon, with options the program must ignore.
cd "$(dirname "$PARROTINE")"
"$PARROTINE" --help --bogus -x >"$work/out.txt" 2>&1 &
pid=$!
window=$(wait_for_window Parrotine) || fail "no window titled Parrotine"
has_icon "$window" || fail "the window has no icon"
# Given the keyboard (no window manager runs here, so the window under the
# pointer has it), the window has it in the input box: keys typed before
# any click land there, even with the pointer over the output box, and one
# Tab on is the spinner with its 10.
move_pointer $(point_in_window "$window" $OUTPUT_BOX)
xdotool type ready
wait_for_focused_box "$(hex_of_text ready)" || fail "the first focus was not on the input box"
xdotool key BackSpace
press_tab "$TABS_TO_WORD_COUNT"
wait_for_focused_box "$(hex_of_text 10)" || fail "one Tab from the first focus is not the spinner"
# The toolkit's assertions are off: the one its sizer check raises at every
# start (a centring flag beside wxEXPAND) must not show a box, nor may anything
# else.
wait_until_settled "$window"
others=$(xdotool search --onlyvisible --name '.+' | grep -vx "$window" || true)
[ -z "$others" ] || fail "another window opened: $(xdotool getwindowname $others)"

# The About button, reached by the keyboard, opens the toolkit's About box;
# closing it leaves the window as it was.
click_in_window "$window" $INPUT_BOX
press_tab "$TABS_TO_ABOUT"
xdotool key space
about=$(wait_for_window "About Parrotine" 50) || fail "the About box did not open"
move_pointer $(point_in_window "$about" 50 50)
xdotool key Escape
wait_for_no_window "About Parrotine" || fail "the About box did not close"
visible_windows Parrotine >/dev/null || fail "the window went with the About box"

# A second start opens a second, independent window.
"$PARROTINE" >/dev/null 2>&1 &
second=$!
wait_for_window_count Parrotine 2 || fail "no second window"
close_window "$(visible_windows Parrotine | grep -vx "$window" | head -n 1)"
expect_clean_exit "$second" "the second program"

close_window "$window"
expect_clean_exit "$pid"
if grep -qi -e usage -e "unknown option" -e bogus "$work/out.txt"; then
    fail "the command line was parsed: $(cat "$work/out.txt")"
fi

# In a folder without the icon the window still opens and the toolkit says why
# it has no icon.
cd "$work"
"$PARROTINE" >/dev/null 2>&1 &
pid=$!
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
    "$PARROTINE" >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window Parrotine) || fail "no window with a $damage icon file"
    if [ "$damage" != cut-in-pictures ] && has_icon "$window"; then
        fail "a $damage icon file gave an icon"
    fi
    wait_until_settled "$window"
    dismiss_error_box
    close_window "$window"
    expect_clean_exit "$pid" "the program started with a $damage icon file"
done
echo "startup: all checks passed"
