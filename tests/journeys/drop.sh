#!/usr/bin/env bash
# Drop: text dragged out of another program with the pointer and dropped on
# Parrotine, at places taken from the window's geometry, replaces the whole
# sample wherever it lands (each control, and the dialog's background), and
# the output box keeps its text.
source "$(dirname "$0")/journey.sh"
drag_source_program >/dev/null \
    || skip "no drag source: PARROTINE_DRAG_SOURCE is not set, and Python's GTK bindings are missing"

start_program
pid=$PROGRAM_PID
dialog=$(wait_for_window Parrotine 300) || fail "no Parrotine window"
focus_window "$dialog"

# drag_and_drop TEXT PX PY: starts the drag source with TEXT selected,
# presses on it, and lets go PX percent across and PY percent down the
# dialog. The pointer is moved on only once it has arrived, so that both
# programs see every step.
drag_and_drop() {
    local text=$1 press_x press_y x y
    start_drag_source "$text"
    read -r press_x press_y <<<"$DRAG_SOURCE_POINT"
    move_pointer "$press_x" "$press_y"
    press_button
    move_pointer $((press_x + 20)) $((press_y + 20))
    read -r x y < <(point_in_window "$dialog" "$2" "$3")
    for nudge in 0 1 2 3; do
        move_pointer $((x + nudge % 2)) "$y"
    done
    # A drop counts only if Parrotine has answered the drag by the time the
    # button goes up. Where it serves the clipboard itself, once it has
    # handed that over it has handled every event sent to it before, the
    # drag's too.
    if $CLIPBOARD_SERVED_BY_PROGRAM; then
        clipboard_holds "$(hex_of_text "previous result")" \
            || fail "Parrotine no longer owns the clipboard: $(text_of_hex "$(clipboard_hex)")"
    fi
    release_button
}

# drop_replaces WHAT TEXT PX PY: a drop there replaces the whole sample. A
# drop let go before the drag had started, or before Parrotine had answered
# it, never arrives; such a drop is tried again, a drop that went wrong is
# not.
drop_replaces() {
    local what=$1 text=$2
    for _ in 1 2 3; do
        drag_and_drop "$text" "$3" "$4"
        if wait_until 20 box_holds "$dialog" $INPUT_BOX "$text"; then
            end_drag_source
            wait_until 20 box_holds "$dialog" $OUTPUT_BOX "previous result" \
                || fail "a drop on the $what changed the output"
            echo "dropped on the $what: the sample is now '$text'"
            sample=$text
            return 0
        fi
        echo "a drop on the $what did not arrive; once more"
        end_drag_source
        box_holds "$dialog" $INPUT_BOX "$sample" \
            || fail "a drop on the $what gave '$(text_of_hex "$(focused_box_hex)")', not '$text'"
    done
    fail "no drop on the $what arrived"
}

sample="first sample"
click_in_window "$dialog" $OUTPUT_BOX
wait_until 20 box_takes "previous result" || fail "typing did not reach the output box"
copy_out_of_focused_box "$(hex_of_text "previous result")" || fail "the clipboard did not take the output"
click_in_window "$dialog" $INPUT_BOX
wait_until 10 box_takes "$sample" || fail "typing did not reach the input box"

drop_replaces "input box" "dropped on the input box" $INPUT_BOX
drop_replaces "word count" "dropped on the word count" $WORD_COUNT
drop_replaces "Generate button" "dropped on Generate" $GENERATE_BUTTON
drop_replaces "About button" "dropped on About" $ABOUT_BUTTON
drop_replaces "output box" "dropped on the output box" $OUTPUT_BOX
drop_replaces "background" "dropped on the background" $DIALOG_GAP

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
