#!/usr/bin/env bash
# Builds the Debian package with dpkg-buildpackage, installs it on this
# machine, checks that `man parrotine` shows its page, starts the installed
# program the way a desktop menu would (its entry's Exec in its Path folder)
# and as a command typed in another folder, finds its window with its icon
# and no error each time, then removes the package again. Needs root; only
# run when the build is configured with PARROTINE_PACKAGE_TESTS=ON.
set -euo pipefail
source "$(dirname "$0")/../journeys/desktop.sh"
source "$(dirname "$0")/installed_program.sh"
[ "$(id -u)" -eq 0 ] || skip "needs root to install a package"
if [ "$(dpkg-query -W -f='${Status}' parrotine 2>/dev/null || true)" = "install ok installed" ]; then
    skip "a parrotine package is installed already; left alone"
fi
work=$(mktemp -d)
cleanup() {
    kill $(jobs -p) 2>/dev/null || true
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq parrotine >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

"$(dirname "$0")/../../scripts/build-deb.sh" "$work/packages" >/dev/null
package=$(ls "$work"/packages/parrotine_*.deb)
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$package" >/dev/null
echo "installed $(basename "$package")"

page=$(MANWIDTH=80 MANPAGER=cat man parrotine 2>&1) || fail "man parrotine failed: $page"
grep -q "write random text that imitates a sample" <<<"$page" \
    || fail "man parrotine shows no NAME line: $page"

entry=/usr/share/applications/example.parrotine.Parrotine.desktop
exec_line=$(sed -n 's/^Exec=//p' "$entry")
path=$(sed -n 's/^Path=//p' "$entry")
[ -f "$path/trigram.ico" ] || fail "the entry's Path holds no trigram.ico"

# Started from the menu entry, then as the command on the PATH from a folder
# that does not hold the icon.
expect_clean_start "$path" $exec_line
mkdir "$work/elsewhere"
[ "$(command -v parrotine)" = /usr/bin/parrotine ] || fail "parrotine is not on the PATH"
expect_clean_start "$work/elsewhere" parrotine
echo "debian package: installed, started from its menu entry and from the PATH, removed"
