"""The desktop environments Debian users run, by name.

X11 window managers run on Xvfb: openbox, xfwm4, mutter-x11, kwin-x11.
Wayland compositors: weston, sway, mutter, gnome-shell, kwin-wayland.
"""
from kwin_desktop import KWinWayland
from sway_desktop import Sway
from wayland_desktops import GnomeShell, Mutter, Weston
from x11_desktops import KWinX11, MutterX11, Openbox, Xfwm4

DESKTOPS = {desktop.name: desktop for desktop in
            (Openbox, Xfwm4, MutterX11, KWinX11, Weston, Sway, Mutter, GnomeShell, KWinWayland)}
