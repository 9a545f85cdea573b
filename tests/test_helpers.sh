# Helpers every test script shares. Source it; it defines functions only.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Ends the test as skipped (CTest's SKIP_RETURN_CODE 77) with a reason.
skip() { echo "skipped: $*"; exit 77; }

# wait_until TENTHS COMMAND...: runs COMMAND every tenth of a second until it
# succeeds; fails (returns 1) when TENTHS tenths have passed without success.
wait_until() {
    local tenths=$1
    shift
    for _ in $(seq "$tenths"); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}
