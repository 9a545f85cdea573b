#!/usr/bin/env bash
# Uses the real parrotine.exe under Wine as a person would, on the display in
# DISPLAY, reaching every control by the keyboard:
#  - the window titled "Parrotine" appears, with the icon from trigram.ico;
#  - samples pasted through the clipboard, Generate pressed twice for each,
#    and each output copied out give the independent reference's outputs:
#    an ASCII sample; one with characters of Windows code page 1252 (é, ü,
#    curly quotes), whose bytes of 128 and above the model skips; and one
#    with CJK characters outside that code page, which are dropped;
#  - the About box opens and closes again;
#  - the close box ends the program with status 0;
#  - started from another working folder, it still finds trigram.ico beside
#    the program file, as Windows' icon loader searches the program's folder;
#  - a copy started in a folder without trigram.ico shows the toolkit's error
#    and still opens.
#
#   program_test.sh PARROTINE.EXE REFERENCE_DIR
set -euo pipefail
PARROTINE=$1
REFERENCE_DIR=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; "$here/wine-prefix.sh" end; rm -rf "$work"' EXIT

source "$here/wine-env.sh"
"$here/wine-prefix.sh" create

source "$here/window_driver.sh"

# Wine takes its ANSI code page from the Unix locale; the cp1252 sample's
# expected bytes are that code page's.
code_page=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP \
            | tr -d '\r' | awk '$1 == "ACP" { print $3 }')
echo "Wine's ANSI code page in this prefix (LC_ALL=$LC_ALL): $code_page"
[ "$code_page" = 1252 ] || fail "the ANSI code page is $code_page; this test expects 1252"

write_samples "$work"
words=25

# Starts the program from folder $1, with any further arguments, in the
# background; sets `pid`.
start_program() {
    local folder=$1; shift
    (cd "$folder" && exec wine "$PARROTINE" "$@" >/dev/null 2>&1) &
    pid=$!
}

# --- Beside its icon: the window, its icon, the outputs, About, closing ---
start_program "$(dirname "$PARROTINE")"
window=$(wait_for_window Parrotine 300) || fail "no window titled Parrotine"
with_icon=$(icon_of "$window")
xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (' || fail "the window has no icon"
wait_until 50 no_visible_window "Parrotine Error" || fail "an error box opened beside the icon file"
focus "$window"

generate_outputs "$work" "$words" ascii cp1252 cjk
expect_reference_outputs "$REFERENCE_DIR" "$work" "$words" ascii cp1252 cjk

# About opens the toolkit's About box over the window; Escape closes it.
keys Tab Tab Tab space                      # from the input box on to About
about=$(wait_for_window "About Parrotine" 200) || fail "the About box did not open"
focus "$about"
keys Escape
wait_until 200 no_visible_window "About Parrotine" || fail "the About box did not close"
visible_windows Parrotine >/dev/null || fail "the window went with the About box"

close_window "$window"
wait_until 200 no_visible_window Parrotine || fail "the close box did not close the window"
expect_clean_exit "$pid"

# --- Started from another folder: Windows' icon loader also looks in the
# program's own folder (before the working folder), so the icon beside the
# program is found where Linux would report it missing. The program takes
# no arguments: stray ones must not stop it ---
mkdir "$work/elsewhere"
start_program "$work/elsewhere" --help --bogus -x
window=$(wait_for_window Parrotine 300) || fail "no window titled Parrotine"
wait_until 100 icon_is "$window" "$with_icon" || fail "the icon beside the program was not used"
close_window "$window"
expect_clean_exit "$pid" "the program started from another folder"

# --- A copy of the program in a folder without trigram.ico: the toolkit's
# error, and the window opens all the same ---
mkdir "$work/alone"
cp "$PARROTINE" "$work/alone/"
PARROTINE=$work/alone/$(basename "$PARROTINE")
start_program "$work/alone"
error=$(wait_for_window "Parrotine Error" 300) || fail "no error about the missing icon"
window=$(wait_for_window Parrotine 300) || fail "no window titled Parrotine"
focus "$error"
keys Return
wait_until 200 no_visible_window "Parrotine Error" || fail "the error box did not close"
[ "$(icon_of "$window")" != "$with_icon" ] || fail "trigram.ico's icon appeared without the file"
close_window "$window"
expect_clean_exit "$pid" "the program started without its icon"
echo "program under Wine: all checks passed"
