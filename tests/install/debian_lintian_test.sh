#!/usr/bin/env bash
# Builds the Debian source and binary packages inside the build folder, without
# installing anything, and checks them: lintian finds no error and no warning,
# debian/tests included, the version is the project's, the source package
# declares its autopkgtests, and the binary package holds the manual page and
# depends on the toolkit's libraries.
set -euo pipefail
WORK=$1
VERSION=$2
source "$(dirname "$0")/../test_helpers.sh"
root=$(cd "$(dirname "$0")/../.." && pwd)
for tool in dpkg-buildpackage dh lintian; do
    command -v $tool >/dev/null || skip "$tool is not installed (scripts/install-deps.sh --test)"
done

"$root/scripts/build-deb.sh" "$WORK" >/dev/null
deb=$WORK/parrotine_${VERSION}_amd64.deb
dsc=$WORK/parrotine_$VERSION.dsc
[ -f "$deb" ] && [ -f "$dsc" ] \
    || fail "no package of version $VERSION; debian/changelog has $(ls "$WORK"/parrotine_*.dsc)"

# Info-level tags are shown for the log; errors and warnings fail the test.
if ! report=$(lintian --info --display-info --fail-on error,warning "$deb" "$dsc" 2>&1); then
    echo "$report"
    fail "lintian reported errors or warnings"
fi
grep -v 'running with root privileges' <<<"$report" || true

grep -qx 'Testsuite: autopkgtest' "$dsc" || fail "the source package declares no autopkgtests"

contents=$(dpkg-deb -c "$deb")
for file in usr/share/man/man1/parrotine.1.gz usr/bin/parrotine usr/lib/parrotine/parrotine \
            usr/share/parrotine/trigram.ico usr/share/doc/parrotine/copyright; do
    grep -q " \./$file\$" <<<"$contents" || fail "the package holds no $file"
done
depends=$(dpkg-deb -f "$deb" Depends)
[[ "$depends" == *libwxgtk3.2-1* && "$depends" == *libwxbase3.2-1* ]] \
    || fail "the package does not depend on the toolkit's libraries: $depends"
echo "debian packages: $(basename "$deb") and $(basename "$dsc") pass lintian"
