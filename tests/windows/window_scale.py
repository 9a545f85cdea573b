#!/usr/bin/env python3
"""Checks Parrotine's window on a scaled screen against the same window at
96 DPI, from the geometry window_geometry.exe prints for each:

- the window's width and height grow with the screen's DPI (1.5 times at
  144 DPI, 2 times at 192), within 10 %;
- no label is cut off: each is at least as wide and as high as its text
  needs in its own font;
- the input and output boxes start at the same x.

usage: window_scale.py BASE.json SCALED.json...

BASE is the geometry at 96 DPI. Prints each window's size and ratio, then
every problem found; exits with 1 if there was one.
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


def problems(base, scaled):
    """What is wrong with the scaled window, each a sentence."""
    found = []
    scale = scaled["dpi"] / base["dpi"]
    for axis, name in ((2, "width"), (3, "height")):
        ratio = scaled["window"][axis] / base["window"][axis]
        if abs(ratio / scale - 1) > TOLERANCE:
            found.append(f"the window's {name} is {ratio:.2f} times that at {base['dpi']} DPI, "
                         f"not {scale:.2f}")

    labels = [item for item in scaled["controls"] if item["class"].lower() == "static"]
    if not labels:
        found.append("no labels found")
    for label in labels:
        if "text_size" not in label:
            found.append(f"the label {label['text']!r} was not measured")
            continue
        width, height = label["rect"][2:]
        needed_width, needed_height = label["text_size"]
        if width < needed_width or height < needed_height:
            found.append(f"the label {label['text']!r} is cut off: {width} x {height} "
                         f"for text of {needed_width} x {needed_height}")

    input_x = control(scaled, INPUT_BOX)["rect"][0]
    output_x = control(scaled, OUTPUT_BOX)["rect"][0]
    if input_x != output_x:
        found.append(f"the input box starts at x = {input_x}, the output box at {output_x}")
    return found


def main():
    base = json.load(open(sys.argv[1]))
    failed = False
    for path in sys.argv[1:]:
        scaled = json.load(open(path))
        width, height = scaled["window"][2:]
        print(f"{scaled['dpi']} DPI: window {width} x {height}, "
              f"{width / base['window'][2]:.3f} x {height / base['window'][3]:.3f} "
              f"times that at {base['dpi']} DPI")
        for problem in problems(base, scaled):
            print("FAIL:", problem)
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
