# Shell helpers for driving the real program natively on Wayland as a user
# would, with the same names as x11_session.sh where the two agree: a
# headless compositor of the test's own (sway, with no Xwayland), keys from
# the virtual-keyboard protocol and a pointer from the wlroots
# virtual-pointer protocol (virtual_input, built beside the tests), and text
# in and out through the Wayland clipboard (wl-copy, wl-paste).
# Sourced by the Wayland tests: start_wayland_session first, and
# end_wayland_session from the test's EXIT trap.

TESTS_APP_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$TESTS_APP_DIR/../test_helpers.sh"
source "$TESTS_APP_DIR/parrotine_window.sh"

# The one output of the headless compositor; the pointer addresses it in
# pixels.
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024

WAYLAND_SESSION_DIR=""
SWAY_PID=""
CLIPBOARD_PID=""

compositor_answers() { swaymsg -t get_version >/dev/null 2>&1; }

# The Wayland socket the compositor made in its runtime folder.
compositor_socket() {
    local socket
    for socket in "$1"/wayland-*; do
        [ -S "$socket" ] && { echo "$socket"; return 0; }
    done
    return 1
}

# The seat's capabilities, as wl_seat numbers them: 1 pointer, 2 keyboard.
# seat_has BITS is true when the seat has all of them.
seat_capabilities() {
    swaymsg -t get_seats | /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)[0]["capabilities"])'
}
seat_has() {
    local capabilities
    capabilities=$(seat_capabilities) || return 1
    (( (capabilities & $1) == $1 ))
}

# start_wayland_session INPUT_CLIENT: starts sway on a headless output
# and points this shell's programs at it, natively: GDK_BACKEND=wayland and
# no DISPLAY, so a program that tried X11 could not start at all. sway will
# not run as root; then it runs as the account nobody, with its runtime
# folder inside the working folder when that account can reach it, else in
# a folder under /tmp; end_wayland_session removes it either way. The programs (as the caller)
# connect to its socket; INPUT_CLIENT (virtual_input) gives the session its
# keyboard and pointer.
start_wayland_session() {
    local as_nobody=() base=$PWD compositor socket
    if [ "$(id -u)" = 0 ]; then
        as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
        "${as_nobody[@]}" test -x "$base" || base=${TMPDIR:-/tmp}
    fi
    WAYLAND_SESSION_DIR=$(mktemp -d "$base/wayland-session.XXXXXX")
    chmod 711 "$WAYLAND_SESSION_DIR"
    compositor=$WAYLAND_SESSION_DIR/compositor
    mkdir -m 700 "$compositor" "$WAYLAND_SESSION_DIR/programs"
    # The tests' drag source floats: were it tiled, Parrotine's window would
    # change size as it comes and goes, under the pointer's feet.
    printf '%s\n' "xwayland disable" \
        "output HEADLESS-1 resolution ${SCREEN_WIDTH}x$SCREEN_HEIGHT position 0 0" \
        'for_window [app_id="^drag_source$"] floating enable' \
        >"$compositor/config"
    [ ${#as_nobody[@]} -eq 0 ] || chown -R nobody: "$compositor"

    env -i PATH="$PATH" HOME="$compositor" XDG_RUNTIME_DIR="$compositor" \
        SWAYSOCK="$compositor/sway.sock" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 "${as_nobody[@]}" sway -c "$compositor/config" \
        >"$WAYLAND_SESSION_DIR/sway.log" 2>&1 &
    SWAY_PID=$!
    export SWAYSOCK=$compositor/sway.sock
    wait_until 100 compositor_answers || fail "sway did not start: $(cat "$WAYLAND_SESSION_DIR/sway.log")"
    socket=$(wait_until 50 compositor_socket "$compositor") || fail "sway made no Wayland socket"

    unset DISPLAY WAYLAND_SOCKET
    export WAYLAND_DISPLAY=$socket GDK_BACKEND=wayland
    export XDG_RUNTIME_DIR=$WAYLAND_SESSION_DIR/programs

    # One keyboard for the whole session. A seat offers a keyboard to its
    # programs only while it has one, and a program takes it only once
    # offered: with a keyboard that came for each command and went after it
    # (as wtype's does), the first keys of a command could reach the window
    # before it had taken the keyboard, and be lost; and the compositor took
    # the keyboard from the window and gave it back at every new one.
    coproc INPUT { exec "$1" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" 2>"$WAYLAND_SESSION_DIR/input.log"; }
    local reply=""
    read -r -t 10 reply <&"${INPUT[0]}" || true
    [ "$reply" = ready ] || fail "the input client did not start: $(cat "$WAYLAND_SESSION_DIR/input.log")"
    wait_until 100 seat_has 3 || fail "the seat has no keyboard and pointer"
}

# Ends what start_wayland_session and the clipboard helpers started, each by
# its process id, and removes the session's folder.
end_wayland_session() {
    local pid
    for pid in "${INPUT_PID:-}" "$CLIPBOARD_PID" "$SWAY_PID"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "$WAYLAND_SESSION_DIR" ] || rm -rf "$WAYLAND_SESSION_DIR"
}

# Every window of the compositor, one a line: id app_id shell x y width
# height title, the position and size being the program's own area.
all_windows() {
    local tree
    tree=$(swaymsg -t get_tree) || fail "the compositor does not answer"
    /usr/bin/python3 "$TESTS_APP_DIR/sway_windows.py" <<<"$tree"
}

# The ids of the windows titled exactly $1, one a line.
visible_windows() {
    local id app shell x y width height title found=1
    while read -r id app shell x y width height title; do
        [ "$title" = "$1" ] && { echo "$id"; found=0; }
    done < <(all_windows)
    return $found
}

# window_field WINDOW N: the Nth field of the window's line in all_windows.
window_field() { all_windows | awk -v id="$1" -v n="$2" '$1 == id { print $n }'; }
app_id_of() { window_field "$1" 2; }
shell_of() { window_field "$1" 3; }

# Prints the id of the first window whose title is exactly $1, waiting at
# most $2 tenths of a second (default 100).
wait_for_window() {
    local title=$1 id
    wait_until "${2:-100}" visible_windows "$title" >/dev/null || return 1
    id=$(visible_windows "$title" | head -n 1)
    echo "$id"
}

no_visible_window() { ! visible_windows "$1" >/dev/null; }
wait_for_no_window() { wait_until 100 no_visible_window "$1"; }

window_count_is() { [ "$(visible_windows "$1" | wc -l)" -eq "$2" ]; }
wait_for_window_count() { wait_until 100 window_count_is "$1" "$2"; }

# Asks the window to close, as a title bar's close box does (xdg_toplevel's
# close event).
close_window() { swaymsg "[con_id=$1] kill" >/dev/null; }

# point_in_window WINDOW PX PY: the point PX percent across and PY percent
# down the window, as "x y" in the output layout.
point_in_window() {
    local id app shell x y width height title
    read -r id app shell x y width height title < <(all_windows | awk -v id="$1" '$1 == id')
    [ -n "$id" ] || fail "no window $1"
    echo "$((x + width * $2 / 100)) $((y + height * $3 / 100))"
}

# input_do COMMAND: hands a command to the input client (move X Y, press,
# release, keys ..., type TEXT) and waits until the compositor has handled
# it.
input_do() {
    local reply=""
    echo "$*" >&"${INPUT[1]}"
    read -r -t 10 reply <&"${INPUT[0]}" || true
    [ "$reply" = done ] || fail "the input client did not $*"
}

move_pointer() { input_do move "$1" "$2"; }

# click_in_window WINDOW PX PY: a click PX percent across and PY percent
# down the window.
click_in_window() {
    move_pointer $(point_in_window "$1" "$2" "$3")
    input_do press
    input_do release
}

# press_keys KEYS...: each combination in turn, keys named as X names them
# and joined by +: ctrl+a, Tab, shift+Tab, Escape, space.
press_keys() { input_do keys "$@"; }
type_text() { input_do type "$1"; }

# press_tab N [shift]: N presses of Tab, or of shift+Tab, one at a time.
press_tab() {
    local key=${2:+shift+}Tab
    for _ in $(seq "$1"); do press_keys "$key"; done
}

CLIPBOARD_TYPE="text/plain;charset=utf-8"

clipboard_hex() { wl-paste -n --type "$CLIPBOARD_TYPE" 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }
clipboard_holds() { [ "$(clipboard_hex)" = "$1" ]; }

# copy_to_clipboard FILE: offers the file's bytes as text on the clipboard,
# as another program's copy would, and waits until the clipboard has them.
copy_to_clipboard() {
    [ -z "$CLIPBOARD_PID" ] || { kill "$CLIPBOARD_PID" 2>/dev/null || true; wait "$CLIPBOARD_PID" 2>/dev/null || true; }
    wl-copy --foreground --type "$CLIPBOARD_TYPE" <"$1" &
    CLIPBOARD_PID=$!
    wait_until 100 clipboard_holds "$(od -An -tx1 -v "$1" | tr -d ' \n')" \
        || fail "the clipboard did not take the text"
}

# The primary selection's bytes in hex. Selecting text in a GTK box makes
# it the primary selection, on Wayland as on X.
primary_hex() { wl-paste -n --primary --type "$CLIPBOARD_TYPE" 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }

focused_box_holds() {
    press_keys ctrl+a
    [ "$(primary_hex)" = "$1" ]
}

# wait_for_focused_box HEX: selects all of the focused text box, again and
# again, until it holds exactly the bytes given in hex, so that a paste on
# its way or a command still running is waited for.
wait_for_focused_box() { wait_until 100 focused_box_holds "$1"; }

# copy_out_of_focused_box HEX: copies all of the focused box to the
# clipboard, emptied first so that an earlier copy cannot pass for this one,
# and checks that the clipboard then holds exactly those bytes.
copy_out_of_focused_box() {
    wl-copy --clear
    press_keys ctrl+a ctrl+c
    wait_until 50 clipboard_holds "$1"
}

# Replaces all of the focused box with "ready" and reads it back.
answers_keys() {
    press_keys ctrl+a
    type_text ready
    wait_until 10 focused_box_holds "$(hex_of_text ready)"
}

# wait_until_settled: waits until the focused text box takes keys and gives
# its text back: the window has the keyboard and the toolkit has given the
# focus to the box. Typing is the only way to ask, so it is tried again
# until it answers. Leaves "ready" in the box.
wait_until_settled() {
    wait_until 20 answers_keys || fail "the window does not take keys"
}

# take_screenshot WINDOW FILE: the window's own area as a PPM picture.
take_screenshot() {
    local id app shell x y width height title
    read -r id app shell x y width height title < <(all_windows | awk -v id="$1" '$1 == id')
    grim -t ppm -g "$x,$y ${width}x$height" "$2"
}
