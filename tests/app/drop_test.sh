#!/usr/bin/env bash
# Drags selected text out of another program and drops it on Parrotine with
# the real pointer, at places taken from the window's geometry: on the input
# box, on the output box and on the dialog's background, a drop replaces the
# whole sample and leaves the output as it was.
set -euo pipefail
PARROTINE=$1
DRAG_SOURCE=$2
source "$(dirname "$0")/x11_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

(cd "$(dirname "$PARROTINE")" && exec "$PARROTINE") >/dev/null 2>&1 &
pid=$!
dialog=$(wait_for_window Parrotine) || fail "no Parrotine window"

# drag_and_drop TEXT PX PY: starts the drag source with TEXT selected,
# presses on it, and lets go PX percent across and PY percent down the
# dialog. The pointer is moved on only once it has arrived, so that both
# programs see every step.
drag_and_drop() {
    local text=$1 press_x press_y x y
    "$DRAG_SOURCE" "$text" >"$work/source.out" 2>/dev/null &
    source_pid=$!
    wait_until 100 test -s "$work/source.out" || fail "the drag source did not show itself"
    read -r press_x press_y <"$work/source.out"
    move_pointer "$press_x" "$press_y"
    xdotool mousedown 1
    move_pointer $((press_x + 20)) $((press_y + 20))
    read -r x y < <(point_in_window "$dialog" "$2" "$3")
    for nudge in 0 1 2 3; do
        move_pointer $((x + nudge % 2)) "$y"
    done
    xdotool mouseup 1
}

end_drag_source() {
    kill "$source_pid" 2>/dev/null || true
    wait "$source_pid" 2>/dev/null || true
}

# drop_replaces WHAT TEXT PX PY: a drop there replaces the whole sample.
# A drop let go before Parrotine had answered the drag is cancelled by the
# drag source; such a drop is tried again, a drop that went wrong is not.
drop_replaces() {
    local what=$1 text=$2
    for _ in 1 2 3; do
        drag_and_drop "$text" "$3" "$4"
        if wait_until 30 box_holds "$dialog" $INPUT_BOX "$text"; then
            end_drag_source
            box_holds "$dialog" $OUTPUT_BOX "previous result" || fail "a drop on the $what changed the output"
            echo "dropped on the $what: the sample is now '$text'"
            sample=$text
            return 0
        fi
        end_drag_source
        xclip -o -selection primary >"$work/input.txt" 2>/dev/null || true
        [ "$(cat "$work/input.txt")" = "$sample" ] \
            || fail "a drop on the $what gave '$(cat "$work/input.txt")', not '$text'"
    done
    fail "no drop on the $what arrived"
}

sample="first sample"
click_in_window "$dialog" $OUTPUT_BOX
xdotool type "previous result"
click_in_window "$dialog" $INPUT_BOX
xdotool type "$sample"
wait_for_focused_box "$(hex_of_text "$sample")" || fail "typing did not reach the input box"

drop_replaces "input box" "dropped on the input box" $INPUT_BOX
drop_replaces "output box" "dropped on the output box" $OUTPUT_BOX
drop_replaces "background" "dropped on the background" $DIALOG_GAP

close_window "$dialog"
expect_clean_exit "$pid"
echo "drop: all checks passed"
