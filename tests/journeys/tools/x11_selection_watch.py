#!/usr/bin/env python3
"""Prints a line each time a program takes an X selection, as the X server
tells it (the XFixes extension's selection notify), until it is ended:

  x11_selection_watch.py SELECTION

First "ready", once the server reports to it; then, for each change of
owner, "owner WINDOW TIME" (the owner's window in hex, 0x0 when none, and
the server's time of the change). An XDND drag begins with its source
taking XdndSelection, whatever toolkit the source is written with; a
source keeps it after the drag, and takes it anew, at a new time, for the
next one."""
import sys

from Xlib import display
from Xlib.ext import xfixes

screen = display.Display()
screen.xfixes_query_version()
selection = screen.intern_atom(sys.argv[1])
screen.xfixes_select_selection_input(screen.screen().root, selection,
                                     xfixes.XFixesSetSelectionOwnerNotifyMask)
screen.sync()
print("ready", flush=True)
while True:
    event = screen.next_event()
    # python-xlib registers a copy of the extension's event class.
    if type(event).__name__ == "SetSelectionOwnerNotify":
        owner = event.owner.id if hasattr(event.owner, "id") else event.owner
        print(f"owner {owner:#x} {event.selection_timestamp}", flush=True)
