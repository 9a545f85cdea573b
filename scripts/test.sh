#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: first with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer (plus a one-minute
# fuzz run), then the ordinary build. Warnings are errors in both; the window
# tests each start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --test

scripts/build.sh build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DPARROTINE_SANITIZE=ON \
    -DPARROTINE_WERROR=ON -DPARROTINE_BENCHMARKS=OFF
echo "Sanitizer build:"
ctest --test-dir build-sanitize --output-on-failure --parallel 2

scripts/build.sh build-test -DPARROTINE_WERROR=ON
echo "Ordinary build:"
ctest --test-dir build-test --output-on-failure --parallel 2
