# Drives Parrotine's window under Wine by the keyboard and the clipboard, on
# the display in DISPLAY, and checks its outputs against the independent
# reference generator. Sourced by the tests in this folder, after wine-env.sh.

source "$(dirname "${BASH_SOURCE[0]}")/../journeys/desktop.sh"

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

# write_samples DIR: the samples, as UTF-8 files for the clipboard
# (NAME.txt), with the bytes the program's conversion gives for each
# (NAME.bytes) in the ANSI code page 1252: an ASCII sample; one with
# characters of that code page (é, ü, curly quotes), whose bytes of 128 and
# above the model skips; and one with CJK characters outside it, which are
# dropped.
write_samples() {
    /usr/bin/python3 - "$1" <<'PY'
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
}

# generate_outputs DIR WORDS SAMPLE...: with the input box focused, pastes
# each sample DIR/SAMPLE.txt through the clipboard, asks for WORDS words,
# presses Generate twice and copies each output out; writes the outputs to
# DIR/outputs.txt. The dialog starts with the input box focused; Tab goes on
# to the word count, Generate, About and the output box, and shift+Tab back.
generate_outputs() {
    local dir=$1 words=$2 sample press pasted
    shift 2
    local outputs=()
    for sample in "$@"; do
        xclip -selection clipboard -t UTF8_STRING <"$dir/$sample.txt"
        wait_until 50 clipboard_is "$(cat "$dir/$sample.txt")" || fail "could not set the clipboard"
        keys ctrl+a ctrl+v
        pasted=$(copy_out ctrl+a ctrl+c)
        [ "$pasted" = "$(cat "$dir/$sample.txt")" ] || fail "the $sample sample did not paste whole: $pasted"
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
    printf '%s\n' "${outputs[@]}" >"$dir/outputs.txt"
}

# expect_reference_outputs REFERENCE_DIR DIR WORDS SAMPLE...: the outputs
# generate_outputs wrote are those of the reference generator, started
# fresh, for the same samples and presses.
expect_reference_outputs() {
    /usr/bin/python3 - "$@" <<'PY' || fail "window outputs differ from the reference"
import pathlib, sys
sys.path.insert(0, sys.argv[1])
from reference_generator import Reference
work, words, samples = pathlib.Path(sys.argv[2]), int(sys.argv[3]), sys.argv[4:]
got = (work / "outputs.txt").read_text(encoding="utf-8").split("\n")
reference = Reference()   # a fresh start: the random source from its seed
wrong = 0
for sample in samples:
    for press in (1, 2):
        expected = reference.command((work / f"{sample}.bytes").read_bytes(), words)
        expected = "Generated output invalid.  Are you sure you have enough input text?" \
            if expected is None else expected.decode("ascii")
        lines = expected.count("\n") + 1
        shown = "\n".join(got[:lines])
        got = got[lines:]
        if shown != expected:
            wrong += 1
            print(f"{sample} sample, press {press}:\n  got  {shown!r}\n  want {expected!r}")
        else:
            print(f"{sample} sample, press {press}: {shown!r}")
sys.exit(1 if wrong else 0)
PY
}
