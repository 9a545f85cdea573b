#!/usr/bin/env bash
# Takes docs/screenshot-windows-150.png: the Windows program under Wine on a
# screen of 144 DPI (150 %), with the same sample and word count as
# docs/screenshot.png and its generated text, reached by the keyboard. The
# journeys' Windows desktop (tests/journeys/desktops/windows.sh) gives the
# display, the prefix for that DPI and the keys.
#
#   scripts/screenshot-windows.sh          after scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PARROTINE_WINDOWS_BUILD:-$PWD/build-windows}
[ -f "$build/bin/parrotine.exe" ] || { echo "no $build/bin/parrotine.exe: run scripts/build-windows.sh" >&2; exit 1; }
export PARROTINE_DESKTOP=windows PARROTINE_DPI=144 PARROTINE=$build/bin/parrotine.exe
export PARROTINE_WINEPREFIX=$build/wine-prefix
source tests/journeys/desktop.sh
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; end_session; rm -rf "$work"' EXIT

# The focused box has handed out something since it was asked to.
output_box_filled() {
    local hex
    hex=$(focused_box_hex) && [ -n "$hex" ]
}

start_session
start_program
window=$(wait_for_window Parrotine 120) || fail "no window titled Parrotine"
focus_window "$window"
# The window opens with the input box focused.
sed -n 1,12p /usr/share/common-licenses/Apache-2.0 >"$work/sample.txt"
copy_to_clipboard "$work/sample.txt"
press_keys ctrl+v
press_tab "$TABS_TO_WORD_COUNT"
press_keys ctrl+a
type_text 30
press_tab $((TABS_TO_GENERATE - TABS_TO_WORD_COUNT))
press_keys space
press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
wait_until 60 output_box_filled || fail "no output appeared"
# Let go of the selection and go back to Generate, as after a click.
press_keys ctrl+Home
press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE)) shift
/usr/bin/import -window "$window" docs/screenshot-windows-150.png
close_window "$window"
expect_clean_exit "$PROGRAM_PID"
echo "wrote docs/screenshot-windows-150.png"
