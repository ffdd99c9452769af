"""What Wayland compositors have in common, and those that tell a client little: weston,
mutter and GNOME Shell."""
import os
import re
import uuid

from PIL import Image

import gnome_shell
from desktop import SCREEN_HEIGHT, SCREEN_WIDTH, Caption, Desktop
from desktop_styles import GnomeSession
from processes import has_ended, wait_until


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

    def asks_activation_with_own_token(self, launched):
        """Whether the window asked to be activated with a token the compositor gave it."""
        given = re.findall(r'xdg_activation_token_v1@\d+\.done\("([^"]+)"\)', launched.said())
        return any(self.asks_activation(launched, token) for token in given)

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
    attention_unknown = "it offers no activation protocol: a launch without a token ends at once, nothing more"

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


class Mutter(GnomeSession, WaylandDesktop):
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

    def start_focused_launcher(self):
        launcher, tokens = self.start_launcher()
        wait_until("the launcher takes the focus", tokens)
        return launcher

    def shown_after_activation(self, launched):
        # mutter (GNOME Shell 43's too) gives a token asked for a window without the focus
        # no time, and neither activates nor marks a window for it, in a headless session at
        # least. What is checked is that the program asks with a token of its own.
        return "asked with a token of its own" if self.asks_activation_with_own_token(launched) else None

    def close(self, launched):
        # Nothing outside the compositor closes a window there: the compositor goes instead.
        self.stop()


# Qt's own caption, where the program draws it, at scale 1: a title bar above the client
# area and a thin border round the rest.
QT_CAPTION_TITLE_BAR, QT_CAPTION_BORDER = 30, 3


class GnomeShell(gnome_shell.GnomeShellVerbs, Mutter):
    name = "gnome-shell"
    placement_unknown = "GNOME Shell tells no client where it put a window"
    layout_unknown = None

    def start_environment(self):
        self.prepare_shell()
        super().start_environment()
        # The bus starts the program as the test starts it, its Wayland requests logged.
        program_env = self.program_env()
        self.shell_started({name: program_env[name] for name in
                            ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "WAYLAND_DEBUG")})

    def screenshot_and_frame(self):
        path = os.path.join(self.folder, f"screenshot-{uuid.uuid4().hex[:8]}.png")
        gnome_shell.screenshot(self.env, path)
        return Image.open(path), wait_until("GNOME Shell shows the window", self.window)["frame"]

    def screenshot(self, launched):
        picture, (left, top, width, height) = self.screenshot_and_frame()
        # The frame is the window as Qt draws it, its own caption included.
        side, title = QT_CAPTION_BORDER, QT_CAPTION_TITLE_BAR
        return picture, (left + side, top + title, width - 2 * side, height - title - side)

    def caption_rows(self, launched):
        picture, (left, top, width, _) = self.screenshot_and_frame()
        side = QT_CAPTION_BORDER
        return picture, (left + side, top, width - 2 * side, QT_CAPTION_TITLE_BAR)

    @staticmethod
    def launch_variables(token):
        # GNOME Shell hands a launch only a startup id.
        return {"DESKTOP_STARTUP_ID": token}

    def start_compositor(self):
        log_name = f"gnome-shell-{uuid.uuid4().hex[:8]}.log"
        self.start_process(["gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "--wayland-display", self.socket], log_name)

        def started():
            with open(os.path.join(self.folder, log_name), errors="replace") as log:
                return "GNOME Shell started at" in log.read()

        # It takes its name on the bus early; this line comes once its start-up is complete.
        wait_until("GNOME Shell starts", started)
