#!/usr/bin/env bash
# Takes docs/screenshot.png: the real window under Xvfb, with a sample and
# its generated text, as the README shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
[ -x /usr/bin/import ] || apt-get install -y -qq imagemagick >/dev/null
scripts/build.sh build-test -DPARROTINE_WERROR=ON

capture() {
    source tests/app/x11_session.sh
    cd build-test/bin
    ./parrotine >/dev/null 2>&1 &
    local window
    window=$(wait_for_window Parrotine) || fail "no window"
    sed -n 1,12p /usr/share/common-licenses/Apache-2.0 | xclip -selection clipboard 2>/dev/null
    click_in_window "$window" $INPUT_BOX
    xdotool key ctrl+v Tab ctrl+a
    xdotool type 30
    xdotool key Tab space
    sleep 0.5
    /usr/bin/import -window "$window" ../../docs/screenshot.png
    close_window "$window"
}
export -f capture
tests/run-under-xvfb.sh bash -c capture
echo "wrote docs/screenshot.png"
