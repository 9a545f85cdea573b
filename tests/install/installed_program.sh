# Starts an installed Parrotine as a user would and checks that its window
# opens with its icon and without an error box, then closes it. Sourced by
# the install tests, after the X helpers.

# expect_clean_start FOLDER COMMAND...: runs COMMAND in FOLDER.
expect_clean_start() {
    local folder=$1 pid window
    shift
    (cd "$folder" && exec "$@") >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window Parrotine) || fail "no window from $*"
    has_icon "$window" || fail "the window of $* has no icon"
    wait_until_settled "$window"
    if visible_windows "Parrotine Error" >/dev/null; then
        fail "$* reported an error"
    fi
    close_window "$window"
    expect_clean_exit "$pid" "$*"
}
