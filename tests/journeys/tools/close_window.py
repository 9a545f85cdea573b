#!/usr/bin/env python3
"""Asks an X window to close, as a title bar's close box does (WM_DELETE_WINDOW)."""
import sys

from Xlib import X, display
from Xlib.protocol import event

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
protocols = screen.intern_atom("WM_PROTOCOLS")
delete = screen.intern_atom("WM_DELETE_WINDOW")
message = event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
# A round trip, not a flush: a client that hangs up right after writing its
# request may have it thrown away unread by a busy server, and the window
# would never hear of the close. The server answers only once it has
# handled every request before.
screen.sync()
