"""How a desktop's user sets its dark or light style, and how that reaches a Qt program.

GNOME (mutter and GNOME Shell, on Wayland or X11) keeps it in its settings, which the
settings portal hands on to programs as they start and when it changes; its session's
name makes Qt take GTK's look, with qt6-gtk-platformtheme, which Debian's Qt recommends.
On X11, GNOME's settings daemon hands GTK its settings, the interface font among them. A
sway user sets GNOME's setting, which the same portal hands on. KDE keeps the colour
scheme in kdeglobals, from which Qt takes its palette at start."""
import os
import shutil
import subprocess

import krunner
from processes import wait_until
from session import major_version, private_folder, start_session_bus

GNOME_X11_SETTINGS_DAEMON = ["/usr/libexec/gsd-xsettings"]


class PortalStyle:
    dark_style_unknown = None
    # GNOME's setting for each style, and what the portal tells programs of it.
    COLOUR_SCHEMES = {"light": ("default", 0), "dark": ("prefer-dark", 1)}

    def start(self, scale=1):
        super().start(scale)
        self.start_settings_portal()

    def set_style(self, style):
        setting, told = self.COLOUR_SCHEMES[style]
        subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "color-scheme", setting], env=self.env,
                       check=True, timeout=60)
        wait_until(f"the settings portal tells of the {style} style", lambda: self.portal_colour_scheme() == told)


class GnomeSession(PortalStyle):
    session_variables = {"XDG_CURRENT_DESKTOP": "GNOME", "XDG_SESSION_DESKTOP": "gnome", "DESKTOP_SESSION": "gnome"}
    # GNOME's launchers are its shell's (see gnome_shell.py).
    own_launcher_unknown = "mutter alone has no launcher of its own; GNOME Shell's is checked on gnome-shell"


def wait_for_gnome_x11_settings(screen):
    wait_until("GNOME's settings reach the screen's programs", screen.has_settings_manager)


def as_in_gnome_on_x11(processes, env, screen, folder):
    """env for a program on an X screen of its own, made to look as in a GNOME session on
    X11 in its light style: the session's name, a session bus and GNOME's settings daemon,
    each keeping what it writes in folder."""
    env = dict(env, **GnomeSession.session_variables, XDG_CONFIG_HOME=private_folder(os.path.join(folder, "config")),
               XDG_RUNTIME_DIR=private_folder(os.path.join(folder, "runtime")))
    env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(processes, env)
    processes.start(GNOME_X11_SETTINGS_DAEMON, env)
    wait_for_gnome_x11_settings(screen)
    return env


def kde_version():
    """The major version of the installed KWin, and so of the KDE session it belongs to
    (KWin 6 crashes in a session that says it is KDE 5). In a user namespace, as the file
    capability that kwin_wayland carries may be one this machine's bounding set lacks."""
    return major_version("unshare", "--user", "--map-root-user", "kwin_wayland", "--version")


class KdeSession:
    @property
    def session_variables(self):
        return {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": str(kde_version())}

    own_launcher_unknown = "KWin's launchers belong to Plasma's shell, which these tests do not run"
    search_unknown = None

    def search(self, text):
        # KRunner's runners, asked as KRunner asks them; nothing shows.
        return krunner.matches(self.env, text), None
    dark_style_unknown = None
    live_style_unknown = ("Qt 6.4 reads KDE's colour scheme at start only, and no portal here tells of KDE's "
                          "(xdg-desktop-portal-kde is not installed)")
    COLOUR_SCHEMES = {"light": "BreezeLight", "dark": "BreezeDark"}

    def set_style(self, style):
        # As KDE's settings apply a colour scheme: its colours become the user's kdeglobals.
        shutil.copyfile(f"/usr/share/color-schemes/{self.COLOUR_SCHEMES[style]}.colors",
                        os.path.join(self.env["XDG_CONFIG_HOME"], "kdeglobals"))
