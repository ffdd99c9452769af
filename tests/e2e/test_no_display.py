"""Without a display it can open, the program prints one line on stderr saying what is
missing and ends with status 1: no abort, no core file, nothing on stdout."""
import os
import resource
import subprocess

import pytest


@pytest.mark.parametrize("settings, message", [
    ({}, "no display (DISPLAY and WAYLAND_DISPLAY are unset)"),
    ({"DISPLAY": ":{free}"}, "cannot connect to the X display :{free}"),
    ({"WAYLAND_DISPLAY": "no-such-wayland"}, "cannot connect to the Wayland display no-such-wayland"),
])
def test_without_a_display_it_says_so_in_one_line(pondermill, tmp_path, settings, message):
    unlimited = (resource.RLIM_INFINITY, resource.RLIM_INFINITY)
    free = next(number for number in range(900, 1000) if not os.path.exists(f"/tmp/.X11-unix/X{number}"))
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    env.update({name: value.format(free=free) for name, value in settings.items()})
    (tmp_path / "runtime").mkdir(mode=0o700)
    env["XDG_RUNTIME_DIR"] = str(tmp_path / "runtime")
    (tmp_path / "cwd").mkdir()
    # An abort would leave a core file in the working folder.
    result = subprocess.run([pondermill], env=env, cwd=tmp_path / "cwd", capture_output=True, text=True, timeout=60,
                            preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, unlimited))
    assert (result.returncode, result.stdout, result.stderr) == (
        1, "", f"pondermill: cannot open a window: {message.format(free=free)}\n")
    assert list((tmp_path / "cwd").iterdir()) == []
