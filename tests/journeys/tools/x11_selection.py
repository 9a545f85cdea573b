#!/usr/bin/env python3
"""Prints who holds an X selection and since when, without taking it:
"focused TIME" when its owner is the program (the X client) whose window
is under the pointer, the one that has the keyboard where no window
manager runs; "other TIME" when another program owns it; "none" when no
program does. TIME is the owner's own answer to TIMESTAMP, the time it
took the selection: a program that takes it again, as GTK's text boxes do
at every select-all, answers a new time.

  x11_selection.py SELECTION

Reading it takes nothing from the owner: a GTK text box that loses the
primary selection unselects its text. A toolkit owns its selections
through a window of its own, never the one on screen; the X-Resource
extension names the client behind each."""
import select
import sys

from Xlib import X, display
from Xlib.ext import res


def client_of(screen, xid):
    spec = {"client": xid, "mask": res.ClientXIDMask}
    ids = screen.res_query_client_ids([spec]).ids
    return ids[0].spec.client if ids else None


def owner_time(screen, selection):
    """The owner's answer to TIMESTAMP, or "unknown" when it gives none
    within 10 seconds."""
    window = screen.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    answer = screen.intern_atom("PARROTINE_SELECTION_TIME")
    window.convert_selection(selection, screen.intern_atom("TIMESTAMP"), answer, X.CurrentTime)
    screen.flush()
    while True:
        while screen.pending_events():
            event = screen.next_event()
            if event.type == X.SelectionNotify:
                if event.property == X.NONE:
                    return "unknown"
                return str(window.get_full_property(answer, X.AnyPropertyType).value[0])
        if not select.select([screen.fileno()], [], [], 10)[0]:
            return "unknown"


screen = display.Display()
selection = screen.intern_atom(sys.argv[1])
owner = screen.get_selection_owner(selection)
if owner == 0:
    print("none")
    sys.exit(0)
under_pointer = screen.screen().root.query_pointer().child
focused = under_pointer != 0 and client_of(screen, owner.id) == client_of(screen, under_pointer.id)
print("focused" if focused else "other", owner_time(screen, selection))
