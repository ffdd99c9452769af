"""A desktop environment started headless on a display or socket of its own, with the
same few verbs everywhere: launch Pondermill there, find its window, read its place, the
active window and the caption, take a screenshot and close it as the environment's user
would. What an environment cannot tell a test, its class says why."""
import dataclasses
import os
import re
import subprocess
import tempfile
import uuid

from processes import Processes, has_ended, wait_until
from session import (HERE, SYSTEM_PYTHON, clean_environment, enable_accessibility, private_folder,
                     put_data_dir_first, remove_session_folder, start_session_bus, tell_bus_of)

APP_ID = "org.pondermill.Pondermill"
# The screen in logical pixels; at scale 2 it has twice as many in each direction, as a
# HiDPI laptop's has. Xvfb's screen has no scale: it is as large as at scale 2 throughout.
SCREEN_WIDTH, SCREEN_HEIGHT = 1280, 800


@dataclasses.dataclass
class Launched:
    """A copy of Pondermill on a desktop: its process, the log of what it said and, on X11,
    its window."""
    process: subprocess.Popen
    log: str
    window: object = None

    def said(self):
        with open(self.log, errors="replace") as log:
            return log.read()


@dataclasses.dataclass(frozen=True)
class Caption:
    """Who draws the caption, and which buttons it offers; None where nothing tells."""
    drawn_by: str
    minimise: bool | None = None
    maximise: bool | None = None
    close: bool | None = None


def shown_forward(focused, wants_attention):
    """What a desktop shows of a window asked to come forward: "focused", "demands
    attention" (marked as wanting it), or None for nothing yet."""
    return "focused" if focused else "demands attention" if wants_attention else None


class Desktop:
    name = ""
    kind = ""
    # The scales its screen can take, beyond 1.
    scales = (2,)
    # Why the frame's place cannot be checked there; None where it can.
    placement_unknown = None
    # Why a screenshot cannot show the window's layout there; None where it can.
    layout_unknown = None
    # What a session of the desktop sets, by which programs take its look.
    session_variables = {}
    # Why the desktop's dark style cannot be set for a test there; None where it can.
    dark_style_unknown = "it has no dark style setting that reaches a Qt program"
    # Why a change of style cannot reach a window while it shows; None where it can.
    live_style_unknown = None
    # Why nothing tells a test how far an activation (a launch, from a launcher or not)
    # brought the window forward; None where something does.
    activation_unknown = None
    # Why a test cannot launch the program as the environment's own launcher does; None
    # where it can.
    own_launcher_unknown = "it has no launcher of its own that a test can drive"

    # Why the environment has no search that programs answer; None where it has.
    search_unknown = "it has no search that programs answer"

    def __init__(self, processes, pondermill, search_provider=None):
        self.processes = processes
        self.pondermill = pondermill
        self.search_provider = search_provider
        self.folder = tempfile.mkdtemp(prefix=f"pondermill-{self.name}-")
        # A compositor run as another user reaches its own folder through this one.
        os.chmod(self.folder, 0o711)
        self.scale = 1
        self.running = False
        self.logs = []
        # The environment's own programs (its servers and buses), apart from the copies of
        # Pondermill and the launchers that tests start in it; stopped even where it did
        # not start whole.
        self.environment = Processes()

    # The environment's life.

    def start(self, scale=1):
        self.scale = scale
        self.env = clean_environment(os.path.join(self.folder, f"session-{uuid.uuid4().hex[:8]}"))
        self.env["XDG_SESSION_TYPE"] = self.kind
        # The user's settings, such as the style, are the session's own.
        self.env["XDG_CONFIG_HOME"] = private_folder(os.path.join(self.folder, "config"))
        self.env.update(self.session_variables)
        self.start_environment()
        self.running = True

    def start_environment(self):
        raise NotImplementedError

    def start_process(self, command, log_name, env=None, **options):
        log_path = os.path.join(self.folder, log_name)
        self.logs.append(log_path)
        with open(log_path, "ab") as log:
            return self.environment.start(command, self.env if env is None else env, stdout=log, stderr=log,
                                          **options)

    def start_bus(self):
        if self.search_provider:
            # Imported here, as it takes the program's id from this module.
            from provider_files import install_provider
            # As an install lays it out, where the desktop and its bus look for it.
            share = private_folder(os.path.join(os.path.dirname(self.env["XDG_RUNTIME_DIR"]), "share"))
            install_provider(share, self.search_provider)
            put_data_dir_first(self.env, share)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(self.environment, self.env)
        enable_accessibility(self.env)

    def start_settings_portal(self):
        """The settings portal of a desktop session: its services, started on the session
        bus, see the session's display and settings; it answers before any program asks."""
        names = ("DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR")
        tell_bus_of(self.env, {name: self.env[name] for name in names if name in self.env})
        wait_until("the settings portal answers", lambda: self.portal_colour_scheme() is not None)

    def portal_colour_scheme(self):
        """What the settings portal tells programs of the style: 0 for none, 1 for dark."""
        result = subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.portal.Desktop",
                                 "--object-path", "/org/freedesktop/portal/desktop", "--method",
                                 "org.freedesktop.portal.Settings.Read", "org.freedesktop.appearance",
                                 "color-scheme"], env=self.env, capture_output=True, text=True, timeout=60)
        found = re.search(r"uint32 (\d+)", result.stdout)
        return int(found[1]) if result.returncode == 0 and found else None

    def set_style(self, style):
        """Sets the desktop's style, "light" or "dark", as its user would."""
        raise NotImplementedError

    def stop(self):
        self.environment.stop_all()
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
        self.stop()
        remove_session_folder(self.folder)

    def log_tail(self, lines=20):
        """The end of each log, for a test that failed."""
        tails = []
        for path in self.logs:
            with open(path, errors="replace") as log:
                tails.append(f"--- {os.path.basename(path)}:\n" + "".join(log.readlines()[-lines:]))
        return "\n".join(tails)

    def search(self, text):
        """What the environment's own search shows of Pondermill's results once text is
        typed into it: [(saying, the line under it)], and a picture of the screen then, or
        None where the search is asked where nothing shows."""
        raise NotImplementedError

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

    def launch_as_its_user(self):
        """Launches Pondermill as the environment's own launcher does when its user clicks
        the program's icon. Returns what started the process and the seconds from the window
        showing to the launcher ending its start-up feedback."""
        raise NotImplementedError

    def raise_as_its_user(self, how):
        """Another window has the focus; the environment's own launcher, used how, brings
        the running copy's window forward. Returns how many copies of the program it
        started in all."""
        raise NotImplementedError

    def end_launched_by_its_user(self):
        raise NotImplementedError

    def offers_new_window(self):
        """Whether the environment's own launcher offers to open a new window of the running
        program."""
        raise NotImplementedError

    # What the environment tells of the window; each environment answers in its own way.

    def placement(self, launched):
        """Where the window is, (left, top, width, height) of what the environment centres
        (its frame, or its content), and of the area it centres it on."""
        raise NotImplementedError

    def caption(self, launched):
        """Who draws the window's caption and what it offers (a Caption)."""
        raise NotImplementedError

    def app_id(self, launched):
        """The desktop entry the environment matched the window to, by its id; None where
        it tells no client."""
        return None

    def raise_from_launcher(self, launched):
        """A launcher has the focus; a second launch as from it brings the window forward.
        Returns how far, in the environment's words, or None where nothing tells (see
        activation_unknown)."""
        raise NotImplementedError

    def relaunch_without_token(self, launched):
        """A launcher has the focus; a launch with no startup id or token, as from a
        terminal, asks the running copy to come forward. Returns what the environment then
        shows of the window, once it shows something (see shown_after_activation)."""
        launcher = self.start_focused_launcher()
        try:
            self.second_launch({})
            return wait_until("the window comes forward or is marked",
                              lambda: self.shown_after_activation(launched))
        finally:
            self.processes.stop(launcher)

    def start_focused_launcher(self):
        """Starts a launcher window and returns its process once it has the focus."""
        raise NotImplementedError

    def shown_after_activation(self, launched):
        """"focused" while the window has the focus, "demands attention" while it is marked
        as wanting attention, else None."""
        raise NotImplementedError

    def launch_from_launcher(self):
        """A launcher has the focus; Pondermill started as from it, with what the launcher
        hands over, shows its window and brings it forward with that. Returns the copy and
        how far, in the environment's words, or None where nothing tells (see
        activation_unknown)."""
        raise NotImplementedError

    def close(self, launched):
        """Closes the window as the environment's user would."""
        raise NotImplementedError

    def screenshot(self, launched):
        """A screenshot, and the window's client area in its pixels."""
        raise NotImplementedError

    def caption_rows(self, launched):
        """A screenshot and the rows of the window's caption in it, where the program draws
        the caption itself; None where the environment draws it."""
        return None

    def style_picture(self, launched):
        """A picture to tell the window's style by, and the window's client area in it: a
        screenshot, where the environment shows every change of the window."""
        return self.screenshot(launched)
