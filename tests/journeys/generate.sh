#!/usr/bin/env bash
# Generate: a sample pasted from the clipboard, the word count typed, and
# Generate pressed from the keyboard twice; each output, read back and
# copied out through the clipboard, is the independent reference
# generator's. Each sample in a fresh start: an ASCII one, the same lines
# ended by every kind of line break (CR LF, CR, U+2028, U+2029), which the
# program reads as the same lines, and, where the program hands the text
# over in a code page, characters of it and characters outside it. The
# ASCII sample is used twice, so a fresh start is seen to repeat its
# outputs. Then, with "All characters" ticked by the keyboard, samples in
# other languages and scripts against that mode's reference, and the ASCII
# sample again, which gives the same outputs in both modes.
# PARROTINE_SAMPLES names fewer samples, if set.
source "$(dirname "$0")/journey.sh"
samples=${PARROTINE_SAMPLES:-$GENERATE_SAMPLES}
all_characters_samples="french german russian greek chinese japanese emoji"

words=25
presses=2
/usr/bin/python3 "$JOURNEYS_DIR/tools/samples.py" "$JOURNEY_WORK" "$words" "$presses" \
    "$SAMPLE_ENCODING" "$PASTE_KEEPS" $samples ascii $all_characters_samples \
    || fail "the samples could not be written"

# run_once SAMPLE [all-characters]: one start of the program, checked
# against the reference, with "All characters" ticked if asked.
run_once() {
    local sample=$1 mode=${2:-} pid window expected
    start_program
    pid=$PROGRAM_PID
    window=$(wait_for_window Parrotine 120) || fail "no window"
    focus_window "$window"
    box_takes ready new || fail "the input box does not take keys: it holds $(focused_box_said)"
    copy_to_clipboard "$JOURNEY_WORK/$sample.txt"
    press_keys ctrl+a ctrl+v
    wait_for_focused_box "$(hex_of_file "$JOURNEY_WORK/$sample.pasted")" \
        || fail "$sample: the paste did not arrive whole: $(focused_box_said)"
    if [ "$mode" = all-characters ]; then
        # Ticked by Space; had Tab stopped on About instead, its box would
        # open and the outputs below would not come.
        press_tab "$TABS_TO_ALL_CHARACTERS"
        press_keys space
        press_tab "$TABS_TO_ALL_CHARACTERS" shift
        wait_for_focused_box "$(hex_of_file "$JOURNEY_WORK/$sample.pasted")" \
            || fail "$sample: shift+Tab from All characters did not lead back to the input box"
    fi
    press_tab "$TABS_TO_WORD_COUNT"
    box_takes "$words" || fail "$sample: the spinner does not take $words: it holds $(focused_box_said)"
    press_tab $((TABS_TO_GENERATE - TABS_TO_WORD_COUNT))
    while read -r expected; do
        press_keys space
        press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
        wait_for_focused_box "$expected" \
            || fail "$sample: the output is not the reference's:
$(focused_box_said)
expected:
$(text_of_hex "$expected")"
        copy_out_of_focused_box "$expected" \
            || fail "$sample: the output came out of the clipboard as: $(text_of_hex "$(clipboard_hex)")"
        echo "$sample${mode:+ ($mode)}: $(text_of_hex "$expected")"
        press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE)) shift
    done <"$JOURNEY_WORK/$sample.expected"
    close_window "$window"
    expect_clean_exit "$pid"
}

for sample in $samples ascii; do
    run_once "$sample"
done
for sample in $all_characters_samples ascii; do
    run_once "$sample" all-characters
done
journey_passed "samples: $samples; with all characters: $all_characters_samples ascii"
