# One interface to the desktop a test drives the real program on. Source it
# with PARROTINE_DESKTOP set to x11, wayland or windows (x11 when unset);
# desktops/<desktop>.sh gives these functions their meaning there and holds
# that desktop's table of expectations:
#
#   start_session / end_session   a private display (Xvfb; headless sway;
#                                 Xvfb and a Wine prefix), and its end
#   visible_windows TITLE         ids of the windows titled exactly TITLE
#   shown_windows                 ids of every window shown with a title
#   window_title WINDOW           its title
#   close_window WINDOW           asks it to close, as its close box does
#   expect_window_identity WINDOW fails unless the desktop can tell which
#                                 program and icon the window belongs to
#   focus_window WINDOW           gives the window the keyboard
#   press_keys KEY...             each combination in turn: ctrl+a, Tab,
#                                 shift+Tab, Escape, space (X's key names)
#   type_text TEXT                types it
#   point_in_window WINDOW PX PY  the point PX percent across and PY percent
#                                 down the window, as "x y"
#   move_pointer X Y              moves the pointer there and waits for it
#   press_button / release_button the left button
#   copy_to_clipboard FILE        offers the file's text on the clipboard as
#                                 another program's copy does, and waits
#   clipboard_hex                 the clipboard's text, its bytes in hex
#   clear_clipboard               puts CLIPBOARD_MARKER on the clipboard, so
#                                 that an earlier copy cannot pass for a
#                                 new one
#   focused_box_hex               selects all of the focused box and prints
#                                 its bytes in hex, once the box has made
#                                 that selection anew: the primary
#                                 selection taken again by the program with
#                                 the keyboard (X11: its owner and time;
#                                 Wayland: a new offer), or the clipboard
#                                 given a new owner by ctrl+c (Wine).
#                                 Nothing is put on the primary selection
#                                 (a GTK box that loses it unselects its
#                                 text), nor, under Wine, on the clipboard
#                                 (a paste on its way would take it).
#                                 Fails, printing
#                                 nothing, when nothing came within
#                                 BOX_READ_LIMIT: an empty box selects
#                                 nothing, and so does a box the keys never
#                                 reached
#   take_screenshot WINDOW FILE   the window's content as a PPM picture
#   choose_file CHOOSER PATH      types the path into the program's file
#                                 chooser, which has the keyboard, and
#                                 accepts it (GTK's chooser by default)
#   chooser_path PATH             the path as the program's chooser takes
#                                 it (by default as it is)
#   (chooser_answers, below, waits for the chooser to answer the path)
#   demands_attention WINDOW      true while the desktop shows the window
#                                 as asking for attention (X11: the urgency
#                                 hint or _NET_WM_STATE_DEMANDS_ATTENTION)
#   locale_environment LOCALE     NAME=VALUE words that start the program
#                                 in that locale's language (de_DE.UTF-8):
#                                 the locale itself on Linux; under Wine the
#                                 display language, the code page kept
#   start_drag_source ARGUMENT... starts the drag source (tools/
#                                 drag_source.py) and waits for it; sets
#                                 DRAG_SOURCE_PID, and DRAG_SOURCE_POINT to
#                                 the screen point to press on, "x y"; the
#                                 source's reports go to DRAG_SOURCE_REPORTS
#   start_drag_watch              readies what shows drags out of real
#                                 programs (the real_drop journey), before
#                                 the program starts: X11, Parrotine's
#                                 XDND messages (xtrace) and the owner of
#                                 XdndSelection; Wayland, nothing more
#   side_by_side LEFT RIGHT       puts the two windows side by side, LEFT
#                                 at the screen's left, RIGHT beside it
#                                 over the rest of the screen, and waits
#                                 for that
#   screen_point_of WINDOW X Y    the screen point of X Y as the window's
#                                 program gives it (X11: the screen's;
#                                 Wayland: within the window), "x y"
#   mark_drag                     from now on, the next three look only at
#                                 what the drag then started shows:
#   real_drag_began               true once a real program began a drag
#                                 (X11: took XdndSelection; Wayland: its
#                                 own start_drag request)
#   real_drag_answered            true once Parrotine's answer, taking the
#                                 drop with an action, reached the program
#                                 (X11: an accepting XdndStatus, and the
#                                 program's next XdndPosition after it;
#                                 Wayland: the program's own events,
#                                 wl_data_source's target and action)
#   real_drag_ended               once the drop ended, prints "dropped" or
#                                 "refused" (X11: Parrotine's XdndFinished;
#                                 Wayland: wl_data_source's dnd_finished or
#                                 cancelled); false before
#   drag_evidence                 what the desktop showed of the drag since
#                                 the mark, the last 30 lines, for a failure
#   use_scale NAME                the programs started from now on show at
#                                 that scale, one of LARGER_SCALES
#   check_layout WINDOW           fails unless the window is in proportion
#                                 at the session's scale: WINDOW_AT_1X times
#                                 the scale within 10 %, no label narrower
#                                 or lower than its text, the input and
#                                 output boxes starting at the same x; prints
#                                 what it measured. Left out (with a line
#                                 saying so) where the desktop cannot tell
#                                 another program its controls' geometry
#
# A journey that points at the command row by the places of
# parrotine_window.sh sets WINDOW_AT_OWN_SIZE before the session starts: a
# tiling desktop (sway) then floats the window at its own size.
#
# The table of expectations:
#   PROGRAM_LAUNCHER   what starts the program (empty, or Wine)
#   PROGRAM_ENVIRONMENT  NAME=VALUE words for the program, set by use_scale
#   ABOUT_TITLE        the About box's window title
#   ABOUT_TITLE_DOMAIN the catalogue its "About %s" comes from in another
#                      language: GTK's (gtk30), or Parrotine's on Windows
#   OWN_SCALE          the name of the session's own scale, as the look
#                      journey calls it
#   LARGER_SCALES      the scales beyond the session's own, for the look
#                      journey (empty where the desktop has none)
#   WINDOW_AT_1X       "WIDTH HEIGHT" of the window at scale 1, where
#                      check_layout measures it
#   SAMPLE_ENCODING    the encoding in which the program hands the text
#                      box's sample to the model (a Python codec name)
#   GENERATE_SAMPLES   the generate journey's samples (tools/samples.py)
#   PASTE_KEEPS        the line breaks (crlf, cr, u2028, u2029) that read
#                      back from a text box as they were pasted into it; the
#                      others read back as line feeds
#   OVERWRITE_QUESTION the title of the question the save chooser asks
#                      before it replaces a file (empty: it has none)
#   FILE_DROP_OFFERS   the ways the drag source offers files that the drop
#                      journey uses here (uri-list, uri-list-and-text: its
#                      options); empty where files cannot be dropped, and
#                      FILE_DROP_REASON then says why
#   LINK_DROP_OFFERS   the ways the drag source offers a web link, as
#                      browsers do (uri-list-and-text, moz-url, uri-list),
#                      that the drop journey uses here
#   LINK_DROP_GIVES    what such a drop gives here: "the link", its address
#                      as the sample, or "nothing", the sample kept
#   REAL_PROGRAM_ENVIRONMENT  NAME=VALUE words for the real programs the
#                      real_drop journey drags from (Wayland: their
#                      protocol traced, WAYLAND_DEBUG=client, and
#                      Firefox's Wayland backend)
#   CHROMIUM_PLATFORM  Chromium's options for the desktop's display system
#   REAL_PROGRAM_OUTPUT  (set by start_real_program) where the real program
#                      last started writes its output
#   REPLAYED_OFFERS    the desktop column of offers.tsv whose rows the drop
#                      journey replays here (empty: none, and
#                      REPLAYED_OFFERS_REASON says why)
#   REPLAYED_LEFT_OUT  rows of it the desktop cannot deliver, one a line:
#                      the row, then why (empty: none)
#   REPLAYED_SHORT_REASON  when set, why the replayed texts and titles are
#                      short here (the long ones otherwise)
#   and any of the places in the window (parrotine_window.sh) where the
#   desktop's controls have other proportions.
#
# On top of those this file gives every desktop the same helpers for
# starting the program (start_program, start_program_in), waiting on
# windows, clicking, tabbing, reading the boxes back and following a drag
# (wait_for_drag_report).
#
# Every wait is for evidence (a window, the drag source's report, a
# selection the program made), and every limit is in seconds and only
# bounds a hang: a step taking ten times its usual time on a busy machine
# still passes.

JOURNEYS_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$JOURNEYS_DIR/../test_helpers.sh"
source "$JOURNEYS_DIR/parrotine_window.sh"
PARROTINE_DESKTOP=${PARROTINE_DESKTOP:-x11}
OWN_SCALE=own-scale
# Neither GTK nor X tells another program where a label is or how much
# room its text needs; the layout tests (tests/ui) check that from inside.
# Said once a journey.
check_layout() {
    [ -n "${LAYOUT_LEFT_OUT:-}" ] || not_here "the controls' geometry is not measured from outside on $PARROTINE_DESKTOP"
    LAYOUT_LEFT_OUT=said
}
# GTK's chooser takes a whole path in its location field, which Ctrl+L
# opens (or goes to, when saving) whatever has the keyboard in it. Typed at
# the field's end, a name is completed inline from its folder once the
# chooser has read that in the background, and the completion can stay in
# the middle of the path. So the path goes in before a placeholder, where
# nothing is completed, and the placeholder goes last. Keys typed one by
# one are now and then lost while the chooser reads a folder, so the path
# comes from the clipboard with Ctrl+V, one key, as a person pastes a path
# copied from elsewhere; it is read back before Return. Only when the
# field holds something else once the paste has had 30 s to arrive is it
# pasted again, said and counted.
choose_file() {
    local held path_file=$JOURNEY_WORK/chosen-path
    printf '%s' "$2" >"$path_file"
    copy_to_clipboard "$path_file"
    focus_window "$1"
    press_keys ctrl+l
    for _ in 1 2 3; do
        press_keys ctrl+a
        type_text "#"
        press_keys Home ctrl+v End BackSpace
        if wait_for_focused_box "$(hex_of_text "$2")" 30; then
            press_keys Return
            return 0
        fi
        held=$(text_of_hex "$(focused_box_hex)")
        retried "after 30 s the chooser's field holds '$held', not the path (a key lost while GTK's chooser read a folder); pasted again"
    done
    fail "the chooser's field does not take the path $2"
}
chooser_path() { echo "$1"; }
demands_attention() {
    local properties
    properties=$(xprop -id "$1" WM_HINTS _NET_WM_STATE 2>/dev/null) || fail "no window $1 to ask"
    [[ $properties == *"urgency hint is set"* || $properties == *_NET_WM_STATE_DEMANDS_ATTENTION* ]]
}

# chooser_answers PATH CONDITION...: after choose_file, waits until
# CONDITION holds (the chooser gone, or its question up). GTK's chooser on
# Wayland now and then loses the Return that accepts the path: when after
# 60 s its field still has the keyboard and holds the path, the Return
# never arrived (a late one would have closed the chooser), and it goes
# once more, said and counted.
chooser_answers() {
    local path=$1
    shift
    wait_until 60 "$@" && return 0
    wait_for_focused_box "$(hex_of_text "$path")" 10 || return 1
    retried "after 60 s the chooser still holds the path: GTK's chooser lost the Return; pressed again"
    press_keys Return
    wait_until 60 "$@"
}
case $PARROTINE_DESKTOP in
    x11 | wayland | windows) source "$JOURNEYS_DIR/desktops/$PARROTINE_DESKTOP.sh" ;;
    *) fail "unknown desktop '$PARROTINE_DESKTOP': x11, wayland or windows" ;;
esac

CLIPBOARD_MARKER="nothing copied yet"
# A box's selection comes out within a second on a busy machine.
BOX_READ_LIMIT=10
# Where a started program's output goes; a journey keeps it in a file.
PROGRAM_OUTPUT=/dev/null
PROGRAM_PID=""
DRAG_SOURCE_PID=""
DRAG_SOURCE_POINT=""
DRAG_SOURCE_REPORTS=/dev/null

# start_program_in FOLDER [ARGUMENT...]: starts PARROTINE in FOLDER, in the
# background, and sets PROGRAM_PID; its output goes to PROGRAM_OUTPUT. The
# program alone runs in the locale PARROTINE_LOCALE names, if set (such as
# de_DE.UTF-8), as the desktop's locale_environment gives it: the journey's
# own tools keep theirs.
start_program_in() {
    local folder=$1
    shift
    local locale=()
    [ -z "${PARROTINE_LOCALE:-}" ] || read -r -a locale <<<"$(locale_environment "$PARROTINE_LOCALE")"
    (cd "$folder" && exec env "${PROGRAM_ENVIRONMENT[@]}" ${locale[@]+"${locale[@]}"} \
                              "${PROGRAM_LAUNCHER[@]}" "$PARROTINE" "$@") \
        >"$PROGRAM_OUTPUT" 2>&1 &
    PROGRAM_PID=$!
}

# start_program [ARGUMENT...]: starts PARROTINE in its own folder, where
# its icon file sits beside it.
start_program() { start_program_in "$(dirname "$PARROTINE")" "$@"; }

# start_main_window: starts PARROTINE as start_program does, waits for its
# window and gives it the keyboard; sets pid to the program's process and
# dialog to its window.
start_main_window() {
    start_program
    pid=$PROGRAM_PID
    dialog=$(wait_for_window Parrotine 120) || fail "no Parrotine window"
    focus_window "$dialog"
}

# Prints the id of the first window titled exactly $1, waiting at most $2
# seconds (default 60; a program's first window may take 10 seconds to
# come on a busy machine, under Wine more).
wait_for_window() {
    local title=$1
    wait_until "${2:-60}" visible_windows "$title" >/dev/null || return 1
    visible_windows "$title" | head -n 1
}

# The titles of every window shown, each in quotes, on one line.
shown_window_titles() {
    local window
    for window in $(shown_windows); do printf "'%s' " "$(window_title "$window")"; done
}

no_visible_window() { ! visible_windows "$1" >/dev/null; }
wait_for_no_window() { wait_until 60 no_visible_window "$1"; }

# dismiss_window TITLE KEY WHAT: waits for the window titled TITLE (the
# WHAT, for the messages), gives it the keyboard, presses KEY and waits for
# the window to go.
dismiss_window() {
    local title=$1 key=$2 what=$3 window
    window=$(wait_for_window "$title") || fail "no $what titled '$title'"
    focus_window "$window"
    press_keys "$key"
    wait_for_no_window "$title" || fail "$key did not close the $what '$title'"
}

window_count_is() { [ "$(visible_windows "$1" | wc -l)" -eq "$2" ]; }
# wait_for_window_count TITLE N: until exactly N windows have that title.
wait_for_window_count() { wait_until 60 window_count_is "$1" "$2"; }

# click_in_window WINDOW PX PY: a click PX percent across and PY percent
# down the window.
click_in_window() {
    move_pointer $(point_in_window "$1" "$2" "$3")
    press_button
    release_button
}

# press_tab N [shift]: N presses of Tab, or of shift+Tab, one at a time.
press_tab() {
    local key=${2:+shift+}Tab
    for _ in $(seq "$1"); do press_keys "$key"; done
}

focused_box_holds() {
    local hex
    hex=$(focused_box_hex) && [ "$hex" = "$1" ]
}

# focused_box_said: what the focused box holds, for a message: its text in
# quotes, or why nothing came out of it.
focused_box_said() {
    local hex
    if hex=$(focused_box_hex); then
        echo "'$(text_of_hex "$hex")'"
    else
        echo "nothing: within $BOX_READ_LIMIT s no selection came out of the box (an empty box, or the keys went elsewhere)"
    fi
}

# wait_for_focused_box HEX [SECONDS]: reads the focused box back again and
# again until it holds exactly the bytes given in hex, so that a paste on
# its way or a command still running is waited for (at most SECONDS,
# default 60).
wait_for_focused_box() { wait_until "${2:-60}" focused_box_holds "$1"; }

clipboard_holds() { [ "$(clipboard_hex)" = "$1" ]; }

# copy_out_of_focused_box HEX: copies all of the focused box out through the
# clipboard; true when the clipboard then holds exactly those bytes.
copy_out_of_focused_box() {
    clear_clipboard
    press_keys ctrl+a ctrl+c
    wait_until 20 clipboard_changed && clipboard_holds "$1"
}
clipboard_changed() { ! clipboard_holds "$(hex_of_text "$CLIPBOARD_MARKER")"; }

# box_holds WINDOW PX PY TEXT: clicks into the text box at that place of
# Parrotine's window; true when it holds exactly TEXT.
box_holds() {
    click_in_window "$1" "$2" "$3"
    focused_box_holds "$(hex_of_text "$4")"
}

# Replaces all of the focused box with $1; true when it then holds
# exactly that. The box is read back until the keys have all been handled
# (30 s at most). Only when none of them arrived, the box holding just
# what it held before, are they typed once more: a window that has only
# just come on screen (a second argument "new") may not have taken the keyboard
# yet, and the X server and GTK drop keys that come before. The retry is
# said, and counted for the journey's last line.
box_takes() {
    local expected before=${2:-}
    expected=$(hex_of_text "$1")
    press_keys ctrl+a
    type_text "$1"
    wait_for_focused_box "$expected" 30 && return 0
    [ "$before" = new ] || return 1
    focused_box_hex >/dev/null && return 1 # something arrived: no retry
    retried "none of the keys for '$1' reached the new window in 30 s; typed once more"
    press_keys ctrl+a
    type_text "$1"
    wait_for_focused_box "$expected" 30
}

# fill_boxes WINDOW OUTPUT SAMPLE: types OUTPUT into Parrotine's output box,
# the first keys the new window takes, then SAMPLE into its input box, which
# keeps the keyboard; fails saying which box the keys did not reach.
fill_boxes() {
    click_in_window "$1" $OUTPUT_BOX
    box_takes "$2" new || fail "typing did not reach the output box: it holds $(focused_box_said)"
    click_in_window "$1" $INPUT_BOX
    box_takes "$3" || fail "typing did not reach the input box: it holds $(focused_box_said)"
}

# The drag source's latest report: its press point, "began", "answered
# ACTION", "ended HOW DETAIL" (tools/drag_source.py lists them).
last_drag_report() { tail -n 1 "$DRAG_SOURCE_REPORTS" 2>/dev/null; }
drag_report_is() { [[ "$(last_drag_report)" =~ ^($1)$ ]]; }

# wait_for_drag_report PATTERN [SECONDS]: waits until the drag source's
# latest report matches PATTERN (an extended regular expression, the whole
# line) and prints it; at most SECONDS (default 30).
wait_for_drag_report() {
    wait_until "${2:-30}" drag_report_is "$1" || return 1
    last_drag_report
}

# drag_and_drop WINDOW PX PY SOURCE_ARGUMENT...: starts the drag source with those
# arguments (a text, files or a link), presses on what it offers, and lets
# go PX percent across and PY percent down the window; sets DRAG_END to how
# the drag source says the drag ended ("ended dropped copy", "ended refused
# by-target", ...). Each step waits for the drag source's word that the
# one before it happened: the drag began, Parrotine answered it (a drop let
# go before that would not count), the drag ended.
drag_and_drop() {
    local window=$1 px=$2 py=$3 press_x press_y x y
    shift 3
    start_drag_source "$@"
    read -r press_x press_y <<<"$DRAG_SOURCE_POINT"
    move_pointer "$press_x" "$press_y"
    press_button
    hand_moves_until began $((press_x + 20)) $((press_y + 20)) \
        || fail "the drag did not begin: the drag source said '$(last_drag_report)'"
    read -r x y < <(point_in_window "$window" "$px" "$py")
    hand_moves_until "answered (copy|move|link)" "$x" "$y" \
        || fail "Parrotine did not answer the drag at $px% $py%: the drag source said '$(last_drag_report)'"
    release_button
    DRAG_END=$(wait_for_drag_report "ended .*") || fail "the drag did not end: the drag source said '$(last_drag_report)'"
    # Gone before the box is read: its text box would select too.
    end_drag_source
}

# hand_moves_until PATTERN X Y: moves the pointer to X Y, and on by a
# pixel to and fro there, as a hand holding a drag does, until the drag
# source reports PATTERN (at most 30 s). The only retry left in the
# journeys: GTK on Wayland may hold a pointer move until the next one
# comes, so the drag begins, or the target hears of it, only then. Each
# move beyond the first is said, and counted for the journey's last line.
hand_moves_until() {
    local deadline=$((SECONDS + 30)) moves=0
    move_pointer "$2" "$3"
    wait_until 2 drag_report_is "$1" && return 0
    until drag_report_is "$1"; do
        ((SECONDS < deadline)) || return 1
        moves=$((moves + 1))
        move_pointer $(($2 + moves % 2)) "$3"
        drag_report_is "$1" || sleep 0.1
    done
    retried "the drag source said '$1' only after $moves more moves by a pixel (a held pointer move)" "$moves"
}

# box_holds_hex WINDOW PX PY HEX: clicks into the text box at that place;
# true when it holds exactly those bytes.
box_holds_hex() {
    click_in_window "$1" "$2" "$3"
    focused_box_holds "$4"
}

end_drag_source() {
    [ -n "$DRAG_SOURCE_PID" ] || return 0
    kill "$DRAG_SOURCE_PID" 2>/dev/null || true
    wait "$DRAG_SOURCE_PID" 2>/dev/null || true
    DRAG_SOURCE_PID=""
    wait_for_no_window "Drag Source" || fail "the drag source's window stayed"
}

# The drag source: the one the caller names in PARROTINE_DRAG_SOURCE, else
# the tree's own, when Debian's GTK bindings for Python are there.
drag_source_program() {
    if [ -n "${PARROTINE_DRAG_SOURCE:-}" ]; then
        echo "$PARROTINE_DRAG_SOURCE"
    elif /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null; then
        echo "$JOURNEYS_DIR/tools/drag_source.py"
    else
        return 1
    fi
}

# The rows of offers.tsv, the offers of real programs, for the desktop $1.
offer_rows() {
    [ -n "$1" ] || return 0
    awk -F '\t' -v desktop="$1" '!/^#/ && $1 != "row" && $2 == desktop { print $1 }' \
        "$JOURNEYS_DIR/offers.tsv" | xargs
}
# offer_column ROW NAME: that column of the row.
offer_column() {
    awk -F '\t' -v row="$1" -v name="$2" '
        !/^#/ && $1 == "row" { for (i = 1; i <= NF; i++) column[$i] = i }
        !/^#/ && $1 == row { print $column[name] }' "$JOURNEYS_DIR/offers.tsv"
}

# Skips the journey when there is no drag source to drag with.
need_drag_source() {
    drag_source_program >/dev/null \
        || skip "no drag source: PARROTINE_DRAG_SOURCE is not set, and Python's GTK bindings are missing"
}

# wait_until_settled WINDOW: types into Parrotine's input box and waits
# until the program either reads it back or shows an error box. What the
# program shows at start (an error box above all, which takes the keyboard
# from the window) is on screen by then.
wait_until_settled() {
    click_in_window "$1" $INPUT_BOX
    type_text ready
    wait_until 60 answered_or_error_box || fail "the program neither answers nor shows an error"
}

answered_or_error_box() {
    visible_windows "Parrotine Error" >/dev/null || focused_box_holds "$(hex_of_text ready)"
}

# Accepts the error box the program shows, if it shows one.
dismiss_error_box() {
    local error
    error=$(visible_windows "Parrotine Error" | head -n 1) || return 0
    focus_window "$error"
    press_keys Return
    wait_for_no_window "Parrotine Error" || fail "the error box did not close"
}

# Real programs to drag from (the real_drop journey): started by
# start_real_program, their windows found by title. What shows their drags
# is the desktop's (start_drag_watch, mark_drag, real_drag_began,
# real_drag_answered, real_drag_ended).
REAL_PROGRAM_OUTPUT=/dev/null

# start_real_program NAME COMMAND...: starts the command in the background
# with REAL_PROGRAM_ENVIRONMENT added to this shell's, its output in
# JOURNEY_WORK/NAME.out (REAL_PROGRAM_OUTPUT); sets REAL_PROGRAM_PID.
start_real_program() {
    local name=$1
    shift
    REAL_PROGRAM_OUTPUT=$JOURNEY_WORK/$name.out
    : >"$REAL_PROGRAM_OUTPUT"
    env ${REAL_PROGRAM_ENVIRONMENT[@]+"${REAL_PROGRAM_ENVIRONMENT[@]}"} "$@" >>"$REAL_PROGRAM_OUTPUT" 2>&1 &
    REAL_PROGRAM_PID=$!
}

# real_drag WINDOW PX PY X Y: presses at the screen point X Y, in a real
# program, on what it lets be dragged, and drags it to PX percent across
# and PY percent down WINDOW, Parrotine's; lets go once Parrotine's answer
# has reached the program (a GTK program cancels a drop let go before
# that), and waits for the drop to end. Sets DRAG_END to "dropped" or
# "refused". Every step waits for the evidence the desktop gives of it.
real_drag() {
    local window=$1 px=$2 py=$3 press_x=$4 press_y=$5 x y
    mark_drag
    move_pointer "$press_x" "$press_y"
    press_button
    hand_drags_until real_drag_began $((press_x + 20)) $((press_y + 20)) \
        || fail "no drag began from the press at $press_x,$press_y in 60 s; seen:
$(drag_evidence)"
    read -r x y < <(point_in_window "$window" "$px" "$py")
    hand_drags_until real_drag_answered "$x" "$y" \
        || fail "Parrotine's answer to the drag did not reach the program in 60 s; seen:
$(drag_evidence)"
    release_button
    wait_until 60 real_drag_ended >/dev/null || fail "the drop did not end within 60 s of the release; seen:
$(drag_evidence)"
    DRAG_END=$(real_drag_ended)
}

# hand_drags_until CONDITION X Y: moves the pointer to X Y, and on by a
# pixel to and fro there every fifth of a second, as a hand holding a drag
# does, until CONDITION holds (at most 60 s). The moves are part of the
# drag, not retries: on X11 the source tells the target of no move while
# the target's answer to the last is on its way, and the evidence that the
# answer arrived is the source's next message about a move; on Wayland
# GTK may hold a move until the next one comes (see hand_moves_until).
# How many moves it took is said.
hand_drags_until() {
    local condition=$1 deadline=$((SECONDS + 60)) moves=0
    move_pointer "$2" "$3"
    until $condition; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
        $condition && break
        moves=$((moves + 1))
        move_pointer $(($2 + moves % 2)) "$3"
    done
    echo "  ($condition after $moves more moves by a pixel)"
}
