#!/usr/bin/env bash
# Real drops: things dragged out of the real programs people drag from,
# installed from Debian, and dropped on Parrotine's input box; each gives
# exactly the text it should, read back byte for byte. The program is
# named in PARROTINE_REAL_PROGRAM:
#   mousepad   two paragraphs of selected text in several scripts
#   firefox    a link, and two paragraphs of selected text in several
#   chromium   scripts, from a page of this journey's own (a file: nothing
#              is served), in a fresh profile
#   thunar     a UTF-8 text file (several scripts), two files, a folder,
#              each from a folder of its own, found in Thunar's list by
#              what Thunar tells the accessibility bus (AT-SPI)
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
    firefox) command -v firefox-esr >/dev/null || skip "no Firefox ESR (Debian's firefox-esr) to drag from" ;;
    chromium) command -v chromium >/dev/null || skip "no Chromium (Debian's chromium) to drag from" ;;
    thunar)
        command -v thunar >/dev/null || skip "no Thunar (Debian's thunar) to drag from"
        /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
            || skip "no AT-SPI bindings (Debian's gir1.2-atspi-2.0) to find Thunar's files" ;;
    *) fail "PARROTINE_REAL_PROGRAM is '$REAL_PROGRAM': mousepad, firefox, chromium or thunar" ;;
esac

command -v dbus-daemon >/dev/null || skip "no dbus-daemon for the programs' own session bus"

# Users' text: accents, curly quotes and dashes, Cyrillic, CJK, an emoji.
scripts="Naïve café — “quoted” ‘single’ – Привет, мир 日本語の文 🦜"

# The real programs' own home, settings (kept in memory) and session bus,
# so that nothing of this machine's user is read or changed, and a program
# already running elsewhere is not asked to open the window instead.
# The services the bus starts (Thunar's settings, the accessibility bus)
# live in that home too. Only Thunar's place of a file is asked of the
# accessibility bus; the other programs are kept off it.
home=$JOURNEY_WORK/home
mkdir -p "$home/.config/xfce4/xfconf/xfce-perchannel-xml"
homes=(HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache"
       XDG_DATA_HOME="$home/.local/share")
env "${homes[@]}" dbus-daemon --session --nofork --print-address=3 3>"$JOURNEY_WORK/bus-address" \
    >"$JOURNEY_WORK/bus.out" 2>&1 &
wait_until 30 test -s "$JOURNEY_WORK/bus-address" || fail "no D-Bus session bus: $(cat "$JOURNEY_WORK/bus.out")"
bus=DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$JOURNEY_WORK/bus-address")
REAL_PROGRAM_ENVIRONMENT+=("${homes[@]}" GSETTINGS_BACKEND=memory "$bus")
[ "$REAL_PROGRAM" = thunar ] || REAL_PROGRAM_ENVIRONMENT+=(NO_AT_BRIDGE=1)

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
    [ -n "${4:-}" ] || fail "no point to press on for the $what"
    real_drag "$dialog" $INPUT_BOX "$3" "$4"
    [ "$DRAG_END" = dropped ] || fail "Parrotine did not take the $what: the drop ended $DRAG_END"
    # The program may have taken the keyboard as its drag ended.
    focus_window "$dialog"
    click_in_window "$dialog" $INPUT_BOX
    wait_for_focused_box "$hex" || fail "the $what left the sample $(focused_box_said), not:
$(text_of_hex "$hex")"
    echo "dropped the $what: the sample is now its text, byte for byte"
}

# What a program selected is on the primary selection, read here without
# taking it.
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

# A web page of the journey's own, for the browsers: a link filling the top
# half of the view and, below it, two paragraphs of text in several scripts
# filling the bottom half. The link's own text cannot be selected, so
# ctrl+a selects the two paragraphs alone; the first is long enough to
# fill its half with full lines, so the middle of each half is on the link
# or on selected text. Prints the paragraphs' text, as the page holds it.
# Its address as a browser gives it, the é percent-encoded.
link="https://example.org/parrots?page=2&lang=fr#caf%C3%A9"
write_web_page() {
    local page=$1 first="" second
    for i in $(seq 40); do first+="$i. $scripts "; done
    first+="the end of the first paragraph."
    second="The second paragraph: ${scripts^^}"
    cat >"$page" <<PAGE
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Parrotine drop page</title>
<style>
html, body { margin: 0; height: 100%; overflow: hidden; }
a { display: flex; height: 50vh; align-items: center; justify-content: center;
    font-size: 40px; user-select: none; -moz-user-select: none; }
pre { height: 50vh; margin: 0; overflow: hidden; white-space: pre-wrap;
      text-align: justify; font: 28px sans-serif; }
</style></head>
<body><a href="$link">A link to the parrots</a><pre>$first

$second</pre></body></html>
PAGE
    printf '%s\n\n%s' "$first" "$second"
}

# A browser's text for the selected page is the passage and the line
# breaks that end its blocks (Firefox ESR 153 gives two): the selection,
# as the browser writes it, is what the drop must give.
primary_holds_page() {
    local hex
    hex=$(primary_hex)
    while [[ $hex == *0a ]]; do hex=${hex%0a}; done
    [ "$hex" = "$1" ]
}

# drops_from_browser WINDOW PASSAGE NAME: the link, then the passage
# selected, dragged out of the browser's window showing the page (its
# title shown). The link goes first: with the whole page selected, a press
# on the link drags the selection (Firefox on Wayland was seen doing so).
drops_from_browser() {
    local window=$1 passage=$2 name=$3
    side_by_side "$dialog" "$window"
    drop_gives "link dragged out of $name" "$(hex_of_text "$link")" $(point_in_window "$window" 50 30)
    focus_window "$window"
    press_keys ctrl+a
    wait_until 60 primary_holds_page "$(hex_of_text "$passage")" \
        || fail "ctrl+a in $name did not select the page's text: the primary selection holds '$(text_of_hex "$(primary_hex)")'"
    drop_gives "text selected in $name" "$(primary_hex)" $(point_in_window "$window" 50 80)
}

# Firefox ESR in a fresh profile that reaches for nothing at start.
drops_from_firefox() {
    local profile=$JOURNEY_WORK/firefox-profile passage window
    passage=$(write_web_page "$JOURNEY_WORK/page.html")
    mkdir -p "$profile"
    cat >"$profile/user.js" <<'PREFERENCES'
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("browser.sessionstore.resume_from_crash", false);
user_pref("browser.tabs.warnOnClose", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("datareporting.healthreport.uploadEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.auto", false);
user_pref("extensions.update.enabled", false);
user_pref("extensions.getAddons.cache.enabled", false);
user_pref("browser.safebrowsing.malware.enabled", false);
user_pref("browser.safebrowsing.phishing.enabled", false);
user_pref("browser.safebrowsing.downloads.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("network.dns.disablePrefetch", true);
user_pref("network.prefetch-next", false);
user_pref("browser.translations.enable", false);
PREFERENCES
    start_real_program firefox firefox-esr --no-remote --new-instance --profile "$profile" \
        "file://$JOURNEY_WORK/page.html"
    window=$(wait_for_window "Parrotine drop page — Mozilla Firefox" 180) \
        || fail "Firefox showed no window with the page: $(shown_window_titles) $(tail -n 20 "$REAL_PROGRAM_OUTPUT")"
    drops_from_browser "$window" "$passage" Firefox
    end_real_program "$window"
}

# Chromium in a fresh user data folder, with nothing run in the background
# and no sandbox (which needs privileges a test session may not give, and
# refuses to run as root).
drops_from_chromium() {
    local passage window
    passage=$(write_web_page "$JOURNEY_WORK/page.html")
    start_real_program chromium chromium "${CHROMIUM_PLATFORM[@]}" --no-sandbox \
        --user-data-dir="$JOURNEY_WORK/chromium" --disable-gpu --no-first-run \
        --no-default-browser-check --disable-background-networking --disable-component-update \
        --disable-sync --password-store=basic "file://$JOURNEY_WORK/page.html"
    window=$(wait_for_window "Parrotine drop page - Chromium" 180) \
        || fail "Chromium showed no window with the page: $(shown_window_titles) $(tail -n 20 "$REAL_PROGRAM_OUTPUT")"
    drops_from_browser "$window" "$passage" Chromium
    end_real_program "$window"
}

# Thunar, its list in the details view (whose rows it tells the
# accessibility bus of, with their places; its icon view does not), a
# window for each folder.
cat >"$home/.config/xfce4/xfconf/xfce-perchannel-xml/thunar.xml" <<'SETTINGS'
<?xml version="1.0" encoding="UTF-8"?>
<channel name="thunar" version="1.0">
  <property name="default-view" type="string" value="ThunarDetailsView"/>
  <property name="last-view" type="string" value="ThunarDetailsView"/>
</channel>
SETTINGS

# thunar_item_point WINDOW NAME [selected]: the middle of the item's name
# in Thunar's list, on the screen, once Thunar shows it (and has it
# selected).
# The accessibility bus is found through the session bus (on X11 also
# through the display).
accessible_place() { env "$bus" /usr/bin/python3 "$JOURNEYS_DIR/tools/accessible_place.py" thunar "$@"; }
thunar_item_shown() { accessible_place "$@" >/dev/null 2>&1; }
thunar_item_point() {
    local window=$1 x y
    shift
    wait_until 60 thunar_item_shown "$@" || fail "Thunar does not show '$1' ${2:-}"
    read -r x y < <(accessible_place "$@")
    screen_point_of "$window" "$x" "$y"
}

# open_in_thunar FOLDER: Thunar's window showing it, beside Parrotine's;
# sets window.
open_in_thunar() {
    start_real_program thunar thunar "$1"
    window=$(wait_for_window "$(basename "$1") - Thunar" 120) \
        || fail "Thunar showed no window for $1: $(shown_window_titles) $(tail -n 20 "$REAL_PROGRAM_OUTPUT")"
    side_by_side "$dialog" "$window"
}

drops_from_thunar() {
    local one=$JOURNEY_WORK/one two=$JOURNEY_WORK/two holder=$JOURNEY_WORK/holder window hex box point
    mkdir -p "$one" "$two" "$holder/parrots"
    printf '%s\n' "A file from Thunar: $scripts" "Its second line: ${scripts^^}" "and a third." \
        >"$one/notes café.txt"
    printf '%s\n' "The first of two files: $scripts" >"$two/first – Привет.txt"
    printf '%s\n' "The second of two files: 日本語 🦜" >"$two/second.txt"

    # One file: pressed on, it alone is dragged, and its text is the sample.
    open_in_thunar "$one"
    point=$(thunar_item_point "$window" "notes café.txt")
    drop_gives "file dragged out of Thunar" "$(hex_of_file "$one/notes café.txt")" $point
    end_real_program "$window"

    # Two files, both selected by ctrl+a: their texts, in the list's order.
    open_in_thunar "$two"
    thunar_item_point "$window" second.txt >/dev/null
    focus_window "$window"
    press_keys ctrl+a
    thunar_item_point "$window" "first – Привет.txt" selected >/dev/null
    point=$(thunar_item_point "$window" second.txt selected)
    hex=$(cat "$two/first – Привет.txt" "$two/second.txt" | od -An -tx1 -v | tr -d ' \n')
    drop_gives "two files dragged out of Thunar" "$hex" $point
    end_real_program "$window"

    # A folder: refused, in a message box; the sample stays.
    open_in_thunar "$holder"
    point=$(thunar_item_point "$window" parrots)
    real_drag "$dialog" $INPUT_BOX $point
    [ "$DRAG_END" = refused ] || fail "the folder dragged out of Thunar was not refused: the drop ended $DRAG_END"
    box=$(wait_for_window "Cannot use the dropped file") || fail "the folder got no message box"
    focus_window "$box"
    press_keys Return
    wait_for_no_window "Cannot use the dropped file" || fail "the message box for the folder did not close"
    focus_window "$dialog"
    click_in_window "$dialog" $INPUT_BOX
    wait_for_focused_box "$hex" || fail "the folder changed the sample to $(focused_box_said)"
    echo "dropped a folder out of Thunar: refused in a message box, the sample kept"
    end_real_program "$window"
}

drops_from_$REAL_PROGRAM

close_window "$dialog"
expect_clean_exit "$pid"
journey_passed
