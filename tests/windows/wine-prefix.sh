#!/usr/bin/env bash
# Manages the build's private Wine prefix (PARROTINE_WINEPREFIX).
#
#   wine-prefix.sh create [DPI]  makes it, once, and waits until Wine is
#                                done; with a DPI other than 96, a screen of
#                                that many dots per inch
#   wine-prefix.sh end           ends its wineserver and every program in it
set -euo pipefail
source "$(dirname "$0")/wine-env.sh"

case "${1:-}" in
create)
    dpi=${2:-96}
    [ -f "$WINEPREFIX/.ready" ] && exit 0
    mkdir -p "$(dirname "$WINEPREFIX")"
    # One creator at a time; the others wait for it.
    exec 9>"$WINEPREFIX.lock"
    flock 9
    [ -f "$WINEPREFIX/.ready" ] && exit 0
    rm -rf "$WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    if [ "$dpi" != 96 ]; then
        # The user's setting, which winecfg writes, and the older one of the
        # current hardware profile that Wine still falls back on.
        for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
            wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
        done
    fi
    # The tests expect the ANSI code page that wine-env.sh's locale gives.
    code_page=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' /v ACP \
                | tr -d '\r' | awk '$1 == "ACP" { print $3 }')
    wineserver -w
    if [ "$code_page" != 1252 ]; then
        echo "Wine's ANSI code page in $WINEPREFIX is '$code_page' (LC_ALL=$LC_ALL), not 1252" >&2
        exit 1
    fi
    touch "$WINEPREFIX/.ready"
    ;;
end)
    [ ! -d "$WINEPREFIX" ] || end_wineserver
    ;;
*)
    echo "usage: $0 create [DPI] | end" >&2
    exit 2
    ;;
esac
