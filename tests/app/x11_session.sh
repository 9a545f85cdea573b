# Shell helpers for driving the real program under X as a user would: find
# its windows, place the pointer from a window's geometry, and read what a
# text box holds through the X selections. Sourced by the tests in this
# folder, the install tests and the screenshot script.

TESTS_APP_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$TESTS_APP_DIR/../test_helpers.sh"
source "$TESTS_APP_DIR/parrotine_window.sh"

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
