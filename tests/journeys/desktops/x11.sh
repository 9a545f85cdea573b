# X11: a private Xvfb display with no window manager, keys and the pointer
# from xdotool (the window under the pointer has the keyboard), text in
# and out through the X selections (xclip), pictures read from the X
# server. Sourced by desktop.sh; the Windows desktop builds on it.

X11_TOOLS=$JOURNEYS_DIR/tools

ABOUT_TITLE="About Parrotine"
ABOUT_TITLE_DOMAIN=gtk30
locale_environment() { echo "LANG=$1 LC_ALL= LC_MESSAGES= LANGUAGE="; }
# GTK's larger fonts alone, and the whole window at twice the size.
LARGER_SCALES="text-1.5x window-2x"
SAMPLE_ENCODING=utf-8
GENERATE_SAMPLES="ascii line-breaks cp1252 cjk"
PASTE_KEEPS="crlf cr u2028 u2029"
# Files offered as text/uri-list alone (as Thunar does) and with their paths
# as plain text too (as GNOME Files does).
FILE_DROP_OFFERS="uri-list uri-list-and-text"
# GTK's chooser asks whether to replace a file in a dialog with no title.
OVERWRITE_QUESTION=""

# A web link as Chromium offers it (text/uri-list, then plain text), as
# Firefox does (text/x-moz-url first), and as a list of addresses alone: the
# link's address becomes the sample.
LINK_DROP_OFFERS="uri-list-and-text moz-url uri-list"
LINK_DROP_GIVES="the link"
# What real programs offer on this desktop (offers.tsv), replayed.
REPLAYED_OFFERS=x11
PROGRAM_LAUNCHER=()
KEY_DELAY_MS=12

XVFB_PID=""
SCREEN_WIDTH=1280
SCREEN_HEIGHT=1024
PROGRAM_ENVIRONMENT=()

# Starts Xvfb on the first free display and points this shell's programs at
# it, through X alone.
start_x_display() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    XVFB_PID=$!
    wait_until 30 test -s "$number_file" || { rm -f "$number_file"; fail "Xvfb did not start"; }
    export DISPLAY=":$(head -n 1 "$number_file")"
    rm -f "$number_file"
    unset WAYLAND_DISPLAY
    export GDK_BACKEND=x11
}

end_x_display() {
    [ -n "$XVFB_PID" ] || return 0
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=""
}

start_session() { start_x_display; }
end_session() { end_x_display; }

# Windows with no title at all are many on X (GTK keeps small helper
# windows); of those, only dialogs count.
visible_windows() {
    if [ -n "$1" ]; then
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null
    else
        untitled_dialogs
    fi
}
untitled_dialogs() {
    local window found=1
    for window in $(xdotool search --onlyvisible --name '^$' 2>/dev/null); do
        [[ "$(xprop -id "$window" _NET_WM_WINDOW_TYPE 2>/dev/null)" == *_NET_WM_WINDOW_TYPE_DIALOG* ]] \
            && { echo "$window"; found=0; }
    done
    return $found
}
shown_windows() { xdotool search --onlyvisible --name '.+' 2>/dev/null; }
window_title() { xdotool getwindowname "$1"; }

# Debian's python3-xlib serves Debian's own interpreter, whatever else is on
# the PATH.
close_window() { /usr/bin/python3 "$X11_TOOLS/close_window.py" "$1"; }

has_icon() { [[ "$(xprop -id "$1" _NET_WM_ICON)" == *"Icon ("* ]]; }
expect_window_identity() { has_icon "$1" || fail "the window has no icon (_NET_WM_ICON)"; }

# With no window manager the keyboard follows the pointer: into the window
# it goes, unless it is there already. A program may have taken the
# keyboard for a window of its own (Chromium does, for its window, when a
# drag out of it ends), so the keyboard is first set to follow the pointer
# again, as it does from the X server's start.
focus_window() {
    local X Y WIDTH HEIGHT SCREEN WINDOW px py
    /usr/bin/python3 -c 'from Xlib import X, display
screen = display.Display()
screen.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
screen.sync()' || fail "could not set the keyboard to follow the pointer"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    read -r px py < <(pointer_position)
    if (( px < X || px >= X + WIDTH || py < Y || py >= Y + HEIGHT )); then
        move_pointer $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    fi
}

press_keys() { xdotool key --delay "$KEY_DELAY_MS" "$@"; }
type_text() { xdotool type --delay "$KEY_DELAY_MS" "$1"; }

point_in_window() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "$((X + WIDTH * $2 / 100)) $((Y + HEIGHT * $3 / 100))"
}

pointer_position() { xdotool getmouselocation --shell | head -n 2 | cut -d= -f2 | xargs; }
pointer_is_at() { [ "$(pointer_position)" = "$1 $2" ]; }

move_pointer() {
    xdotool mousemove "$1" "$2"
    wait_until 20 pointer_is_at "$1" "$2" || fail "the pointer did not reach $1,$2"
}
press_button() { xdotool mousedown 1; }
release_button() { xdotool mouseup 1; }

# xclip stays in the background to serve what it copied, until another
# copy replaces it: it must not hold a command substitution's output open.
copy_to_clipboard() {
    xclip -selection clipboard -t UTF8_STRING <"$1" >/dev/null 2>&1
    wait_until 20 clipboard_holds "$(hex_of_file "$1")" || fail "the clipboard did not take the text"
}
# xclip waits for the selection owner's answer without a limit: one that
# never came held a journey for 15 minutes under load. Each read is bounded,
# and the wait around it reads again; the limit only bounds a hang, and a
# slow answer (Wine's clipboard on a busy machine) still comes within it.
X_SELECTION_READ_LIMIT=60
clipboard_hex() { timeout "$X_SELECTION_READ_LIMIT" xclip -o -selection clipboard 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }
clear_clipboard() {
    printf '%s' "$CLIPBOARD_MARKER" | xclip -selection clipboard >/dev/null 2>&1
    wait_until 20 clipboard_holds "$(hex_of_text "$CLIPBOARD_MARKER")" || fail "could not set the clipboard"
}

# Selecting text in a GTK box makes it the primary selection, and a
# select-all takes it again, at a new time (the selection's TIMESTAMP),
# even where the box had it. A read waits for that, and then for the owner
# to be the program with the keyboard (the window under the pointer).
# Nothing else takes the selection meanwhile: a box that loses it
# unselects its text, under a paste still on its way.
primary_hex() { timeout "$X_SELECTION_READ_LIMIT" xclip -o -selection primary 2>/dev/null | od -An -tx1 -v | tr -d ' \n'; }
primary_time() { timeout "$X_SELECTION_READ_LIMIT" xclip -o -selection primary -t TIMESTAMP 2>/dev/null || true; }
primary_taken_since() {
    local now
    now=$(primary_time)
    [ -n "$now" ] && [ "$now" != "$1" ]
}
focused_box_hex() {
    local before
    before=$(primary_time)
    press_keys ctrl+a
    wait_until "$BOX_READ_LIMIT" primary_taken_since "$before" || return 1
    if ! /usr/bin/python3 "$X11_TOOLS/x11_selection_owner.py" PRIMARY; then
        echo "the primary selection was taken by a program without the keyboard" >&2
        return 1
    fi
    primary_hex
}

take_screenshot() { /usr/bin/python3 "$X11_TOOLS/x11_screenshot.py" "$1" "$2"; }

# The drag source prints its press point in screen coordinates: an X
# program knows where its window is.
start_drag_source() {
    local program
    program=$(drag_source_program) || fail "no drag source"
    # Emptied here, not by the background start, which may come too late.
    DRAG_SOURCE_REPORTS=$JOURNEY_WORK/drag-source.out
    : >"$DRAG_SOURCE_REPORTS"
    "$program" "$@" >>"$DRAG_SOURCE_REPORTS" 2>/dev/null &
    DRAG_SOURCE_PID=$!
    wait_until 30 test -s "$DRAG_SOURCE_REPORTS" || fail "the drag source did not show itself"
    DRAG_SOURCE_POINT=$(head -n 1 "$DRAG_SOURCE_REPORTS")
}

use_scale() {
    case $1 in
        text-1.5x) PROGRAM_ENVIRONMENT=(GDK_DPI_SCALE=1.5) ;;
        window-2x) PROGRAM_ENVIRONMENT=(GDK_SCALE=2) ;;
        *) fail "no scale $1 on X11" ;;
    esac
}

# Drags out of real programs (the real_drop journey), told by XDND's own
# messages. A drag begins with its source taking the XdndSelection
# selection, whatever toolkit it is written with: the X server reports each
# new owner (XFixes) to tools/x11_selection_watch.py. Parrotine's answers go
# to the source as XdndStatus messages (SendEvent), which no other program
# sees: Parrotine talks to the X server through Debian's xtrace, a proxy
# display that prints each request and event, so that its answers, and the
# source's messages to it, are in the trace. The proxy's display number is
# the session's plus 500, which no other display takes.
REAL_PROGRAM_ENVIRONMENT=()
CHROMIUM_PLATFORM=(--ozone-platform=x11)
PROGRAM_TRACE=/dev/null
SELECTION_OWNERS=/dev/null

start_drag_watch() {
    local fake=$((${DISPLAY#:} + 500))
    command -v xtrace >/dev/null || skip "no xtrace to see Parrotine's answers to a drag"
    PROGRAM_TRACE=$JOURNEY_WORK/parrotine.xtrace
    SELECTION_OWNERS=$JOURNEY_WORK/xdnd-selection.log
    xtrace -d "$DISPLAY" -D ":$fake" -n -k -o "$PROGRAM_TRACE" >"$JOURNEY_WORK/xtrace.out" 2>&1 &
    wait_until 30 test -S "/tmp/.X11-unix/X$fake" || fail "xtrace made no display :$fake: $(cat "$JOURNEY_WORK/xtrace.out")"
    PROGRAM_ENVIRONMENT=(DISPLAY=":$fake")
    XDND_ATOMS=$(/usr/bin/python3 -c '
import sys
from Xlib import display
screen = display.Display()
print(" ".join(f"{name}={screen.intern_atom(name):#x}" for name in sys.argv[1:]))' $XDND_MESSAGES) \
        || fail "could not ask the X server for XDND's atoms"
    /usr/bin/python3 "$X11_TOOLS/x11_selection_watch.py" XdndSelection >"$SELECTION_OWNERS" 2>&1 &
    wait_until 30 grep -qx ready "$SELECTION_OWNERS" || fail "the selection watch did not start: $(cat "$SELECTION_OWNERS")"
}

# What came since mark_drag: the lines of FILE after MARK bytes.
since_mark() { tail -c +"$(($2 + 1))" "$1"; }
mark_drag() {
    DRAG_MARK_OWNERS=$(stat -c %s "$SELECTION_OWNERS")
    DRAG_MARK_TRACE=$(stat -c %s "$PROGRAM_TRACE")
}
# The source took XdndSelection since the mark.
real_drag_began() { since_mark "$SELECTION_OWNERS" "$DRAG_MARK_OWNERS" | grep -q '^owner 0x0*[1-9a-f]'; }

# Parrotine's XDND messages since the mark, one a line: "sent NAME L0 L1
# L2 L3 L4" for those it sent, "got NAME ..." for those it received, the
# message's five numbers in decimal. xtrace names only the atoms it saw
# Parrotine intern, so the messages are told by the atoms' numbers, which
# the X server gives start_drag_watch.
XDND_MESSAGES="XdndEnter XdndPosition XdndStatus XdndLeave XdndDrop XdndFinished"
XDND_ATOMS=""
xdnd_messages() {
    since_mark "$PROGRAM_TRACE" "$DRAG_MARK_TRACE" | awk -v atoms="$XDND_ATOMS" '
        BEGIN {
            n = split(atoms, pair, " ")
            for (i = 1; i <= n; i++) { split(pair[i], kv, "="); name[kv[2]] = kv[1] }
            for (i = 0; i < 256; i++) byte[sprintf("0x%02x", i)] = i
        }
        /ClientMessage\(33\) format=0x20/ && match($0, /type=0x[0-9a-f]+/) {
            atom = substr($0, RSTART + 5, RLENGTH - 5)
            if (!(atom in name)) next
            way = /Request\(25\): SendEvent/ ? "sent" : "got"
            data = $0
            sub(/.*data=/, "", data)
            sub(/;.*/, "", data)
            split(data, b, ",")
            line = way " " name[atom]
            for (l = 0; l < 5; l++)
                line = line " " (byte[b[4*l+1]] + 256 * byte[b[4*l+2]] + 65536 * byte[b[4*l+3]] + 16777216 * byte[b[4*l+4]])
            print line
        }'
}

# Parrotine has said it would take the drop (an XdndStatus accepting it,
# with an action), and the source has heard it: XDND's source sends no
# further position before the status of the last, so a position Parrotine
# got after that status shows the source had it.
real_drag_answered() {
    xdnd_messages | awk '
        $1 == "sent" && $2 == "XdndStatus" { accepted = ($4 % 2 == 1 && $7 != 0) }
        $1 == "got" && $2 == "XdndPosition" && accepted { heard = 1 }
        $1 == "sent" && $2 == "XdndStatus" && !accepted { heard = 0 }
        END { exit !heard }'
}

# The drop ended: Parrotine sent XdndFinished, saying whether it took it.
# Prints "dropped" or "refused".
real_drag_ended() {
    xdnd_messages | awk '
        $1 == "sent" && $2 == "XdndFinished" { print ($4 % 2 == 1 ? "dropped" : "refused"); found = 1; exit }
        END { exit !found }'
}

# With no window manager a window is where its program or this puts it.
window_geometry_is() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X $Y $WIDTH $HEIGHT" = "$2" ]
}
side_by_side() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    xdotool windowmove "$1" 0 0
    wait_until 30 window_at_origin "$1" || fail "the window $1 did not move to the screen's left"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool windowmove "$2" "$WIDTH" 0 windowsize "$2" $((SCREEN_WIDTH - WIDTH)) "$SCREEN_HEIGHT"
    wait_until 30 window_geometry_is "$2" "$WIDTH 0 $((SCREEN_WIDTH - WIDTH)) $SCREEN_HEIGHT" \
        || fail "the window $2 did not go beside the window $1"
}
window_at_origin() {
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$X $Y" = "0 0" ]
}

# An X program knows where its window is: the point it gives is the
# screen's.
screen_point_of() { echo "$2 $3"; }

drag_evidence() {
    since_mark "$SELECTION_OWNERS" "$DRAG_MARK_OWNERS" | sed 's/^/XdndSelection: /'
    xdnd_messages | tail -n 30 | sed 's/^/Parrotine /'
}
