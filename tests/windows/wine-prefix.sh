#!/usr/bin/env bash
# Manages the build's private Wine prefix (PARROTINE_WINEPREFIX).
#
#   wine-prefix.sh create   makes it, once, and waits until Wine is done
#   wine-prefix.sh end      ends its wineserver and every program in it
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

case "${1:-}" in
create)
    [ -f "$WINEPREFIX/.ready" ] && exit 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One creator at a time; the others wait for it.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    [ -f "$WINEPREFIX/.ready" ] && exit 0
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver -w
    touch "$WINEPREFIX/.ready"
    ;;
end)
    [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
    ;;
*)
    echo "usage: $0 create|end" >&2
    exit 2
    ;;
esac
