#!/usr/bin/env bash
# Language: the program started in the locale PARROTINE_LOCALE names (for
# example ar_EG.UTF-8; under Wine its display language) shows its windows
# in that language: the file
# chooser, the About box and the empty-input message box are titled as the
# catalogues say, Parrotine's and, for the About box, the desktop's own;
# each closes as in English, and the program ends cleanly. About is
# pressed with the pointer where the language's layout puts it: in a
# language written from right to left the window is mirrored, so About
# sits as far from the left edge as it otherwise sits from the right, and
# the same place of a window left unmirrored holds no About.
# The places in the window hold for the window at its own size.
WINDOW_AT_OWN_SIZE=yes
source "$(dirname "$0")/journey.sh"
[ -n "${PARROTINE_LOCALE:-}" ] || fail "PARROTINE_LOCALE names no locale for the program"

# The catalogues the program reads: beside it in a build, the system's
# once installed.
catalogues=$(dirname "$PARROTINE")/locale
[ -d "$catalogues" ] || catalogues=/usr/share/locale

# translated DOMAIN MESSAGE: the message as the locale's catalogue gives
# it, through gettext itself; fails when the catalogue leaves it English.
translated() {
    local text
    text=$(env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$PARROTINE_LOCALE" \
               TEXTDOMAINDIR="$([ "$1" = parrotine ] && echo "$catalogues" || echo /usr/share/locale)" \
               gettext -d "$1" -- "$2")
    [ "$text" != "$2" ] || fail "$PARROTINE_LOCALE: '$2' is not translated in $1"
    printf '%s' "$text"
}

title=Parrotine # a name, the same in every language
open_title=$(translated parrotine "Open Text File")
# shellcheck disable=SC2059 # the catalogue's own format
about_title=$(printf "$(translated "$ABOUT_TITLE_DOMAIN" "About %s")" Parrotine)
message_title=$(translated parrotine "Message")

# Arabic, Hebrew, Persian and Urdu are written from right to left.
about_place=$ABOUT_BUTTON
case ${PARROTINE_LOCALE%%[_.@]*} in
    ar | he | fa | ur) about_place=$(mirrored $ABOUT_BUTTON) ;;
esac

start_program
pid=$PROGRAM_PID
window=$(wait_for_window "$title" 120) || fail "no window titled $title"
focus_window "$window"
# Once the window has the keyboard the input box is emptied again, for the
# message box at the end.
box_takes "the sample" new || fail "the input box does not take keys: it holds $(focused_box_said)"
press_keys ctrl+a BackSpace

press_keys ctrl+o
dismiss_window "$open_title" Escape "file chooser"

focus_window "$window"
click_in_window "$window" $about_place
wait_for_window "$about_title" >/dev/null \
    || fail "a click at $about_place percent of the window brought no About box titled '$about_title': About is not where the language's layout puts it"
dismiss_window "$about_title" Escape "About box"

# Generate, reached from the input box by the keyboard, on the empty box.
click_in_window "$window" $INPUT_BOX
press_tab "$TABS_TO_GENERATE"
press_keys space
dismiss_window "$message_title" Return "message box"

close_window "$window"
expect_clean_exit "$pid"
journey_passed "$PARROTINE_LOCALE: the chooser '$open_title', the About box '$about_title' from a click at $about_place percent, the message box '$message_title'"
