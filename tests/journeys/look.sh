#!/usr/bin/env bash
# Look: a picture of the window as the desktop shows it is not blank, and
# the input and output boxes start and end at the same x; where the desktop
# can measure the controls, the window is in proportion (its size the
# scale's times that at scale 1, no label cut off, the boxes at the same x).
# At the session's own scale (under Wine, the screen's DPI), then at each
# larger one the desktop has (larger fonts, a doubled window, a scaled
# output). PARROTINE_SCREENSHOTS, if set, names a folder to keep the
# pictures in.
source "$(dirname "$0")/journey.sh"

looks_right() {
    take_screenshot "$1" "$2" 2>/dev/null \
        && /usr/bin/python3 "$JOURNEYS_DIR/tools/look.py" "$2" "${INPUT_BOX#* }" "${OUTPUT_BOX#* }" >"$2.txt"
}

# look_at SCALE: one start of the program, its picture checked.
look_at() {
    local scale=$1 pid window picture=$JOURNEY_WORK/look-$PARROTINE_DESKTOP-$1.ppm
    start_program
    pid=$PROGRAM_PID
    window=$(wait_for_window Parrotine 120) || fail "no window at $scale"
    # Until the window is drawn its picture is blank.
    wait_until 30 looks_right "$window" "$picture" || fail "at $scale: $(cat "$picture.txt" 2>/dev/null)"
    echo "at $scale: $(head -n 1 "$picture.txt")"
    check_layout "$window" || fail "at $scale the window is out of proportion"
    [ -z "${PARROTINE_SCREENSHOTS:-}" ] || cp "$picture" "$PARROTINE_SCREENSHOTS/"
    close_window "$window"
    expect_clean_exit "$pid"
}

look_at "$OWN_SCALE"
[ -n "$LARGER_SCALES" ] || not_here "no larger scale within this session"
for scale in $LARGER_SCALES; do
    use_scale "$scale"
    look_at "$scale"
done
journey_passed
