#!/usr/bin/env bash
# Open: Ctrl+O brings the file chooser titled "Open Text File", a file is
# chosen by typing its path, and its text becomes the whole sample while
# the output stays; Ctrl+Z brings back the sample from before, Ctrl+Shift+Z
# the file's again. A file that is not text gets its message box, closed by
# the keyboard, and the sample stays.
source "$(dirname "$0")/journey.sh"

CHOOSER="Open Text File"
REFUSED="Cannot open the file"

start_main_window

# open_file PATH: Ctrl+O from the input box and the path chosen.
open_file() {
    local chooser
    click_in_window "$dialog" $INPUT_BOX
    press_keys ctrl+o
    chooser=$(wait_for_window "$CHOOSER" 120) || fail "Ctrl+O brought no window titled $CHOOSER"
    choose_file "$chooser" "$(chooser_path "$1")"
    chooser_answers "$(chooser_path "$1")" no_visible_window "$CHOOSER" \
        || fail "the chooser did not take $1"
}

# The sample and the file: lines, characters beyond ASCII, and no line
# break at the end, which the sample keeps as it is.
printf 'A novel, as a file holds it.\nCaf\xc3\xa9, \xe2\x80\x9cquoted\xe2\x80\x9d, \xe4\xbd\xa0\xe5\xa5\xbd.\nThe end' \
    >"$JOURNEY_WORK/novel.txt"
printf 'PK\003\004\000\000binary' >"$JOURNEY_WORK/archive.zip"
file_hex=$(hex_of_file "$JOURNEY_WORK/novel.txt")
before_hex=$(hex_of_text "the sample before")

fill_boxes "$dialog" "the output" "the sample before"

open_file "$JOURNEY_WORK/novel.txt"
click_in_window "$dialog" $INPUT_BOX
wait_for_focused_box "$file_hex" || fail "the sample is not the file's text: '$(text_of_hex "$(focused_box_hex)")'"
echo "opened a file by the keyboard: the sample is its text, whole"

press_keys ctrl+z
wait_for_focused_box "$before_hex" || fail "Ctrl+Z gave '$(text_of_hex "$(focused_box_hex)")', not the sample before"
press_keys ctrl+shift+z
wait_for_focused_box "$file_hex" || fail "Ctrl+Shift+Z gave '$(text_of_hex "$(focused_box_hex)")', not the file again"
echo "Ctrl+Z brought back the sample before, Ctrl+Shift+Z the file"

open_file "$JOURNEY_WORK/archive.zip"
box=$(wait_for_window "$REFUSED" 60) || fail "a binary file got no message box titled $REFUSED"
focus_window "$box"
press_keys Return
wait_for_no_window "$REFUSED" || fail "the message box did not close"
click_in_window "$dialog" $INPUT_BOX
wait_for_focused_box "$file_hex" || fail "the binary file changed the sample"
click_in_window "$dialog" $OUTPUT_BOX
wait_for_focused_box "$(hex_of_text "the output")" || fail "opening changed the output"
echo "a binary file got its message box and the sample stayed"

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
