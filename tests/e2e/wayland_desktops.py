"""What Wayland compositors have in common, and those that tell a client little: weston,
mutter and GNOME Shell."""
import os
import re
import subprocess
import uuid

from PIL import Image

import gnome_shell
from desktop import SCREEN_HEIGHT, SCREEN_WIDTH, Caption, Desktop
from desktop_styles import GnomeSession
from processes import has_ended, wait_until
from session import dialog_size, read_dialog


class WaylandDesktop(Desktop):
    kind = "wayland"
    type_return = ["wtype", "-k", "Return"]
    socket = "wayland-pondermill-test"

    def start_environment(self):
        self.start_bus()
        self.start_compositor()
        wait_until(f"{self.name} opens its socket", lambda: os.path.exists(self.socket_path()))
        self.env["WAYLAND_DISPLAY"] = self.socket

    def socket_path(self):
        return os.path.join(self.env["XDG_RUNTIME_DIR"], self.socket)

    def offers(self, interface):
        """Whether the compositor offers its clients the protocol interface, as
        wayland-info lists its globals."""
        listed = subprocess.run(["wayland-info"], env=self.env, check=True, capture_output=True, text=True,
                                timeout=60).stdout
        return interface in re.findall(r"interface: '(\w+)'", listed)

    def shows(self, launched):
        """Whether the compositor shows the window; None where it tells no client of the
        others' windows."""
        return None

    def wait_until_shown(self, launched):
        shown = self.shows(launched)
        if shown is None:
            # The screen reader's view stands in: the dialog on the accessibility bus.
            read_dialog(self.program_env(), launched.process.pid)
        elif not shown:
            wait_until(f"process {launched.process.pid} shows its window on {self.name}",
                       lambda: self.shows(launched) or has_ended(launched.process))
        assert not has_ended(launched.process), launched.said()[-2000:]

    def caption(self, launched):
        # Where the compositor offers to draw the caption, Qt lets it; otherwise Qt draws
        # its own, whose buttons only a picture of it would tell.
        return Caption(self.name if self.offers("zxdg_decoration_manager_v1") else "Qt")

    @staticmethod
    def launch_variables(token):
        return {"XDG_ACTIVATION_TOKEN": token}

    # What the launcher waits for before it asks the compositor for a token (see launcher.py).
    launcher_options = ()

    def launcher_token(self, tokens):
        return wait_until("the launcher has a token", tokens)[0]

    def launch_from_launcher(self):
        launcher, tokens = self.start_launcher(*self.launcher_options)
        try:
            token = self.launcher_token(tokens)
            launched = self.launch(self.launch_variables(token))
            if self.activation_unknown:
                return launched, None
            return launched, wait_until("the window comes forward", lambda: self.shown_after_activation(launched))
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

    activation_unknown = "weston tells no client which window it brings forward"

    def raise_from_launcher(self, launched):
        self.second_launch({})
        return None

    def launch_from_launcher(self):
        return self.launch(), None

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

    activation_unknown = "mutter alone tells no client which window it brings forward"

    def raise_from_launcher(self, launched):
        # The program is handed a token, as from a launcher, even where nothing tells what
        # the compositor makes of it.
        launcher, tokens = self.start_launcher()
        try:
            self.second_launch(self.launch_variables(self.launcher_token(tokens)))
            return None
        finally:
            self.processes.stop(launcher)

    def close(self, launched):
        # Nothing outside the compositor closes a window there: the compositor goes instead.
        self.stop()


class GnomeShell(gnome_shell.GnomeShellVerbs, Mutter):
    name = "gnome-shell"
    placement_unknown = "GNOME Shell tells no client where it put a window"
    layout_unknown = None

    def start_environment(self):
        self.client_sizes = {}
        self.prepare_shell()
        super().start_environment()
        # The bus starts the program as the test starts it.
        self.shell_started({name: self.env[name] for name in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE")})

    def screenshot_and_frame(self, launched):
        """A screenshot, and the window's caption and client area in it: the frame is the
        window as Qt draws it, its own caption above the client area and a border (of one
        width all round) beside and below it, whose sizes Qt's release decides."""
        path = os.path.join(self.folder, f"screenshot-{uuid.uuid4().hex[:8]}.png")
        gnome_shell.screenshot(self.env, path)
        left, top, width, height = wait_until("GNOME Shell shows the window", self.window)["frame"]
        client_width, client_height = self.client_size(launched)
        side = (width - client_width) // 2
        title = height - client_height - side
        return (Image.open(path), (left + side, top, client_width, title),
                (left + side, top + title, client_width, client_height))

    def client_size(self, launched):
        """The dialog's size, as the screen reader tells it once: the dialog keeps its size."""
        if launched.process.pid not in self.client_sizes:
            self.client_sizes[launched.process.pid] = dialog_size(self.program_env(), launched.process.pid)
        return self.client_sizes[launched.process.pid]

    def screenshot(self, launched):
        picture, _, client_area = self.screenshot_and_frame(launched)
        return picture, client_area

    def caption_rows(self, launched):
        picture, caption, _ = self.screenshot_and_frame(launched)
        return picture, caption

    # A token made without input (a headless shell has none), the launcher's or the
    # program's own, gets no time, and the shell brings nothing forward nor marks it; a
    # launch from its dash is checked on its own.
    activation_unknown = "GNOME Shell shows nothing for a token made without input"

    def shows(self, launched):
        window = self.window()
        return bool(window and window["shown"])

    def app_id(self, launched):
        # The app the shell matched the window to, from the installed desktop entries.
        return wait_until("GNOME Shell shows the window", self.window)["app"].removesuffix(".desktop")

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
