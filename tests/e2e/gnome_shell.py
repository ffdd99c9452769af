"""GNOME Shell asked through its own D-Bus interfaces. The test's extension (in
shell-extension/) puts the shell in unsafe mode, in which it answers Eval and Screenshot
to the test on the session's bus, and gives Eval's scripts the shell's objects as
pondermillTests; the extension and the shell's settings live in the
test's own folders."""
import json
import os
import shutil
import signal
import uuid

from gi.repository import Gio, GLib
from PIL import Image

from bus_connection import connect
from desktop import APP_ID
from processes import wait_until
from session import (DEFAULT_DATA_DIRS, HERE, SOURCE_DIR, install_template, major_version, private_folder,
                     start_session_bus, tell_bus_of)

EXTENSION = "pondermill-tests@pondermill.org"
RESOURCES = os.path.join(SOURCE_DIR, "app", "resources")


def keep_user_files_in(env, folder):
    """Points env's user folders into folder, so that the shell keeps what it writes there,
    and its settings in a key file there that enables the test's extension alone."""
    for kind in ("data", "config", "cache", "state"):
        env[f"XDG_{kind.upper()}_HOME"] = private_folder(os.path.join(folder, kind))
    env["GSETTINGS_BACKEND"] = "keyfile"
    settings = private_folder(os.path.join(env["XDG_CONFIG_HOME"], "glib-2.0", "settings"))
    with open(os.path.join(settings, "keyfile"), "w") as keyfile:
        keyfile.write(f"[org/gnome/shell]\nenabled-extensions=['{EXTENSION}']\n")
    install_extension(os.path.join(env["XDG_DATA_HOME"], "gnome-shell", "extensions", EXTENSION))


def install_extension(folder):
    """Lays the test's extension out in folder in the form the installed shell loads: GNOME
    Shell 45 and later load an extension as a module, older ones as a plain script, and
    each loads only one that names its version."""
    version = major_version("gnome-shell", "--version")
    source = os.path.join(HERE, "shell-extension")
    os.makedirs(folder)
    shutil.copy(os.path.join(source, "extension.js" if version >= 45 else "extension-legacy.js"),
                os.path.join(folder, "extension.js"))
    with open(os.path.join(source, "metadata.json")) as file:
        metadata = json.load(file)
    with open(os.path.join(folder, "metadata.json"), "w") as file:
        json.dump(dict(metadata, **{"shell-version": [str(version)]}), file)


def install_program(env, folder, pondermill):
    """Lays the program's desktop entry, icons and the bus's service file out in folder, as
    an install does, each starting pondermill through a wrapper that notes each start and what
    started it (in the file it returns) and keeps what the program says in pondermill.log
    there; the shell and a bus started with env find them."""
    share = private_folder(os.path.join(folder, "share"))
    starts = os.path.join(folder, "starts")
    open(os.path.join(folder, "pondermill.log"), "w").close()
    wrapper = os.path.join(folder, "pondermill")
    with open(wrapper, "w") as script:
        script.write(f'#!/bin/sh\necho "$$ $(cat /proc/$PPID/comm)" >>{starts}\n'
                     f'exec {pondermill} "$@" >>{folder}/pondermill.log 2>&1\n')
    os.chmod(wrapper, 0o755)
    for size in (16, 32, 48):
        icons = private_folder(os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps"))
        shutil.copy(os.path.join(RESOURCES, f"pondermill-{size}.png"), os.path.join(icons, f"{APP_ID}.png"))
    icons = private_folder(os.path.join(share, "icons", "hicolor", "scalable", "apps"))
    shutil.copy(os.path.join(RESOURCES, "pondermill.svg"), os.path.join(icons, f"{APP_ID}.svg"))
    for source, target in ((f"{APP_ID}.desktop", f"applications/{APP_ID}.desktop"),
                           (f"{APP_ID}.service.in", f"dbus-1/services/{APP_ID}.service")):
        install_template(os.path.join(RESOURCES, source), os.path.join(share, target),
                         {"PONDERMILL_APP_ID": APP_ID}, wrapper)
    env["XDG_DATA_DIRS"] = f"{share}:{DEFAULT_DATA_DIRS}"
    return starts


def started(starts):
    """Each start of the program so far: its process id and the name of what started it."""
    if not os.path.exists(starts):
        return []
    with open(starts) as file:
        return [tuple(line.split(" ", 1)) for line in file.read().splitlines()]


def call(env, name, path, interface, method, arguments, reply):
    """Calls method on the session bus of env and returns its reply, unpacked."""
    bus = connect(env["DBUS_SESSION_BUS_ADDRESS"])
    try:
        return bus.call_sync(name, path, interface, method, arguments, GLib.VariantType(reply),
                             Gio.DBusCallFlags.NONE, -1, None).unpack()
    finally:
        bus.close_sync(None)


def evaluate(env, script):
    """What the shell's script evaluates to, through JSON; None where the shell does not
    take scripts from the test (yet: the extension is not enabled)."""
    try:
        ok, result = call(env, "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                          GLib.Variant("(s)", (script,)), "(bs)")
    except GLib.Error:
        return None
    assert ok, f"GNOME Shell fails to evaluate {script!r}: {result}"
    return json.loads(result) if result else None


def takes_scripts(env):
    return evaluate(env, "typeof pondermillTests === 'object'") is True


# The program's window as the shell sees it: its title, class and the app the shell
# matched it to (from the installed desktop entry), whether it has the focus, its frame
# and its drawn area, in the screen's pixels; null while there is none.
WINDOW_SCRIPT = """
(() => {
  const window = global.get_window_actors().map(actor => actor.meta_window)
    .find(window => ['%s', 'pondermill'].includes(window.get_wm_class()));
  if (!window)
    return null;
  const app = pondermillTests.Shell.WindowTracker.get_default().get_window_app(window);
  const rect = r => [r.x, r.y, r.width, r.height];
  return {shown: !window.minimized && window.get_frame_rect().width > 0, urgent: window.demands_attention,
          title: window.get_title(), wm_class: window.get_wm_class(), app: app ? app.get_id() : null,
          focused: global.display.focus_window === window, frame: rect(window.get_frame_rect()),
          buffer: rect(window.get_buffer_rect()), pid: window.get_pid()};
})()""" % APP_ID


# The shell as its user has it once past its start: the overview it starts in closed,
# and no banner (the one about unsafe mode) over the windows.
SETTLE_SCRIPT = """
(() => {
  const main = pondermillTests.Main;
  main.overview.hide();
  main.messageTray.getSources().forEach(source => source.destroy());
  return !main.overview.visible && !main.overview.animationInProgress && main.messageTray.getSources().length === 0;
})()"""


def settled(env):
    return evaluate(env, SETTLE_SCRIPT)


def window(env):
    return evaluate(env, WINDOW_SCRIPT)


# How the shell's user starts the program or asks for it: a click on its icon in the Dash,
# which starts it when it does not run and raises its window itself when it does, and
# Ctrl+click or "New Window", a launch, which for a D-Bus activatable program calls its
# Activate. A headless shell has no input event to time a click by: a raise is asked at the
# time read just before, which focus stealing prevention needs.
LAUNCHES = {"first-click": "activate()", "click": "activate_full(-1, time)",
            "ctrl-click": "launch(time, -1, Shell.AppLaunchGpu.APP_PREF)"}


def launch(env, how):
    """Launches the program as the shell's user would (see LAUNCHES), and returns the shell's
    start-up feedback just after: the launches it shows as starting."""
    return evaluate(env, f"""
(() => {{
  const Shell = pondermillTests.Shell;
  const time = global.display.get_current_time_roundtrip();
  Shell.AppSystem.get_default().lookup_app('{APP_ID}.desktop').{LAUNCHES[how]};
  return {STARTUP_SEQUENCES_SCRIPT};
}})()""")


def focus_other_window(env, title):
    """Gives the focus to the window called title, as a click on it would; False while the
    shell shows no such window."""
    return evaluate(env, """
(() => {
  const window = global.get_window_actors().map(actor => actor.meta_window).find(window => window.get_title() === '%s');
  if (window)
    window.activate(global.display.get_current_time_roundtrip());
  return window ? global.display.focus_window === window : false;
})()""" % title)


def feedback(env):
    """The shell's clock in seconds, whether the program's window shows, and the launches
    whose start-up feedback the shell still shows, read at one moment."""
    return evaluate(env, f"""
(() => {{
  const window = {WINDOW_SCRIPT};
  return {{now: pondermillTests.GLib.get_monotonic_time() / 1e6, shown: window ? window.shown : false,
          sequences: {STARTUP_SEQUENCES_SCRIPT}}};
}})()""")


# The ids of the launches whose start-up feedback the shell shows.
STARTUP_SEQUENCES_SCRIPT = "pondermillTests.Shell.WindowTracker.get_default().get_startup_sequences().map(s => s.get_id())"


# Types text into the overview's search, as its user does after opening the overview.
SEARCH_SCRIPT = """
(() => {
  const main = pondermillTests.Main;
  main.overview.show();
  main.overview.searchEntry.set_text(%s);
  return true;
})()"""

# The program's results as the overview shows them, [saying, line under it], once the
# overview has come to rest; null while they are not there.
SEARCH_RESULTS_SCRIPT = """
(() => {
  const main = pondermillTests.Main;
  const view = main.overview._overview._controls._searchController._searchResults;
  const provider = view._providers.find(p => p.appInfo && p.appInfo.get_id() === '%s.desktop');
  if (!provider || !provider.display || main.overview.animationInProgress)
    return null;
  const shown = Object.values(provider.display._resultDisplays).filter(d => d.get_parent() !== null && d.visible);
  return shown.length ? shown.map(d => [d.metaInfo.name, d.metaInfo.description]) : null;
})()""" % APP_ID


def search(env, text, picture_path):
    """The program's results in the overview's search for text, and the screen with them
    saved at picture_path; the overview is closed again after."""
    evaluate(env, SEARCH_SCRIPT % json.dumps(text))
    results = wait_until(f"GNOME Shell shows Pondermill's results for {text!r}",
                         lambda: evaluate(env, SEARCH_RESULTS_SCRIPT))
    screenshot(env, picture_path)
    evaluate(env, SEARCH_SCRIPT % '""')
    wait_until("GNOME Shell leaves its overview", lambda: settled(env))
    return [tuple(result) for result in results]


def screenshot(env, path):
    """Saves what the screen shows as a PNG file at path (absolute), through the shell's
    own screenshot interface."""
    ok, _ = call(env, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                 "Screenshot", GLib.Variant("(bbs)", (False, False, path)), "(bs)")
    assert ok, f"GNOME Shell took no screenshot into {path}"


class GnomeShellVerbs:
    """What the tests ask of GNOME Shell, on Wayland and on X11, for a desktop class that
    mixes this in: it calls prepare_shell() before its bus and the shell start, and
    shell_started() once the shell runs."""
    own_launcher_unknown = None
    search_unknown = None

    def prepare_shell(self):
        session = os.path.dirname(self.env["XDG_RUNTIME_DIR"])
        keep_user_files_in(self.env, session)
        self.starts = install_program(self.env, session, self.pondermill)
        self.logs.append(os.path.join(session, "pondermill.log"))
        # The shell asks the system bus for the session's login manager and more: a bus of
        # its own stands in, where those calls fail at once.
        self.env["DBUS_SYSTEM_BUS_ADDRESS"] = start_session_bus(self.environment, self.env)

    def shell_started(self, display_variables):
        """Waits for the shell to take the test's scripts and leave its overview, once it
        has told the bus how to reach the display (display_variables)."""
        tell_bus_of(self.env, display_variables)
        wait_until("GNOME Shell takes the test's scripts", lambda: takes_scripts(self.env))
        wait_until("GNOME Shell leaves its overview", lambda: settled(self.env))

    def window(self):
        return window(self.env)

    def search(self, text):
        path = os.path.join(self.folder, f"search-{uuid.uuid4().hex[:8]}.png")
        results = search(self.env, text, path)
        return results, Image.open(path)

    def launch_as_its_user(self):
        # In a session of its own: the shell takes a launch's token for a window only where
        # the launch is later than the user's last activity, and a headless shell, which
        # has no input to time the click by, counts the windows other tests focused.
        self.restart()
        launches = launch(self.env, "first-click")
        assert launches, "GNOME Shell shows no start-up feedback for the launch"
        seen = {}

        def feedback_ended():
            now = feedback(self.env)
            if now["shown"]:
                seen.setdefault("shown", now["now"])
            if not set(launches) & set(now["sequences"]):
                seen.setdefault("ended", now["now"])
            return len(seen) == 2

        wait_until("the window shows and GNOME Shell's start-up feedback ends", feedback_ended)
        assert self.window()["app"] == f"{APP_ID}.desktop", "GNOME Shell does not match the window to its entry"
        starts = started(self.starts)
        assert len(starts) == 1, f"the launch started {starts}"
        return starts[0][1], seen["ended"] - seen["shown"]

    def raise_as_its_user(self, how):
        launcher, _ = self.start_launcher()
        try:
            wait_until("the launcher takes the focus", lambda: focus_other_window(self.env, "launcher"))
            assert not self.window()["focused"], "the window kept the focus from the launcher"
            launch(self.env, how)
            wait_until("GNOME Shell focuses the window", lambda: self.window()["focused"])
            return len(started(self.starts))
        finally:
            self.processes.stop(launcher)

    def offers_new_window(self):
        """Whether the shell offers "New Window" for the program (in the Dash's menu)."""
        return evaluate(self.env, "pondermillTests.Shell.AppSystem.get_default()"
                        f".lookup_app('{APP_ID}.desktop').can_open_new_window()")

    def end_launched_by_its_user(self):
        for pid, _ in started(self.starts):
            try:
                os.kill(int(pid), signal.SIGTERM)
            except ProcessLookupError:
                pass
        wait_until("the window goes", lambda: self.window() is None)
        os.remove(self.starts)

