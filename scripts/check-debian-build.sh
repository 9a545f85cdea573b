#!/usr/bin/env bash
# Builds the Debian source package as Debian's build daemons do, checks that
# the .deb is the release's, and runs the package's own tests on it as installed.
#
#   scripts/check-debian-build.sh [FOLDER]    (default: build-debian/)
#
# 1. A minimal Debian 12 build environment (mmdebstrap --variant=buildd:
#    the essential packages, build-essential and apt) from the machine's own
#    Debian mirrors, kept as a tarball in PARROTINE_CACHE (/var/cache/parrotine
#    by default). Its name holds a key made of this recipe, the mirrors and
#    the package lists they serve now, so a stale one is made again.
# 2. scripts/build-deb.sh builds the source package and, on this machine,
#    the reference .deb, dated by the last commit as the release is.
# 3. sbuild --chroot-mode=unshare builds the source package in that
#    environment, with only build-essential and the Build-Depends installed;
#    its .deb must be the reference's bytes.
# 4. autopkgtest runs debian/tests on that .deb in a throw-away copy of the
#    same environment (autopkgtest-virt-unshare); nothing on this machine changes.
#
# Everything is written in FOLDER, except the cached tarball. Run as root,
# the build environments need subordinate ids for root: when /etc/subuid or
# /etc/subgid has none, a free range of 65536 is added to it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build-debian}
suite=bookworm
arch=$(dpkg --print-architecture)
"$root/scripts/install-deps.sh" --release --debian-build
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

cache=${PARROTINE_CACHE:-/var/cache/parrotine}
if ! mkdir -p "$cache" 2>/dev/null || [ ! -w "$cache" ]; then
    cache=${XDG_CACHE_HOME:-$HOME/.cache}/parrotine
fi
cache=$cache/debian-build
mkdir -p "$cache"

# Changing how the environment is made changes this, and so the key.
recipe="mmdebstrap --variant=buildd --arch=$arch $suite; recipe 1"

# A range of 65536 ids past every range already given out, for root.
add_subordinate_ids() {
    local file start
    start=$(cat /etc/subuid /etc/subgid 2>/dev/null |
        awk -F: 'BEGIN { end = 100000 } NF == 3 && $2 + $3 > end { end = $2 + $3 } END { print end }')
    for file in /etc/subuid /etc/subgid; do
        if ! grep -Eq '^(root|0):' "$file" 2>/dev/null; then
            echo "root:$start:65536" >>"$file"
            echo "Added root:$start:65536 to $file for the build environments"
        fi
    done
}
if [ "$(id -u)" -eq 0 ]; then
    add_subordinate_ids
fi

# The machine's Debian mirrors for the suite, as apt sees them, one "deb"
# line per mirror and component; third-party sources are left out.
state=$work/apt-state
mkdir -p "$state/lists/partial"
apt_private=(-o "Dir::State::Lists=$state/lists" -o APT::Sandbox::User=root)
apt-get "${apt_private[@]}" --print-uris update >"$state/uris"
mirrors=$(sed -n "s|^'\(.*\)/dists/\($suite\(-[a-z]*\)\?\)/\([a-z-]*\)/binary-$arch/Packages[^']*'.*|deb \1 \2 \4|p" \
    "$state/uris" | sort -u)
[ -n "$mirrors" ] || { echo "apt knows no Debian mirror for $suite on this machine" >&2; exit 1; }

# What the mirrors serve now: each suite's Release names its package lists
# by their hashes.
key_input=$state/key-input
{ echo "$recipe"; echo "$mirrors"; } >"$key_input"
while read -r _ uri dist _; do
    release=$state/$(echo "$uri/$dist" | tr -c 'a-zA-Z0-9.\n-' _)_InRelease
    [ -f "$release" ] ||
        /usr/lib/apt/apt-helper "${apt_private[@]}" download-file "$uri/dists/$dist/InRelease" "$release" >/dev/null
    grep -E "^ [0-9a-f]{64} +[0-9]+ [a-z-]+/binary-($arch|all)/Packages$" "$release" >>"$key_input" ||
        { echo "$uri/dists/$dist/InRelease lists no packages" >&2; exit 1; }
done <<<"$mirrors"
key=$(sha256sum "$key_input" | cut -c1-16)
tarball=$cache/$suite-$arch-buildd-$key.tar

started=$(date +%s)
(
    flock 9
    if [ ! -f "$tarball" ]; then
        echo "Making the build environment $tarball from:"
        echo "$mirrors"
        mapfile -t mirror_lines <<<"$mirrors"
        nice mmdebstrap --quiet --format=tar --variant=buildd --arch="$arch" "$suite" "$tarball.part" \
            "${mirror_lines[@]}" >"$work/mmdebstrap.log" 2>&1 ||
            { cat "$work/mmdebstrap.log" >&2; rm -f "$tarball.part"; exit 1; }
        mv "$tarball.part" "$tarball"
        find "$cache" -maxdepth 1 -name "$suite-$arch-buildd-*.tar" ! -path "$tarball" -delete
    fi
) 9>"$cache/lock"
echo "Build environment ready in $(( $(date +%s) - started )) s: $tarball"

SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
deb=parrotine_${version}_$arch.deb
"$root/scripts/build-deb.sh" "$work/reference" >/dev/null
dsc=$work/reference/parrotine_$version.dsc

started=$(date +%s)
echo "Building $(basename "$dsc") with sbuild in the build environment ..."
mkdir -p "$work/sbuild"
if ! nice sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$suite" --arch="$arch" \
        --jobs="${PARROTINE_JOBS:-2}" --no-source --no-run-lintian --no-run-piuparts \
        --no-run-autopkgtest --build-dir="$work/sbuild" "$dsc" >"$work/sbuild.out" 2>&1; then
    build_log=$work/sbuild/parrotine_${version}_$arch.build
    tail -n 5 "$work/sbuild.out" >&2
    # What went wrong, from the build's long log: CMake's, the compiler's
    # and debhelper's errors.
    [ ! -f "$build_log" ] || grep -E '^CMake Error|^-- .*not found$|^[^ ]*: (fatal )?error:' \
        "$build_log" | cut -c1-200 >&2 || true
    echo "sbuild failed in the minimal environment; its log is $build_log" >&2
    exit 1
fi
echo "sbuild built $deb in $(( $(date +%s) - started )) s"

# The packages a build had installed, from its .buildinfo, as name=version.
installed_build_depends() {
    sed -n '/^Installed-Build-Depends:/,/^[^ ]/s/^ \([^ ]*\) (= \([^)]*\)),\{0,1\}$/\1=\2/p' "$1"
}
# Those the build environment had at another version than this machine
# has installed: a release is the same bytes only from the same packages,
# and the mirrors may serve newer ones (a point release of libc6-dev
# changes the debugging data, and so the program's build id) than the
# machine was installed with.
outdated_here() {
    local entry name version
    for entry in $(installed_build_depends "$work/sbuild/parrotine_${version_of_deb}_$arch.buildinfo"); do
        name=${entry%%=*} version=${entry#*=}
        [ "$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null)" = "install ok installed $version" ] ||
            ! dpkg-query -W "$name" >/dev/null 2>&1 || echo "$entry"
    done
}
version_of_deb=$version
if ! cmp -s "$work/reference/$deb" "$work/sbuild/$deb" && [ "$(id -u)" -eq 0 ]; then
    mapfile -t outdated < <(outdated_here)
    if [ ${#outdated[@]} -gt 0 ]; then
        echo "This machine built the reference with other versions of ${#outdated[@]} packages" \
             "than the build environment had; installing those and building it again:"
        echo "${outdated[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get -o DPkg::Lock::Timeout=900 update -qq
        apt-get -o DPkg::Lock::Timeout=900 install -y -qq --only-upgrade --allow-downgrades \
            "${outdated[@]}" >"$work/upgrade.log" 2>&1 ||
            { cat "$work/upgrade.log" >&2; exit 1; }
        rm -rf "$work/reference"
        "$root/scripts/build-deb.sh" "$work/reference" >/dev/null
    fi
fi
if ! cmp "$work/reference/$deb" "$work/sbuild/$deb"; then
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$work/$deb.diffoscope.txt" "$work/reference/$deb" \
            "$work/sbuild/$deb" >/dev/null 2>&1 || true
        head -n 60 "$work/$deb.diffoscope.txt"
    fi
    echo "The .deb built by sbuild differs from the release's" >&2
    exit 1
fi
echo "same: $deb from sbuild and from scripts/build-deb.sh ($(stat -c %s "$work/sbuild/$deb") bytes)"

started=$(date +%s)
echo "Running debian/tests with autopkgtest on the built package ..."
status=0
autopkgtest --apt-upgrade --output-dir="$work/autopkgtest" "$work/sbuild/$deb" "$dsc" \
    -- unshare --release "$suite" --arch "$arch" --tarball "$tarball" --prefix "$work/testbed." \
    >"$work/autopkgtest.log" 2>&1 || status=$?
echo "autopkgtest took $(( $(date +%s) - started )) s:"
cat "$work/autopkgtest/summary" 2>/dev/null || true
if [ $status -ne 0 ]; then
    tail -n 40 "$work/autopkgtest.log" >&2
    echo "autopkgtest failed (status $status); its log is $work/autopkgtest.log" >&2
    exit 1
fi
echo "The source package builds in a minimal $suite environment, and passes its tests as installed"
