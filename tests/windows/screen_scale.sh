# Helpers for looking at Parrotine's window on a scaled screen under Wine.
# Sourced after window_driver.sh.
SCREEN_SCALE_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# set_screen_dpi DPI: gives the prefix's screen DPI pixels to the inch
# (96 is 100 %, 144 is 150 %, 192 is 200 %). Wine reads it when a program
# starts: from the user's desktop settings, and from the machine's font
# settings where older programs look. Ends the prefix's wineserver, so that
# the next program starts with it.
set_screen_dpi() {
    wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 &&
        wine reg add 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts' \
            /v LogPixels /t REG_DWORD /d "$1" /f >/dev/null 2>&1 ||
        fail "could not set the screen's DPI to $1"
    wineserver -w
}

# window_geometry GEOMETRY.EXE TITLE: prints the geometry of the window with
# that title and of its controls, as window_geometry.cpp describes.
window_geometry() {
    wine "$1" "$2" 2>/dev/null | tr -d '\r'
}

# colours_in PICTURE: how many colours the picture holds; a window drawn
# blank holds one or two.
colours_in() {
    /usr/bin/identify -format '%k' "$1"
}

# scaled_session FOLDER: the Wine prefixes, one for each DPI, go in FOLDER;
# when the shell exits, the program still running and the last prefix's
# wineserver end.
scaled_session() {
    export PREFIXES=$1
    mkdir -p "$PREFIXES"
    trap 'kill $(jobs -p) 2>/dev/null || true
          [ -z "${PARROTINE_WINEPREFIX:-}" ] || "$SCREEN_SCALE_DIR/wine-prefix.sh" end' EXIT
}

# open_at_dpi PARROTINE.EXE DPI: starts the program in its own folder, in a
# prefix of its own for that DPI inside the session's folder (made on first
# use), and waits for its window. Sets pid and window; the caller ends the
# prefix (wine-prefix.sh end) when done.
open_at_dpi() {
    export PARROTINE_WINEPREFIX=$PREFIXES/wine-prefix-dpi$2
    source "$SCREEN_SCALE_DIR/wine-env.sh"
    "$SCREEN_SCALE_DIR/wine-prefix.sh" create
    set_screen_dpi "$2"
    (cd "$(dirname "$1")" && exec wine "$1" >/dev/null 2>&1) &
    pid=$!
    window=$(wait_for_window Parrotine 300) || fail "no window titled Parrotine at $2 DPI"
}
