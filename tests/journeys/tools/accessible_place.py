#!/usr/bin/env python3
"""Prints where a program shows an item, as the program itself tells the
accessibility bus (AT-SPI): the middle of the first shown accessible named
NAME in the application APPLICATION, "X Y", in the coordinates the
toolkit gives (the screen's on X11; on Wayland, where a program does not
know where its window is, its window's). Exits 1, printing nothing, when
there is no such item (yet).

  accessible_place.py APPLICATION NAME [selected]

With "selected", only an item that is selected counts (a file chosen in a
file manager's list).

A program reaches the accessibility bus through its session bus
(DBUS_SESSION_BUS_ADDRESS), as this does."""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

SEARCHED_DEPTH = 30


def named(node, name, states, depth=0):
    """The first accessible below node named name that is in all those
    states."""
    if node is None or depth > SEARCHED_DEPTH:
        return None
    try:
        if node.get_name() == name and all(node.get_state_set().contains(state) for state in states):
            return node
        count = node.get_child_count()
    except gi.repository.GLib.Error:
        return None
    for index in range(count):
        try:
            found = named(node.get_child_at_index(index), name, states, depth + 1)
        except gi.repository.GLib.Error:
            continue
        if found is not None:
            return found
    return None


def main(application, name, *selected):
    states = [Atspi.StateType.SHOWING] + ([Atspi.StateType.SELECTED] if selected == ("selected",) else [])
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        program = desktop.get_child_at_index(index)
        if program is None or program.get_name() != application:
            continue
        item = named(program, name, states)
        if item is not None:
            extents = item.get_extents(Atspi.CoordType.SCREEN)
            if extents.width > 0 and extents.height > 0:
                print(extents.x + extents.width // 2, extents.y + extents.height // 2)
                return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
