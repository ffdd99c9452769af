"""The X11 window managers, each on an Xvfb of its own: openbox, xfwm4, mutter and KWin."""
from desktop import SCREEN_HEIGHT, SCREEN_WIDTH, Caption, Desktop, shown_forward
from desktop_styles import GNOME_X11_SETTINGS_DAEMON, GnomeSession, KdeSession, wait_for_gnome_x11_settings
from processes import wait_until
from x11 import XScreen, start_xvfb


class X11Desktop(Desktop):
    kind = "x11"
    # Typed through XTEST into the window that has the focus, as from the keyboard.
    type_return = ["xdotool", "key", "Return"]
    scales = (1.5, 2)
    window_manager = []

    def start_environment(self):
        self.env["DISPLAY"] = start_xvfb(self.environment, self.env, self.folder, 2 * SCREEN_WIDTH, 2 * SCREEN_HEIGHT)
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
        # The window manager lists them once it manages the window, which may come after it shows.
        actions = wait_until(f"{self.name} lists what the window may do",
                             lambda: self.screen.allowed_actions(launched.window))
        return Caption(self.name, "_NET_WM_ACTION_MINIMIZE" in actions, "_NET_WM_ACTION_MAXIMIZE_HORZ" in actions
                       or "_NET_WM_ACTION_MAXIMIZE_VERT" in actions, "_NET_WM_ACTION_CLOSE" in actions)

    def set_scale(self, scale):
        # An X screen has no scale: the program is told it instead.
        self.scale = scale

    def is_active(self, window):
        return self.screen.active_window() == window.id

    def second_launch(self, env):
        _, mapped = self.screen.windows_mapped_while(lambda: super(X11Desktop, self).second_launch(env))
        return mapped

    def launcher_startup_id(self, launcher, tokens):
        """The startup id of a launcher that takes the user's key press: it carries the
        key's time, which the launcher also gives the window manager as its own last user
        time."""
        window = wait_until("the launcher shows", lambda: next(iter(
            self.screen.shown_windows(launcher.pid, name="launcher")), None))
        if not self.is_active(window):
            self.screen.activate(window)
        wait_until("the launcher takes the focus", lambda: self.is_active(window))
        self.type_for_token(tokens, 1)
        return tokens()[0]

    def activation_time(self, launched, startup_id):
        """Once the window is the active one: whether the window manager took the launch's
        time (from the startup id) as the window's last user time, as focus stealing
        prevention needs."""
        launch_time = int(startup_id.rpartition("_TIME")[2])
        # The window manager may make the window active before it sets its user time.
        try:
            wait_until("the window becomes active at the launch's time", lambda: self.is_active(
                launched.window) and self.screen.user_time(launched.window) == launch_time)
        except AssertionError:
            active = "active" if self.is_active(launched.window) else "not active"
            return f"{active}, at {self.screen.user_time(launched.window)} rather than the launch's {launch_time}"
        return "active, at the launch's time"

    def raise_from_launcher(self, launched):
        launcher, tokens = self.start_launcher("--on-key")
        try:
            startup_id = self.launcher_startup_id(launcher, tokens)
            mapped = self.second_launch({"DESKTOP_STARTUP_ID": startup_id})
            assert mapped == 0, f"the second copy mapped {mapped} window(s)"
            return self.activation_time(launched, startup_id)
        finally:
            self.processes.stop(launcher)

    def start_focused_launcher(self):
        launcher, tokens = self.start_launcher("--on-key")
        self.launcher_startup_id(launcher, tokens)
        return launcher

    def shown_after_activation(self, launched):
        return shown_forward(self.is_active(launched.window),
                             "_NET_WM_STATE_DEMANDS_ATTENTION" in self.screen.states(launched.window))

    def launch_from_launcher(self):
        launcher, tokens = self.start_launcher("--on-key")
        try:
            startup_id = self.launcher_startup_id(launcher, tokens)
            launched = self.launch({"DESKTOP_STARTUP_ID": startup_id})
            return launched, self.activation_time(launched, startup_id)
        finally:
            self.processes.stop(launcher)

    def close(self, launched):
        self.screen.close_window(launched.window)

    def screenshot(self, launched):
        return self.screen.screenshot(), self.screen.client_rect(launched.window)


class Openbox(X11Desktop):
    name = "openbox"
    window_manager = ["openbox", "--sm-disable"]


class Xfwm4(X11Desktop):
    name = "xfwm4"
    window_manager = ["xfwm4", "--compositor=off", "--sm-client-disable"]


class MutterX11(GnomeSession, X11Desktop):
    name = "mutter-x11"
    window_manager = ["mutter", "--x11", "--replace"]

    def start_environment(self):
        super().start_environment()
        # On X11, GNOME's settings daemon hands its settings (the interface font among them)
        # to GTK, and so to Qt's GTK look.
        self.start_process(GNOME_X11_SETTINGS_DAEMON, "gsd-xsettings.log")
        wait_for_gnome_x11_settings(self.screen)

    def style_picture(self, launched):
        # mutter restyles its own frames as the style changes, and now and then (about one
        # switch in twenty under load) keeps showing the window as it was until the window
        # next draws, though the program has drawn it anew: a window mapped beside it then
        # shows, and the next change shows. So the style is told by what the program drew,
        # as the X server holds it.
        picture = self.screen.window_picture(launched.window)
        return picture, (0, 0, picture.width, picture.height)


class KWinX11(KdeSession, X11Desktop):
    name = "kwin-x11"
    window_manager = ["kwin_x11", "--replace"]
