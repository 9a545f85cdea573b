#!/usr/bin/env bash
# Save: after Generate on a pasted sample (its output the reference
# generator's), Ctrl+S brings the file chooser titled "Save Output As"; a
# new path typed there gets exactly the output box's bytes. After a
# second Generate, saving to the same path asks first (the chooser's own
# question, OVERWRITE_QUESTION): the file is untouched while it asks, and
# holds the new output once the question is answered.
source "$(dirname "$0")/journey.sh"

CHOOSER="Save Output As"

start_main_window

target=$JOURNEY_WORK/saved.txt
file_holds() { [ -e "$target" ] && [ "$(hex_of_file "$target")" = "$1" ]; }
# The reference generator's outputs for the sample, at the word count the
# window starts with: the first and second press of Generate.
words=$FIRST_WORD_COUNT
/usr/bin/python3 "$JOURNEYS_DIR/tools/samples.py" "$JOURNEY_WORK" "$words" 2 \
    "$SAMPLE_ENCODING" "$PASTE_KEEPS" ascii || fail "the sample could not be written"
mapfile -t outputs <"$JOURNEY_WORK/ascii.expected"

# generate_gives HEX: Generate pressed from the keyboard, starting in the
# input box; the output box, where the keyboard is left, then holds HEX.
generate_gives() {
    press_tab "$TABS_TO_GENERATE"
    press_keys space
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
    wait_for_focused_box "$1" || fail "the output is not the reference's: $(text_of_hex "$(focused_box_hex)")"
}

# save_to PATH: Ctrl+S from the output box and the path chosen. Sets
# questions to the number of windows titled as the chooser's question
# while the chooser is up, before the path is chosen.
save_to() {
    local chooser
    press_keys ctrl+s
    chooser=$(wait_for_window "$CHOOSER" 120) || fail "Ctrl+S brought no window titled $CHOOSER"
    questions=$({ visible_windows "$OVERWRITE_QUESTION" || true; } | wc -l)
    choose_file "$chooser" "$(chooser_path "$1")"
}

click_in_window "$dialog" $INPUT_BOX
copy_to_clipboard "$JOURNEY_WORK/ascii.txt"
press_keys ctrl+a ctrl+v
wait_for_focused_box "$(hex_of_file "$JOURNEY_WORK/ascii.pasted")" || fail "the sample's paste did not arrive whole"
first=${outputs[0]}
generate_gives "$first"
save_to "$target"
chooser_answers "$(chooser_path "$target")" no_visible_window "$CHOOSER" \
    || fail "the chooser did not take $target"
wait_until 60 file_holds "$first" || fail "the file does not hold the output's bytes"
echo "saved to a new file: its bytes are the output's: $(text_of_hex "$first")"

click_in_window "$dialog" $INPUT_BOX
second=${outputs[1]}
generate_gives "$second"
save_to "$target"
chooser_answers "$(chooser_path "$target")" window_count_is "$OVERWRITE_QUESTION" $((questions + 1)) \
    || fail "saving over the file did not ask first; the windows shown: $(shown_window_titles)"
file_holds "$first" || fail "the file changed before the question was answered"
question=$(visible_windows "$OVERWRITE_QUESTION" | tail -n 1)
focus_window "$question"
press_keys Return
wait_for_no_window "$CHOOSER" || fail "the chooser stayed after the question was answered"
wait_until 60 file_holds "$second" || fail "the file does not hold the new output"
echo "saving over the file asked first, then replaced it with: $(text_of_hex "$second")"
[ -z "$(find "$JOURNEY_WORK" -name '*.tmp')" ] || fail "a temporary file was left: $(find "$JOURNEY_WORK" -name '*.tmp')"

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
