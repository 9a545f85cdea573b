#!/usr/bin/env bash
# Builds the release of the last commit twice, from two clones, and fails if any file differs.
#
#   scripts/check-reproducible.sh [FOLDER]    (default: build-reproducible/)
#
# The clones lie in different folders at different depths and are built
# one after the other, the second under another umask, time zone and
# locale. Where files differ, diffoscope's report on them is written beside
# them in FOLDER and its start printed. Only FOLDER is written, and the
# Windows toolkit's shared cache (see scripts/build-windows.sh).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-$root/build-reproducible}
"$root/scripts/install-deps.sh" --release
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)

first=$work/a/parrotine
second=$work/second-build/somewhere/else
git clone -q "$root" "$first"
(umask 002 && git clone -q "$root" "$second")

started=$(date +%s)
echo "First release build, in $first ..."
"$first/scripts/release.sh" >"$work/first.log" 2>&1 || { cat "$work/first.log"; exit 1; }
echo "Second release build, in $second ..."
(umask 002 && TZ=America/Los_Angeles LC_ALL=C.UTF-8 "$second/scripts/release.sh") \
    >"$work/second.log" 2>&1 || { cat "$work/second.log"; exit 1; }

differing=0
files=$(cd "$first/dist" && ls)
if [ "$files" != "$(cd "$second/dist" && ls)" ]; then
    echo "The two builds made different files: $(diff <(echo "$files") <(ls "$second/dist"))"
    differing=1
fi
for file in $files; do
    if cmp -s "$first/dist/$file" "$second/dist/$file"; then
        echo "same: $file ($(stat -c %s "$first/dist/$file") bytes)"
    else
        echo "DIFFERENT: $file; diffoscope's report is in $work/$file.diffoscope.txt"
        diffoscope --text "$work/$file.diffoscope.txt" --max-report-size 2000000 \
            "$first/dist/$file" "$second/dist/$file" >/dev/null 2>&1 || true
        head -n 60 "$work/$file.diffoscope.txt"
        differing=1
    fi
done
echo "Two release builds took $(( $(date +%s) - started )) s"
[ $differing -eq 0 ] || { echo "The release is not reproducible" >&2; exit 1; }
rm -rf "$first" "$second"
echo "The release is reproducible: every file in dist/ is the same from both builds"
