#!/usr/bin/env bash
# Undo: words typed into the input box go back a word at a time with
# Ctrl+Z, to the text before the typing; text dropped on the box replaces
# the whole sample in one step, which Ctrl+Z takes back and Ctrl+Y (and
# Ctrl+Shift+Z) does again.
source "$(dirname "$0")/journey.sh"
need_drag_source

start_main_window

# expect_sample TEXT WHAT: the input box comes to hold exactly TEXT.
expect_sample() {
    wait_for_focused_box "$(hex_of_text "$1")" \
        || fail "$2 gave '$(text_of_hex "$(focused_box_hex)")', not '$1'"
}

click_in_window "$dialog" $INPUT_BOX
box_takes "the sample before " new || fail "typing did not reach the input box"
# Reading the box back selected all of it: the typing goes after it.
press_keys ctrl+End
type_text "two words"
expect_sample "the sample before two words" "typing"
press_keys ctrl+z
expect_sample "the sample before two " "Ctrl+Z after typing"
press_keys ctrl+z
expect_sample "the sample before " "a second Ctrl+Z"
echo "typed words went back a word at a time, to the text before the typing"

dropped="dropped text: Naïve café — “quoted” Привет 日本語 🦜"
drag_and_drop "$dialog" $INPUT_BOX "$dropped"
[[ $DRAG_END == "ended dropped "* ]] || fail "Parrotine did not take the drop: $DRAG_END"
box_holds_hex "$dialog" $INPUT_BOX "$(hex_of_text "$dropped")" \
    || fail "the drop left the sample $(focused_box_said), not '$dropped'"
press_keys ctrl+z
expect_sample "the sample before " "Ctrl+Z after the drop"
press_keys ctrl+y
expect_sample "$dropped" "Ctrl+Y after undoing the drop"
press_keys ctrl+z ctrl+shift+z
expect_sample "$dropped" "Ctrl+Z then Ctrl+Shift+Z"
echo "the drop was one step: undone to the sample before, and done again"

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
