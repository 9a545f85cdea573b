#!/usr/bin/env bash
# Drop: text dragged out of another program with the pointer and dropped on
# Parrotine, at places taken from the window's geometry, replaces the whole
# sample wherever it lands (each control, and the dialog's background), and
# the output box keeps its text. Then files, offered as the desktop's file
# managers offer them (FILE_DROP_OFFERS): a UTF-8 file's text becomes the
# sample, and Generate trains on it as the reference generator does; a
# file that cannot be used (an empty one, a folder) gets its message box,
# closed by the keyboard, and the sample and the output stay.
source "$(dirname "$0")/journey.sh"
need_drag_source

start_main_window

# drop_gives WHAT HEX PX PY SOURCE_ARGUMENT...: a drop there makes the whole
# sample those bytes (read back from the box), and the output stays. A drop
# let go before the drag had started, or before Parrotine had answered it,
# never arrives; such a drop is tried again, a drop that went wrong is not.
drop_gives() {
    local what=$1 hex=$2 px=$3 py=$4
    shift 4
    for _ in 1 2 3; do
        drag_and_drop "$dialog" "$px" "$py" "$@"
        if wait_until 20 box_holds_hex "$dialog" $INPUT_BOX "$hex"; then
            end_drag_source
            wait_until 20 box_holds_hex "$dialog" $OUTPUT_BOX "$output_hex" \
                || fail "a drop of the $what changed the output"
            echo "dropped the $what: the sample is now '$(text_of_hex "$hex")'"
            sample_hex=$hex
            return 0
        fi
        echo "a drop of the $what did not arrive; once more"
        end_drag_source
        box_holds_hex "$dialog" $INPUT_BOX "$sample_hex" \
            || fail "a drop of the $what gave '$(text_of_hex "$(focused_box_hex)")', not '$(text_of_hex "$hex")'"
    done
    fail "no drop of the $what arrived"
}

# drop_replaces WHERE TEXT PX PY: text dropped there replaces the whole
# sample.
drop_replaces() { drop_gives "text on the $1" "$(hex_of_text "$2")" "$3" "$4" "$2"; }

FILE_REFUSED="Cannot use the dropped file"

# drop_is_refused WHAT OFFER FILE: the file dropped on the input box gets
# its message box, which the keyboard closes; the sample and the output
# stay. A drop that did not arrive shows no box, and is tried again.
drop_is_refused() {
    local what=$1 box
    for _ in 1 2 3; do
        drag_and_drop "$dialog" $INPUT_BOX "--$2" "$3"
        if box=$(wait_for_window "$FILE_REFUSED" 30); then
            end_drag_source
            focus_window "$box"
            press_keys Return
            wait_for_no_window "$FILE_REFUSED" || fail "the message box for the $what did not close"
            wait_until 20 box_holds_hex "$dialog" $INPUT_BOX "$sample_hex" \
                || fail "the $what changed the sample to '$(text_of_hex "$(focused_box_hex)")'"
            wait_until 20 box_holds_hex "$dialog" $OUTPUT_BOX "$output_hex" \
                || fail "the $what changed the output"
            echo "dropped the $what ($2): refused in a message box, the sample kept"
            return 0
        fi
        echo "a drop of the $what ($2) did not arrive; once more"
        end_drag_source
        box_holds_hex "$dialog" $INPUT_BOX "$sample_hex" \
            || fail "the $what gave '$(text_of_hex "$(focused_box_hex)")' and no message"
    done
    fail "no drop of the $what arrived"
}

# generate_gives HEX: Generate pressed from the keyboard, starting in the
# input box; the output box then holds those bytes.
generate_gives() {
    click_in_window "$dialog" $INPUT_BOX
    press_tab "$TABS_TO_GENERATE"
    press_keys space
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
    wait_for_focused_box "$1" || fail "the output is not the reference's:
$(text_of_hex "$(focused_box_hex)")
expected:
$(text_of_hex "$1")"
    output_hex=$1
}

sample_hex=$(hex_of_text "first sample")
PROGRAM_COPIED="previous result"
output_hex=$(hex_of_text "$PROGRAM_COPIED")
click_in_window "$dialog" $OUTPUT_BOX
wait_until 20 box_takes "previous result" || fail "typing did not reach the output box"
copy_out_of_focused_box "$output_hex" || fail "the clipboard did not take the output"
click_in_window "$dialog" $INPUT_BOX
wait_until 10 box_takes "first sample" || fail "typing did not reach the input box"

drop_replaces "input box" "dropped on the input box" $INPUT_BOX
drop_replaces "word count" "dropped on the word count" $WORD_COUNT
drop_replaces "Generate button" "dropped on Generate" $GENERATE_BUTTON
drop_replaces "About button" "dropped on About" $ABOUT_BUTTON
drop_replaces "All characters box" "dropped on All characters" $ALL_CHARACTERS
drop_replaces "output box" "dropped on the output box" $OUTPUT_BOX
drop_replaces "background" "dropped on the background" $DIALOG_GAP

# Files. The word count is set first; the program has not generated yet, so
# its random sequence starts where the reference's does, and each offer's
# Generate takes the next output.
words=25
read -r -a offers <<<"$FILE_DROP_OFFERS"
if [ ${#offers[@]} -eq 0 ]; then
    not_here "file drops: ${FILE_DROP_REASON:-this desktop cannot deliver them}"
else
    /usr/bin/python3 "$JOURNEYS_DIR/tools/samples.py" "$JOURNEY_WORK" "$words" "${#offers[@]}" \
        "$SAMPLE_ENCODING" "" file || fail "the file's sample could not be written"
    : >"$JOURNEY_WORK/empty.txt"
    mkdir "$JOURNEY_WORK/folder"
    click_in_window "$dialog" $INPUT_BOX
    press_tab "$TABS_TO_WORD_COUNT"
    wait_until 10 box_takes "$words" || fail "the spinner does not take $words"
    # Back by the keyboard: under Wine a click into the input box where the
    # pointer already stood left the keyboard in the spinner.
    press_tab "$TABS_TO_WORD_COUNT" shift
    mapfile -t outputs <"$JOURNEY_WORK/file.expected"
    file_hex=$(hex_of_file "$JOURNEY_WORK/file.pasted")
    for i in "${!offers[@]}"; do
        offer=${offers[i]}
        click_in_window "$dialog" $INPUT_BOX
        wait_until 30 box_takes "before the $offer file" \
            || fail "typing did not reach the input box: '$(text_of_hex "$(focused_box_hex)")'"
        sample_hex=$(hex_of_text "before the $offer file")
        drop_gives "UTF-8 file ($offer)" "$file_hex" $INPUT_BOX "--$offer" "$JOURNEY_WORK/file.txt"
        generate_gives "${outputs[i]}"
        echo "Generate on the $offer file: $(text_of_hex "${outputs[i]}")"
        drop_is_refused "empty file" "$offer" "$JOURNEY_WORK/empty.txt"
        drop_is_refused "folder" "$offer" "$JOURNEY_WORK/folder"
    done
fi

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
