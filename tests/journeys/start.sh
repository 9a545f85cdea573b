#!/usr/bin/env bash
# Start: the program opens its window, titled Parrotine, with what tells the
# desktop which program and icon it is; stray arguments change nothing; the
# keyboard starts in the input box and Tab and shift+Tab take it through
# every control in order; a second start opens a second window; closing a
# window ends its program with status 0.
source "$(dirname "$0")/journey.sh"

start_program --help --bogus -x
pid=$PROGRAM_PID
window=$(wait_for_window Parrotine 120) || fail "no window titled Parrotine: $(cat "$PROGRAM_OUTPUT")"
expect_window_identity "$window"

# Given the keyboard, the window has it in the input box: keys typed before
# any click land there, even with the pointer over the output box.
move_pointer $(point_in_window "$window" $OUTPUT_BOX)
focus_window "$window"
box_takes ready new || fail "the first focus was not on the input box: it holds $(focused_box_said)"
# Nothing else opened: no error box, no assertion from the toolkit.
others=$(shown_windows | grep -vx "$window" || true)
[ -z "$others" ] || fail "another window opened: $(for id in $others; do window_title "$id"; done)"

# Tab through every control: the spinner with its first number, Generate
# (pressed: the sample is too short, so the output box says so), About, and
# the output box with that message; then shift+Tab back the same way.
too_little="Generated output invalid.  Are you sure you have enough input text?"
press_tab "$TABS_TO_WORD_COUNT"
wait_for_focused_box "$(hex_of_text "$FIRST_WORD_COUNT")" || fail "one Tab from the input box is not the spinner"
press_tab $((TABS_TO_GENERATE - TABS_TO_WORD_COUNT))
press_keys space
press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
wait_for_focused_box "$(hex_of_text "$too_little")" \
    || fail "Tab did not reach Generate and then the output box: it holds $(focused_box_said)"
press_tab $((TABS_TO_OUTPUT - TABS_TO_WORD_COUNT)) shift
wait_for_focused_box "$(hex_of_text "$FIRST_WORD_COUNT")" || fail "shift+Tab from the output box did not lead back to the spinner"
press_tab "$TABS_TO_WORD_COUNT" shift
wait_for_focused_box "$(hex_of_text ready)" || fail "shift+Tab did not lead back to the input box as it was"

# A second start opens a second, independent window.
start_program
second=$PROGRAM_PID
wait_for_window_count Parrotine 2 || fail "no second window"
close_window "$(visible_windows Parrotine | grep -vx "$window" | head -n 1)"
expect_clean_exit "$second" "the second program"
visible_windows Parrotine >/dev/null || fail "the first window went with the second"

close_window "$window"
expect_clean_exit "$pid"
if grep -qi -e usage -e "unknown option" -e bogus "$PROGRAM_OUTPUT"; then
    fail "the command line was parsed: $(cat "$PROGRAM_OUTPUT")"
fi
journey_passed
