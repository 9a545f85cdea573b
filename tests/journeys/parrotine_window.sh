# Facts about Parrotine's window that the tests rely on whatever the
# desktop: where its controls are and the order Tab takes through them.
# Sourced by desktop.sh.

# Places in Parrotine's window, in percent of its size. The rows stack
# input, commands, output; the two box rows share the height that the
# command row leaves, and the command row keeps to the right (spinner,
# Generate, About, All characters), so its left end is the dialog's own
# background. The places hold at any scale where everything grows together;
# a desktop whose controls have other proportions gives its own (desktops/).
INPUT_BOX="60 20"
OUTPUT_BOX="60 80"
WORD_COUNT="23 50"
GENERATE_BUTTON="50 50"
ABOUT_BUTTON="67 50"
ALL_CHARACTERS="88 50"
DIALOG_GAP="3 50"

# mirrored PX PY: the place PX PY of the window laid out from right to
# left, as GTK and Windows mirror it: as far from the left edge as it was
# from the right. The frame is as wide on both sides, so this holds for the
# whole window.
mirrored() { echo "$((100 - $1)) $2"; }

# From the input box, the keyboard reaches the other controls in this many
# presses of Tab (an order the window tests check).
TABS_TO_WORD_COUNT=1
TABS_TO_GENERATE=2
TABS_TO_ABOUT=3
TABS_TO_ALL_CHARACTERS=4
TABS_TO_OUTPUT=5

# The text the word count shows at start.
FIRST_WORD_COUNT=10
