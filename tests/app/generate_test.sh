#!/usr/bin/env bash
# Uses the real program as a person would: pastes a sample through the
# clipboard, types the word count, presses Generate from the keyboard twice
# and reads each output back. Every output must be the reference
# generator's, in two fresh starts, both for a sample with line feeds and
# for the same lines ended by CR LF, CR, U+2028 and U+2029 in turn, which
# the box shows as the same lines.
set -euo pipefail
PARROTINE=$1
PYTHON=$2
REFERENCE=$3
source "$(dirname "$0")/x11_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/line-feeds.txt" <<'SAMPLE'
The parrot sat on the perch and said the words it had heard that morning.
It said them again, and then again, until the words were not quite the words
it had heard: the parrot had made them its own.
one
two
three
four
one
two
three
SAMPLE
words=25
presses=2

"$PYTHON" - "$work/line-feeds.txt" "$work/other-breaks.txt" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\n")[:-1]
ends = [b"\r\n", b"\r", "\u2028".encode(), "\u2029".encode()]
with open(sys.argv[2], "wb") as out:
    out.write(b"".join(line + ends[i % len(ends)] for i, line in enumerate(lines)))
PY

# The reference generator's outputs for the presses, in hex, one a line.
"$PYTHON" - "$REFERENCE" "$work/line-feeds.txt" "$words" "$presses" >"$work/expected.txt" <<'PY'
import os, sys
sys.path.insert(0, os.path.dirname(sys.argv[1]))
from reference_generator import Reference
reference = Reference()
sample = open(sys.argv[2], "rb").read()
for _ in range(int(sys.argv[4])):
    output = reference.command(sample, int(sys.argv[3]))
    assert output is not None, "the sample is too poor for the test"
    print(output.hex())
PY

# run_once SAMPLE: one start of the program, checked against the reference.
run_once() {
    local sample=$1 pid window expected
    (cd "$(dirname "$PARROTINE")" && exec "$PARROTINE") >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window Parrotine) || fail "no window"
    xclip -selection clipboard <"$sample"
    click_in_window "$window" $INPUT_BOX
    xdotool key ctrl+v
    wait_for_focused_box "$(hex_of_file "$sample")" || fail "the paste did not arrive whole"
    press_tab "$TABS_TO_WORD_COUNT"
    xdotool key ctrl+a type "$words"
    press_tab $((TABS_TO_GENERATE - TABS_TO_WORD_COUNT))
    while read -r expected; do
        xdotool key space
        press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE))
        # The command runs before the keys after it, so the box is waited
        # for only as long as reading it back takes.
        wait_for_focused_box "$expected" \
            || fail "$(basename "$sample"): the output is not the reference's:
$(xclip -o -selection primary)
expected:
$("$PYTHON" -c 'import sys; print(bytes.fromhex(sys.argv[1]).decode())' "$expected")"
        echo "$(basename "$sample"): $(xclip -o -selection primary)"
        press_tab $((TABS_TO_OUTPUT - TABS_TO_GENERATE)) shift
    done <"$work/expected.txt"
    close_window "$window"
    expect_clean_exit "$pid"
}

for sample in "$work/line-feeds.txt" "$work/other-breaks.txt"; do
    run_once "$sample"
    run_once "$sample"
done
echo "generate: every start gave the reference's outputs"
