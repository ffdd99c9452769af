#!/usr/bin/python3
"""Runs a command and prints how many top-level windows were mapped on the current X
display while it ran. Exits with the command's status.
Usage: count-mapped-windows.py COMMAND [ARG...]
"""
import subprocess
import sys

from Xlib import X, display

connection = display.Display()
connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
connection.sync()
status = subprocess.call(sys.argv[1:])
# The round trip brings in every event the server sent before it answered.
connection.sync()
mapped = 0
while connection.pending_events():
    if connection.next_event().type == X.MapNotify:
        mapped += 1
print(mapped)
sys.exit(status)
