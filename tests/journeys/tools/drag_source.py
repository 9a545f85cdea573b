#!/usr/bin/python3
"""Another program to drag from, offering what a desktop's programs offer.

  drag_source.py [TEXT]                        selected text in a text box
  drag_source.py --uri-list ITEM...            text/uri-list only (as Thunar
                                               drags files)
  drag_source.py --uri-list-and-text ITEM...   text/uri-list, then plain text
                                               (as GNOME Files drags files,
                                               and Chromium a link)
  drag_source.py --moz-url ITEM...             text/x-moz-url first, then
                                               text/uri-list and plain text
                                               (as Firefox drags a link)
  drag_source.py --replay ROW ITEM...          what a real program offers, as
                                               the row of offers.tsv beside
                                               the journeys says: its types
                                               in its order, its actions,
                                               its bytes for each type; the
                                               ITEMs are the text (text), the
                                               address and its title (link)
                                               or the files (files)

An ITEM with "://" in it is an address, a web link, offered as it is;
any other is a file, offered by its file: address. The plain text holds
the files' paths, or the addresses, one a line.

Its window is titled "Drag Source" (app id drag_source on Wayland). It
prints one line for each of these, as GTK tells it:
  X Y                 once on screen: the point to press on to start the
                      drag (the middle of the text, or of the items'
                      names), in screen coordinates where the program knows
                      where its window is (X11), within its window where it
                      does not (Wayland);
  began               the drag has begun (drag-begin);
  answered ACTION     a drop target under the pointer said which action it
                      would take (copy, move, link), or none;
  ended dropped ACTION   the drop was taken (drag-end after the target's
                      answer, with the action it took);
  ended refused RESULT   no target took it: the target turned the drop
                      down, or there was none (drag-failed, and GTK's
                      result: no-target, error, ...; on X11 a target's
                      refusal ends the drag as finished, and XDND's answer
                      says it: by-target);
  ended cancelled RESULT the drag was given up (drag-failed:
                      user-cancelled, grab-broken, timeout-expired).
Runs on X11 and Wayland alike; the box is no drop target itself, so every
answer comes from another program.
"""
import html
import pathlib
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gdk, Gtk  # noqa: E402

MOZ_URL, URI_LIST, PLAIN_TEXT = 1, 2, 3
CANCELLED = {Gtk.DragResult.USER_CANCELLED, Gtk.DragResult.GRAB_BROKEN,
             Gtk.DragResult.TIMEOUT_EXPIRED}


ON_X11 = False


def say(line):
    print(line, flush=True)


def action_name(action):
    for name in ("copy", "move", "link"):
        if action & getattr(Gdk.DragAction, name.upper()):
            return name
    return "none"


def report_drag_end(widget):
    """Prints how each drag from the widget ended, from GTK's own signals:
    drag-failed comes first when no target took the drop, drag-end
    always."""
    failed = []

    def on_begin(_widget, context):
        failed.clear()
        say("began")
        context.connect("action-changed", lambda _c, action: say(f"answered {action_name(action)}"))

    def on_failed(_widget, _context, result):
        failed.append(result)
        return False

    def on_end(_widget, context):
        if failed:
            kind = "cancelled" if failed[0] in CANCELLED else "refused"
            say(f"ended {kind} {failed[0].value_nick}")
        elif ON_X11 and not Gdk.drag_drop_succeeded(context):
            # On X11 a target that turns the drop down still finishes it;
            # only XDND's answer says it was not taken. (On Wayland that
            # is a failed drag.)
            say("ended refused by-target")
        else:
            say(f"ended dropped {action_name(context.get_selected_action())}")

    widget.connect("drag-begin", on_begin)
    widget.connect("drag-failed", on_failed)
    widget.connect("drag-end", on_end)


def text_box(text):
    """A text box whose whole text is selected, ready to be dragged away by
    the toolkit's own text drag; returns it and the press point in it."""
    entry = Gtk.Entry(text=text)
    entry.drag_dest_unset()

    def press_point():
        layout_x, _ = entry.get_layout_offsets()
        text_width, _ = entry.get_layout().get_pixel_size()
        allocation = entry.get_allocation()
        return layout_x + text_width // 2, allocation.height // 2

    entry.connect("map", lambda *_: (entry.grab_focus(), entry.select_region(0, -1)))
    return entry, press_point


def items_label(items, offer):
    """The items' names, dragged as a file manager drags files or a web
    browser a link."""
    addresses = [item if "://" in item else pathlib.Path(item).absolute().as_uri() for item in items]
    texts = [item if "://" in item else str(pathlib.Path(item).absolute()) for item in items]
    box = Gtk.EventBox()
    box.add(Gtk.Label(label=" ".join(item.rsplit("/", 1)[-1] or item for item in items)))
    entries = [Gtk.TargetEntry.new("text/uri-list", 0, URI_LIST)]
    if offer == "moz-url":
        entries.insert(0, Gtk.TargetEntry.new("text/x-moz-url", 0, MOZ_URL))
    targets = Gtk.TargetList.new(entries)
    if offer != "uri-list":
        targets.add_text_targets(PLAIN_TEXT)
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], Gdk.DragAction.COPY)
    box.drag_source_set_target_list(targets)

    def on_data_get(_widget, _context, selection, info, _time):
        if info == MOZ_URL:
            # An address and its title, a line each, in UTF-16 as Firefox
            # writes it.
            moz_url = "".join(f"{address}\n{text}\n" for address, text in zip(addresses, texts))
            selection.set(selection.get_target(), 8, moz_url.encode("utf-16-le"))
        elif info == URI_LIST:
            selection.set_uris(addresses)
        else:
            selection.set_text("\n".join(texts), -1)

    box.connect("drag-data-get", on_data_get)
    allocation = box.get_allocation

    def press_point():
        return allocation().width // 2, allocation().height // 2

    return box, press_point


OFFERS_TABLE = pathlib.Path(__file__).resolve().parents[1] / "offers.tsv"


def offers_row(name):
    """The row of offers.tsv named so, as a dict of its columns."""
    lines = [line for line in OFFERS_TABLE.read_text(encoding="utf-8").splitlines()
             if line and not line.startswith("#")]
    columns = lines[0].split("\t")
    for line in lines[1:]:
        row = dict(zip(columns, line.split("\t")))
        if row["row"] == name:
            return row
    sys.exit(f"no row {name} in {OFFERS_TABLE}")


def replayed_bytes(rule, drags, items):
    """The bytes a program writes for one of its types, by the table's rule;
    None where it writes nothing."""
    if drags == "files":
        addresses = [pathlib.Path(item).absolute().as_uri() for item in items]
        text = "\n".join(str(pathlib.Path(item).absolute()) for item in items)
        title = text
    elif drags == "link":
        addresses, title = [items[0]], items[1] if len(items) > 1 else items[0]
        text = items[0]
    else:
        text = items[0]
        addresses, title = [], text
    markup = (f'<a href="{html.escape(addresses[0])}">{html.escape(title)}</a>'
              if drags == "link" else html.escape(text))
    meta = '<meta http-equiv="content-type" content="text/html; charset=utf-8">'
    rules = {
        "utf-8": lambda: text.encode("utf-8"),
        "utf-16le": lambda: text.encode("utf-16-le"),
        "latin-1": lambda: text.encode("latin-1") if max(map(ord, text)) < 256 else None,
        "html": lambda: (meta + markup).encode("utf-8"),
        "html-bare": lambda: markup.encode("utf-8"),
        "html-utf-16le-bom": lambda: b"\xff\xfe" + markup.encode("utf-16-le"),
        "html-context": lambda: "<html><body></body></html>".encode("utf-16-le"),
        "html-info": lambda: "0,0".encode("utf-16-le"),
        "moz-url": lambda: "\n".join(f"{address}\n{title}" for address in addresses).encode("utf-16-le"),
        "moz-url-utf-8": lambda: "\n".join(f"{address}\n{title}" for address in addresses).encode("utf-8"),
        "title-utf-16le": lambda: title.encode("utf-16-le"),
        "uri-list": lambda: "".join(f"{address}\r\n" for address in addresses).encode("utf-8"),
        "none": lambda: None,
    }
    if rule in rules:
        return rules[rule]()
    sys.exit(f"no bytes rule {rule} in {OFFERS_TABLE}")


def replay(name, items):
    """A program's offer, as the table's row says, of the items."""
    row = offers_row(name)
    types = [entry.rsplit("=", 1) for entry in row["types"].split()]
    actions = Gdk.DragAction(0)
    for action in row["actions"].split(","):
        actions |= getattr(Gdk.DragAction, action.upper())
    text = items[0] if row["drags"] != "files" else "\n".join(items)
    box = Gtk.EventBox()
    box.add(Gtk.Label(label=" ".join(item.rsplit("/", 1)[-1] or item for item in items)))
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [], actions)
    box.drag_source_set_target_list(
        Gtk.TargetList.new([Gtk.TargetEntry.new(kind, 0, info) for info, (kind, _) in enumerate(types)]))

    def on_data_get(_widget, _context, selection, info, _time):
        rule = types[info][1]
        if rule == "gtk":
            selection.set_text(text, -1)
            return
        data = replayed_bytes(rule, row["drags"], items)
        if data is not None:
            selection.set(selection.get_target(), 8, data)

    box.connect("drag-data-get", on_data_get)

    def press_point():
        allocation = box.get_allocation()
        return allocation.width // 2, allocation.height // 2

    return box, press_point


def main(arguments):
    global ON_X11
    ON_X11 = Gdk.Display.get_default().__gtype__.name.startswith("GdkX11")
    offers = ("--uri-list", "--uri-list-and-text", "--moz-url")
    if arguments and arguments[0] == "--replay":
        if len(arguments) < 3:
            sys.exit(f"usage: {sys.argv[0]} --replay ROW ITEM...")
        widget, press_point = replay(arguments[1], arguments[2:])
    elif arguments and arguments[0] in offers:
        if len(arguments) < 2:
            sys.exit(f"usage: {sys.argv[0]} {arguments[0]} ITEM...")
        widget, press_point = items_label(arguments[1:], arguments[0][2:])
    else:
        widget, press_point = text_box(arguments[0] if arguments else "dragged text")
    report_drag_end(widget)

    window = Gtk.Window(title="Drag Source")
    window.set_default_size(360, 60)
    window.move(0, 0)
    window.add(widget)
    window.connect("destroy", Gtk.main_quit)

    def report_press_point(*_):
        x, y = press_point()
        x, y = widget.translate_coordinates(window, x, y)
        _, origin_x, origin_y = window.get_window().get_origin()
        say(f"{origin_x + x} {origin_y + y}")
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
