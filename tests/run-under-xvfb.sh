#!/usr/bin/env bash
# Runs the given command on a private Xvfb display of its own, then stops it.
set -euo pipefail
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -f "$numberFile"' EXIT
for _ in $(seq 200); do
    [ -s "$numberFile" ] && break
    sleep 0.05
done
[ -s "$numberFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$numberFile")"
status=0
"$@" || status=$?
exit "$status"
