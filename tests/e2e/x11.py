"""An X server of the test's own (Xvfb), and what a test asks of an X display, through
python-xlib: the windows a process shows, where they are, the window manager's view of
them, the server's time, screenshots."""
import os
import select
import time

from PIL import Image
from Xlib import X, Xatom, display, error
from Xlib.protocol import event

from processes import PATIENCE_SECONDS, wait_until


def start_xvfb(processes, env, folder, width, height):
    """Starts Xvfb on a free display, which it names once it accepts clients, and returns
    that name (":N")."""
    reader, writer = os.pipe()
    with open(os.path.join(folder, "xvfb.log"), "wb") as log:
        # -noreset: by default the server resets when its last client leaves and refuses
        # connections meanwhile, which a test that starts one copy after another would meet.
        server = processes.start(["Xvfb", "-displayfd", str(writer), "-screen", "0", f"{width}x{height}x24",
                                  "-nolisten", "tcp", "-noreset"], env, stderr=log, pass_fds=(writer,))
    os.close(writer)
    with os.fdopen(reader) as answer:
        ready, _, _ = select.select([answer], [], [], PATIENCE_SECONDS)
        number = answer.readline().strip() if ready else ""
    assert number, f"Xvfb (process {server.pid}) named no display within {PATIENCE_SECONDS} s"
    return f":{number}"


class XScreen:
    """One connection to the display NAME, for the queries of one test."""

    def __init__(self, name):
        self.connection = display.Display(name)
        self.root = self.connection.screen().root

    def close(self):
        self.connection.close()

    def atom(self, name):
        return self.connection.intern_atom(name)

    def property(self, window, name, kind=X.AnyPropertyType):
        """The values of window's property NAME, or None where it has none or is gone."""
        try:
            value = window.get_full_property(self.atom(name), kind)
        except error.XError:
            return None
        return None if value is None else list(value.value)

    def window(self, window_id):
        return self.connection.create_resource_object("window", window_id)

    def shown_windows(self, pid=None, name="Pondermill"):
        """The viewable windows called NAME, of process pid where it is given, top-level or
        inside a window manager's frame."""
        found = []
        pending = [self.root]
        while pending:
            try:
                children = pending.pop().query_tree().children
            except error.XError:
                continue
            for window in children:
                try:
                    if window.get_attributes().map_state != X.IsViewable:
                        continue
                    matches = window.get_wm_name() == name
                except error.XError:
                    continue
                if matches and (pid is None or self.property(window, "_NET_WM_PID") == [pid]):
                    found.append(window)
                else:
                    pending.append(window)
        return found

    def window_of(self, process):
        """The shown Pondermill window of process, once it shows."""

        def shown_or_ended():
            return self.shown_windows(process.pid) or process.poll() is not None

        wait_until(f"process {process.pid} shows a Pondermill window", shown_or_ended)
        windows = self.shown_windows(process.pid)
        assert windows, f"process {process.pid} ended with status {process.returncode} without showing a window"
        return windows[0]

    def client_rect(self, window):
        """(left, top, width, height) of window's client area on the screen."""
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return -origin.x, -origin.y, geometry.width, geometry.height

    def frame_rect(self, window):
        """(left, top, width, height) of the frame the window manager put around window,
        once it has said how wide that is; else None."""
        extents = self.property(window, "_NET_FRAME_EXTENTS")
        if not extents:
            return None
        left, right, top, bottom = extents
        x, y, width, height = self.client_rect(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def work_area(self):
        """The screen's area that windows may take, as the window manager gives it, or the
        whole screen."""
        area = self.property(self.root, "_NET_WORKAREA")
        if area:
            return tuple(area[:4])
        geometry = self.root.get_geometry()
        return 0, 0, geometry.width, geometry.height

    def active_window(self):
        active = self.property(self.root, "_NET_ACTIVE_WINDOW")
        return active[0] if active else None

    def states(self, window):
        """The names of the window's states (_NET_WM_STATE)."""
        return {self.connection.get_atom_name(atom) for atom in self.property(window, "_NET_WM_STATE") or []}

    def allowed_actions(self, window):
        """The names of what the window manager lets window do (_NET_WM_ALLOWED_ACTIONS)."""
        return {self.connection.get_atom_name(atom) for atom in self.property(window, "_NET_WM_ALLOWED_ACTIONS") or []}

    def user_time(self, window):
        """The last user time window told the window manager, on the window that
        _NET_WM_USER_TIME_WINDOW names where it has one."""
        time_window = self.property(window, "_NET_WM_USER_TIME_WINDOW")
        user_time = self.property(self.window(time_window[0]) if time_window else window, "_NET_WM_USER_TIME")
        return user_time[0] if user_time else None

    def server_time(self):
        """The server's time now, as X timestamps count it: what a launcher puts into a
        startup id."""
        window = self.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
        try:
            window.change_property(Xatom.WM_NAME, Xatom.STRING, 8, b"timestamp")
            while True:
                answer = self.connection.next_event()
                if answer.type == X.PropertyNotify and answer.window.id == window.id:
                    return answer.time
        finally:
            window.destroy()
            self.connection.sync()

    def send_to_window_manager(self, window, message, data):
        """Asks the window manager, as a pager does, to do MESSAGE to window."""
        request = event.ClientMessage(window=window, client_type=self.atom(message),
                                      data=(32, (data + [0] * 5)[:5]))
        self.root.send_event(request, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.connection.flush()

    def activate(self, window):
        """Asks the window manager to activate window, as a pager does on a click now."""
        # Source 2, a pager: its request is the user's own.
        self.send_to_window_manager(window, "_NET_ACTIVE_WINDOW", [2, self.server_time(), 0])

    def close_window(self, window):
        """Asks the window manager to close window, as its close button does."""
        self.send_to_window_manager(window, "_NET_CLOSE_WINDOW", [self.server_time(), 2])

    def windows_mapped_while(self, run):
        """Calls run and returns what it returned and how many windows were mapped
        meanwhile."""
        watcher = display.Display(self.connection.get_display_name())
        try:
            watcher.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
            watcher.sync()
            result = run()
            # The round trip brings in every event the server sent before it answered.
            watcher.sync()
            mapped = 0
            while watcher.pending_events():
                mapped += watcher.next_event().type == X.MapNotify
            return result, mapped
        finally:
            watcher.close()

    def wait_for_window_manager(self, name):
        """Waits until the window manager manages new windows: maps a probe and waits for
        the manager to mark it managed (WM_STATE). A manager can read a map request into
        its queue while it starts and then sleep on its connection until more comes, so
        each second without an answer maps another probe."""
        wm_state = self.atom("WM_STATE")
        deadline = time.monotonic() + PATIENCE_SECONDS
        probes = []
        try:
            while time.monotonic() < deadline:
                probe = self.root.create_window(0, 0, 10, 10, 0, X.CopyFromParent, event_mask=X.PropertyChangeMask)
                probe.set_wm_name("window manager probe")
                probe.map()
                self.connection.flush()
                probes.append(probe)
                next_probe = min(deadline, time.monotonic() + 1)
                while (left := next_probe - time.monotonic()) > 0:
                    while self.connection.pending_events():
                        answer = self.connection.next_event()
                        if answer.type == X.PropertyNotify and answer.atom == wm_state:
                            return
                    select.select([self.connection], [], [], left)
            raise AssertionError(f"{name} manages no new window within {PATIENCE_SECONDS} s")
        finally:
            for probe in probes:
                probe.destroy()
            self.connection.sync()

    def has_settings_manager(self):
        """Whether a settings manager hands the desktop's settings (font, theme) to the
        screen's programs through XSETTINGS: it owns the selection and has put the
        settings out (programs read them once, as they start)."""
        owner = self.connection.get_selection_owner(self.atom("_XSETTINGS_S0"))
        return owner != X.NONE and self.property(owner, "_XSETTINGS_SETTINGS") is not None

    def screenshot(self):
        geometry = self.root.get_geometry()
        image = self.root.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw", "BGRX")

    def window_picture(self, window):
        geometry = window.get_geometry()
        image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
        return Image.frombytes("RGB", (geometry.width, geometry.height), image.data, "raw", "BGRX")
