#!/usr/bin/env bash
# Builds the Debian source and binary packages from the tracked files, in the folder given.
#
#   scripts/build-deb.sh FOLDER
#
# dpkg-buildpackage writes its results beside the source, so the copy
# (FOLDER/parrotine-<version>) keeps them, and everything else it writes,
# inside FOLDER. Nothing is installed: the build dependencies must be there
# (scripts/install-deps.sh --release).
set -euo pipefail
umask 022 # the source package's folders take their modes from it
root=$(cd "$(dirname "$0")/.." && pwd)
[ $# -eq 1 ] || { echo "usage: $0 FOLDER" >&2; exit 2; }
mkdir -p "$1"
work=$(cd "$1" && pwd)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
source=$work/parrotine-$version
rm -rf "$source" "$work"/parrotine_* "$work"/parrotine-dbgsym_*
mkdir -p "$source"

# The tracked files as they are in the working tree, their modes normalised
# too, so a checkout made under any umask gives the same source package.
# Without git (an unpacked source package) all but build output is taken.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached | tar --null -T - --ignore-failed-read \
        --mode=u+rw,go=rX -cf -) | tar -xf - -C "$source"
else
    (cd "$root" && tar --exclude=./.git --exclude='./build*' --exclude=./dist \
        --exclude='./obj-*' --mode=u+rw,go=rX -cf - .) | tar -xf - -C "$source"
fi

echo "Building the Debian packages in $work ..."
log=$work/build.log
if ! (cd "$source" && dpkg-buildpackage -us -uc -J"${PARROTINE_JOBS:-2}") >"$log" 2>&1; then
    cat "$log" >&2
    echo "dpkg-buildpackage failed; the log above is also in $log" >&2
    exit 1
fi
ls "$work"/parrotine_"$version"*
