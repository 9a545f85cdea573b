#!/usr/bin/env bash
# Opens the Windows program under Wine on screens of 96, 144 and 192 DPI
# (100, 150 and 200 %), each in a Wine prefix of its own inside the Windows
# build folder, and measures its window: the window's size against that at
# 96 DPI, each label against its text, the two boxes' left edges, and the
# colours in a picture of the window (tests/windows/window_scale.py).
# The pictures and geometries stay in build-windows/scales/.
#
#   scripts/windows-scales.sh          after scripts/build-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
export BUILD=${PARROTINE_WINDOWS_BUILD:-$PWD/build-windows}
for program in parrotine.exe window_geometry.exe; do
    [ -f "$BUILD/bin/$program" ] || { echo "no $BUILD/bin/$program: run scripts/build-windows.sh" >&2; exit 1; }
done

measure() {
    source tests/windows/window_driver.sh
    source tests/windows/screen_scale.sh
    scaled_session "$BUILD/scales"
    local dpi colours
    for dpi in 96 144 192; do
        open_at_dpi "$BUILD/bin/parrotine.exe" "$dpi"
        window_geometry "$BUILD/bin/window_geometry.exe" Parrotine >"$BUILD/scales/geometry-$dpi.json"
        /usr/bin/import -window "$window" "$BUILD/scales/window-$dpi.png"
        colours=$(colours_in "$BUILD/scales/window-$dpi.png")
        echo "$dpi DPI: $colours colours in the picture of the window"
        [ "$colours" -gt 16 ] || fail "the window at $dpi DPI is blank"
        close_window "$window"
        expect_clean_exit "$pid" "the program at $dpi DPI"
        tests/windows/wine-prefix.sh end
    done
    /usr/bin/python3 tests/windows/window_scale.py "$BUILD/scales"/geometry-{96,144,192}.json
}
export -f measure
tests/run-under-xvfb.sh bash -c measure
