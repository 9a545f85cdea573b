# Helpers every test script shares. Source it; it defines functions only.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Ends the test as skipped (CTest's SKIP_RETURN_CODE 77) with a reason.
skip() { echo "skipped: $*"; exit 77; }

# wait_until SECONDS COMMAND...: runs COMMAND every tenth of a second until
# it succeeds; fails (returns 1) when SECONDS seconds have passed without
# success. The time counts, not the tries: a slow COMMAND, itself waiting,
# does not stretch it. A limit only bounds a hang: set it so that a step
# taking ten times its usual time on a busy machine still passes.
wait_until() {
    local deadline=$(( ${EPOCHREALTIME//[!0-9]/} + $1 * 1000000 ))
    shift
    until "$@"; do
        (( ${EPOCHREALTIME//[!0-9]/} < deadline )) || return 1
        sleep 0.1
    done
}

process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Prints where each thread of the process $1 is, so that a hang can be read
# from the failure alone: gdb's backtraces where gdb is installed, else the
# kernel's wait channel of each thread.
print_stacks() {
    local pid=$1 task
    echo "where process $pid is:" >&2
    if command -v gdb >/dev/null; then
        timeout 120 gdb -p "$pid" -batch -nx -ex "thread apply all bt" </dev/null 2>&1 \
            | grep -e '^Thread' -e '^#' >&2 || true
    else
        for task in /proc/"$pid"/task/*; do
            echo "  $(cat "$task/comm" 2>/dev/null) waits in $(cat "$task/wchan" 2>/dev/null)" >&2
        done
    fi
}

# Waits for the background process $1 to end and fails unless its exit
# status is 0. Runs in the caller's shell: only that shell can wait for it.
expect_clean_exit() {
    local pid=$1 status=0
    if ! wait_until 60 process_ended "$pid"; then
        print_stacks "$pid"
        kill "$pid"
        fail "${2:-the program} did not end after its window closed"
    fi
    wait "$pid" || status=$?
    [ "$status" = 0 ] || fail "${2:-the program} ended with status $status"
}

hex_of_text() { printf '%s' "$1" | od -An -tx1 -v | tr -d ' \n'; }
hex_of_file() { od -An -tx1 -v "$1" | tr -d ' \n'; }
text_of_hex() { /usr/bin/python3 -c 'import sys; sys.stdout.write(bytes.fromhex(sys.argv[1]).decode(errors="replace"))' "$1"; }
