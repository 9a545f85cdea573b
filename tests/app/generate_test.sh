#!/usr/bin/env bash
# Uses the real program as a person would: pastes a sample, types the word
# count, presses Generate from the keyboard twice and copies each output out.
# Two fresh starts must give the same outputs, and the same as the model's.
set -euo pipefail
PARROTINE=$1
DRIVER=$2
source "$(dirname "$0")/x11_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

cat >"$work/sample.txt" <<'SAMPLE'
The parrot sat on the perch and said the words it had heard that morning.
It said them again, and then again, until the words were not quite the words
it had heard: the parrot had made them its own.
SAMPLE
words=25

# Prints the program's two outputs, each followed by a line "--".
run_once() {
    cd "$(dirname "$PARROTINE")"
    "$PARROTINE" >/dev/null 2>&1 &
    local pid=$! window
    window=$(wait_for_window Parrotine) || fail "no window"
    xclip -selection clipboard <"$work/sample.txt"
    click_in_window "$window" 300 80          # into the input box
    xdotool key ctrl+v Tab ctrl+a             # paste; on to the word count
    xdotool type "$words"
    xdotool key Tab                           # on to Generate
    for _ in 1 2; do
        xdotool key space
        sleep 0.3
        xdotool key Tab Tab ctrl+a ctrl+c     # via About to the output box
        sleep 0.3
        xclip -o -selection clipboard
        printf "\n--\n"
        xdotool key shift+Tab shift+Tab       # back to Generate
    done
    close_window "$window"
    expect_clean_exit "$pid"
}

run_once >"$work/first.txt"
run_once >"$work/second.txt"
cmp "$work/first.txt" "$work/second.txt" || fail "two fresh starts gave different outputs"

hex=$(od -An -tx1 -v "$work/sample.txt" | tr -d ' \n')
printf '%s %s\n%s %s\n' "$words" "$hex" "$words" "$hex" | "$DRIVER" >"$work/model.txt"
expected=$(/usr/bin/python3 - "$work/model.txt" <<'PY'
import sys
for line in open(sys.argv[1]):
    status, _, hex_text = line.strip().partition(" ")
    assert status == "ok", line
    print(bytes.fromhex(hex_text).decode("ascii") + "\n--")
PY
)
[ "$(cat "$work/first.txt")" = "$expected" ] || fail "window output differs from the model's:
$(cat "$work/first.txt")
expected:
$expected"
[ "$(grep -c -- '^--$' "$work/first.txt")" = 2 ] || fail "expected two outputs"
echo "generate: both starts gave the model's outputs:"
cat "$work/first.txt"
