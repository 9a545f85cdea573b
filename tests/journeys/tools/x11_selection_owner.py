#!/usr/bin/env python3
"""Tells whether an X selection is owned by the program (the X client)
whose window is under the pointer, the one that has the keyboard where no
window manager runs: exits 0 when it is, 1 when another owns it or none
does.

  x11_selection_owner.py SELECTION

A toolkit owns its selections through a window of its own, never the one
on screen. The X server gives every client the same resource mask and a
base of its own, and every window a client makes is that base plus a
number under the mask: the bits above the mask name the client."""
import sys

from Xlib import display


def client_of(screen, xid):
    return xid & ~screen.display.info.resource_id_mask


screen = display.Display()
owner = screen.get_selection_owner(screen.intern_atom(sys.argv[1]))
under_pointer = screen.screen().root.query_pointer().child
if owner == 0 or under_pointer == 0 or client_of(screen, owner.id) != client_of(screen, under_pointer.id):
    sys.exit(1)
