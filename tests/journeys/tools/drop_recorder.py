#!/usr/bin/python3
"""A window that takes any drop and prints what the drag offered: the
formats in the order the toolkit lists them, the actions, and the bytes of
each format as the dragging program writes them. For recording what real
programs offer (offers.tsv beside the journeys):

  drop_recorder.py

Its window is titled "Drop Recorder". It prints, one a line:
  ready                 once on screen
  offers TYPE...        the formats of the first drag over it (on Wayland
                        with GTK's DELETE, which is no format)
  actions ACTION...     the actions the program allows (copy, move, link,
                        ask)
  TYPE<TAB>HEX          after the drop, each format's bytes in hex, or
  TYPE<TAB>-            where the program gave nothing for it
  done                  the drop is finished (taken, as a copy)
On X11 the formats come in the program's own order; on Wayland GTK lists
them in an order of its own.
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402


def say(line):
    print(line, flush=True)


def action_names(actions):
    return [name for name in ("copy", "move", "link", "ask")
            if actions & getattr(Gdk.DragAction, name.upper())]


def main():
    window = Gtk.Window(title="Drop Recorder")
    window.set_default_size(400, 300)
    area = Gtk.EventBox()
    area.add(Gtk.Label(label="drop here"))
    window.add(area)
    area.drag_dest_set(0, [], 0)
    seen = {"motion": False, "pending": [], "context": None, "time": 0}

    def on_motion(_widget, context, _x, _y, time):
        if not seen["motion"]:
            seen["motion"] = True
            say("offers " + " ".join(target.name() for target in context.list_targets()))
            say("actions " + " ".join(action_names(context.get_actions())))
        Gdk.drag_status(context, Gdk.DragAction.COPY, time)
        return True

    def ask_next(widget):
        if seen["pending"]:
            widget.drag_get_data(seen["context"], seen["pending"][0], seen["time"])
        else:
            Gtk.drag_finish(seen["context"], True, False, seen["time"])
            say("done")

    def on_drop(widget, context, _x, _y, time):
        # DELETE is no format: asked for, it tells the program to delete
        # what was dragged, as after a move.
        formats = [target for target in context.list_targets() if target.name() != "DELETE"]
        seen.update(pending=formats, context=context, time=time)
        ask_next(widget)
        return True

    def on_received(widget, _context, _x, _y, selection, _info, _time):
        target = seen["pending"].pop(0)
        data = selection.get_data() if selection.get_length() >= 0 else None
        say(f"{target.name()}\t{data.hex() if data is not None else '-'}")
        GLib.idle_add(lambda: ask_next(widget) and False)

    area.connect("drag-motion", on_motion)
    area.connect("drag-drop", on_drop)
    area.connect("drag-data-received", on_received)
    window.connect("destroy", Gtk.main_quit)
    window.connect("map-event", lambda *_: say("ready"))
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    GLib.set_prgname("drop_recorder")
    sys.exit(main())
