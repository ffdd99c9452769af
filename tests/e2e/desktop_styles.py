"""How a desktop's user sets its dark or light style, and how that reaches a Qt program.

GNOME (mutter and GNOME Shell, on Wayland or X11) keeps it in its settings, which the
settings portal hands on to programs as they start and when it changes; its session's
name makes Qt take GTK's look, with qt6-gtk-platformtheme, which Debian's Qt recommends.
A sway user sets GNOME's setting, which the same portal hands on. KDE keeps the colour
scheme in kdeglobals, from which Qt takes its palette at start."""
import os
import shutil
import subprocess

from processes import wait_until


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


class KdeSession:
    session_variables = {"XDG_CURRENT_DESKTOP": "KDE", "KDE_FULL_SESSION": "true", "KDE_SESSION_VERSION": "5"}
    dark_style_unknown = None
    live_style_unknown = ("Qt 6.4 reads KDE's colour scheme at start only, and no portal here tells of KDE's "
                          "(xdg-desktop-portal-kde is not installed)")
    COLOUR_SCHEMES = {"light": "BreezeLight", "dark": "BreezeDark"}

    def set_style(self, style):
        # As KDE's settings apply a colour scheme: its colours become the user's kdeglobals.
        shutil.copyfile(f"/usr/share/color-schemes/{self.COLOUR_SCHEMES[style]}.colors",
                        os.path.join(self.env["XDG_CONFIG_HOME"], "kdeglobals"))
