#!/usr/bin/python3
"""Saves a screenshot of the whole screen of the current desktop as a PNG, the way that
desktop offers one to its own tools: the root window on X11, KWin's ScreenShot2 interface,
GNOME Shell's Screenshot interface (which serves only GNOME's own screenshot tool, so this
takes that tool's name on the bus first).
Usage: desktop-picture.py x11|kwin-wayland|gnome-shell OUTPUT
"""
import os
import sys

from PIL import Image


def x11(output):
    from Xlib import X, display

    root = display.Display().screen().root
    geometry = root.get_geometry()
    image = root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw", "BGRX").save(output)


def kwin(output):
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    reader, writer = os.pipe()
    fds = Gio.UnixFDList.new_from_array([writer])
    result, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
        GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True)}, 0)), GLib.VariantType("(a{sv})"),
        Gio.DBusCallFlags.NONE, -1, fds, None)
    os.close(writer)
    with os.fdopen(reader, "rb") as pipe:
        data = pipe.read()
    info = result.unpack()[0]
    # QImage::Format_ARGB32 or its premultiplied form, in the machine's byte order.
    Image.frombuffer("RGBA", (info["width"], info["height"]), data, "raw", "BGRA", info["stride"], 1).convert(
        "RGB").save(output)


def gnome_shell(output):
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                  GLib.Variant("(su)", ("org.gnome.Screenshot", 4)), None, Gio.DBusCallFlags.NONE, -1, None)
    success, _ = bus.call_sync("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                               "org.gnome.Shell.Screenshot", "Screenshot",
                               GLib.Variant("(bbs)", (False, False, os.path.abspath(output))),
                               GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE, -1, None).unpack()
    if not success:
        raise RuntimeError("GNOME Shell took no screenshot")


def main():
    kind, output = sys.argv[1:3]
    {"x11": x11, "kwin-wayland": kwin, "gnome-shell": gnome_shell}[kind](output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
