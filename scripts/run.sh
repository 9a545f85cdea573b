#!/usr/bin/env bash
# Installs what is missing, builds Parrotine and starts it beside its icon.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh build -DBUILD_TESTING=OFF -DPARROTINE_BENCHMARKS=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Parrotine is a desktop program and no display is set (DISPLAY is empty)." >&2
    echo "Run it from a desktop session, or under a virtual one:" >&2
    echo "  apt-get install -y xvfb && xvfb-run -a scripts/run.sh" >&2
    exit 1
fi
cd build/bin
exec ./parrotine
