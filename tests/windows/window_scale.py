#!/usr/bin/env python3
"""Checks Parrotine's window on a screen of DPI dots per inch, from the
geometry window_geometry.exe prints:

- the screen has that DPI, and the window's width and height are DPI / 96
  times those at 96 DPI, within 10 %;
- no label is cut off: each is at least as wide and as high as its text
  needs in the dialog font at that DPI;
- the input and output boxes start at the same x.

usage: window_scale.py DPI WIDTH_AT_96 HEIGHT_AT_96 GEOMETRY.json

Prints the window's size and its ratio to that at 96 DPI, then every problem
found; exits with 1 if there was one.
"""
import json
import sys

INPUT_BOX, OUTPUT_BOX = 10003, 1004
TOLERANCE = 0.10


def control(geometry, ident):
    found = [item for item in geometry["controls"] if item["id"] == ident]
    if len(found) != 1:
        raise ValueError(f"{len(found)} controls with id {ident}, not 1")
    return found[0]


def problems(dpi, size_at_96, geometry):
    """What is wrong with the window measured on a screen of dpi, each a
    sentence."""
    found = []
    if geometry["dpi"] != dpi:
        found.append(f"the window is on a screen of {geometry['dpi']} DPI, not {dpi}")
    scale = dpi / 96
    for axis, name, at_96 in ((2, "width", size_at_96[0]), (3, "height", size_at_96[1])):
        ratio = geometry["window"][axis] / at_96
        if abs(ratio / scale - 1) > TOLERANCE:
            found.append(f"the window's {name} is {ratio:.2f} times that at 96 DPI, not {scale:.2f}")

    labels = [item for item in geometry["controls"] if item["class"].lower() == "static"]
    if not labels:
        found.append("no labels found")
    for label in labels:
        width, height = label["rect"][2:]
        needed_width, needed_height = label["text_size"]
        if width < needed_width or height < needed_height:
            found.append(f"the label {label['text']!r} is cut off: {width} x {height} "
                         f"for text of {needed_width} x {needed_height}")

    input_x = control(geometry, INPUT_BOX)["rect"][0]
    output_x = control(geometry, OUTPUT_BOX)["rect"][0]
    if input_x != output_x:
        found.append(f"the input box starts at x = {input_x}, the output box at {output_x}")
    return found


def main(dpi, width_at_96, height_at_96, path):
    geometry = json.load(open(path))
    size_at_96 = int(width_at_96), int(height_at_96)
    width, height = geometry["window"][2:]
    print(f"{dpi} DPI: window {width} x {height}, {width / size_at_96[0]:.3f} x "
          f"{height / size_at_96[1]:.3f} times {size_at_96[0]} x {size_at_96[1]} at 96 DPI")
    found = problems(int(dpi), size_at_96, geometry)
    for problem in found:
        print("FAIL:", problem)
    return 1 if found else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
