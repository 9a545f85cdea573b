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

source "$here/../app/x11_session.sh"

# Keys go to the window that has the X input focus; Wine activates the
# window that receives it.
focus() {
    xdotool windowfocus --sync "$1" 2>/dev/null || xdotool windowfocus "$1"
}

keys() { xdotool key --delay 30 "$@"; }

# The clipboard's text with Windows line ends made Unix ones.
clipboard() { xclip -o -selection clipboard 2>/dev/null | sed 's/\r$//'; }

# Puts the marker text on the clipboard, then runs the copy keys and prints
# what the program put there in the marker's place.
copy_out() {
    printf 'nothing copied yet' | xclip -selection clipboard
    wait_until 50 clipboard_is 'nothing copied yet' || fail "could not set the clipboard"
    keys "$@"
    wait_until 100 clipboard_changed || fail "nothing was copied out"
    clipboard
}
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_changed() { local now; now=$(clipboard); [ -n "$now" ] && [ "$now" != 'nothing copied yet' ]; }

icon_of() { xprop -id "$1" _NET_WM_ICON 2>/dev/null | md5sum; }
icon_is() { [ "$(icon_of "$1")" = "$2" ]; }

# Wine takes its ANSI code page from the Unix locale; the cp1252 sample's
# expected bytes are that code page's.
code_page=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP \
            | tr -d '\r' | awk '$1 == "ACP" { print $3 }')
echo "Wine's ANSI code page in this prefix (LC_ALL=$LC_ALL): $code_page"
[ "$code_page" = 1252 ] || fail "the ANSI code page is $code_page; this test expects 1252"

# The samples, as UTF-8 files for the clipboard, with the bytes the
# program's conversion gives for each.
/usr/bin/python3 - "$work" <<'PY'
import pathlib, sys
work = pathlib.Path(sys.argv[1])
samples = {
    "ascii": "The parrot sat on the perch and said the words it had heard that morning.\n"
             "It said them again, and then again, until the words were not quite the words\n"
             "it had heard: the parrot had made them its own.\n",
    "cp1252": "Caf\u00e9 \u00fcber alles, said the parrot, \u201cna\u00efve\u201d and \u2018quite\u2019 sure.\n"
              "The caf\u00e9 was \u00fcber full; the parrot said \u201cagain\u201d and again.\n",
    "cjk": "The parrot \u9e1a\u9d61 said \u4f60\u597d to the cat and the cat said \u3053\u3093\u306b\u3061\u306f.\n"
           "Then the parrot said it again, \u4f60\u597d, and the cat went to sleep.\n",
}
for name, text in samples.items():
    (work / f"{name}.txt").write_text(text, encoding="utf-8")
    kept = "".join(ch for ch in text if ch.encode("cp1252", errors="ignore"))
    (work / f"{name}.bytes").write_bytes(kept.encode("cp1252"))
PY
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

# The dialog starts with the input box focused; Tab goes on to the word
# count, Generate, About and the output box, and shift+Tab back.
outputs=()
for sample in ascii cp1252 cjk; do
    xclip -selection clipboard -t UTF8_STRING <"$work/$sample.txt"
    wait_until 50 clipboard_is "$(cat "$work/$sample.txt")" || fail "could not set the clipboard"
    keys ctrl+a ctrl+v
    pasted=$(copy_out ctrl+a ctrl+c)
    [ "$pasted" = "$(cat "$work/$sample.txt")" ] || fail "the $sample sample did not paste whole: $pasted"
    keys Tab ctrl+a
    xdotool type --delay 30 "$words"
    keys Tab                                   # on Generate
    for press in 1 2; do
        keys space
        outputs+=("$(copy_out Tab Tab ctrl+a ctrl+c)")   # via About to the output box
        keys shift+Tab shift+Tab               # back on Generate
    done
    keys shift+Tab shift+Tab                   # back in the input box
done

printf '%s\n' "${outputs[@]}" >"$work/outputs.txt"
/usr/bin/python3 - "$REFERENCE_DIR" "$work" "$words" <<'PY' || fail "window outputs differ from the reference"
import pathlib, sys
sys.path.insert(0, sys.argv[1])
from reference_generator import Reference
work, words = pathlib.Path(sys.argv[2]), int(sys.argv[3])
got = (work / "outputs.txt").read_text(encoding="utf-8").split("\n")
reference = Reference()   # a fresh start: the random source from its seed
wrong = 0
for index, sample in enumerate(["ascii", "ascii", "cp1252", "cp1252", "cjk", "cjk"]):
    expected = reference.command((work / f"{sample}.bytes").read_bytes(), words)
    expected = "Generated output invalid.  Are you sure you have enough input text?" \
        if expected is None else expected.decode("ascii")
    lines = expected.count("\n") + 1
    shown = "\n".join(got[:lines])
    got = got[lines:]
    if shown != expected:
        wrong += 1
        print(f"{sample} sample, press {index % 2 + 1}:\n  got  {shown!r}\n  want {expected!r}")
    else:
        print(f"{sample} sample, press {index % 2 + 1}: {shown!r}")
sys.exit(1 if wrong else 0)
PY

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
