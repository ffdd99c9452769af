"""sway, run as an unprivileged user, asked through swaymsg."""
import glob
import json
import os
import pwd
import subprocess
import uuid

from PIL import Image

from desktop import APP_ID, SCREEN_HEIGHT, SCREEN_WIDTH, Caption, shown_forward
from desktop_styles import PortalStyle
from processes import wait_until
from session import private_folder
from wayland_desktops import WaylandDesktop

# sway refuses root: it runs as this existing unprivileged user.
UNPRIVILEGED_USER = "nobody"


class Sway(PortalStyle, WaylandDesktop):
    name = "sway"
    session_variables = {"XDG_CURRENT_DESKTOP": "sway"}
    own_launcher_unknown = ("sway has no launcher of its own: launcher programs hand a token over, as the "
                            "first window's check does")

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
        above it) and its content, in logical pixels, whether it is focused or urgent, and
        its border (who draws its caption)."""
        found = []

        def walk(node):
            if node.get("app_id"):
                rect, content, title = node["rect"], node["window_rect"], node["deco_rect"]["height"]
                found.append({
                    "title": node["name"], "app_id": node["app_id"], "focused": node["focused"],
                    "urgent": node["urgent"], "border": node["border"],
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
        # A window of sway's with a "normal" border has sway's title bar, which has no
        # buttons; "csd", the client's own.
        border = wait_until("sway lists the window", self.window)["border"]
        return Caption("sway", False, False, False) if border == "normal" else Caption(border)

    def shows(self, launched):
        return self.window() is not None

    def app_id(self, launched):
        return wait_until("sway lists the window", lambda: next(
            (window for window in self.windows() if window["title"] == "Pondermill"), None))["app_id"]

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

    def start_focused_launcher(self):
        # sway's default for a window asking to be activated, which raise_from_launcher changes.
        self.swaymsg("focus_on_window_activation", "urgent")
        launcher, _ = self.start_launcher()
        wait_until("the launcher takes the focus",
                   lambda: any(w["title"] == "launcher" and w["focused"] for w in self.windows()))
        return launcher

    def shown_after_activation(self, launched):
        window = self.window() or {}
        return shown_forward(window.get("focused"), window.get("urgent"))

    # wlroots hands out tokens for recent input only: a key typed into the launcher.
    launcher_options = ("--on-key",)

    def launcher_token(self, tokens):
        wait_until("the launcher takes the focus",
                   lambda: any(w["title"] == "launcher" and w["focused"] for w in self.windows()))
        self.type_for_token(tokens, 1)
        return tokens()[0]

    def close(self, launched):
        self.swaymsg(f'[app_id="{APP_ID}"]', "kill")

    def screenshot(self, launched):
        path = os.path.join(self.folder, "screenshot.png")
        subprocess.run(["grim", path], env=self.env, check=True, timeout=60)
        # sway counts in logical pixels, the picture in the output's.
        content = wait_until("sway lists the window", self.window)["content"]
        return Image.open(path), tuple(round(value * self.scale) for value in content)

    def set_scale(self, scale):
        self.swaymsg(self.output_command(scale))
        self.scale = scale
