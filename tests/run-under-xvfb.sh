#!/usr/bin/env bash
# Runs the given command on a private Xvfb display of its own, then stops it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
JOURNEYS_DIR=$here/journeys
source "$here/test_helpers.sh"
source "$JOURNEYS_DIR/desktops/x11.sh"
trap end_x_display EXIT
start_x_display
status=0
"$@" || status=$?
exit "$status"
