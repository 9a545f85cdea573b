#!/usr/bin/env bash
# Installs Parrotine into a scratch prefix and checks what lands there: the
# launcher on the PATH and the program in its private folder, the icon, the
# manual page, the desktop icons, a catalogue for every language, a desktop
# entry and metainfo that the freedesktop validators accept, with a summary
# in every language, and that the installed command, started
# from another folder, opens its window with its icon and no error. Runs on
# a display.
set -euo pipefail
BUILD=$1
VERSION=$2
source "$(dirname "$0")/../journeys/desktop.sh"
source "$(dirname "$0")/installed_program.sh"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$prefix" "$elsewhere"' EXIT

cmake --install "$BUILD" --prefix "$prefix" >/dev/null
id=example.parrotine.Parrotine
expected=(
    bin/parrotine
    lib/parrotine/parrotine
    share/parrotine/trigram.ico
    share/man/man1/parrotine.1
    share/applications/$id.desktop
    share/metainfo/$id.metainfo.xml
    share/icons/hicolor/scalable/apps/$id.svg
)
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x$size/apps/$id.png")
done
languages=$(grep -v '^#' "$(dirname "$0")/../../po/LINGUAS")
for language in $languages; do
    expected+=("share/locale/$language/LC_MESSAGES/parrotine.mo")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "$file was not installed"
done
[ -x "$prefix/bin/parrotine" ] && [ -x "$prefix/lib/parrotine/parrotine" ] \
    || fail "the launcher or the program is not executable"
for size in 16 32 48 64 128 256; do
    read -r width height < <(python3 -c '
import struct, sys
with open(sys.argv[1], "rb") as png:
    print(*struct.unpack(">II", png.read(24)[16:24]))' "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png")
    [ "$width $height" = "$size $size" ] || fail "the ${size}px icon is ${width}x$height"
done

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
desktop-file-validate "$desktop" || fail "desktop-file-validate rejected the entry"
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "appstreamcli rejected the metainfo"
grep -qx "Exec=$prefix/bin/parrotine" "$desktop" || fail "Exec does not name the installed command"
grep -qx "Path=$prefix/share/parrotine" "$desktop" || fail "Path is not the icon's folder"
grep -q "<release version=\"$VERSION\"" "$metainfo" || fail "the metainfo's release is not $VERSION"
for language in $languages; do
    grep -q "^Comment\[$language\]=." "$desktop" || fail "the desktop entry has no $language comment"
    grep -q "<summary xml:lang=\"$language\">" "$metainfo" || fail "the metainfo has no $language summary"
done

# Typed in a terminal in some other folder, with an argument it ignores.
expect_clean_start "$elsewhere" "$prefix/bin/parrotine" --help
echo "install: ${#expected[@]} files installed and validated; the command opens its window with its icon"
