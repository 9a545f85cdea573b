#!/usr/bin/env bash
# Runs the user journeys N times (default 10) on a busy machine and prints
# each journey's failures out of N: `ctest -L journey --parallel 2` in the
# ordinary tree (PARROTINE_BUILD, default build-test) and, where it is
# built, the Windows tree (PARROTINE_WINDOWS_BUILD, default build-windows),
# while as many CPU-bound processes as the machine has cores run beside
# them; --idle leaves them out, to measure the journeys on a quiet machine.
# The output of every round that failed, or needed a retry, is kept in the
# tree's Testing/soak/ folder.
#
#   scripts/soak-journeys.sh [--idle] [N]
set -euo pipefail
cd "$(dirname "$0")/.."
busy_count=$(nproc)
if [ "${1:-}" = --idle ]; then busy_count=0; shift; fi
rounds=${1:-10}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [--idle] [ROUNDS]" >&2; exit 2; }

busy_pids=()
end_busy() {
    local pid
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap end_busy EXIT
for _ in $(seq "$busy_count"); do
    # Busy in the shell alone: no output, no files, nothing but CPU time.
    bash -c 'while :; do :; done' &
    busy_pids+=($!)
done

# soak_tree FOLDER: the rounds in one tree, and its table.
soak_tree() {
    local tree=$1 round journey failed_list kept
    declare -A failures=()
    kept=$tree/Testing/soak
    rm -rf "$kept"
    mkdir -p "$kept"
    for journey in $(ctest --test-dir "$tree" -L journey -N | sed -n 's/^ *Test *#[0-9]*: //p'); do
        failures[$journey]=0
    done
    [ ${#failures[@]} -gt 0 ] || { echo "$tree: no journeys registered"; return 0; }
    echo "$tree: ${#failures[@]} journeys, $rounds rounds, $busy_count busy processes beside them"
    for round in $(seq "$rounds"); do
        local started=$SECONDS
        failed_list=$tree/Testing/Temporary/LastTestsFailed.log
        rm -f "$failed_list"
        ctest --test-dir "$tree" -L journey --parallel 2 --output-on-failure \
            --output-log "$kept/round-$round.all.log" >"$kept/round-$round.log" 2>&1 || true
        local failed_now=()
        if [ -f "$failed_list" ]; then
            while IFS=: read -r _ journey; do
                [ -n "${failures[$journey]+set}" ] || continue
                failures[$journey]=$((failures[$journey] + 1))
                failed_now+=("$journey")
            done <"$failed_list"
        fi
        local retries
        retries=$(grep -c '^retry: ' "$kept/round-$round.all.log" || true)
        if [ ${#failed_now[@]} -eq 0 ] && [ "$retries" = 0 ]; then
            rm -f "$kept/round-$round.log" "$kept/round-$round.all.log"
        fi
        echo "  round $round: $((SECONDS - started)) s, failed: ${failed_now[*]:-none}, retries said: $retries"
    done
    printf '  %-28s %s\n' journey "failures of $rounds"
    for journey in $(printf '%s\n' "${!failures[@]}" | sort); do
        printf '  %-28s %d\n' "$journey" "${failures[$journey]}"
    done
}

soak_tree "${PARROTINE_BUILD:-build-test}"
windows_tree=${PARROTINE_WINDOWS_BUILD:-build-windows}
if [ -f "$windows_tree/CTestTestfile.cmake" ]; then
    soak_tree "$windows_tree"
else
    echo "$windows_tree: not built, left out"
fi
