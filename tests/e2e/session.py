"""What a desktop session gives the programs in it: an environment of the test's own, a
session bus, the screen reader's accessibility bus, and a clock pinned to one second."""
import datetime
import functools
import os
import re
import shutil
import subprocess

from processes import PATIENCE_SECONDS

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
# Debian's python3-xlib, python3-pyatspi and python3-gi are the system interpreter's.
SYSTEM_PYTHON = "/usr/bin/python3"

# What a desktop session would set, and which each test sets for itself.
SESSION_VARIABLES = ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "SESSION_MANAGER",
                     "DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "SWAYSOCK",
                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP")


def private_folder(path):
    os.makedirs(path, mode=0o700, exist_ok=True)
    return path


@functools.cache
def major_version(*command):
    """The major version that command (a program asked for its version) prints first."""
    printed = subprocess.run(command, check=True, capture_output=True, text=True, timeout=PATIENCE_SECONDS).stdout
    return int(re.search(r"\d+", printed)[0])


def remove_session_folder(folder):
    """Removes folder, with what is mounted below it: the session bus starts the document
    portal, which mounts its files in the runtime folder and may outlive the session."""
    def mounted_below():
        with open("/proc/self/mountinfo") as mounts:
            return [line.split()[4] for line in mounts if line.split()[4].startswith(folder.rstrip("/") + "/")]

    for mount_point in sorted(mounted_below(), reverse=True):
        result = subprocess.run(["fusermount3", "-u", "-z", mount_point], capture_output=True, text=True,
                                timeout=PATIENCE_SECONDS)
        # The portal may have ended, and its mount gone with it, since the list was read.
        if result.returncode != 0 and mount_point in mounted_below():
            raise RuntimeError(f"{mount_point} stays mounted: {result.stderr.strip()}")
    shutil.rmtree(folder)


def clean_environment(folder):
    """The test's environment without a session's variables, with a runtime and a
    temporary folder of its own in folder."""
    env = {name: value for name, value in os.environ.items() if name not in SESSION_VARIABLES}
    env["XDG_RUNTIME_DIR"] = private_folder(os.path.join(folder, "runtime"))
    env["TMPDIR"] = private_folder(os.path.join(folder, "tmp"))
    return env


def start_session_bus(processes, env):
    """Starts a session bus whose services run in env, and returns its address."""
    bus = processes.start(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"], env,
                          stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    assert address, f"the session bus did not start (status {bus.poll()})"
    return address


# Where programs look for data while XDG_DATA_DIRS is unset.
DEFAULT_DATA_DIRS = "/usr/local/share:/usr/share"


def data_dirs(env):
    """The session's data folders, the first looked in first."""
    return env.get("XDG_DATA_DIRS", DEFAULT_DATA_DIRS).split(":")


def put_data_dir_first(env, folder):
    """Has the session look for data in folder before its other data folders."""
    env["XDG_DATA_DIRS"] = ":".join([folder, *(other for other in data_dirs(env) if other != folder)])


def install_template(template, path, values, program):
    """Writes at path what an install makes of the file template: program as what its Exec=
    line starts, and each @NAME@ as values names it."""
    with open(template) as file:
        text = re.sub(r"^Exec=\S+", f"Exec={program}", file.read(), flags=re.MULTILINE)
    text = re.sub(r"@(\w+)@", lambda name: values[name[1]], text)
    private_folder(os.path.dirname(path))
    with open(path, "w") as file:
        file.write(text)


def tell_bus_of(env, variables):
    """Passes variables (the display's, the session's) on to the programs that the session
    bus of env starts, as a session manager does."""
    subprocess.run(["dbus-update-activation-environment", *(f"{name}={value}" for name, value in variables.items())],
                   env=env, check=True, capture_output=True, timeout=PATIENCE_SECONDS)


def enable_accessibility(env):
    """Turns accessibility on for the session, as a screen reader does when it starts."""
    subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                    "--method", "org.freedesktop.DBus.Properties.Set", "org.a11y.Status", "IsEnabled", "<true>"],
                   env=env, check=True, stdout=subprocess.DEVNULL, timeout=PATIENCE_SECONDS)


def read_dialog(env, pid, previous=None):
    """The dialog of process pid as a screen reader finds it: (role, name, read-only,
    text) for the dialog and each control in it, once its saying is other than previous."""
    return [tuple(fields[:4]) for fields in accessible_dialog(env, pid, previous)]


def dialog_size(env, pid):
    """The size of the dialog of process pid, without what the desktop or Qt draws round it
    (width, height, in logical pixels), as a screen reader finds it."""
    return tuple(int(length) for length in accessible_dialog(env, pid)[0][4].split("x"))


def accessible_dialog(env, pid, previous=None):
    command = [SYSTEM_PYTHON, os.path.join(HERE, "accessible-dialog.py"), str(pid)]
    if previous is not None:
        command.append(previous)
    # pyatspi keeps its first bus for good: a process of its own for each reading.
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=2 * PATIENCE_SECONDS)
    assert result.returncode == 0, result.stderr
    return [line.split("\t") for line in result.stdout.splitlines()]


def saying_in(dialog):
    return next(text for role, _, _, text in dialog if role == "text")


# The clock second the pinned tests start Pondermill at; a slow start-up may carry it into
# the next one.
PINNED_SECOND = datetime.datetime(2026, 12, 15, 10, 0, 0, tzinfo=datetime.timezone.utc)


def libfaketime():
    files = subprocess.run(["dpkg", "-L", "libfaketime"], check=True, capture_output=True, text=True).stdout
    return next(path for path in files.splitlines() if path.endswith("/libfaketime.so.1"))


def at_pinned_second(env, frozen=False):
    """env with the calendar clock starting at the pinned second (UTC); it runs on from
    there, or stands still there where frozen, and the monotonic clock is left alone, so
    Qt's timers keep working."""
    start = "" if frozen else "@"
    return dict(env, LD_PRELOAD=libfaketime(), FAKETIME=start + PINNED_SECOND.strftime("%Y-%m-%d %H:%M:%S"),
                FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC")


def sayings_at(pondermill_say, second, count=1):
    """The first count sayings of a window opened at second, as pondermill-say prints them."""
    return subprocess.run([pondermill_say, "--at", f"@{second}", "-n", str(count)], check=True, capture_output=True,
                          text=True).stdout.splitlines()


def saying_at(pondermill_say, second):
    """The first saying of a window opened at second."""
    return sayings_at(pondermill_say, second)[0]


def expect_pinned_sayings(pondermill_say, sayings):
    """The sayings a dialog started at the pinned second showed are the first ones that
    pondermill-say prints for that second or the next."""
    printed = {}
    for offset in (0, 1):
        second = int(PINNED_SECOND.timestamp()) + offset
        printed[second] = sayings_at(pondermill_say, second, len(sayings))
        if printed[second] == list(sayings):
            return
    raise AssertionError(f"the dialog showed {list(sayings)}, but pondermill-say prints {printed}")
