#!/usr/bin/env bash
# Starts the real program as a user would: with stray arguments, with and
# without its icon file in the working folder, twice at once; then closes it.
set -euo pipefail
PARROTINE=$1
source "$(dirname "$0")/x11_session.sh"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

# Beside its icon, with options the program must ignore.
cd "$(dirname "$PARROTINE")"
"$PARROTINE" --help --bogus -x >"$work/out.txt" 2>&1 &
pid=$!
window=$(wait_for_window Parrotine) || fail "no window titled Parrotine"
has_icon "$window" || fail "the window has no icon"
sleep 0.5
if xdotool search --onlyvisible --name "Error" >/dev/null 2>&1; then fail "an error box opened"; fi

# A second start opens a second, independent window.
"$PARROTINE" >/dev/null 2>&1 &
second=$!
for _ in $(seq 50); do
    [ "$(xdotool search --onlyvisible --name '^Parrotine$' | wc -l)" -eq 2 ] && break
    sleep 0.1
done
[ "$(xdotool search --onlyvisible --name '^Parrotine$' | wc -l)" -eq 2 ] || fail "no second window"
close_window "$(xdotool search --onlyvisible --name '^Parrotine$' | grep -vx "$window" | head -n 1)"
expect_clean_exit "$second" "the second program"

close_window "$window"
expect_clean_exit "$pid"
if grep -qi -e usage -e "unknown option" -e bogus "$work/out.txt"; then
    fail "the command line was parsed: $(cat "$work/out.txt")"
fi

# In a folder without the icon the window still opens and the toolkit says why
# it has no icon.
cd "$work"
"$PARROTINE" >/dev/null 2>&1 &
pid=$!
window=$(wait_for_window Parrotine) || fail "no window without the icon file"
error=$(wait_for_window "Parrotine Error") || fail "no error about the missing icon"
if has_icon "$window"; then fail "an icon appeared from nowhere"; fi
xdotool mousemove --window "$error" 10 10 key Return
wait_for_no_window "Parrotine Error" || fail "the error box did not close"
close_window "$window"
expect_clean_exit "$pid" "the program started without its icon"
echo "startup: all checks passed"
