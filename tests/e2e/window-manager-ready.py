#!/usr/bin/python3
"""Waits until the window manager on the current X display manages new windows: maps a
probe window and waits for the manager to mark it as managed (WM_STATE). A manager can
read a map request into its queue while it starts up and then sleep on its connection
until more arrives there, so each second without an answer maps another probe, which is
more. Destroys the probes, and exits 1 when none was managed within PATIENCE seconds.
Usage: window-manager-ready.py PATIENCE
"""
import select
import sys
import time

from Xlib import X, display


def wait_for_managed_probe(connection, patience):
    root = connection.screen().root
    wm_state = connection.intern_atom("WM_STATE")
    deadline = time.monotonic() + patience
    probes = []
    try:
        while time.monotonic() < deadline:
            probe = root.create_window(0, 0, 10, 10, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
            probe.set_wm_name("window manager probe")
            probe.map()
            connection.flush()
            probes.append(probe)
            next_probe = min(deadline, time.monotonic() + 1)
            while (left := next_probe - time.monotonic()) > 0:
                while connection.pending_events():
                    event = connection.next_event()
                    if event.type == X.PropertyNotify and event.atom == wm_state:
                        return True
                select.select([connection], [], [], left)
        return False
    finally:
        for probe in probes:
            probe.destroy()
        connection.sync()


sys.exit(0 if wait_for_managed_probe(display.Display(), float(sys.argv[1])) else 1)
