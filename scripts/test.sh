#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: first with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer and the model's
# assertions on (plus a one-minute fuzz run), then the ordinary build with
# the benchmarks. Warnings are errors in both; the window tests each start
# their own Xvfb. Last the Windows build, cross-built with MinGW-w64 (the
# toolkit is built once and cached), runs its tests under Wine.
# --with-package also installs and removes the Debian package on this
# machine, and --with-release builds the release of the last commit twice
# and compares every file (scripts/check-reproducible.sh), and
# --with-debian-build builds the source package in a minimal Debian 12
# environment and runs its own tests there (scripts/check-debian-build.sh;
# as root it adds subordinate ids for root and caches the environment), as
# CI does.
set -euo pipefail
cd "$(dirname "$0")/.."
package_tests=OFF
release_check=false
debian_build_check=false
for option in "$@"; do
    case $option in
        --with-package) package_tests=ON ;;
        --with-release) release_check=true ;;
        --with-debian-build) debian_build_check=true ;;
        *) echo "unknown option: $option" >&2; exit 2 ;;
    esac
done
scripts/install-deps.sh --test

scripts/build.sh build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DPARROTINE_SANITIZE=ON \
    -DPARROTINE_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
echo "Sanitizer build:"
ctest --test-dir build-sanitize --output-on-failure --parallel 2

scripts/build.sh build-test -DPARROTINE_WERROR=ON -DPARROTINE_BENCHMARKS=ON \
    -DPARROTINE_PACKAGE_TESTS=$package_tests
echo "Ordinary build:"
ctest --test-dir build-test --output-on-failure --parallel 2

scripts/build-windows.sh -DPARROTINE_WERROR=ON
echo "Windows build, under Wine:"
ctest --test-dir build-windows --output-on-failure --parallel 2

if $release_check; then
    echo "Release, built twice and compared:"
    scripts/check-reproducible.sh
fi

if $debian_build_check; then
    echo "Debian source package, built and tested in a minimal Debian environment:"
    scripts/check-debian-build.sh
fi
