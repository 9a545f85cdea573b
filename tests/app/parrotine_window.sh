# Facts about Parrotine's window that the tests rely on whatever the display
# system: where its boxes are and the order Tab takes through its controls,
# and reading a box back through them.
# Sourced by the session helpers.

# Places in Parrotine's window, in percent of its size. The rows stack
# input, commands, output; the two box rows share the height that the
# command row leaves, and the command row keeps to the right, so its left
# end is the dialog's own background.
INPUT_BOX="60 20"
OUTPUT_BOX="60 80"
DIALOG_GAP="3 50"

# From the input box, the keyboard reaches the other controls in this many
# presses of Tab (an order the window tests check).
TABS_TO_WORD_COUNT=1
TABS_TO_GENERATE=2
TABS_TO_ABOUT=3
TABS_TO_OUTPUT=4

# box_holds WINDOW PX PY TEXT: clicks into the text box at that place of
# Parrotine's window; true when it holds exactly TEXT. Uses the session's
# click_in_window and focused_box_holds.
box_holds() {
    click_in_window "$1" "$2" "$3"
    focused_box_holds "$(hex_of_text "$4")"
}
