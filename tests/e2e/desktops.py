"""The desktop environments Debian users run, each started headless on a display or socket
of its own, with the same few verbs everywhere: launch Pondermill there, find its window,
read its frame, the active window and the caption, take a screenshot and close it as the
environment's user would. What an environment cannot tell a test, its class says why.

X11 window managers run on Xvfb: openbox, xfwm4, mutter-x11, kwin-x11.
Wayland compositors: weston, sway, mutter, gnome-shell, kwin-wayland.
"""
import dataclasses
import glob
import json
import os
import pwd
import re
import shutil
import subprocess
import tempfile
import uuid

from processes import has_ended, wait_until
from session import HERE, SYSTEM_PYTHON, clean_environment, enable_accessibility, private_folder, start_session_bus
from x11 import XScreen, start_xvfb

APP_ID = "org.pondermill.Pondermill"
# The screen in logical pixels; at scale 2 it has twice as many in each direction, as a
# HiDPI laptop's has. Xvfb's screen has no scale: it is as large as at scale 2 throughout.
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800
# Compositors that refuse root run as this existing unprivileged user.
UNPRIVILEGED_USER = "nobody"


@dataclasses.dataclass
class Launched:
    """A copy of Pondermill on a desktop: its process, the log of what it said (on Wayland
    also what it asked of the compositor) and, on X11, its window."""
    process: subprocess.Popen
    log: str
    window: object = None

    def said(self):
        with open(self.log, errors="replace") as log:
            return log.read()


@dataclasses.dataclass(frozen=True)
class Caption:
    """What the caption offers, and who draws it."""
    drawn_by: str
    minimise: bool
    maximise: bool
    close: bool


class Desktop:
    name = ""
    kind = ""
    # The scales its screen can take, beyond 1.
    scales = (2,)
    # Why the frame's place cannot be checked there; None where it can.
    placement_unknown = None
    # Why a screenshot cannot show the window's layout there; None where it can.
    layout_unknown = None

    def __init__(self, processes, pondermill):
        self.processes = processes
        self.pondermill = pondermill
        self.folder = tempfile.mkdtemp(prefix=f"pondermill-{self.name}-")
        # A compositor run as another user reaches its own folder through this one.
        os.chmod(self.folder, 0o711)
        self.scale = 1
        self.running = False
        self.logs = []

    # The environment's life.

    def start(self, scale=1):
        self.scale = scale
        self.env = clean_environment(os.path.join(self.folder, f"session-{uuid.uuid4().hex[:8]}"))
        self.env["XDG_SESSION_TYPE"] = self.kind
        self.started = []
        self.start_environment()
        self.running = True

    def start_environment(self):
        raise NotImplementedError

    def start_process(self, command, log_name, env=None, **options):
        log_path = os.path.join(self.folder, log_name)
        self.logs.append(log_path)
        with open(log_path, "ab") as log:
            process = self.processes.start(command, self.env if env is None else env, stdout=log, stderr=log,
                                           **options)
        self.started.append(process)
        return process

    def start_bus(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(self.processes, self.env)
        self.started.append(self.processes.started[-1])
        enable_accessibility(self.env)

    def stop(self):
        for process in reversed(self.started):
            self.processes.stop(process)
        self.started = []
        self.running = False

    def restart(self, scale=1):
        self.stop()
        self.start(scale)

    def ensure(self, scale=1):
        """Runs the environment at scale, starting it again where it has gone."""
        if not self.running:
            self.start(scale)
        elif scale != self.scale:
            self.set_scale(scale)

    def set_scale(self, scale):
        self.restart(scale)

    def remove(self):
        if self.running:
            self.stop()
        shutil.rmtree(self.folder, ignore_errors=True)

    def log_tail(self, lines=20):
        """The end of each log, for a test that failed."""
        tails = []
        for path in self.logs:
            with open(path, errors="replace") as log:
                tails.append(f"--- {os.path.basename(path)}:\n" + "".join(log.readlines()[-lines:]))
        return "\n".join(tails)

    # Pondermill there.

    def program_env(self, extra=None):
        return dict(self.env, **(extra or {}))

    def launch(self, env=None):
        """Starts Pondermill and returns it once its window shows."""
        log = os.path.join(self.folder, f"pondermill-{uuid.uuid4().hex[:8]}.log")
        with open(log, "wb") as output:
            process = self.processes.start([self.pondermill], self.program_env(env), stdout=output, stderr=output)
        self.logs.append(log)
        launched = Launched(process, log)
        self.wait_until_shown(launched)
        return launched

    def wait_until_shown(self, launched):
        raise NotImplementedError

    def second_launch(self, env):
        """Starts another copy with what a launcher hands over; it must end at once with
        status 0, quietly. Returns how many windows it mapped, where that can be told."""
        result = subprocess.run([self.pondermill], env=self.program_env(env), capture_output=True, text=True,
                                timeout=60)
        assert (result.returncode, result.stdout, result.stderr) == (0, "", ""), result
        return None

    def end(self, launched):
        if not has_ended(launched.process):
            self.processes.stop(launched.process)

    def start_launcher(self, *options):
        """A launcher window of a desktop toolkit that prints what it would hand a program
        it starts (see launcher.py for the options)."""
        output = os.path.join(self.folder, f"launcher-{uuid.uuid4().hex[:8]}.out")
        with open(output, "w") as tokens:
            launcher = self.processes.start([SYSTEM_PYTHON, os.path.join(HERE, "launcher.py"), *options],
                                            dict(self.env, GDK_BACKEND=self.kind), stdout=tokens)

        def tokens():
            with open(output) as printed:
                return printed.read().split()

        return launcher, tokens

    def type_for_token(self, tokens, count):
        """Types a key into the launcher until it has printed count tokens: the key may
        come before the launcher hears of the keyboard that brings it."""

        def typed():
            if len(tokens()) >= count:
                return True
            subprocess.run(self.type_return, env=self.env, capture_output=True, timeout=60)
            return len(tokens()) >= count

        wait_until("the launcher has a token", typed)

    # What the environment tells of the window; each environment answers in its own way.

    def placement(self, launched):
        """Where the window is, (left, top, width, height) of what the environment centres
        (its frame, or its content), and of the area it centres it on."""
        raise NotImplementedError

    def caption(self, launched):
        raise NotImplementedError

    def raise_from_launcher(self, launched):
        """A launcher has the focus; a second launch as from it brings the window forward.
        Returns how far, in the environment's words."""
        raise NotImplementedError

    def close(self, launched):
        """Closes the window as the environment's user would."""
        raise NotImplementedError

    def screenshot(self, launched):
        """A screenshot, and the window's client area in its pixels."""
        raise NotImplementedError


# X11.

class X11Desktop(Desktop):
    kind = "x11"
    # Typed through XTEST into the window that has the focus, as from the keyboard.
    type_return = ["xdotool", "key", "Return"]
    scales = (1.5, 2)
    window_manager = []
    # Whether the window manager lets the window be minimised (the program asks it not
    # to show the button; whether it does is its own choice).
    allows_minimise = False

    def start_environment(self):
        self.env["DISPLAY"] = start_xvfb(self.processes, self.env, self.folder, 2 * SCREEN_WIDTH, 2 * SCREEN_HEIGHT)
        self.started.append(self.processes.started[-1])
        self.screen = XScreen(self.env["DISPLAY"])
        # The window manager and the bus's services find the display in the environment.
        self.start_bus()
        self.start_process(self.window_manager, f"{self.name}.log")
        self.screen.wait_for_window_manager(self.name)

    def stop(self):
        if self.running:
            self.screen.close()
        super().stop()

    def program_env(self, extra=None):
        env = super().program_env(extra)
        if self.scale != 1:
            env["QT_SCALE_FACTOR"] = str(self.scale)
        return env

    def wait_until_shown(self, launched):
        launched.window = self.screen.window_of(launched.process)

    def placement(self, launched):
        rect = wait_until(f"{self.name} frames the window", lambda: self.screen.frame_rect(launched.window))
        return rect, self.screen.work_area()

    def caption(self, launched):
        actions = self.screen.allowed_actions(launched.window)
        return Caption(self.name, "_NET_WM_ACTION_MINIMIZE" in actions, "_NET_WM_ACTION_MAXIMIZE_HORZ" in actions
                       or "_NET_WM_ACTION_MAXIMIZE_VERT" in actions, "_NET_WM_ACTION_CLOSE" in actions)

    @property
    def expected_caption(self):
        return Caption(self.name, self.allows_minimise, maximise=False, close=True)

    def set_scale(self, scale):
        # An X screen has no scale: the program is told it instead.
        self.scale = scale

    def is_active(self, window):
        return self.screen.active_window() == window.id

    def second_launch(self, env):
        _, mapped = self.screen.windows_mapped_while(lambda: super(X11Desktop, self).second_launch(env))
        return mapped

    def raise_from_launcher(self, launched):
        # A launcher that takes the user's key press: its startup id carries the key's time,
        # which it also gives the window manager as its own last user time.
        launcher, tokens = self.start_launcher("--on-key")
        try:
            window = wait_until("the launcher shows", lambda: next(iter(
                self.screen.shown_windows(launcher.pid, name="launcher")), None))
            if not self.is_active(window):
                self.screen.activate(window)
            wait_until("the launcher takes the focus", lambda: self.is_active(window))
            self.type_for_token(tokens, 1)
            startup_id = tokens()[0]
            mapped = self.second_launch({"DESKTOP_STARTUP_ID": startup_id})
            assert mapped == 0, f"the second copy mapped {mapped} window(s)"
            wait_until("the window becomes the active window", lambda: self.is_active(launched.window))
            launch_time = int(startup_id.rpartition("_TIME")[2])
            assert self.screen.user_time(launched.window) == launch_time, "the activation lost the launch's time"
            return "active"
        finally:
            self.processes.stop(launcher)

    def close(self, launched):
        self.screen.close_window(launched.window)

    def screenshot(self, launched):
        return self.screen.screenshot(), self.screen.client_rect(launched.window)


class Openbox(X11Desktop):
    name = "openbox"
    window_manager = ["openbox", "--sm-disable"]
    allows_minimise = True


class Xfwm4(X11Desktop):
    name = "xfwm4"
    window_manager = ["xfwm4", "--compositor=off", "--sm-client-disable"]


class MutterX11(X11Desktop):
    name = "mutter-x11"
    window_manager = ["mutter", "--x11", "--replace"]


class KWinX11(X11Desktop):
    name = "kwin-x11"
    window_manager = ["kwin_x11", "--replace"]
    allows_minimise = True


# Wayland.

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

    def close(self, launched):
        # Nothing outside the compositor closes a window there: the compositor goes instead.
        self.stop()


class Sway(WaylandDesktop):
    name = "sway"
    expected_caption = Caption("sway", minimise=False, maximise=False, close=False)

    def start_environment(self):
        # sway refuses to run as root: it runs as an unprivileged user, in a runtime folder
        # of that user's own; the program keeps its own and finds sway's socket by its path.
        self.start_bus()
        self.sway_folder = private_folder(os.path.join(self.folder, f"sway-{uuid.uuid4().hex[:8]}"))
        user = pwd.getpwnam(UNPRIVILEGED_USER)
        config = self.sway_folder + ".config"
        with open(config, "w") as file:
            file.write(self.output_command(self.scale) + "\n")
        os.chmod(config, 0o644)
        as_user = []
        if os.geteuid() == 0:
            os.chown(self.sway_folder, user.pw_uid, user.pw_gid)
            as_user = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"]
        sway_env = {"PATH": "/usr/bin:/bin", "XDG_RUNTIME_DIR": self.sway_folder, "HOME": self.sway_folder,
                    "WLR_BACKENDS": "headless", "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_RENDERER": "pixman"}
        self.start_process(as_user + ["sway", "-c", config], "sway.log", env=sway_env)
        # sway names its socket itself, wayland-1 in its folder.
        self.env["WAYLAND_DISPLAY"] = wait_until("sway opens its socket", lambda: glob.glob(
            os.path.join(self.sway_folder, "wayland-[0-9]")) and glob.glob(os.path.join(self.sway_folder, "wayland-[0-9]"))[0])
        self.env["SWAYSOCK"] = wait_until("sway answers", lambda: next(
            iter(glob.glob(os.path.join(self.sway_folder, "sway-ipc.*.sock"))), None))

    @staticmethod
    def output_command(scale):
        return (f"output HEADLESS-1 resolution {int(scale * SCREEN_WIDTH)}x{int(scale * SCREEN_HEIGHT)} "
                f"scale {scale}")

    def swaymsg(self, *arguments):
        return subprocess.run(["swaymsg", *arguments], env=self.env, check=True, capture_output=True, text=True,
                              timeout=60).stdout

    def windows(self):
        """Each window as sway sees it: its title and app id, its frame (with the title bar
        above it) and its content, in logical pixels, and whether it is focused or urgent."""
        found = []

        def walk(node):
            if node.get("app_id"):
                rect, content, title = node["rect"], node["window_rect"], node["deco_rect"]["height"]
                found.append({
                    "title": node["name"], "app_id": node["app_id"], "focused": node["focused"],
                    "urgent": node["urgent"],
                    "frame": (rect["x"], rect["y"] - title, rect["width"], rect["height"] + title),
                    "content": (rect["x"] + content["x"], rect["y"] + content["y"], content["width"],
                                content["height"])})
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(self.swaymsg("-t", "get_tree")))
        return found

    def window(self, app_id=APP_ID):
        return next((window for window in self.windows() if window["app_id"] == app_id), None)

    def placement(self, launched):
        # sway centres a dialog's content, with its title bar above it.
        window = wait_until("sway lists the window", self.window)
        return window["content"], (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)

    def caption(self, launched):
        # Mode 2: sway draws the caption, its title bar without buttons.
        assert re.search(r"zxdg_toplevel_decoration_v1@\d+\.configure\(2\)", launched.said()), \
            "sway does not draw the caption"
        return self.expected_caption

    def raise_from_launcher(self, launched):
        # wlroots hands out tokens for recent input only: a key typed into the launcher.
        launcher, tokens = self.start_launcher("--on-key")
        try:
            wait_until("the launcher takes the focus",
                       lambda: any(w["title"] == "launcher" and w["focused"] for w in self.windows()))
            self.type_for_token(tokens, 1)
            assert not self.window()["focused"], "the window kept the focus from the launcher"
            self.second_launch({"XDG_ACTIVATION_TOKEN": tokens()[0]})
            # sway's default for a window asking to be activated: mark it urgent.
            wait_until("sway marks the window urgent", lambda: self.window()["urgent"])
            self.swaymsg("focus_on_window_activation", "focus")
            self.swaymsg('[title="^launcher$"]', "focus")
            self.type_for_token(tokens, 2)
            self.second_launch({"XDG_ACTIVATION_TOKEN": tokens()[1]})
            wait_until("sway focuses the window", lambda: self.window()["focused"])
            return "urgent (sway's default); focused with focus_on_window_activation focus"
        finally:
            self.processes.stop(launcher)

    def close(self, launched):
        self.swaymsg(f'[app_id="{APP_ID}"]', "kill")

    def screenshot(self, launched):
        path = os.path.join(self.folder, "screenshot.png")
        subprocess.run(["grim", path], env=self.env, check=True, timeout=60)
        from PIL import Image
        # sway counts in logical pixels, the picture in the output's.
        content = wait_until("sway lists the window", self.window)["content"]
        return Image.open(path), tuple(round(value * self.scale) for value in content)

    def set_scale(self, scale):
        self.swaymsg(self.output_command(scale))
        self.scale = scale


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

    @staticmethod
    def launch_variables(token):
        return {"XDG_ACTIVATION_TOKEN": token}

    def close(self, launched):
        # Nothing outside the compositor closes a window there: the compositor goes instead.
        self.stop()


class GnomeShell(Mutter):
    name = "gnome-shell"
    placement_unknown = "GNOME Shell tells no client where it put a window"
    layout_unknown = "where the window is in GNOME Shell's screenshot is not known to a client"

    @staticmethod
    def launch_variables(token):
        # GNOME Shell hands a launch only a startup id.
        return {"DESKTOP_STARTUP_ID": token}

    def start_compositor(self):
        # The shell asks the system bus for the session's login manager and more: a bus of
        # its own stands in, where those calls fail at once.
        system_bus = start_session_bus(self.processes, self.env)
        self.started.append(self.processes.started[-1])
        log_name = f"gnome-shell-{uuid.uuid4().hex[:8]}.log"
        self.start_process(["gnome-shell", "--headless", "--wayland", "--no-x11", "--virtual-monitor",
                            f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}", "--wayland-display", self.socket], log_name,
                           env=dict(self.env, DBUS_SYSTEM_BUS_ADDRESS=system_bus))

        def started():
            with open(os.path.join(self.folder, log_name), errors="replace") as log:
                return "GNOME Shell started at" in log.read()

        # It takes its name on the bus early; this line comes once its start-up is complete.
        wait_until("GNOME Shell starts", started)


class KWinWayland(WaylandDesktop):
    name = "kwin-wayland"
    expected_caption = Caption("KWin", minimise=True, maximise=False, close=True)

    def start_compositor(self):
        # kwin_wayland carries a file capability that this machine's bounding set may lack,
        # which makes its execution fail; in a user namespace of its own the capability is
        # not asked for.
        env = dict(self.env, QT_LOGGING_RULES="kwin_scripting=true", KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")
        self.kwin_log = f"kwin-{uuid.uuid4().hex[:8]}.log"
        self.start_process(["unshare", "--user", "--map-root-user", "kwin_wayland", "--virtual",
                            "--width", str(SCREEN_WIDTH), "--height", str(SCREEN_HEIGHT), "--scale", str(self.scale),
                            "--socket", self.socket, "--no-lockscreen"], self.kwin_log, env=env)
        wait_until("KWin answers on the bus", lambda: subprocess.run(
            ["gdbus", "call", "--session", "-d", "org.kde.KWin", "-o", "/KWin", "-m",
             "org.freedesktop.DBus.Peer.Ping"], env=self.env, capture_output=True, timeout=60).returncode == 0)

    def gdbus(self, *arguments):
        subprocess.run(["gdbus", "call", "--session", "-d", "org.kde.KWin", "-o", "/Scripting", "-m",
                        *arguments], env=self.env, check=True, capture_output=True, timeout=60)

    def script(self, body):
        """Runs a KWin script, in which PRINT(...) prints a line for the test, and returns
        those lines."""
        name = f"pondermill-{uuid.uuid4().hex}"
        path = os.path.join(self.folder, name + ".js")
        with open(path, "w") as script:
            script.write(body.replace("PRINT(", f'print("{name}", '))
        self.gdbus("org.kde.kwin.Scripting.loadScript", path, name)
        self.gdbus("org.kde.kwin.Scripting.start")

        def printed():
            with open(os.path.join(self.folder, self.kwin_log), errors="replace") as log:
                lines = [line[len(f"js: {name} "):].rstrip("\n") for line in log if line.startswith(f"js: {name} ")]
            return lines if lines and lines[-1] == "done" else None

        lines = wait_until("KWin runs a script", printed)
        self.gdbus("org.kde.kwin.Scripting.unloadScript", name)
        return lines[:-1]

    def window(self):
        """What KWin knows of the Pondermill window, or None."""
        lines = self.script(f"""
for (const w of workspace.clientList()) if (w.resourceClass == '{APP_ID}') {{
  const f = w.frameGeometry, c = w.bufferGeometry;
  PRINT(JSON.stringify({{frame: [f.x, f.y, f.width, f.height], content: [c.x, c.y, c.width, c.height],
    active: workspace.activeClient === w, minimise: w.minimizable, maximise: w.maximizable,
    close: w.closeable}}));
}}
PRINT("done");""")
        return json.loads(lines[0]) if lines else None

    def placement(self, launched):
        return wait_until("KWin lists the window", self.window)["frame"], (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)

    def caption(self, launched):
        window = wait_until("KWin lists the window", self.window)
        return Caption("KWin", window["minimise"], window["maximise"], window["close"])

    def raise_from_launcher(self, launched):
        launcher, tokens = self.start_launcher("--on-focus")
        try:
            token = wait_until("the launcher has a token", tokens)[0]
            assert not self.window()["active"], "the window kept the focus from the launcher"
            self.second_launch({"XDG_ACTIVATION_TOKEN": token})
            wait_until("KWin activates the window", lambda: self.window()["active"])
            return "active"
        finally:
            self.processes.stop(launcher)

    def close(self, launched):
        self.script(f"""
for (const w of workspace.clientList()) if (w.resourceClass == '{APP_ID}') w.closeWindow();
PRINT("done");""")

    def screenshot(self, launched):
        from PIL import Image
        from gi.repository import Gio, GLib

        bus = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"], Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        reader, writer = os.pipe()
        # The list owns the descriptor it is given: KWin's end of the pipe is closed once
        # KWin has written the picture and the list is gone.
        descriptors = Gio.UnixFDList.new_from_array([writer])
        try:
            result, _ = bus.call_with_unix_fd_list_sync(
                "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureActiveScreen",
                GLib.Variant("(a{sv}h)", ({"native-resolution": GLib.Variant("b", True)}, 0)),
                GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, -1, descriptors, None)
            del descriptors
            with os.fdopen(reader, "rb") as pipe:
                data = pipe.read()
        finally:
            bus.close_sync(None)
        info = result.unpack()[0]
        # QImage::Format_ARGB32 or its premultiplied form, in the machine's byte order.
        image = Image.frombuffer("RGBA", (info["width"], info["height"]), data, "raw", "BGRA", info["stride"], 1)
        content = wait_until("KWin lists the window", self.window)["content"]
        return image.convert("RGB"), tuple(round(value * self.scale) for value in content)


DESKTOPS = {desktop.name: desktop for desktop in
            (Openbox, Xfwm4, MutterX11, KWinX11, Weston, Sway, Mutter, GnomeShell, KWinWayland)}
