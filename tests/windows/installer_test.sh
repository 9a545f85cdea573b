#!/usr/bin/env bash
# Installs Parrotine with its installer under Wine, in a Wine prefix of its
# own made afresh (PARROTINE_WINEPREFIX), and uses it as a person would, on
# the display in DISPLAY:
#  - /S installs, silently, the release files into Program Files\Parrotine,
#    the same bytes as in STAGE_DIR, with the uninstaller beside them;
#  - the Start-menu shortcut "Parrotine" targets the program, starts it in
#    the install folder and takes its icon from the installed trigram.ico,
#    which holds the sizes the Start menu shows (32 px and more);
#  - the entry in the list of installed programs names the program, its
#    version, publisher, icon, folder, size and the two uninstall commands;
#  - started as the shortcut starts it, the program passes the start and
#    generate journeys (its icon, no error box, a Generate on a pasted sample
#    matching the reference, the close box ending it with status 0);
#  - the quiet uninstall command removes the files, the folder, the shortcut
#    and the entry;
#  - installed with /D into a folder that already holds a file of the
#    user's, the uninstaller removes its own files and leaves that one.
#
#   installer_test.sh SETUP.EXE STAGE_DIR
set -euo pipefail
SETUP=$1
STAGE_DIR=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
source "$here/../test_helpers.sh"
[ -f "$SETUP" ] || fail "no installer at $SETUP: scripts/build-windows.sh makes it"
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; "$here/wine-prefix.sh" end; rm -rf "$work"' EXIT

files=(parrotine.exe trigram.ico LICENSE README.txt THIRD-PARTY-NOTICES.txt)
version=$(basename "$SETUP" | sed -n 's/^parrotine-\(.*\)-windows-x64-setup\.exe$/\1/p')
[ -n "$version" ] || fail "no version in the installer's name $(basename "$SETUP")"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Parrotine'

# A fresh prefix: nothing of an earlier run's install is left to be found.
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
"$here/wine-prefix.sh" create
drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Parrotine"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Parrotine.lnk"

# The value named $1 of the uninstall entry, as `reg query` shows it.
uninstall_value() {
    wine reg query "$uninstall_key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}
entry_gone() { ! wine reg query "$uninstall_key" >/dev/null 2>&1; }
gone() { [ ! -e "$1" ]; }

# --- A silent install ---
wine "$SETUP" /S || fail "the installer ended with status $?"
for file in "${files[@]}"; do
    cmp -s "$STAGE_DIR/$file" "$folder/$file" || fail "$file is not installed as released"
done
[ -f "$folder/uninstall.exe" ] || fail "no uninstall.exe in the install folder"
extra=$(cd "$folder" && ls | grep -vxF -e uninstall.exe "${files[@]/#/-e}" || true)
[ -z "$extra" ] || fail "the install folder holds more than the release: $extra"
echo "installed: ${files[*]} uninstall.exe"

[ -f "$shortcut" ] || fail "no Start-menu shortcut Parrotine.lnk for all users"
link=$(/usr/bin/python3 "$here/shell_link.py" "$shortcut")
echo "$link"
grep -qxF 'target=C:\Program Files\Parrotine\parrotine.exe' <<<"$link" ||
    fail "the shortcut does not target the installed program"
grep -qxF 'working_dir=C:\Program Files\Parrotine' <<<"$link" ||
    fail "the shortcut does not start in the install folder"
grep -qxF 'icon_location=C:\Program Files\Parrotine\trigram.ico' <<<"$link" &&
    grep -qxF 'icon_index=0' <<<"$link" ||
    fail "the shortcut does not take its icon from the installed trigram.ico"
sizes=$(/usr/bin/python3 -c '
import struct, sys
data = open(sys.argv[1], "rb").read()
count = struct.unpack_from("<H", data, 4)[0]
print(" ".join(str(data[6 + 16 * i] or 256) for i in range(count)))' "$folder/trigram.ico")
echo "the shortcut's icon holds pictures of $sizes px"
for size in 16 32 48; do
    grep -qw "$size" <<<"$sizes" || fail "the shortcut's icon has no $size px picture"
done

size_kib=$(( ($(du -cb "${files[@]/#/$folder/}" | tail -n 1 | cut -f1) + 1023) / 1024 ))
while read -r name expected; do
    got=$(uninstall_value "$name")
    echo "uninstall entry: $name = $got"
    [ "$got" = "$expected" ] || fail "uninstall entry $name is '$got', not '$expected'"
done <<ENTRY
DisplayName Parrotine
DisplayVersion $version
Publisher The Parrotine developers
DisplayIcon C:\\Program Files\\Parrotine\\trigram.ico
InstallLocation C:\\Program Files\\Parrotine
UninstallString "C:\\Program Files\\Parrotine\\uninstall.exe"
QuietUninstallString "C:\\Program Files\\Parrotine\\uninstall.exe" /S
NoModify 0x1
NoRepair 0x1
ENTRY
size=$(uninstall_value EstimatedSize)
echo "uninstall entry: EstimatedSize = $size ($((size)) KiB; the files take $size_kib KiB)"
# NSIS rounds each file up to whole KiB.
(( size >= size_kib && size <= size_kib + ${#files[@]} )) ||
    fail "EstimatedSize $((size)) KiB does not match the installed files' $size_kib KiB"

# --- Started as the shortcut starts it: its target, in its working folder,
# the install folder as checked above. (Wine's `start` on the shortcut itself
# would not report the exit status.) There the start and generate journeys
# use it: its window with its icon and no error box, the keyboard, an ASCII
# sample's outputs against the reference, and the close box ending it with
# status 0 ---
target=$(winepath -u "$(sed -n 's/^target=//p' <<<"$link")")
for journey in start generate; do
    PARROTINE_DESKTOP=windows PARROTINE=$target PARROTINE_SAMPLES=ascii \
        "$here/../journeys/$journey.sh" || fail "the $journey journey failed on the installed program"
done

# --- The quiet uninstall: the uninstaller copies itself to a temporary
# folder, starts the copy and returns at once; the copy is done when Wine's
# server ends with the prefix's last program ---
wine "C:\\Program Files\\Parrotine\\uninstall.exe" /S || fail "the uninstaller ended with status $?"
timeout 120 wineserver -w || fail "the uninstaller did not finish"
wait_until 60 gone "$folder" || fail "the install folder is still there: $(ls "$folder")"
wait_until 30 gone "$shortcut" || fail "the shortcut is still there"
wait_until 30 entry_gone || fail "the uninstall entry is still there"
echo "uninstalled: the folder, the shortcut and the uninstall entry are gone"

# --- Another folder, chosen with /D, that holds a file of the user's ---
mkdir -p "$drive_c/Tools"
echo "the user's notes" >"$drive_c/Tools/notes.txt"
wine "$SETUP" /S '/D=C:\Tools' || fail "the installer ended with status $?"
[ -f "$drive_c/Tools/parrotine.exe" ] || fail "/D did not choose the install folder"
[ "$(uninstall_value InstallLocation)" = 'C:\Tools' ] || fail "the entry names another folder"
wine 'C:\Tools\uninstall.exe' /S || fail "the uninstaller ended with status $?"
timeout 120 wineserver -w || fail "the uninstaller did not finish"
[ ! -e "$drive_c/Tools/uninstall.exe" ] || fail "the uninstaller did not remove itself"
[ -f "$drive_c/Tools/notes.txt" ] || fail "the uninstaller removed the user's file in C:\\Tools"
left=$(ls "$drive_c/Tools")
[ "$left" = notes.txt ] || fail "after uninstalling, C:\\Tools holds '$left', not just notes.txt"
"$here/wine-prefix.sh" end
rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"
echo "installer under Wine: all checks passed"
