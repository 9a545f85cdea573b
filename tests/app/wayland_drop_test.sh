#!/usr/bin/env bash
# Drags selected text out of another program natively on Wayland and drops
# it on Parrotine with the session's pointer, at places taken from the
# window's geometry: on the input box, on the output box and on the
# dialog's background, a drop replaces the whole sample and leaves the
# output as it was.
set -euo pipefail
PARROTINE=$1
DRAG_SOURCE=$2
INPUT=$3
source "$(dirname "$0")/wayland_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; end_wayland_session; rm -rf "$work"' EXIT

start_wayland_session "$INPUT"
(cd "$(dirname "$PARROTINE")" && exec "$PARROTINE") >/dev/null 2>&1 &
pid=$!
dialog=$(wait_for_window Parrotine) || fail "no Parrotine window"

# drag_and_drop TEXT PX PY: starts the drag source with TEXT selected,
# presses on it, and lets go PX percent across and PY percent down the
# dialog. The source prints where to press within its own window, which
# Wayland places; the compositor's tree says where.
drag_and_drop() {
    local text=$1 source_window press_x press_y x y
    "$DRAG_SOURCE" "$text" >"$work/source.out" 2>/dev/null &
    source_pid=$!
    source_window=$(wait_for_window "Drag Source") || fail "the drag source opened no window"
    wait_until 100 test -s "$work/source.out" || fail "the drag source did not show itself"
    read -r press_x press_y < <(point_in_window "$source_window" 0 0)
    read -r x y <"$work/source.out"
    press_x=$((press_x + x)) press_y=$((press_y + y))
    move_pointer "$press_x" "$press_y"
    input_do press
    move_pointer $((press_x + 20)) $((press_y + 20))
    read -r x y < <(point_in_window "$dialog" "$2" "$3")
    for nudge in 0 1 2 3; do
        move_pointer $((x + nudge % 2)) "$y"
    done
    # The drop counts only if Parrotine has answered the drag by the time
    # the button goes up. It owns the clipboard: once it has handed that
    # over, it has handled every event sent to it before, the drag's too.
    clipboard_holds "$(hex_of_text "previous result")" || fail "Parrotine no longer owns the clipboard"
    input_do release
}

end_drag_source() {
    kill "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
    wait_for_no_window "Drag Source" || fail "the drag source's window stayed"
}

# drop_replaces WHAT TEXT PX PY: a drop there replaces the whole sample.
# A drop let go before the source had started its drag never arrives; such
# a drop is tried again, a drop that went wrong is not.
drop_replaces() {
    local what=$1 text=$2
    for _ in 1 2 3; do
        drag_and_drop "$text" "$3" "$4"
        # The dropped text comes from the source after the drop: it stays
        # until the sample is read back.
        if wait_until 15 box_holds "$dialog" $INPUT_BOX "$text"; then
            end_drag_source
            wait_until 20 box_holds "$dialog" $OUTPUT_BOX "previous result" || fail "a drop on the $what changed the output"
            echo "dropped on the $what: the sample is now '$text'"
            sample=$text
            return 0
        fi
        echo "a drop on the $what did not arrive; once more"
        end_drag_source
        box_holds "$dialog" $INPUT_BOX "$sample" \
            || fail "a drop on the $what gave '$(wl-paste -n --primary)', not '$text'"
    done
    fail "no drop on the $what arrived"
}

sample="first sample"
click_in_window "$dialog" $OUTPUT_BOX
type_text "previous result"
wait_for_focused_box "$(hex_of_text "previous result")" || fail "typing did not reach the output box"
copy_out_of_focused_box "$(hex_of_text "previous result")" || fail "the clipboard did not take the output"
click_in_window "$dialog" $INPUT_BOX
type_text "$sample"
wait_for_focused_box "$(hex_of_text "$sample")" || fail "typing did not reach the input box"

drop_replaces "input box" "dropped on the input box" $INPUT_BOX
drop_replaces "output box" "dropped on the output box" $OUTPUT_BOX
drop_replaces "background" "dropped on the background" $DIALOG_GAP

close_window "$dialog"
expect_clean_exit "$pid"
echo "wayland drop: all checks passed"
