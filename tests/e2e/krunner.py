"""KRunner's D-Bus runners asked as KRunner asks them: found by their files in the
session's data folders, and called on the session bus. KRunner itself belongs to Plasma's
shell, which these tests do not run."""
import configparser
import glob
import os

from gi.repository import Gio, GLib

from bus_connection import connect
from session import data_dirs

RUNNER_FOLDER = os.path.join("krunner", "dbusplugins")


def runners(env):
    """The D-Bus runners the session's data folders offer: (bus name, object path)."""
    found = []
    for folder in data_dirs(env):
        for path in sorted(glob.glob(os.path.join(folder, RUNNER_FOLDER, "*.desktop"))):
            entry = configparser.ConfigParser(interpolation=None)
            entry.optionxform = str
            entry.read(path)
            fields = entry["Desktop Entry"]
            if fields.get("X-Plasma-API") == "DBus":
                found.append((fields["X-Plasma-DBusRunner-Service"], fields["X-Plasma-DBusRunner-Path"]))
    return found


def matches(env, text):
    """Every runner's matches for text: (text, subtext)."""
    bus = connect(env["DBUS_SESSION_BUS_ADDRESS"])
    try:
        found = []
        for name, path in runners(env):
            (answer,) = bus.call_sync(name, path, "org.kde.krunner1", "Match", GLib.Variant("(s)", (text,)),
                                      GLib.VariantType("(a(sssida{sv}))"), Gio.DBusCallFlags.NONE, -1, None).unpack()
            found += [(match[1], match[5].get("subtext")) for match in answer]
        return found
    finally:
        bus.close_sync(None)
