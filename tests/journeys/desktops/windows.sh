# Windows, under Wine: the X11 desktop (desktops/x11.sh: a private Xvfb,
# xdotool, the X selections, X pictures), with the program run by Wine in
# a private prefix, PARROTINE_WINEPREFIX. Wine shows each Windows window as
# an X window with its title and icon, hands the X clipboard to the program
# as the Windows one, and takes X drags (XDND) as OLE drops. The screen's
# DPI is PARROTINE_DPI (default 96); any other runs in a prefix of its own,
# beside that one, whose settings say so. Sourced by desktop.sh.

source "$JOURNEYS_DIR/desktops/x11.sh"
WINDOWS_TESTS=$JOURNEYS_DIR/../windows

ABOUT_TITLE="About Parrotine"
ABOUT_TITLE_DOMAIN=parrotine
# Wine takes the display language from LC_MESSAGES, and the code page from
# the character type, which stays the session's (tests/windows/wine-env.sh).
locale_environment() { echo "LC_ALL= LANGUAGE= LANG=C.UTF-8 LC_MESSAGES=$1"; }
# The program hands the sample to the model in the ANSI code page, 1252 in
# the prefix (wine-env.sh's locale).
SAMPLE_ENCODING=cp1252
GENERATE_SAMPLES="ascii line-breaks cp1252 cjk"
# The text box keeps every line break as it came; read back through Wine's
# clipboard, CR LF comes out as LF.
PASTE_KEEPS="cr u2028 u2029"
# Wine hands an X drag of text/uri-list to the program as Windows files
# (CF_HDROP), and then offers nothing else, even when the drag also carries
# text: the second kind of offer would be the same drop again.
FILE_DROP_OFFERS="uri-list"
# Wine's chooser asks in a message box with the chooser's own title.
OVERWRITE_QUESTION="Save Output As"

# Wine turns a link's address into a Windows file without a name, and
# offers that alone: the program takes no such file, and nothing changes.
LINK_DROP_OFFERS="uri-list-and-text moz-url uri-list"
LINK_DROP_GIVES=nothing
# What X11's programs offer, replayed. Wine 8.0 copies every format of a
# drag into one buffer, which it grows only when the format at hand alone
# would not fit, not when what it already holds and that format together
# would not (import_xdnd_selection in winex11's clipboard.c). A browser
# offers its text in seven formats: past about 1 KB in all, Wine writes
# beyond the buffer and the program dies inside Wine ("free(): invalid
# next size"). So the texts and titles replayed here are short, and the
# rows Wine cannot deliver at all are left out, each with its reason, one
# a line.
REPLAYED_OFFERS=x11
REPLAYED_SHORT_REASON="Wine 8.0 overflows its buffer when a drag's formats together hold more than about 1 KB; the texts and titles are short here"
REPLAYED_LEFT_OUT="firefox-link-x11 Firefox offers a link in twelve formats: the address and a short title pass Wine 8.0's 1 KB (an 18-character address alone does not), and the program would die inside Wine
wx-link-x11 Wine turns the link's text/uri-list into a file without a name and offers nothing else (as for LINK_DROP_OFFERS)"
PROGRAM_LAUNCHER=(wine)
# Wine reads keys from X a little later than a GTK program does.
KEY_DELAY_MS=30
PARROTINE_DPI=${PARROTINE_DPI:-96}
OWN_SCALE=${PARROTINE_DPI}dpi
# Each screen DPI is a run of its own (PARROTINE_DPI), in its own prefix.
LARGER_SCALES=""
# The window, frame and all, at 96 DPI: at DPI d it is d / 96 times as
# wide and as high.
WINDOW_AT_1X="506 407"

# Windows' command row has other proportions than GTK's: a narrower
# spinner, a wider label, and a check box whose text is only 12 pixels
# high, below the row's middle. The centres of the spinner, Generate, About
# and All characters, as window_geometry.exe measures them at 96 DPI.
WORD_COUNT="44 52"
GENERATE_BUTTON="58 52"
ABOUT_BUTTON="73 52"
ALL_CHARACTERS="89 52"

WINE_STARTED=false

# The prefix for PARROTINE_DPI, made once (tests/windows/wine-prefix.sh),
# and Wine's settings for this shell's programs.
start_wine() {
    local prefix=${PARROTINE_WINEPREFIX:?the Wine prefix is not set (PARROTINE_WINEPREFIX)}
    [ "$PARROTINE_DPI" = 96 ] || prefix=$prefix-${PARROTINE_DPI}dpi
    PARROTINE_WINEPREFIX=$prefix "$WINDOWS_TESTS/wine-prefix.sh" create "$PARROTINE_DPI" \
        || fail "the Wine prefix $prefix could not be made"
    PARROTINE_WINEPREFIX=$prefix source "$WINDOWS_TESTS/wine-env.sh"
    # Wine's desktop process, which keeps the clipboard and the focus, runs
    # on the display of the prefix's first program: one left from another
    # display goes first.
    end_wineserver
    WINE_STARTED=true
}

# Ends the prefix's wineserver, and with it every Windows program left.
end_wine() {
    $WINE_STARTED || return 0
    end_wineserver
    WINE_STARTED=false
}

start_session() {
    command -v wine >/dev/null || skip "no Wine to run the Windows program"
    start_x_display
    start_wine
}
end_session() {
    end_wine
    end_x_display
}

# Wine gives the keyboard to the window that has X's input focus.
focus_window() {
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

# A Windows text box makes no X selection of what is selected in it: its
# text comes out through the clipboard. Nothing is put on the clipboard
# first: a paste sent just before (ctrl+v) may not have reached the program
# yet, and would take whatever the clipboard then held (seen under load:
# the box got the marker that used to go first, and every read after gave
# that back). The keys reach the program in order, so its copy comes after
# its paste. Wine offers each copy of a Windows program to X by taking the
# X clipboard with a window it makes for that copy: a new owner is the
# evidence that the copy was made. Wine's own process serves the clipboard
# to X, so its owner does not name the program; nothing else copies in the
# journeys.
focused_box_hex() {
    local before
    before=$(clipboard_owner) || return 1
    press_keys ctrl+a ctrl+c
    wait_until "$BOX_READ_LIMIT" clipboard_owner_is_not "$before" || return 1
    clipboard_hex
}

# The X clipboard's owner, its window's id (0 when none), as the X server
# has it at the moment of asking.
clipboard_owner() {
    /usr/bin/python3 -c 'from Xlib import display
screen = display.Display()
owner = screen.get_selection_owner(screen.intern_atom("CLIPBOARD"))
print(getattr(owner, "id", owner))'
}
clipboard_owner_is_not() {
    local now
    now=$(clipboard_owner) && [ "$now" != "$1" ]
}

use_scale() { fail "no larger scale within a run under Wine: each DPI is a run of its own"; }

# The window's geometry as Windows sees it (window_geometry.exe, given in
# PARROTINE_WINDOW_GEOMETRY), checked against the table's window at 96 DPI
# scaled to this screen's, and the labels against their text
# (tests/windows/window_scale.py).
check_layout() {
    local geometry=$JOURNEY_WORK/geometry-${PARROTINE_DPI}dpi.json
    if [ -z "${PARROTINE_WINDOW_GEOMETRY:-}" ]; then
        not_here "no window_geometry.exe to measure the window with (PARROTINE_WINDOW_GEOMETRY)"
        return 0
    fi
    wine "$PARROTINE_WINDOW_GEOMETRY" "$(window_title "$1")" 2>/dev/null | tr -d '\r' >"$geometry" \
        || fail "window_geometry.exe found no window titled $(window_title "$1")"
    /usr/bin/python3 "$WINDOWS_TESTS/window_scale.py" "$PARROTINE_DPI" $WINDOW_AT_1X "$geometry"
}

# The common file dialog starts with the keyboard in its file name field,
# which takes a whole path and completes nothing while it is typed; it is
# read back before Return all the same, as on the other desktops.
choose_file() {
    focus_window "$1"
    press_keys ctrl+a
    type_text "$2"
    wait_for_focused_box "$(hex_of_text "$2")" 50 \
        || fail "the chooser's field holds '$(text_of_hex "$(focused_box_hex)")', not the path $2"
    press_keys Return
}

# Windows' name for the file: Wine shows the X file system as drive Z:.
chooser_path() { winepath -w "$1" 2>/dev/null; }
