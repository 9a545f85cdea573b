# The environment every Wine run of the tests shares; sourced by the scripts
# in this folder. Expects PARROTINE_WINEPREFIX to name the build's private
# prefix.
export WINEPREFIX=${PARROTINE_WINEPREFIX:?the private Wine prefix is not set}
# Wine's own diagnostics would drown the tests' output.
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or browser engine to offer for download, and no menu entries or
# file associations written into the user's desktop settings.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Wine takes its ANSI code page from the Unix locale: this one gives 1252.
# PARROTINE_WINE_MESSAGES names another locale for the display language
# alone, which Wine takes from LC_MESSAGES; the code page stays.
if [ -n "${PARROTINE_WINE_MESSAGES:-}" ]; then
    unset LC_ALL LANGUAGE
    export LANG=C.UTF-8 LC_MESSAGES=$PARROTINE_WINE_MESSAGES
else
    export LC_ALL=C.UTF-8
fi

# Ends the prefix's wineserver, and every program in it, and waits until it
# has gone. `wineserver -k` only signals the server, which takes a moment to
# go down (most of a second on a busy machine): a program started meanwhile
# meets a server that closes on it, and ends with status 1 before it shows
# a window. The limit only bounds a hang.
end_wineserver() {
    wineserver -k 2>/dev/null || true
    timeout 120 wineserver -w 2>/dev/null || true
}
