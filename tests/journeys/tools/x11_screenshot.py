#!/usr/bin/env python3
"""Writes what an X window shows as a PPM picture: x11_screenshot.py WINDOW FILE."""
import sys

from Xlib import X, display

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
geometry = window.get_geometry()
width, height = geometry.width, geometry.height
image = window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
if geometry.depth not in (24, 32):
    sys.exit(f"cannot read a window of depth {geometry.depth}")
# ZPixmap at depth 24 or 32: four bytes a pixel, blue, green, red, unused.
pixels = image.data
rgb = bytearray(width * height * 3)
rgb[0::3] = pixels[2::4]
rgb[1::3] = pixels[1::4]
rgb[2::3] = pixels[0::4]
with open(sys.argv[2], "wb") as picture:
    picture.write(b"P6\n%d %d\n255\n" % (width, height))
    picture.write(bytes(rgb))
