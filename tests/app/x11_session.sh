# Shell helpers for driving the real program under X as a user would: find
# its windows, place the pointer from a window's geometry, and read what a
# text box holds through the X selections. Sourced by the tests in this
# folder, the install tests and the screenshot script.

TESTS_APP_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$TESTS_APP_DIR/../test_helpers.sh"

# The ids of the visible windows titled exactly $1, one a line.
visible_windows() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null; }

# Prints the id of the first visible window whose title is exactly $1,
# waiting at most $2 tenths of a second (default 100).
wait_for_window() {
    local title=$1 id
    wait_until "${2:-100}" visible_windows "$title" >/dev/null || return 1
    id=$(visible_windows "$title" | head -n 1)
    echo "$id"
}

no_visible_window() { ! visible_windows "$1" >/dev/null; }
wait_for_no_window() { wait_until 100 no_visible_window "$1"; }

window_count_is() { [ "$(visible_windows "$1" | wc -l)" -eq "$2" ]; }
# wait_for_window_count TITLE N: until exactly N windows have that title.
wait_for_window_count() { wait_until 100 window_count_is "$1" "$2"; }

# Debian's python3-xlib serves Debian's own interpreter, whatever else is on
# the PATH.
close_window() { /usr/bin/python3 "$TESTS_APP_DIR/close_window.py" "$1"; }

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Waits for the background process $1 to end and fails unless its exit
# status is 0. Runs in the caller's shell: only that shell can wait for it.
expect_clean_exit() {
    local pid=$1 status=0
    if ! wait_until 200 process_ended "$pid"; then
        kill "$pid"
        fail "${2:-the program} did not end after its window closed"
    fi
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "${2:-the program} ended with status $status"
}

has_icon() { [[ "$(xprop -id "$1" _NET_WM_ICON)" == *"Icon ("* ]]; }

# point_in_window WINDOW PX PY: the screen point PX percent across and PY
# percent down the window, as "x y".
point_in_window() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$((X + WIDTH * $2 / 100)) $((Y + HEIGHT * $3 / 100))"
}

pointer_is_at() { [ "$(xdotool getmouselocation --shell | head -n 2 | cut -d= -f2 | xargs)" = "$1 $2" ]; }

# move_pointer X Y: moves the real pointer and waits until it is there.
move_pointer() {
    xdotool mousemove "$1" "$2"
    wait_until 50 pointer_is_at "$1" "$2" || fail "the pointer did not reach $1,$2"
}

# click_in_window WINDOW PX PY: a click PX percent across and PY percent
# down the window.
click_in_window() {
    move_pointer $(point_in_window "$1" "$2" "$3")
    xdotool click 1
}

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

# press_tab N [shift]: N presses of Tab, or of shift+Tab.
press_tab() {
    local key=${2:+shift+}Tab
    for _ in $(seq "$1"); do xdotool key "$key"; done
}

# The X primary selection's bytes in hex. Selecting text in a GTK box makes
# it the primary selection.
primary_hex() { xclip -o -selection primary 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }

focused_box_holds() {
    xdotool key ctrl+a
    [ "$(primary_hex)" = "$1" ]
}

# wait_for_focused_box HEX: selects all of the focused text box, again and
# again, until it holds exactly the bytes given in hex, so that a paste on
# its way or a command still running is waited for.
wait_for_focused_box() { wait_until 100 focused_box_holds "$1"; }

hex_of_text() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }

# wait_until_settled WINDOW: types into Parrotine's input box and waits
# until the program either reads it back or shows an error box. What the
# program shows at start (an error box above all, which takes the keyboard
# from the window) is on screen by then.
wait_until_settled() {
    click_in_window "$1" $INPUT_BOX
    xdotool type ready
    wait_until 100 answered_or_error_box || fail "the program neither answers nor shows an error"
}

answered_or_error_box() {
    visible_windows "Parrotine Error" >/dev/null || focused_box_holds "$(hex_of_text ready)"
}

# Accepts the error box the program shows, if it shows one.
dismiss_error_box() {
    local error
    error=$(visible_windows "Parrotine Error" | head -n 1) || return 0
    move_pointer $(point_in_window "$error" 50 50)
    xdotool key Return
    wait_for_no_window "Parrotine Error" || fail "the error box did not close"
}
