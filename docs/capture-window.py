#!/usr/bin/python3
"""Starts PROGRAM with the calendar clock fixed at one second, so that it shows the same
saying each time, waits until its "Pondermill" window has been drawn and no longer
changes, and writes the window's pixels to OUTPUT as a PNG. Run it on an X server of its
own (see tests/e2e/with-private-x.sh).
Usage: capture-window.py PROGRAM OUTPUT
"""
import os
import struct
import subprocess
import sys
import time
import zlib

from Xlib import X, display

FIXED_SECOND = "2026-12-15 10:00:00"
PATIENCE_SECONDS = 20


def libfaketime():
    files = subprocess.run(["dpkg", "-L", "libfaketime"], check=True, capture_output=True, text=True).stdout
    return next(path for path in files.splitlines() if path.endswith("/libfaketime.so.1"))


def find_window(connection, name):
    """The mapped top-level window called name, or None."""
    for window in connection.screen().root.query_tree().children:
        if window.get_wm_name() == name and window.get_attributes().map_state == X.IsViewable:
            return window
    return None


def pixels_of(window):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    return geometry.width, geometry.height, image.data


def png(width, height, bgrx):
    """A PNG of 8-bit RGB from the X server's 32-bit BGRX pixels."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        row = bgrx[y * width * 4:(y + 1) * width * 4]
        for x in range(0, len(row), 4):
            rows += bytes((row[x + 2], row[x + 1], row[x]))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")


def main():
    program, output = sys.argv[1:3]
    environment = dict(os.environ, LD_PRELOAD=libfaketime(), FAKETIME=FIXED_SECOND, FAKETIME_DONT_FAKE_MONOTONIC="1",
                       TZ="UTC")
    process = subprocess.Popen([program], env=environment)
    try:
        connection = display.Display()
        deadline = time.monotonic() + PATIENCE_SECONDS
        previous = None
        while time.monotonic() < deadline:
            window = find_window(connection, "Pondermill")
            current = pixels_of(window) if window else None
            if current is not None and current == previous:
                with open(output, "wb") as file:
                    file.write(png(*current))
                print(f"{output}: {current[0]} x {current[1]}")
                return 0
            previous = current
            time.sleep(0.5)
        print(f"capture-window: no steady Pondermill window within {PATIENCE_SECONDS} s", file=sys.stderr)
        return 1
    finally:
        process.terminate()
        process.wait()


if __name__ == "__main__":
    sys.exit(main())
