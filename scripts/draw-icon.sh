#!/usr/bin/env bash
# Renders resources/parrotine.svg into resources/trigram.ico (16 to 128 pixels).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v rsvg-convert >/dev/null || apt-get install -y -qq librsvg2-bin >/dev/null
[ -x /usr/bin/convert ] || apt-get install -y -qq imagemagick >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(16 32 48 64 128)
for size in "${sizes[@]}"; do
    rsvg-convert -w "$size" -h "$size" resources/parrotine.svg -o "$work/$size.png"
done
# Largest first: the toolkit loads the first image of the file.
/usr/bin/convert $(printf "$work/%s.png " $(printf '%s\n' "${sizes[@]}" | sort -rn)) resources/trigram.ico
echo "wrote resources/trigram.ico"
