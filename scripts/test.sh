#!/usr/bin/env bash
# Installs what is missing, builds Parrotine and its tests with warnings as
# errors, and runs every test; the window tests start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test
scripts/build.sh build-test -DPARROTINE_WERROR=ON
ctest --test-dir build-test --output-on-failure --parallel 2
