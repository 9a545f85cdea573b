#!/usr/bin/env bash
# Builds every file a user downloads into dist/, with SHA256SUMS over them, dated by the last commit.
#
# The Debian packages are built in build-deb-release/ from a copy of the
# tracked files; the Windows zip and installer in build-release-windows/.
# Two checkouts of the same commit give the same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
scripts/install-deps.sh --release

SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
version=$(dpkg-parsechangelog -S Version)
files=("parrotine_${version}_amd64.deb" "parrotine_$version.dsc" "parrotine_$version.tar.xz"
       "parrotine-$version-windows-x64.zip" "parrotine-$version-windows-x64-setup.exe")

dist=$root/dist
rm -rf "$dist"
mkdir -p "$dist"

scripts/build-deb.sh "$root/build-deb-release"
for file in "${files[@]:0:3}"; do
    cp "$root/build-deb-release/$file" "$dist/"
done

# The release carries the program only, so the Windows tests and
# benchmarks are not built.
windows=$root/build-release-windows
PARROTINE_WINDOWS_BUILD=$windows scripts/build-windows.sh \
    -DBUILD_TESTING=OFF -DPARROTINE_BENCHMARKS=OFF
for file in "${files[@]:3}"; do
    if [ ! -f "$windows/$file" ]; then
        echo "scripts/build-windows.sh made no $file in $windows" >&2
        exit 1
    fi
    cp "$windows/$file" "$dist/"
done

(cd "$dist" && LC_ALL=C sha256sum -- "${files[@]}" | LC_ALL=C sort -k 2 >SHA256SUMS)
echo "Release $version, dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'), in $dist:"
cat "$dist/SHA256SUMS"
