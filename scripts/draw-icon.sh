#!/usr/bin/env bash
# Renders resources/parrotine.svg into every icon the project ships: the
# window icon trigram.ico (16 to 128 pixels), the desktop icons in
# resources/icons/ and the Windows program icon (one 16 x 16, 256 colours).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --icons

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for size in 16 32 48 64 128 256; do
    rsvg-convert -w "$size" -h "$size" resources/parrotine.svg -o "$work/$size.png"
done

# Largest first: the toolkit loads the first picture of the file.
/usr/bin/convert "$work"/{128,64,48,32,16}.png resources/trigram.ico

mkdir -p resources/icons
for size in 16 32 48 64 128 256; do
    cp "$work/$size.png" "resources/icons/parrotine-$size.png"
done

# Windows shows this one as the program file's icon: a palette of at most 256
# colours (a 16 x 16 picture cannot hold more) and a mask for transparency.
/usr/bin/convert "$work/16.png" -depth 8 rgba:"$work/16.rgba"
/usr/bin/python3 - "$work/16.rgba" resources/parrotine-16x16-256.ico <<'PY'
import struct
import sys

SIZE = 16
pixels = open(sys.argv[1], "rb").read()
rgba = [pixels[i:i + 4] for i in range(0, len(pixels), 4)]
opaque = [p[3] >= 128 for p in rgba]
palette = sorted({p[:3] for p, o in zip(rgba, opaque) if o})
assert len(palette) <= 256
index = {colour: i for i, colour in enumerate(palette)}

rows = []
for y in reversed(range(SIZE)):  # bottom-up, as in every BMP
    rows.append(bytes(index.get(rgba[y * SIZE + x][:3], 0) if opaque[y * SIZE + x] else 0
                      for x in range(SIZE)))
mask = []
for y in reversed(range(SIZE)):
    bits = 0
    for x in range(SIZE):
        bits = bits << 1 | (not opaque[y * SIZE + x])
    mask.append(struct.pack(">H", bits) + b"\0\0")  # rows padded to 32 bits

colours = b"".join(bytes([b, g, r, 0]) for r, g, b in palette) + b"\0" * 4 * (256 - len(palette))
header = struct.pack("<IiiHHIIiiII", 40, SIZE, 2 * SIZE, 1, 8, 0, 0, 0, 0, 256, 0)
image = header + colours + b"".join(rows) + b"".join(mask)
directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 22)
open(sys.argv[2], "wb").write(directory + image)
PY
echo "wrote resources/trigram.ico, resources/icons/ and resources/parrotine-16x16-256.ico"
