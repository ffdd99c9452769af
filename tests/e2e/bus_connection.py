"""A connection of the test's own to a message bus, through GLib's D-Bus client."""
from gi.repository import Gio


def connect(address):
    """A new connection to the bus at address, to be closed with close_sync."""
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
