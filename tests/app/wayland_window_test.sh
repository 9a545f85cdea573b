#!/usr/bin/env bash
# Opens the real program natively on Wayland and uses it by the keyboard: a
# native Wayland window titled Parrotine whose app id is the desktop entry's
# StartupWMClass, so that a desktop shows the entry's icon for it; the input
# box has the focus when the window opens, and Tab takes it to the spinner,
# About and the output box in turn; About opens and closes; a picture of the
# window is not blank; closing the window ends the program with status 0.
set -euo pipefail
PARROTINE=$1
DESKTOP_ENTRY=$2
INPUT=$3
source "$(dirname "$0")/wayland_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; end_wayland_session; rm -rf "$work"' EXIT

start_wayland_session "$INPUT"
(cd "$(dirname "$PARROTINE")" && exec "$PARROTINE") >"$work/out.txt" 2>&1 &
pid=$!
window=$(wait_for_window Parrotine) || fail "no window titled Parrotine: $(cat "$work/out.txt")"
[ "$(shell_of "$window")" = xdg_shell ] || fail "not a native Wayland window: $(shell_of "$window")"
wm_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
[ "$(app_id_of "$window")" = "$wm_class" ] \
    || fail "the app id is '$(app_id_of "$window")', the desktop entry's StartupWMClass '$wm_class'"

# Keys go to the control that has the focus at start; one Tab on, the
# spinner shows its 10, so that control was the input box.
wait_until_settled
press_tab "$TABS_TO_WORD_COUNT"
wait_for_focused_box "$(hex_of_text 10)" || fail "one Tab from the first focus is not the spinner"
press_tab "$TABS_TO_WORD_COUNT" shift
wait_for_focused_box "$(hex_of_text ready)" || fail "the first focus was not on the input box"

# The About button, reached by the keyboard, opens the About box; Escape
# closes it and leaves the window as it was.
press_tab "$TABS_TO_ABOUT"
press_keys space
wait_for_window "About Parrotine" 50 >/dev/null || fail "the About box did not open"
press_keys Escape
wait_for_no_window "About Parrotine" || fail "the About box did not close"
visible_windows Parrotine >/dev/null || fail "the window went with the About box"

# From About, Tab reaches the output box; text typed there stays out of the
# input box, which shift+Tab reaches from the output box in as many presses.
press_tab $((TABS_TO_OUTPUT - TABS_TO_ABOUT))
type_text output
wait_for_focused_box "$(hex_of_text output)" || fail "Tab from About did not reach the output box"
copy_out_of_focused_box "$(hex_of_text output)" || fail "the clipboard did not take the output box's text"
press_tab "$TABS_TO_OUTPUT" shift
wait_for_focused_box "$(hex_of_text ready)" || fail "shift+Tab did not lead back to the input box as it was"

take_screenshot "$window" "$work/window.ppm"
colours=$(/usr/bin/python3 - "$work/window.ppm" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
magic, width, height, depth, pixels = data.split(maxsplit=4)
assert magic == b"P6" and depth == b"255", "not an 8-bit PPM picture"
size = int(width) * int(height) * 3
pixels = pixels[:size]
assert len(pixels) == size, "the picture is cut short"
print(len({pixels[i:i + 3] for i in range(0, size, 3)}))
PY
) || fail "the screenshot could not be read"
[ "$colours" -gt 16 ] || fail "the screenshot is blank: $colours colours"

close_window "$window"
expect_clean_exit "$pid"
echo "wayland window: native, app id $wm_class, input box focused first, $colours colours on screen"
