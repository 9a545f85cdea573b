#!/usr/bin/env bash
# Real drops: things dragged out of the real programs people drag from,
# installed from Debian, and dropped on Parrotine's input box; each gives
# exactly the text it should, read back byte for byte. The program is
# named in PARROTINE_REAL_PROGRAM:
#   mousepad   two paragraphs of selected text in several scripts
#
# Every press point comes from a window's geometry, with a layout this
# journey controls (the program's window beside Parrotine's, filled by
# what is dragged); every step of a drag waits for the evidence the
# desktop gives of it (desktop.sh: real_drag). The program runs with a
# home, settings and a D-Bus session bus of this journey's own, and
# reaches no network.
source "$(dirname "$0")/journey.sh"

REAL_PROGRAM=${PARROTINE_REAL_PROGRAM:-}
case $REAL_PROGRAM in
    mousepad) command -v mousepad >/dev/null || skip "no Mousepad (Debian's mousepad) to drag from" ;;
    *) fail "PARROTINE_REAL_PROGRAM is '$REAL_PROGRAM': mousepad" ;;
esac

# Users' text: accents, curly quotes and dashes, Cyrillic, CJK, an emoji.
scripts="Naïve café — “quoted” ‘single’ – Привет, мир 日本語の文 🦜"

# The real programs' own home, settings (kept in memory) and session bus,
# so that nothing of this machine's user is read or changed, and a program
# already running elsewhere is not asked to open the window instead.
home=$JOURNEY_WORK/home
mkdir -p "$home"
dbus-daemon --session --nofork --print-address=3 3>"$JOURNEY_WORK/bus-address" \
    >"$JOURNEY_WORK/bus.out" 2>&1 &
wait_until 30 test -s "$JOURNEY_WORK/bus-address" || fail "no D-Bus session bus: $(cat "$JOURNEY_WORK/bus.out")"
REAL_PROGRAM_ENVIRONMENT+=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
                           XDG_DATA_HOME="$home/.local/share" GSETTINGS_BACKEND=memory
                           DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$JOURNEY_WORK/bus-address")")

start_drag_watch
start_main_window
fill_boxes "$dialog" "previous result" "first sample"

# end_real_program WINDOW: closes the real program's window, as its close
# box does, and waits for the program to end; stops it when it has not
# ended 60 s later (the journey is about the drops, not the program's
# end).
end_real_program() {
    close_window "$1"
    if ! wait_until 60 process_ended "$REAL_PROGRAM_PID"; then
        echo "the program did not end 60 s after its window closed; stopped"
        kill "$REAL_PROGRAM_PID" 2>/dev/null || true
    fi
    wait "$REAL_PROGRAM_PID" 2>/dev/null || true
}

# drop_gives WHAT HEX X Y: drags from the press point X Y of the real
# program onto Parrotine's input box; the drop is taken, and the input box
# then holds exactly those bytes.
drop_gives() {
    local what=$1 hex=$2
    real_drag "$dialog" $INPUT_BOX "$3" "$4"
    [ "$DRAG_END" = dropped ] || fail "Parrotine did not take the $what: the drop ended $DRAG_END"
    click_in_window "$dialog" $INPUT_BOX
    wait_for_focused_box "$hex" || fail "the $what left the sample $(focused_box_said), not:
$(text_of_hex "$hex")"
    echo "dropped the $what: the sample is now its text, byte for byte"
}

# The selection selects: what a program selected is on the primary
# selection, read without taking it.
primary_holds() { [ "$(primary_hex)" = "$1" ]; }

# Mousepad: two paragraphs, each long enough that together they fill the
# editor's view, so that the middle of its window is on the selected text
# whichever part the view shows.
drops_from_mousepad() {
    local passage=$JOURNEY_WORK/passage.txt window hex
    {
        for i in $(seq 30); do echo "$i. $scripts"; done
        echo
        for i in $(seq 30); do echo "$i. the second paragraph, ${scripts^^}"; done
    } >"$passage"
    hex=$(hex_of_file "$passage")
    start_real_program mousepad mousepad "$passage"
    window=$(wait_for_window "$passage - Mousepad" 120) || fail "Mousepad showed no window: $(tail -n 20 "$REAL_PROGRAM_OUTPUT")"
    side_by_side "$dialog" "$window"
    focus_window "$window"
    press_keys ctrl+a
    wait_until 60 primary_holds "$hex" || fail "Mousepad's text was not selected by ctrl+a"
    drop_gives "text selected in Mousepad" "$hex" $(point_in_window "$window" 50 50)
    end_real_program "$window"
}

drops_from_$REAL_PROGRAM

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
