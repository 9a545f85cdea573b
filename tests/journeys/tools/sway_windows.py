#!/usr/bin/env python3
"""Lists the compositor's windows from its tree (swaymsg -t get_tree, on
standard input), one a line: id app_id shell x y width height title. The
position and size are those of the program's own area in the output layout,
without the compositor's title bar and borders; the title comes last, since
it may hold spaces."""
import json
import sys


def windows(node):
    if node.get("type") in ("con", "floating_con") and node.get("pid"):
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from windows(child)


for window in windows(json.load(sys.stdin)):
    frame, inner = window["rect"], window["window_rect"]
    print(window["id"], window.get("app_id") or "-", window.get("shell") or "-",
          frame["x"] + inner["x"], frame["y"] + inner["y"], inner["width"], inner["height"],
          window.get("name") or "")
