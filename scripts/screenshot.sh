#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window under Xvfb, with a sample and
# its generated text, as the README shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test --screenshot
scripts/build.sh build-test -DPARROTINE_WERROR=ON

# The focused box has made a selection of something since it was asked to.
output_box_filled() {
    local hex
    hex=$(focused_box_hex) && [ -n "$hex" ]
}

capture() {
    source tests/journeys/desktop.sh
    cd build-test/bin
    ./parrotine >/dev/null 2>&1 &
    local window
    window=$(wait_for_window Parrotine) || fail "no window"
    sed -n 1,12p /usr/share/common-licenses/Apache-2.0 | xclip -selection clipboard 2>/dev/null
    click_in_window "$window" $INPUT_BOX
    xdotool key ctrl+v
    press_tab "$TABS_TO_WORD_COUNT"
    xdotool key ctrl+a
    xdotool type 30
    press_tab $((TABS_TO_GENERATE - TABS_TO_WORD_COUNT))
    xdotool key space
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
    wait_until 60 output_box_filled || fail "no output appeared"
    # Let go of the selection and go back to Generate, as after a click.
    xdotool key ctrl+Home
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE)) shift
    /usr/bin/import -window "$window" ../../docs/screenshot.png
    close_window "$window"
}
export -f capture output_box_filled
tests/run-under-xvfb.sh bash -c capture
echo "wrote docs/screenshot.png"
