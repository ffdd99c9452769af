#!/usr/bin/python3
"""Prints the X server's time now, as X timestamps count it (milliseconds), the way a
launcher puts it into a startup id."""
from Xlib import X, Xatom, display

connection = display.Display()
window = connection.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"timestamp")
while True:
    event = connection.next_event()
    if event.type == X.PropertyNotify:
        print(event.time)
        break
