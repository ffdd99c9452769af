#!/usr/bin/python3
"""Tells when something a test may be waiting for changes: prints "watching" once it
watches, then a line for each change, until it is ended. It watches
- the X display, where there is one: windows mapped, moved and drawn, their properties,
  the owner of the clipboard;
- the folders given: files made, written, removed there;
- the processes given: each one's end;
- sway's windows, workspaces and input devices (wtype's keyboard comes and goes), where
  SWAYSOCK names sway's socket.
Usage: changes.py [FOLDER...] -- [PID...]
"""
import ctypes
import os
import select
import socket
import struct
import sys

IN_CHANGES = 0x2 | 0x4 | 0x8 | 0x80 | 0x100 | 0x200  # modify, attrib, close_write, moved_to, create, delete


class Source:
    finished = False  # nothing more will come from it


class XDisplay(Source):
    """What shows: windows mapped and unmapped; the moves, drawing and properties of the
    root and of mapped windows; the clipboard's owner. Windows that never show, as those
    of the tools that a test looks with, are no change."""

    def __init__(self):
        from Xlib import X, display
        from Xlib.ext import damage, xfixes  # noqa: F401 (they add the requests used here)
        self.X = X
        self.connection = display.Display()
        # A window may go between being found and being watched: that is no failure here.
        self.connection.set_error_handler(lambda *_: None)
        self.connection.xfixes_query_version()
        self.connection.damage_query_version()
        self.damage_event = self.connection.query_extension("DAMAGE").first_event
        self.root = self.connection.screen().root
        self.mapped = set()
        self.connection.xfixes_select_selection_input(self.root, self.connection.intern_atom("CLIPBOARD"), 0x7)
        self.watch_tree(self.root)
        self.connection.sync()

    def watch_tree(self, window):
        X = self.X
        window.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask | X.PropertyChangeMask)
        window.damage_create(3)  # DamageReportNonEmpty: one event until subtracted
        try:
            if window.get_attributes().map_state != X.IsUnmapped:
                self.mapped.add(window.id)
            children = window.query_tree().children
        except Exception:  # gone already
            return
        for child in children:
            self.watch_tree(child)

    def fileno(self):
        return self.connection.fileno()

    def shows(self, event):
        X = self.X
        if event.type == X.CreateNotify:
            self.watch_tree(event.window)
            return False
        if event.type == X.MapNotify:
            self.mapped.add(event.window.id)
            return True
        if event.type in (X.UnmapNotify, X.DestroyNotify):
            shown = event.window.id in self.mapped
            self.mapped.discard(event.window.id)
            return shown
        if event.type == self.damage_event:
            self.connection.damage_subtract(event.damage, 0, 0)
            return event.drawable.id in self.mapped
        window = getattr(event, "window", None)
        return window is None or window.id == self.root.id or window.id in self.mapped

    def changes(self):
        count = 0
        while self.connection.pending_events():
            count += self.shows(self.connection.next_event())
        return count


class Folders(Source):
    def __init__(self, folders):
        libc = ctypes.CDLL(None, use_errno=True)
        self.descriptor = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        for folder in folders:
            if os.path.isdir(folder):
                libc.inotify_add_watch(self.descriptor, folder.encode(), IN_CHANGES)

    def fileno(self):
        return self.descriptor

    def changes(self):
        try:
            return len(os.read(self.descriptor, 65536))
        except BlockingIOError:
            return 0


class ProcessEnd(Source):
    def __init__(self, descriptor):
        self.descriptor = descriptor

    def fileno(self):
        return self.descriptor

    def changes(self):
        # Readable for good once the process has ended: told once.
        self.finished = True
        return 1


class SwayWindows(Source):
    """sway's window and workspace events, through its IPC socket."""

    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        payload = b'["window", "workspace", "input"]'
        self.socket.sendall(b"i3-ipc" + struct.pack("=II", len(payload), 2) + payload)  # subscribe
        self.read_message()  # subscribed once sway has answered

    def read_message(self):
        header = self.read_exactly(14)
        self.read_exactly(struct.unpack("=I", header[6:10])[0])

    def read_exactly(self, size):
        data = b""
        while len(data) < size:
            more = self.socket.recv(size - len(data))
            if not more:
                raise EOFError("sway closed its socket")
            data += more
        return data

    def fileno(self):
        return self.socket.fileno()

    def changes(self):
        self.read_message()
        return 1


def sources(folders, pids):
    found = [Folders(folders)]
    if os.environ.get("DISPLAY"):
        found.append(XDisplay())
    for pid in pids:
        try:
            found.append(ProcessEnd(os.pidfd_open(int(pid))))
        except ProcessLookupError:
            pass
    if os.environ.get("SWAYSOCK"):
        found.append(SwayWindows(os.environ["SWAYSOCK"]))
    return found


def main():
    separator = sys.argv.index("--") if "--" in sys.argv else len(sys.argv)
    watched = sources(sys.argv[1:separator], sys.argv[separator + 1:])
    print("watching", flush=True)
    while True:
        ready, _, _ = select.select(watched, [], [])
        changed = 0
        for source in ready:
            try:
                changed += source.changes()
            except Exception:  # a display or compositor that went away: a change too
                source.finished = True
                changed += 1
            if source.finished:
                watched.remove(source)
        if changed:
            print("changed", flush=True)


if __name__ == "__main__":
    try:
        main()
    except (BrokenPipeError, KeyboardInterrupt):
        pass
