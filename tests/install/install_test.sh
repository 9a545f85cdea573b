#!/usr/bin/env bash
# Installs Parrotine into a scratch prefix and checks what lands there: the
# program, its icon where the desktop entry starts it, the desktop icons, and
# a desktop entry and metainfo that the freedesktop validators accept.
set -euo pipefail
BUILD=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$BUILD" --prefix "$prefix" >/dev/null
id=example.parrotine.Parrotine
expected=(
    bin/parrotine
    share/parrotine/trigram.ico
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
for size in 16 32 48 64 128 256; do
    read -r width height < <(/usr/bin/python3 -c '
import struct, sys
with open(sys.argv[1], "rb") as png:
    print(*struct.unpack(">II", png.read(24)[16:24]))' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")
    [ "$width $height" = "$size $size" ] || fail "the ${size}px icon is ${width}x$height"
done

desktop=$prefix/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejected the entry"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null \
    || fail "appstreamcli rejected the metainfo"
grep -qx "Exec=$prefix/bin/parrotine" "$desktop" || fail "Exec does not name the installed program"
grep -qx "Path=$prefix/share/parrotine" "$desktop" || fail "Path is not the icon's folder"
echo "install: ${#expected[@]} files installed and validated"
