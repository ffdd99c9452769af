"""What Wayland compositors have in common, and those that tell a client little: weston,
mutter and GNOME Shell."""
import os
import re
import signal
import uuid

from PIL import Image

import gnome_shell
from desktop import SCREEN_HEIGHT, SCREEN_WIDTH, Caption, Desktop
from processes import has_ended, wait_until
from session import start_session_bus


class WaylandDesktop(Desktop):
    kind = "wayland"
    type_return = ["wtype", "-k", "Return"]
    socket = "wayland-pondermill-test"
    # Who draws the caption and what it offers.
    expected_caption = Caption("Qt", minimise=True, maximise=True, close=True)

    def program_env(self, extra=None):
        # libwayland's own log of what the program asks of the compositor, and hears.
        return dict(super().program_env(extra), WAYLAND_DEBUG="client")

    def start_environment(self):
        self.start_bus()
        self.start_compositor()
        wait_until(f"{self.name} opens its socket", lambda: os.path.exists(self.socket_path()))
        self.env["WAYLAND_DISPLAY"] = self.socket

    def socket_path(self):
        return os.path.join(self.env["XDG_RUNTIME_DIR"], self.socket)

    def wait_until_shown(self, launched):
        def shown():
            said = launched.said()
            return re.search(r"xdg_toplevel@\d+\.configure\(", said) and re.search(
                r"wl_surface@\d+\.attach\(wl_buffer@", said) or has_ended(launched.process)

        wait_until(f"process {launched.process.pid} shows its window on {self.name}", shown)
        assert not has_ended(launched.process), launched.said()[-2000:]

    def offers(self, launched, interface):
        return re.search(rf'global\(\d+, "{interface}"', launched.said()) is not None

    def caption(self, launched):
        assert not self.offers(launched, "zxdg_decoration_manager_v1"), f"{self.name} offers to draw the caption"
        return self.expected_caption

    def asks_activation(self, launched, token):
        return re.search(rf'activate\("{re.escape(token)}", wl_surface@', launched.said())

    @staticmethod
    def launch_variables(token):
        return {"XDG_ACTIVATION_TOKEN": token}

    # What the launcher waits for before it asks the compositor for a token (see launcher.py).
    launcher_options = ()

    def launcher_token(self, tokens):
        return wait_until("the launcher has a token", tokens)[0]

    def activated(self, launched):
        """How far the compositor brought the window forward once asked with a token."""
        return "asked with the launcher's token"

    def launch_from_launcher(self):
        launcher, tokens = self.start_launcher(*self.launcher_options)
        try:
            token = self.launcher_token(tokens)
            launched = self.launch(self.launch_variables(token))
            wait_until("the window asks to be activated with the launcher's token",
                       lambda: self.asks_activation(launched, token))
            return launched, self.activated(launched)
        finally:
            self.processes.stop(launcher)

class Weston(WaylandDesktop):
    name = "weston"
    placement_unknown = "weston puts new windows anywhere and tells no client where"
    layout_unknown = "weston offers no screenshot to a client without its debug protocol"

    def start_compositor(self):
        self.start_process(["weston", "--backend=headless-backend.so", f"--socket={self.socket}", "--idle-time=0",
                            f"--width={int(self.scale * SCREEN_WIDTH)}", f"--height={int(self.scale * SCREEN_HEIGHT)}",
                            f"--scale={self.scale}"], "weston.log")

    def raise_from_launcher(self, launched):
        assert not self.offers(launched, "xdg_activation_v1")
        return None

    def launch_from_launcher(self):
        launched = self.launch()
        assert not self.offers(launched, "xdg_activation_v1")
        return launched, None

    def close(self, launched):
        # Nothing outside the compositor closes a window there: the compositor goes instead.
        self.stop()


class Mutter(WaylandDesktop):
    name = "mutter"
    scales = ()
    scale_unknown = "a headless virtual monitor has no scale but 1"
    placement_unknown = "mutter tells no client where it put a window"
    layout_unknown = "mutter alone offers no screenshot to a client"

    def start_compositor(self):
        self.start_process(["mutter", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "--wayland-display", self.socket], "mutter.log")

    def raise_from_launcher(self, launched):
        # mutter activates a window only for a token made with recent input, which a
        # headless session has none of; without, it marks the window as demanding attention,
        # which nothing outside it shows. What is checked is that the program asks with the
        # token it was handed.
        launcher, tokens = self.start_launcher()
        try:
            token = wait_until("the launcher has a token", tokens)[0]
            self.second_launch(self.launch_variables(token))
            wait_until("the window asks to be activated with the token", lambda: self.asks_activation(launched, token))
            return "asked with the launcher's token"
        finally:
            self.processes.stop(launcher)

    def close(self, launched):
        # Nothing outside the compositor closes a window there: the compositor goes instead.
        self.stop()


# Qt's own caption, where the program draws it, at scale 1: a title bar above the client
# area and a thin border round the rest.
QT_CAPTION_TITLE_BAR, QT_CAPTION_BORDER = 30, 3


class GnomeShell(Mutter):
    name = "gnome-shell"
    placement_unknown = "GNOME Shell tells no client where it put a window"
    layout_unknown = None
    own_launcher_unknown = None

    def start_environment(self):
        session = os.path.dirname(self.env["XDG_RUNTIME_DIR"])
        gnome_shell.keep_user_files_in(self.env, session)
        self.starts = gnome_shell.install_program(self.env, session, self.pondermill)
        self.logs.append(os.path.join(session, "pondermill.log"))
        super().start_environment()
        program_env = self.program_env()
        gnome_shell.tell_bus_of_display(self.env, {name: program_env[name] for name in (
            "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "WAYLAND_DEBUG")})
        wait_until("GNOME Shell takes the test's scripts", lambda: gnome_shell.takes_scripts(self.env))
        wait_until("GNOME Shell leaves its overview", lambda: gnome_shell.settled(self.env))

    def window(self):
        return gnome_shell.window(self.env)

    def launch_as_its_user(self):
        # In a session of its own: the shell takes a launch's token for a window only where
        # the launch is later than the user's last activity, and a headless shell, which
        # has no input to time the click by, counts the windows other tests focused.
        self.restart()
        launches = gnome_shell.launch(self.env, "first-click")
        assert launches, "GNOME Shell shows no start-up feedback for the launch"
        seen = {}

        def feedback_ended():
            now = gnome_shell.feedback(self.env)
            if now["shown"]:
                seen.setdefault("shown", now["now"])
            if not set(launches) & set(now["sequences"]):
                seen.setdefault("ended", now["now"])
            return len(seen) == 2

        wait_until("the window shows and GNOME Shell's start-up feedback ends", feedback_ended)
        starts = gnome_shell.started(self.starts)
        assert len(starts) == 1, f"the launch started {starts}"
        return starts[0][1], seen["ended"] - seen["shown"]

    def raise_as_its_user(self, how):
        launcher, _ = self.start_launcher()
        try:
            wait_until("the launcher takes the focus", lambda: gnome_shell.focus_other_window(self.env, "launcher"))
            assert not self.window()["focused"], "the window kept the focus from the launcher"
            gnome_shell.launch(self.env, how)
            wait_until("GNOME Shell focuses the window", lambda: self.window()["focused"])
            return len(gnome_shell.started(self.starts))
        finally:
            self.processes.stop(launcher)

    def end_launched_by_its_user(self):
        for pid, _ in gnome_shell.started(self.starts):
            try:
                os.kill(int(pid), signal.SIGTERM)
            except ProcessLookupError:
                pass
        wait_until("the window goes", lambda: self.window() is None)
        os.remove(self.starts)

    def screenshot(self, launched):
        path = os.path.join(self.folder, f"screenshot-{uuid.uuid4().hex[:8]}.png")
        gnome_shell.screenshot(self.env, path)
        left, top, width, height = wait_until("GNOME Shell shows the window", self.window)["frame"]
        # The frame is the window as Qt draws it, its own caption included.
        side, title = QT_CAPTION_BORDER, QT_CAPTION_TITLE_BAR
        return Image.open(path), (left + side, top + title, width - 2 * side, height - title - side)

    @staticmethod
    def launch_variables(token):
        # GNOME Shell hands a launch only a startup id.
        return {"DESKTOP_STARTUP_ID": token}

    def start_compositor(self):
        # The shell asks the system bus for the session's login manager and more: a bus of
        # its own stands in, where those calls fail at once.
        system_bus = start_session_bus(self.environment, self.env)
        log_name = f"gnome-shell-{uuid.uuid4().hex[:8]}.log"
        self.start_process(["gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "--wayland-display", self.socket], log_name,
                           env=dict(self.env, DBUS_SYSTEM_BUS_ADDRESS=system_bus))

        def started():
            with open(os.path.join(self.folder, log_name), errors="replace") as log:
                return "GNOME Shell started at" in log.read()

        # It takes its name on the bus early; this line comes once its start-up is complete.
        wait_until("GNOME Shell starts", started)
