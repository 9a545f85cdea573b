# Sourced first by every journey: the program to use, a work folder, and a
# private session on the desktop in PARROTINE_DESKTOP, all ended when the
# journey ends, however it ends.
#
#   PARROTINE           the program (a Linux binary, the installed launcher,
#                       or parrotine.exe under Wine)
#   PARROTINE_DESKTOP   x11, wayland or windows (default x11)
# Exit status: 0 passed, 77 skipped, anything else failed.

set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/desktop.sh"
[ -n "${PARROTINE:-}" ] || fail "PARROTINE does not name the program"
[ -e "$PARROTINE" ] || fail "no program at $PARROTINE"
PARROTINE=$(cd "$(dirname "$PARROTINE")" && pwd)/$(basename "$PARROTINE")
JOURNEY=$(basename "$0" .sh)
JOURNEY_WORK=$(mktemp -d)
# What the program last started printed (a sanitizer's report, a toolkit's
# warning): shown when the journey fails.
PROGRAM_OUTPUT=$JOURNEY_WORK/program.out

# Said when a journey fails: the windows on the screen, whether the program
# it last started still runs, and where it is if so, and what it printed.
report_program() {
    local status
    echo "the windows shown: $(shown_window_titles)" >&2
    if [ -n "$PROGRAM_PID" ]; then
        if process_ended "$PROGRAM_PID"; then
            wait "$PROGRAM_PID" 2>/dev/null && status=0 || status=$?
            echo "the program (process $PROGRAM_PID) had ended, with status $status" >&2
        else
            echo "the program (process $PROGRAM_PID) was still running" >&2
            print_stacks "$PROGRAM_PID"
        fi
    fi
    if [ -s "$PROGRAM_OUTPUT" ]; then
        echo "the program's last output:" >&2
        tail -n 60 "$PROGRAM_OUTPUT" >&2
    fi
}

end_journey() {
    local status=$? pid
    ((status == 0 || status == 77)) || report_program
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
    end_session
    rm -rf "$JOURNEY_WORK"
}
trap end_journey EXIT

# not_here REASON: a step this desktop cannot take, said in one line.
not_here() { echo "$JOURNEY on $PARROTINE_DESKTOP: step left out: $*"; }

# Steps taken again where an outside program is known to hold or lose an
# event; each is said where it happens, and their number in the last line.
JOURNEY_RETRIES=0

# retried REASON [COUNT]: says a retry and why, and counts it (COUNT times).
retried() {
    echo "retry: $1"
    JOURNEY_RETRIES=$((JOURNEY_RETRIES + ${2:-1}))
}

# The journey ends here as passed, with what it showed.
journey_passed() {
    local note=${1:-}
    if ((JOURNEY_RETRIES > 0)); then
        note="${note:+$note; }after $JOURNEY_RETRIES retries, each said above"
    fi
    echo "$JOURNEY on $PARROTINE_DESKTOP: all checks passed${note:+ ($note)}"
}

start_session
