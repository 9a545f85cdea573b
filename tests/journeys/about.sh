#!/usr/bin/env bash
# About: the About button, reached by the keyboard, opens the About box;
# Escape closes it; the window keeps what its boxes held, and the keyboard
# goes on from the About button.
source "$(dirname "$0")/journey.sh"

start_program
pid=$PROGRAM_PID
window=$(wait_for_window Parrotine 120) || fail "no window titled Parrotine"
focus_window "$window"
box_takes "the sample" new || fail "the input box does not take keys: it holds $(focused_box_said)"
press_tab "$TABS_TO_OUTPUT"
box_takes "the output" || fail "Tab did not reach the output box: it holds $(focused_box_said)"
press_tab $((TABS_TO_OUTPUT - TABS_TO_ABOUT)) shift
press_keys space
dismiss_window "$ABOUT_TITLE" Escape "About box"
visible_windows Parrotine >/dev/null || fail "the window went with the About box"

focus_window "$window"
press_tab $((TABS_TO_OUTPUT - TABS_TO_ABOUT))
wait_for_focused_box "$(hex_of_text "the output")" || fail "the output box lost its text, or the keyboard is not on About"
press_tab "$TABS_TO_OUTPUT" shift
wait_for_focused_box "$(hex_of_text "the sample")" || fail "the input box lost its text"

close_window "$window"
expect_clean_exit "$pid"
journey_passed
