#!/usr/bin/env bash
# Save: after Generate, Ctrl+S brings the file chooser titled "Save Output
# As"; a new path typed there gets exactly the output box's bytes. After a
# second Generate, saving to the same path asks first (the chooser's own
# question, OVERWRITE_QUESTION): the file is untouched while it asks, and
# holds the new output once the question is answered.
source "$(dirname "$0")/journey.sh"

CHOOSER="Save Output As"

start_main_window

target=$JOURNEY_WORK/saved.txt
file_holds() { [ -e "$target" ] && [ "$(hex_of_file "$target")" = "$1" ]; }
focused_box_is_not() { [ "$(focused_box_hex)" != "$1" ]; }

# generate_from OLD_HEX: Generate pressed from the keyboard, starting in the
# input box; waits until the output box holds something else than OLD_HEX
# and prints it in hex. The keyboard is left in the input box.
generate_from() {
    press_tab "$TABS_TO_GENERATE"
    press_keys space
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
    wait_until 100 focused_box_is_not "$1" || fail "Generate gave no new output"
    focused_box_hex
}

# save_to PATH: Ctrl+S from the output box and the path chosen.
save_to() {
    local chooser
    press_keys ctrl+s
    chooser=$(wait_for_window "$CHOOSER" 300) || fail "Ctrl+S brought no window titled $CHOOSER"
    choose_file "$chooser" "$(chooser_path "$1")"
}

click_in_window "$dialog" $INPUT_BOX
wait_until 20 box_takes "The parrot said the words again, and then again, until the words were its own." \
    || fail "typing did not reach the input box"
first=$(generate_from "")
save_to "$target"
wait_for_no_window "$CHOOSER" || fail "the chooser did not take $target"
wait_until 100 file_holds "$first" || fail "the file does not hold the output's bytes"
echo "saved to a new file: its bytes are the output's: $(text_of_hex "$first")"

click_in_window "$dialog" $INPUT_BOX
second=$(generate_from "$first")
questions=$({ visible_windows "$OVERWRITE_QUESTION" || true; } | wc -l)
save_to "$target"
wait_for_window_count "$OVERWRITE_QUESTION" $((questions + 1)) \
    || fail "saving over the file did not ask first"
file_holds "$first" || fail "the file changed before the question was answered"
question=$(visible_windows "$OVERWRITE_QUESTION" | tail -n 1)
focus_window "$question"
press_keys Return
wait_for_no_window "$CHOOSER" || fail "the chooser stayed after the question was answered"
wait_until 100 file_holds "$second" || fail "the file does not hold the new output"
echo "saving over the file asked first, then replaced it with: $(text_of_hex "$second")"
[ -z "$(find "$JOURNEY_WORK" -name '*.tmp')" ] || fail "a temporary file was left: $(find "$JOURNEY_WORK" -name '*.tmp')"

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
