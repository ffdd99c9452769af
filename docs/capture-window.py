#!/usr/bin/python3
"""Starts PROGRAM at the tests' pinned second, so that it shows the same saying each time,
and as in a GNOME session, as most users see it; waits until its window has been drawn
whole and no longer changes, and writes the window's pixels to OUTPUT as a PNG. Run it on
an X server of its own (see render-window-picture.sh).
Usage: capture-window.py PROGRAM OUTPUT
"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from desktop_styles import as_in_gnome_on_x11  # noqa: E402
from processes import Processes, wait_until  # noqa: E402
from session import at_pinned_second  # noqa: E402
from window_layout import check_layout  # noqa: E402
from x11 import XScreen  # noqa: E402


def main():
    program, output = sys.argv[1:3]
    processes = Processes()
    folder = tempfile.TemporaryDirectory(prefix="pondermill-picture-")
    try:
        screen = XScreen(os.environ["DISPLAY"])
        env = as_in_gnome_on_x11(processes, dict(os.environ), screen, folder.name)
        window = screen.window_of(processes.start([program], at_pinned_second(env)))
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
        folder.cleanup()


if __name__ == "__main__":
    sys.exit(main())
