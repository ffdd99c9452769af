"""The search provider on a session bus of the test's own, started by that bus as the
desktop's is, and asked through its two interfaces, GNOME Shell's and KRunner's; a stand-in
for the Pondermill window on the same bus hears what the provider asks of it."""
import os

from gi.repository import Gio, GLib

from bus_connection import connect
from gnome_shell import install_program
from processes import wait_until
from provider_files import BUS_NAME, OBJECT_PATH, install_provider
from desktop import APP_ID
from session import at_pinned_second, private_folder, start_session_bus, tell_bus_of

GNOME = "org.gnome.Shell.SearchProvider2"
KRUNNER = "org.kde.krunner1"

# The window's freedesktop interface, as far as the provider uses it.
APPLICATION_XML = """
<node><interface name="org.freedesktop.Application">
  <method name="Activate"><arg type="a{sv}" direction="in"/></method>
  <method name="ActivateAction">
    <arg type="s" direction="in"/><arg type="av" direction="in"/><arg type="a{sv}" direction="in"/>
  </method>
</interface></node>"""


class ProviderBus:
    """A session bus that starts the provider on the first call to it, and the window
    program where one is given, with the clock of the programs it starts pinned to one
    second (UTC)."""

    def __init__(self, processes, env, folder, provider, pondermill=None):
        share = private_folder(os.path.join(folder, "share"))
        install_provider(share, provider)
        self.env = dict(env, XDG_DATA_HOME=share, XDG_DATA_DIRS=share)
        if pondermill:
            install_program(self.env, folder, pondermill)
        self.address = start_session_bus(processes, self.env)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        pinned = at_pinned_second({}, frozen=True)
        tell_bus_of(self.env, pinned)
        self.bus = connect(self.address)

    def call(self, interface, method, arguments, reply):
        """The provider's reply to method, unpacked; the bus starts the provider first when
        it does not run."""
        return self.bus.call_sync(BUS_NAME, OBJECT_PATH, interface, method, arguments, GLib.VariantType(reply),
                                  Gio.DBusCallFlags.NONE, -1, None).unpack()

    def result_ids(self, terms):
        return self.call(GNOME, "GetInitialResultSet", GLib.Variant("(as)", (terms,)), "(as)")[0]

    def subsearch_ids(self, previous, terms):
        return self.call(GNOME, "GetSubsearchResultSet", GLib.Variant("(asas)", (previous, terms)), "(as)")[0]

    def metas(self, ids):
        return self.call(GNOME, "GetResultMetas", GLib.Variant("(as)", (ids,)), "(aa{sv})")[0]

    def activate_result(self, result_id, terms):
        self.call(GNOME, "ActivateResult", GLib.Variant("(sasu)", (result_id, terms, 0)), "()")

    def launch_search(self, terms):
        self.call(GNOME, "LaunchSearch", GLib.Variant("(asu)", (terms, 0)), "()")

    def matches(self, query):
        return self.call(KRUNNER, "Match", GLib.Variant("(s)", (query,)), "(a(sssida{sv}))")[0]

    def run(self, match_id):
        self.call(KRUNNER, "Run", GLib.Variant("(ss)", (match_id, "")), "()")

    def provider_pid(self):
        """The process that owns the provider's name; None while none does."""
        return self.owner_pid(BUS_NAME)

    def owner_pid(self, name):
        """The process that owns name on the bus; None while none does."""
        try:
            return self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                                      GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
        except GLib.Error:
            return None

    def close(self):
        self.bus.close_sync(None)


class StandInWindow:
    """Owns the window's name on the bus and notes each call to its freedesktop interface:
    (method, its arguments unpacked)."""

    def __init__(self, address):
        self.calls = []
        self.bus = connect(address)
        interface = Gio.DBusNodeInfo.new_for_xml(APPLICATION_XML).interfaces[0]
        self.registration = self.bus.register_object(
            "/" + APP_ID.replace(".", "/"), interface,
            lambda _bus, _sender, _path, _interface, method, arguments, invocation: self.on_call(
                method, arguments, invocation))
        self.bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                           GLib.Variant("(su)", (APP_ID, 4)), GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1,
                           None)

    def on_call(self, method, arguments, invocation):
        self.calls.append((method, arguments.unpack()))
        invocation.return_value(None)

    def calls_once(self, count):
        """The calls heard, once there are count of them."""
        context = GLib.MainContext.default()

        def heard():
            while context.iteration(False):
                pass
            return len(self.calls) >= count

        wait_until(f"{count} calls to the window", heard)
        return list(self.calls)

    def close(self):
        self.bus.unregister_object(self.registration)
        self.bus.close_sync(None)
