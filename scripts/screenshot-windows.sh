#!/usr/bin/env bash
# Takes docs/screenshot-windows-150.png: the Windows program under Wine on a
# screen of 144 DPI (150 %), with the same sample and word count as
# docs/screenshot.png and its generated text, reached by the keyboard.
#
#   scripts/screenshot-windows.sh          after scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${PARROTINE_WINDOWS_BUILD:-$PWD/build-windows}
[ -f "$BUILD/bin/parrotine.exe" ] || { echo "no $BUILD/bin/parrotine.exe: run scripts/build-windows.sh" >&2; exit 1; }

capture() {
    source tests/windows/window_driver.sh
    source tests/windows/screen_scale.sh
    scaled_session "$BUILD/scales"
    open_at_dpi "$BUILD/bin/parrotine.exe" 144
    focus "$window"
    # The window opens with the input box focused.
    sed -n 1,12p /usr/share/common-licenses/Apache-2.0 | xclip -selection clipboard
    keys ctrl+v
    press_tab "$TABS_TO_WORD_COUNT"
    keys ctrl+a
    xdotool type --delay 30 30
    press_tab $((TABS_TO_GENERATE - TABS_TO_WORD_COUNT))
    keys space
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
    [ -n "$(copy_out ctrl+a ctrl+c)" ] || fail "no output appeared"
    # Let go of the selection and go back to Generate, as after a click.
    keys ctrl+Home
    press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE)) shift
    /usr/bin/import -window "$window" docs/screenshot-windows-150.png
    close_window "$window"
    expect_clean_exit "$pid"
}
export -f capture
tests/run-under-xvfb.sh bash -c capture
echo "wrote docs/screenshot-windows-150.png"
