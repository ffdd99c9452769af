"""KWin on Wayland, asked through its scripting and screenshot interfaces on the bus."""
import glob
import json
import os
import subprocess
import uuid

from gi.repository import Gio, GLib
from PIL import Image

from bus_connection import connect
from desktop import APP_ID, SCREEN_HEIGHT, SCREEN_WIDTH, Caption, shown_forward
from desktop_styles import KdeSession, kde_version
from processes import wait_until
from wayland_desktops import WaylandDesktop


# KWin 6 renamed its scripts' clients to windows.
WINDOWS = "(workspace.windowList ? workspace.windowList() : workspace.clientList())"
ACTIVE = "(workspace.activeWindow !== undefined ? workspace.activeWindow : workspace.activeClient)"


class KWinWayland(KdeSession, WaylandDesktop):
    name = "kwin-wayland"

    @property
    def layout_unknown(self):
        # KWin 6 takes screenshots only while it composites with OpenGL, for which its
        # virtual output needs a GPU's render node; without, it composites with QPainter.
        if kde_version() < 6 or glob.glob("/dev/dri/renderD*"):
            return None
        return "KWin 6 takes no screenshot without a GPU to composite with OpenGL"

    def start_compositor(self):
        # kwin_wayland carries a file capability that this machine's bounding set may lack,
        # which makes its execution fail; in a user namespace of its own the capability is
        # not asked for. KWin 6 told that it runs in a full KDE session looks for the rest of
        # that session and crashes: that is for the programs in it to know.
        env = {name: value for name, value in self.env.items() if name != "KDE_FULL_SESSION"}
        env.update(QT_LOGGING_RULES="kwin_scripting=true", KWIN_SCREENSHOT_NO_PERMISSION_CHECKS="1")
        self.kwin_log = f"kwin-{uuid.uuid4().hex[:8]}.log"
        self.store_output_scale()
        self.start_process(["unshare", "--user", "--map-root-user", "kwin_wayland", "--virtual",
                            "--width", str(SCREEN_WIDTH), "--height", str(SCREEN_HEIGHT), "--scale", str(self.scale),
                            "--socket", self.socket, "--no-lockscreen"], self.kwin_log, env=env)
        wait_until("KWin answers on the bus", lambda: subprocess.run(
            ["gdbus", "call", "--session", "-d", "org.kde.KWin", "-o", "/KWin", "-m",
             "org.freedesktop.DBus.Peer.Ping"], env=self.env, capture_output=True, timeout=60).returncode == 0)

    def store_output_scale(self):
        # KWin 6 takes an output's scale from the settings it keeps of it, and its --scale
        # only multiplies the virtual output's size; KWin 5 keeps no such file.
        settings = [{"name": "outputs", "data": [{"connectorName": "Virtual-0", "scale": self.scale}]},
                    {"name": "setups", "data": [{"lidClosed": False, "outputs": [
                        {"enabled": True, "outputIndex": 0, "position": {"x": 0, "y": 0}, "priority": 0}]}]}]
        with open(os.path.join(self.env["XDG_CONFIG_HOME"], "kwinoutputconfig.json"), "w") as file:
            json.dump(settings, file)

    def gdbus(self, *arguments):
        subprocess.run(["gdbus", "call", "--session", "-d", "org.kde.KWin", "-o", "/Scripting", "-m",
                        *arguments], env=self.env, check=True, capture_output=True, timeout=60)

    def script(self, body):
        """Runs a KWin script, in which PRINT(...) prints a line for the test, WINDOWS are
        KWin's windows and ACTIVE the active one, and returns the lines printed."""
        name = f"pondermill-{uuid.uuid4().hex}"
        path = os.path.join(self.folder, name + ".js")
        with open(path, "w") as script:
            script.write(body.replace("PRINT(", f'print("{name}", ').replace("WINDOWS", WINDOWS)
                         .replace("ACTIVE", ACTIVE))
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
for (const w of WINDOWS) if (w.resourceClass == '{APP_ID}') {{
  const f = w.frameGeometry, c = w.bufferGeometry;
  PRINT(JSON.stringify({{frame: [f.x, f.y, f.width, f.height], content: [c.x, c.y, c.width, c.height],
    active: ACTIVE === w, attention: w.demandsAttention, minimise: w.minimizable, maximise: w.maximizable,
    close: w.closeable, app_id: w.desktopFileName}}));
}}
PRINT("done");""")
        return json.loads(lines[0]) if lines else None

    def placement(self, launched):
        return wait_until("KWin lists the window", self.window)["frame"], (0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)

    def app_id(self, launched):
        return wait_until("KWin lists the window", self.window)["app_id"]

    def caption(self, launched):
        window = wait_until("KWin lists the window", self.window)
        return Caption("KWin", window["minimise"], window["maximise"], window["close"])

    def raise_from_launcher(self, launched):
        launcher, tokens = self.start_launcher("--on-focus")
        try:
            token = wait_until("the launcher has a token", tokens)[0]
            assert not self.window()["active"], "the window kept the focus from the launcher"
            self.second_launch({"XDG_ACTIVATION_TOKEN": token})
            return wait_until("KWin brings the window forward", lambda: self.shown_after_activation(launched))
        finally:
            self.processes.stop(launcher)

    launcher_options = ("--on-focus",)

    def shows(self, launched):
        return self.window() is not None

    def start_focused_launcher(self):
        launcher, tokens = self.start_launcher("--on-focus")
        wait_until("the launcher has the focus", tokens)
        return launcher

    def shown_after_activation(self, launched):
        window = self.window() or {}
        return shown_forward(window.get("active"), window.get("attention"))

    def close(self, launched):
        self.script(f"""
for (const w of WINDOWS) if (w.resourceClass == '{APP_ID}') w.closeWindow();
PRINT("done");""")

    def screenshot(self, launched):
        bus = connect(self.env["DBUS_SESSION_BUS_ADDRESS"])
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
