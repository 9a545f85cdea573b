#!/usr/bin/env python3
"""Reads a picture of Parrotine's window (PPM): look.py FILE INPUT_Y OUTPUT_Y

Prints how many colours it has and where the input and output boxes start
and end across, each found from the middle of the box (60 percent across,
at the given percent down) outwards to the box's border. Exits 1 when the
picture is blank (16 colours or fewer) or the two boxes do not start and end
at the same x.
"""
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    magic, width, height, depth, pixels = data.split(maxsplit=4)
    if magic != b"P6" or depth != b"255":
        sys.exit(f"{path}: not an 8-bit PPM picture")
    width, height = int(width), int(height)
    if len(pixels) < width * height * 3:
        sys.exit(f"{path}: the picture is cut short")
    return pixels, width, height


def box_across(pixels, width, height, percent_down):
    """The first and last x of the box's inside on that row."""
    y = height * percent_down // 100
    row = [pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] for x in range(width)]
    inside = row[width * 60 // 100]
    left = right = width * 60 // 100
    while left > 0 and row[left - 1] == inside:
        left -= 1
    while right < width - 1 and row[right + 1] == inside:
        right += 1
    return left, right


def main(path, input_y, output_y):
    pixels, width, height = read_ppm(path)
    colours = len({pixels[i:i + 3] for i in range(0, width * height * 3, 3)})
    input_box = box_across(pixels, width, height, int(input_y))
    output_box = box_across(pixels, width, height, int(output_y))
    print(f"{width}x{height}, {colours} colours, input box x {input_box[0]}-{input_box[1]},"
          f" output box x {output_box[0]}-{output_box[1]}")
    if colours <= 16:
        print("the picture is blank")
        return 1
    if input_box != output_box:
        print("the boxes are not aligned")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
