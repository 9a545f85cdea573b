#!/usr/bin/env bash
# Drags selected text out of another program and drops it on Parrotine with
# the real mouse: dropped on the dialog's own area it replaces the sample.
set -euo pipefail
PARROTINE=$1
DRAG_SOURCE=$2
source "$(dirname "$0")/x11_session.sh"
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT

cd "$(dirname "$PARROTINE")"
"$PARROTINE" >/dev/null 2>&1 &
pid=$!
dialog=$(wait_for_window Parrotine) || fail "no Parrotine window"

# Presses on the source's selected text, drags in small steps and lets go at
# a point given relative to the dialog.
drag_from_source() {
    local text=$1 x=$2 y=$3 source_pid source
    "$DRAG_SOURCE" "$text" >/dev/null 2>&1 &
    source_pid=$!
    source=$(wait_for_window "Drag Source") || fail "no drag source window"
    sleep 0.3
    xdotool mousemove --window "$source" 40 30 mousedown 1
    sleep 0.3
    for step in $(seq 1 15); do
        xdotool mousemove $((40 + step * 15)) $((30 + step * 15))
        sleep 0.05
    done
    xdotool mousemove --window "$dialog" "$x" "$y"
    sleep 0.3
    xdotool mousemove --window "$dialog" $((x + 2)) $((y + 2))
    sleep 0.3
    xdotool mouseup 1
    sleep 0.5
    kill "$source_pid"
    wait "$source_pid" 2>/dev/null || true
}

# Prints the whole content of the text box under a point of the dialog.
copy_box_at() {
    xclip -selection clipboard </dev/null
    click_in_window "$dialog" "$1" "$2"
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    xclip -o -selection clipboard
}

input_box="300 80"
empty_corner="20 190"      # left of the command row: the dialog's own area
label_area="30 100"        # the "Input Text:" label

printf 'first sample' | xclip -selection clipboard
click_in_window "$dialog" $input_box
xdotool key ctrl+v

drag_from_source "dropped from afar" $empty_corner
[ "$(copy_box_at $input_box)" = "dropped from afar" ] || fail "the drop did not replace the sample"

drag_from_source "dropped on a label" $label_area
[ "$(copy_box_at $input_box)" = "dropped on a label" ] || fail "a drop on a label did not replace the sample"

drag_from_source "dropped on a label" $label_area
[ "$(copy_box_at $input_box)" = "dropped on a label" ] || fail "the same drop twice left more than one copy"

# A drop onto the text box itself is the text box's own: GTK inserts the text
# where it lands, like any text editor, and Parrotine's target is not asked.
drag_from_source " INSERTED" $input_box
inside=$(copy_box_at $input_box)
echo "dropped onto the input box itself: '$inside'"
[[ "$inside" == *"INSERTED"* && "$inside" != " INSERTED" ]] \
    || fail "a drop onto the input box no longer behaves as documented: '$inside'"

close_window "$dialog"
expect_clean_exit "$pid"
echo "drop: all checks passed"
