#!/usr/bin/python3
"""Another program to drag from, offering what a desktop's programs offer.

  drag_source.py [TEXT]                        selected text in a text box
  drag_source.py --uri-list FILE...            files, as text/uri-list only
                                               (as Thunar drags them)
  drag_source.py --uri-list-and-text FILE...   files, as text/uri-list and as
                                               plain text holding their paths
                                               (as GNOME Files drags them)

Its window is titled "Drag Source" (app id drag_source on Wayland). Once it
is on screen the program prints the point to press on to start the drag:
the middle of the selected text, or of the files' names, in screen
coordinates where the program knows where its window is (X11), within its
window where it does not (Wayland). Runs on X11 and Wayland alike.
"""
import pathlib
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402

URI_LIST, PLAIN_TEXT = 1, 2


def text_box(text):
    """A text box whose whole text is selected, ready to be dragged away by
    the toolkit's own text drag; returns it and the press point in it."""
    entry = Gtk.Entry(text=text)

    def press_point():
        layout_x, _ = entry.get_layout_offsets()
        text_width, _ = entry.get_layout().get_pixel_size()
        allocation = entry.get_allocation()
        return layout_x + text_width // 2, allocation.height // 2

    entry.connect("map", lambda *_: (entry.grab_focus(), entry.select_region(0, -1)))
    return entry, press_point


def file_label(paths, with_text):
    """The files' names, dragged as files are from a file manager."""
    box = Gtk.EventBox()
    box.add(Gtk.Label(label=" ".join(path.name for path in paths)))
    targets = Gtk.TargetList.new([Gtk.TargetEntry.new("text/uri-list", 0, URI_LIST)])
    if with_text:
        targets.add_text_targets(PLAIN_TEXT)
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    box.drag_source_set_target_list(targets)

    def on_data_get(_widget, _context, selection, info, _time):
        if info == URI_LIST:
            selection.set_uris([path.as_uri() for path in paths])
        else:
            selection.set_text("\n".join(str(path) for path in paths), -1)

    box.connect("drag-data-get", on_data_get)
    allocation = box.get_allocation

    def press_point():
        return allocation().width // 2, allocation().height // 2

    return box, press_point


def main(arguments):
    if arguments and arguments[0] in ("--uri-list", "--uri-list-and-text"):
        paths = [pathlib.Path(name).absolute() for name in arguments[1:]]
        if not paths:
            sys.exit(f"usage: {sys.argv[0]} {arguments[0]} FILE...")
        widget, press_point = file_label(paths, arguments[0] == "--uri-list-and-text")
    else:
        widget, press_point = text_box(arguments[0] if arguments else "dragged text")

    window = Gtk.Window(title="Drag Source")
    window.set_default_size(360, 60)
    window.move(0, 0)
    window.add(widget)
    window.connect("destroy", Gtk.main_quit)

    def report_press_point(*_):
        x, y = press_point()
        x, y = widget.translate_coordinates(window, x, y)
        _, origin_x, origin_y = window.get_window().get_origin()
        print(origin_x + x, origin_y + y, flush=True)
        return GLib.SOURCE_REMOVE

    # Once mapped the window is on screen, and its widgets have their places.
    def on_mapped(*_):
        window.disconnect(mapped)
        GLib.idle_add(report_press_point)

    mapped = window.connect("map-event", on_mapped)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    GLib.set_prgname("drag_source")
    main(sys.argv[1:])
