#!/usr/bin/python3
"""The picture of the window in the README and the metainfo, docs/window.png: the window
as most users see it on Debian 13, with docs/window-bookworm.png its twin for Debian 12, as
each release's fonts draw it, in GNOME (which Debian installs by default) on X11 in its light
style, started with the clock frozen at the tests' pinned second so that it shows the same
saying each time.
The window test checks that the window still looks so. Run as a program on an X server of
its own (see docs/render-window-picture.sh), it starts PROGRAM so, waits until its window
has been drawn whole and no longer changes, and writes the window's pixels to OUTPUT as a
PNG.
Usage: window_picture.py PROGRAM [OUTPUT]   (default: this release's picture)
"""
import os
import platform
import sys
import tempfile

from desktop_styles import as_in_gnome_on_x11
from processes import Processes, wait_until
from session import SOURCE_DIR, at_pinned_second, remove_session_folder
from window_layout import check_layout
from x11 import XScreen

# The picture of the window on the Debian release that runs the test: each release's fonts
# and drawing give the same layout other pixels.
PICTURE = os.path.join(SOURCE_DIR, "docs", {"bookworm": "window-bookworm.png"}.get(
    platform.freedesktop_os_release()["VERSION_CODENAME"], "window.png"))


def start_as_pictured(processes, env, screen, folder, program):
    """Starts program on screen as the picture shows it, its session keeping what it
    writes in folder, and returns its window."""
    env = as_in_gnome_on_x11(processes, env, screen, folder)
    # The clock stands still: a start that took more than a second would show another saying.
    return screen.window_of(processes.start([program], at_pinned_second(env, frozen=True)))


def main():
    program, output = (sys.argv[1:3] + [PICTURE])[:2]
    processes = Processes()
    folder = tempfile.mkdtemp(prefix="pondermill-picture-")
    try:
        screen = XScreen(os.environ["DISPLAY"])
        window = start_as_pictured(processes, dict(os.environ), screen, folder, program)
        pictures = []

        def drawn_and_steady():
            picture = screen.window_picture(window)
            pictures.append(picture)
            return (len(pictures) > 1 and pictures[-2].tobytes() == picture.tobytes()
                    and check_layout(picture, (0, 0, picture.width, picture.height)) is None)

        wait_until("the window is drawn whole and steady", drawn_and_steady)
        pictures[-1].save(output, optimize=True)
        print(f"{output}: {pictures[-1].width} x {pictures[-1].height}")
        return 0
    finally:
        processes.stop_all()
        remove_session_folder(folder)


if __name__ == "__main__":
    sys.exit(main())
