#!/usr/bin/env bash
# Runs a Windows program under Wine in the build's private prefix
# (PARROTINE_WINEPREFIX, created on first use) and returns its exit status.
# The prefix's wineserver, and with it every Wine process the program left
# behind, ends with the run, so no test inherits another's session.
#
#   wine-run.sh PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
export WINEPREFIX=${PARROTINE_WINEPREFIX:?the private Wine prefix is not set}
# Wine's own diagnostics would drown the test's output; the .NET and browser
# engines are not needed and would otherwise be offered for download.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml="
# Wine takes its ANSI code page from the Unix locale: this one gives 1252.
export LC_ALL=C.UTF-8

"$(dirname "$0")/wine-prefix.sh" create
status=0
wine "$@" || status=$?
wineserver -k 2>/dev/null || true
exit "$status"
