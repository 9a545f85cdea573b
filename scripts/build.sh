#!/usr/bin/env bash
# Configures and builds Parrotine in the folder given first (default: build),
# passing any further arguments to CMake. Quiet unless something fails.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
mkdir -p "$dir"
log="$dir/build.log"
if ! { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" &&
       cmake --build "$dir" --parallel "$(nproc)"; } >"$log" 2>&1; then
    cat "$log" >&2
    echo "Build failed; the log above is also in $log" >&2
    exit 1
fi
