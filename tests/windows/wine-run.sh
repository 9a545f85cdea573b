#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's private prefix
# (PARROTINE_WINEPREFIX, created on first use) and returns its exit status.
# The prefix's wineserver, and with it every Wine process the program left
# behind, ends with the run, so no test inherits another's session.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

"$(dirname "$0")/wine-prefix.sh" create
status=0
wine "$@" || status=$?
end_wineserver
exit "$status"
