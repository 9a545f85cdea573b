# Shell helpers for driving the real program under X as a user would.
# Sourced by the tests in this folder; expects PARROTINE to name the program.

TESTS_APP_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

fail() { echo "FAIL: $*" >&2; exit 1; }

# Prints the id of the first visible window whose title is exactly $1,
# waiting at most $2 tenths of a second (default 100).
wait_for_window() {
    local title=$1 id
    for _ in $(seq "${2:-100}"); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n 1) || true
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

wait_for_no_window() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}

close_window() { /usr/bin/python3 "$TESTS_APP_DIR/close_window.py" "$1"; }

# Waits for the background process $1 to end and fails unless its exit
# status is 0. Runs in the caller's shell: only that shell can wait for it.
expect_clean_exit() {
    local pid=$1 status=0
    for _ in $(seq 100); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid" || status=$?
            [ "$status" = 0 ] || fail "${2:-the program} ended with status $status"
            return 0
        fi
        sleep 0.1
    done
    kill "$pid"
    fail "${2:-the program} did not end after its window closed"
}

# Clicks at a point given relative to a window's top-left corner.
click_in_window() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}

has_icon() { [[ "$(xprop -id "$1" _NET_WM_ICON)" == *"Icon ("* ]]; }
