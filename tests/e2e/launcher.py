#!/usr/bin/python3
"""A launcher on the current desktop, as a desktop's own launchers are: a window of its
own that prints what a program it started would be handed, got through GTK: on Wayland
the compositor's activation token (XDG_ACTIVATION_TOKEN), on X11 a startup id that carries
the time of the user's last key press (DESKTOP_STARTUP_ID); then stays until it is ended. It prints it once the compositor has made the window
active; given --on-focus, once it also has the keyboard focus (which the token then
names); given --on-key, each time a key is pressed in it (for desktops that ask for a
recent input event).
Usage: launcher.py [--on-focus | --on-key]
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gio, Gtk  # noqa: E402


def print_token(window):
    context = window.get_display().get_app_launch_context()
    program = Gio.AppInfo.create_from_commandline("pondermill", "Pondermill",
                                                  Gio.AppInfoCreateFlags.SUPPORTS_STARTUP_NOTIFICATION)
    print(context.get_startup_notify_id(program, []), flush=True)
    return False


def on_state(window, event):
    # The compositor's word that the window is active, which comes without a keyboard too.
    if event.changed_mask & event.new_window_state & Gdk.WindowState.FOCUSED:
        print_token(window)
    return False


def main():
    window = Gtk.Window(title="launcher")
    window.set_default_size(200, 100)
    if "--on-key" in sys.argv[1:]:
        window.connect("key-press-event", lambda *_: print_token(window))
    elif "--on-focus" in sys.argv[1:]:
        window.connect("notify::is-active", lambda *_: window.is_active() and print_token(window))
    else:
        window.connect("window-state-event", on_state)
    window.connect("destroy", Gtk.main_quit)
    window.show_all()
    Gtk.main()
    return 0


if __name__ == "__main__":
    sys.exit(main())
