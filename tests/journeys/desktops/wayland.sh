# Wayland: a headless sway of the session's own, with no Xwayland, so the
# program runs natively or not at all; keys from the virtual-keyboard
# protocol and a pointer from wlroots' virtual-pointer protocol, through
# one input client for the whole session (PARROTINE_VIRTUAL_INPUT, built
# from tools/virtual_input.cpp); text in and out through the Wayland
# clipboard (wl-copy, wl-paste); pictures by grim. Sourced by desktop.sh.

ABOUT_TITLE="About Parrotine"
ABOUT_TITLE_DOMAIN=gtk30
locale_environment() { echo "LANG=$1 LC_ALL= LC_MESSAGES= LANGUAGE="; }
LARGER_SCALES="output-2x"
SAMPLE_ENCODING=utf-8
GENERATE_SAMPLES="ascii line-breaks cp1252 cjk"
# GTK takes text from the Wayland clipboard as MIME text, whose line ends it
# turns into line feeds: CR and CR LF arrive as LF.
PASTE_KEEPS="u2028 u2029"
FILE_DROP_OFFERS="uri-list uri-list-and-text"
# GTK's chooser asks whether to replace a file in a dialog with no title.
OVERWRITE_QUESTION=""

# A web link as Chromium offers it (text/uri-list, then plain text), as
# Firefox does (text/x-moz-url first), and as a list of addresses alone: the
# link's address becomes the sample.
LINK_DROP_OFFERS="uri-list-and-text moz-url uri-list"
LINK_DROP_GIVES="the link"
# What real programs offer on this desktop (offers.tsv), replayed.
REPLAYED_OFFERS=wayland
PROGRAM_LAUNCHER=()
PROGRAM_ENVIRONMENT=()

# The one output of the headless compositor; the input client addresses it
# in pixels, which the output's scale turns into LAYOUT_SCALE of them for
# each point of the layout.
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
LAYOUT_SCALE=1

WAYLAND_SESSION_DIR=""
SWAY_PID=""
CLIPBOARD_PID=""
DESKTOP_ENTRY=$JOURNEYS_DIR/../../resources/example.parrotine.Parrotine.desktop.in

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

# Starts sway on a headless output and points this shell's programs at it,
# natively: GDK_BACKEND=wayland and no DISPLAY, so a program that tried X11
# could not start at all. The session's folder is a short one under /tmp,
# whatever the working folder, since a Unix socket's path (sway's, and the
# Wayland one) holds at most 107 bytes. sway will not run as root: then it
# runs as the account nobody, which can reach that folder.
start_session() {
    local as_nobody=() compositor socket reply=""
    [ -x "${PARROTINE_VIRTUAL_INPUT:-}" ] || skip "no input client for Wayland (PARROTINE_VIRTUAL_INPUT)"
    command -v sway >/dev/null || skip "no sway to run a Wayland session"
    [ "$(id -u)" != 0 ] || as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
    WAYLAND_SESSION_DIR=$(mktemp -d /tmp/parrotine-wayland.XXXXXX)
    chmod 711 "$WAYLAND_SESSION_DIR"
    compositor=$WAYLAND_SESSION_DIR/compositor
    mkdir -m 700 "$compositor" "$WAYLAND_SESSION_DIR/programs"
    # The drag source floats: were it tiled, Parrotine's window would change
    # size as it comes and goes, under the pointer's feet. Parrotine's window
    # floats too, at its own size, in a journey that asks for it
    # (WINDOW_AT_OWN_SIZE): tiled across the screen, its command row keeps
    # its width at the right, away from the places of parrotine_window.sh.
    local own_size=()
    [ -z "${WINDOW_AT_OWN_SIZE:-}" ] || own_size=('for_window [app_id="^parrotine$"] floating enable')
    printf '%s\n' "xwayland disable" \
        "output HEADLESS-1 resolution ${SCREEN_WIDTH}x$SCREEN_HEIGHT position 0 0" \
        'for_window [app_id="^drag_source$"] floating enable, move position 0 0' \
        ${own_size[@]+"${own_size[@]}"} \
        >"$compositor/config"
    [ ${#as_nobody[@]} -eq 0 ] || chown -R nobody: "$compositor"

    env -i PATH="$PATH" HOME="$compositor" XDG_RUNTIME_DIR="$compositor" \
        SWAYSOCK="$compositor/sway.sock" WLR_BACKENDS=headless WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 "${as_nobody[@]}" sway -c "$compositor/config" \
        >"$WAYLAND_SESSION_DIR/sway.log" 2>&1 &
    SWAY_PID=$!
    export SWAYSOCK=$compositor/sway.sock
    wait_until 30 compositor_answers || fail "sway did not start: $(cat "$WAYLAND_SESSION_DIR/sway.log")"
    socket=$(wait_until 20 compositor_socket "$compositor") || fail "sway made no Wayland socket"

    unset DISPLAY WAYLAND_SOCKET
    export WAYLAND_DISPLAY=$socket GDK_BACKEND=wayland
    export XDG_RUNTIME_DIR=$WAYLAND_SESSION_DIR/programs

    # One keyboard for the whole session. A seat offers a keyboard to its
    # programs only while it has one, and a program takes it only once
    # offered: with a keyboard that came for each command and went after it
    # (as wtype's does), the first keys of a command could reach the window
    # before it had taken the keyboard, and be lost; and the compositor took
    # the keyboard from the window and gave it back at every new one.
    coproc INPUT { exec "$PARROTINE_VIRTUAL_INPUT" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" 2>"$WAYLAND_SESSION_DIR/input.log"; }
    read -r -t 10 reply <&"${INPUT[0]}" || true
    [ "$reply" = ready ] || fail "the input client did not start: $(cat "$WAYLAND_SESSION_DIR/input.log")"
    wait_until 30 seat_has 3 || fail "the seat has no keyboard and pointer"
}

# Ends what start_session and the clipboard helpers started, each by its
# process id, and removes the session's folder.
end_session() {
    local pid
    for pid in "${INPUT_PID:-}" "$CLIPBOARD_PID" "$SWAY_PID"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    [ -z "$WAYLAND_SESSION_DIR" ] || rm -rf "$WAYLAND_SESSION_DIR"
    WAYLAND_SESSION_DIR="" SWAY_PID="" CLIPBOARD_PID=""
}

# Every window of the compositor, one a line: id app_id shell x y width
# height title, the position and size being the program's own area.
all_windows() {
    local tree
    tree=$(swaymsg -t get_tree) || fail "the compositor does not answer"
    /usr/bin/python3 "$JOURNEYS_DIR/tools/sway_windows.py" <<<"$tree"
}

# window_field WINDOW N: the Nth field of the window's line in all_windows.
window_field() { all_windows | awk -v id="$1" -v n="$2" '$1 == id { print $n }'; }

visible_windows() {
    local id app shell x y width height title found=1
    while read -r id app shell x y width height title; do
        [ "$title" = "$1" ] && { echo "$id"; found=0; }
    done < <(all_windows)
    return $found
}
shown_windows() { all_windows | awk '$8 != "" { print $1 }'; }
window_title() { all_windows | awk -v id="$1" '$1 == id { $1 = $2 = $3 = $4 = $5 = $6 = $7 = ""; sub(/^ +/, ""); print }'; }

# Asks the window to close, as a title bar's close box does (xdg_toplevel's
# close event).
close_window() { swaymsg "[con_id=$1] kill" >/dev/null; }

# A native Wayland window whose app id is the desktop entry's
# StartupWMClass, so that a desktop shows the entry's icon for it.
expect_window_identity() {
    local shell app wm_class
    shell=$(window_field "$1" 3)
    [ "$shell" = xdg_shell ] || fail "not a native Wayland window: $shell"
    app=$(window_field "$1" 2)
    wm_class=$(sed -n 's/^StartupWMClass=//p' "$DESKTOP_ENTRY")
    [ "$app" = "$wm_class" ] || fail "the app id is '$app', the desktop entry's StartupWMClass '$wm_class'"
}

focus_window() { swaymsg "[con_id=$1] focus" >/dev/null; }
# sway marks a window urgent when the program asks to be activated while
# another program is in use (xdg_activation_v1), and keeps the mark until
# the window is focused.
demands_attention() {
    swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def find(node):
    if node.get("id") == int(sys.argv[1]):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
window = find(json.load(sys.stdin))
sys.exit(2 if window is None else 0 if window.get("urgent") else 1)' "$1"
    case $? in
        0) return 0 ;;
        1) return 1 ;;
        *) fail "no window $1 in the compositor's tree" ;;
    esac
}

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

move_pointer() { input_do move $(($1 * LAYOUT_SCALE)) $(($2 * LAYOUT_SCALE)); }
press_button() { input_do press; }
release_button() { input_do release; }
press_keys() { input_do keys "$@"; }
type_text() { input_do type "$1"; }

CLIPBOARD_TYPE="text/plain;charset=utf-8"

clipboard_hex() { wl-paste -n --type "$CLIPBOARD_TYPE" 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }

# wl-copy serves the text from the background until another copy replaces
# it or the session ends.
copy_to_clipboard() {
    [ -z "$CLIPBOARD_PID" ] || { kill "$CLIPBOARD_PID" 2>/dev/null || true; wait "$CLIPBOARD_PID" 2>/dev/null || true; }
    wl-copy --foreground --type "$CLIPBOARD_TYPE" <"$1" &
    CLIPBOARD_PID=$!
    wait_until 30 clipboard_holds "$(hex_of_file "$1")" || fail "the clipboard did not take the text"
}
clear_clipboard() {
    wl-copy --type "$CLIPBOARD_TYPE" "$CLIPBOARD_MARKER"
    wait_until 20 clipboard_holds "$(hex_of_text "$CLIPBOARD_MARKER")" || fail "could not set the clipboard"
}

# Selecting text in a GTK box makes it the primary selection, on Wayland as
# on X, and a select-all sets it again, as a new offer. A read waits for
# that: wl-paste --watch says each time the selection is set, the first
# time for the one there already, if any. Nothing else takes the selection
# meanwhile: a box that loses it unselects its text, under a paste still
# on its way. The compositor does not say which program set it; the
# journeys end the drag source, the only other program that selects,
# before they read.
primary_hex() { wl-paste -n --primary --type "$CLIPBOARD_TYPE" 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }
lines_at_least() { [ "$(wc -l <"$1")" -ge "$2" ]; }
focused_box_hex() {
    local settings watcher status=0 new=1
    settings=$(mktemp)
    if wl-paste --primary --list-types >/dev/null 2>&1; then new=2; fi
    wl-paste --primary --watch sh -c 'cat >/dev/null; echo set >>"$0"' "$settings" 2>/dev/null &
    watcher=$!
    if ((new == 1)) || wait_until 20 lines_at_least "$settings" 1; then
        press_keys ctrl+a
        wait_until "$BOX_READ_LIMIT" lines_at_least "$settings" "$new" || status=1
    else
        status=1
        echo "wl-paste --watch did not report the selection there" >&2
    fi
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
    rm -f "$settings"
    ((status == 0)) || return 1
    primary_hex
}

# The window's own area; at a larger output scale the picture has that
# many more pixels.
take_screenshot() {
    local id app shell x y width height title
    read -r id app shell x y width height title < <(all_windows | awk -v id="$1" '$1 == id')
    grim -t ppm -g "$x,$y ${width}x$height" "$2"
}

# A Wayland program does not know where its window is: the drag source
# prints its press point within its window, and the compositor's tree
# says where that window is.
start_drag_source() {
    local program window x y left top
    program=$(drag_source_program) || fail "no drag source"
    # Emptied here, not by the background start, which may come too late.
    DRAG_SOURCE_REPORTS=$JOURNEY_WORK/drag-source.out
    : >"$DRAG_SOURCE_REPORTS"
    "$program" "$@" >>"$DRAG_SOURCE_REPORTS" 2>/dev/null &
    DRAG_SOURCE_PID=$!
    window=$(wait_for_window "Drag Source") || fail "the drag source opened no window"
    wait_until 30 test -s "$DRAG_SOURCE_REPORTS" || fail "the drag source did not show itself"
    read -r left top < <(point_in_window "$window" 0 0)
    read -r x y <"$DRAG_SOURCE_REPORTS"
    DRAG_SOURCE_POINT="$((left + x)) $((top + y))"
}

use_scale() {
    case $1 in
        output-2x)
            swaymsg output HEADLESS-1 scale 2 >/dev/null || fail "sway did not scale its output"
            LAYOUT_SCALE=2 ;;
        *) fail "no scale $1 on Wayland" ;;
    esac
}

# Drags out of real programs (the real_drop journey), told by the program
# itself: it runs with its Wayland protocol traced (WAYLAND_DEBUG=client,
# libwayland's own trace, on standard error), which holds its start_drag
# request and the events the compositor sends its drag's source (objects
# named wl_data_source@ID, or wl_data_source#ID by newer libwayland, as
# Chromium's own copy of it writes them): target
# and action once the target under the pointer has answered, dnd_finished
# or cancelled at the end. Those events reach the program only once the
# compositor has taken Parrotine's answer, so the drop let go after them
# is one the compositor will hand over. Firefox uses Wayland only when told
# (MOZ_ENABLE_WAYLAND), Chromium with its Ozone option.
REAL_PROGRAM_ENVIRONMENT=(WAYLAND_DEBUG=client MOZ_ENABLE_WAYLAND=1)
CHROMIUM_PLATFORM=(--ozone-platform=wayland)

start_drag_watch() { :; }
mark_drag() { DRAG_MARK=$(stat -c %s "$REAL_PROGRAM_OUTPUT"); }
# The program's protocol lines since the mark, about its drag.
drag_protocol() { tail -c +"$((DRAG_MARK + 1))" "$REAL_PROGRAM_OUTPUT" | grep -a -e 'wl_data_device[@#][0-9]*\.start_drag(' -e 'wl_data_source[@#]'; }
real_drag_began() { drag_protocol | grep -q 'wl_data_device[@#][0-9]*\.start_drag('; }
# The latest target names a type (not nil), and the latest action is one.
real_drag_answered() {
    drag_protocol | awk '
        /wl_data_source[@#][0-9]+\.target\(/ { target = !/target\(nil\)/ }
        /wl_data_source[@#][0-9]+\.action\(/ { action = !/action\(0\)/ }
        END { exit !(target && action) }'
}
real_drag_ended() {
    drag_protocol | awk '
        /wl_data_source[@#][0-9]+\.dnd_finished\(/ { print "dropped"; found = 1; exit }
        /wl_data_source[@#][0-9]+\.cancelled\(/ { print "refused"; found = 1; exit }
        END { exit !found }'
}

# sway tiles them: a new window comes to the right of the one with the
# keyboard. Swapped when it came to the left.
windows_side_by_side() {
    local left right
    left=$(window_field "$1" 4) right=$(window_field "$2" 4)
    [ -n "$left" ] && [ -n "$right" ] && ((left < right))
}
side_by_side() {
    windows_side_by_side "$1" "$2" || swaymsg "[con_id=$1] swap container with con_id $2" >/dev/null
    wait_until 30 windows_side_by_side "$1" "$2" || fail "the windows $1 and $2 are not side by side: $(all_windows)"
}

# A Wayland program gives a point within its window: the compositor's tree
# says where that window is.
screen_point_of() {
    local left top
    read -r left top < <(point_in_window "$1" 0 0)
    echo "$((left + $2)) $((top + $3))"
}

drag_evidence() { drag_protocol | tail -n 30; }
