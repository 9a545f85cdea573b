#!/usr/bin/env bash
# Uses the real program natively on Wayland as a person would: pastes a
# sample from the Wayland clipboard, types the word count, presses Generate
# from the keyboard twice and copies each output out through the clipboard.
# Every output must be the reference generator's, for an ASCII sample with
# line feeds and for the same lines ended by CR, CR LF and U+2028 in turn,
# which the program reads as the same lines (GTK turns the first two into
# line feeds as it takes them from the Wayland clipboard).
set -euo pipefail
PARROTINE=$1
PYTHON=$2
REFERENCE=$3
INPUT=$4
source "$(dirname "$0")/wayland_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; end_wayland_session; rm -rf "$work"' EXIT

cat >"$work/line-feeds.txt" <<'SAMPLE'
The parrot sat on the perch and said the words it had heard that morning.
It said them again, and then again, until the words were not quite the words
it had heard: the parrot had made them its own.
one
two
three
one
two
SAMPLE
words=25
presses=2

"$PYTHON" - "$REFERENCE" "$work" "$words" "$presses" <<'PY'
import os, sys
reference_file, work, words, presses = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
sys.path.insert(0, os.path.dirname(reference_file))
from reference_generator import Reference
sample = open(os.path.join(work, "line-feeds.txt"), "rb").read()
ends = [b"\r", b"\r\n", "\u2028".encode()]
lines = sample.split(b"\n")[:-1]
other = b"".join(line + ends[i % len(ends)] for i, line in enumerate(lines))
open(os.path.join(work, "other-breaks.txt"), "wb").write(other)
# GTK takes text from the Wayland clipboard as MIME text, whose line ends it
# turns into line feeds: CR and CR LF arrive as LF, U+2028 as it is.
for name, text in (("line-feeds", sample), ("other-breaks", other)):
    pasted = text.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    open(os.path.join(work, name + ".pasted"), "wb").write(pasted)
# The outputs of the presses, in hex, one a line.
reference = Reference()
with open(os.path.join(work, "expected.txt"), "w") as out:
    for _ in range(presses):
        output = reference.command(sample, words)
        assert output is not None, "the sample is too poor for the test"
        print(output.hex(), file=out)
PY

start_wayland_session "$INPUT"

text_of_hex() { "$PYTHON" -c 'import sys; print(bytes.fromhex(sys.argv[1]).decode())' "$1"; }

# spinner_takes N: replaces the focused spinner's number by N and reads it
# back; keys lost on the way show as another number, and the number is
# typed again.
spinner_takes() {
    press_keys ctrl+a
    type_text "$1"
    wait_until 10 focused_box_holds "$(hex_of_text "$1")"
}

# run_once SAMPLE: one start of the program, checked against the reference.
run_once() {
    local sample=$1 name pid window expected
    name=$(basename "$sample")
    (cd "$(dirname "$PARROTINE")" && exec "$PARROTINE") >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window Parrotine) || fail "no window"
    wait_until_settled
    copy_to_clipboard "$sample"
    press_keys ctrl+a ctrl+v
    wait_for_focused_box "$(hex_of_file "${sample%.txt}.pasted")" || fail "$name: the paste did not arrive whole"
    press_tab "$TABS_TO_WORD_COUNT"
    wait_until 10 spinner_takes "$words" || fail "$name: the spinner does not take $words"
    # Each press starts from a click into the input box, so that it reaches
    # Generate by Tab from a known place.
    while read -r expected; do
        click_in_window "$window" $INPUT_BOX
        press_tab "$TABS_TO_GENERATE"
        press_keys space
        click_in_window "$window" $OUTPUT_BOX
        wait_for_focused_box "$expected" \
            || fail "$name: the output is not the reference's:
$(wl-paste -n --primary)
expected:
$(text_of_hex "$expected")"
        copy_out_of_focused_box "$expected" || fail "$name: the output did not come out through the clipboard"
        echo "$name: $(text_of_hex "$(clipboard_hex)")"
    done <"$work/expected.txt"
    close_window "$window"
    expect_clean_exit "$pid"
}

run_once "$work/line-feeds.txt"
run_once "$work/other-breaks.txt"
echo "wayland generate: every output was the reference's"
