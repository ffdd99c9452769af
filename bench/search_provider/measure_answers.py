#!/usr/bin/python3
"""Answer times of the desktop search provider, as a desktop waits for them: one call to
GNOME Shell's GetInitialResultSet and one to GetResultMetas for what it found, on a
session bus of the benchmark's own. Each kind of question is timed warm (the provider
running) and from a bus start (the provider gone, so the bus starts it for the call),
round after round, interleaved with one pondermill-say call of the same kind, so that
all of them meet the same machine. Prints the medians, their ratios to pondermill-say's,
and checks the targets: the saying of now within 100 ms, a search within 300 ms, from a
bus start too. Exits 1 when one is missed.
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from gi.repository import Gio, GLib

BUS_NAME = "org.pondermill.Pondermill.SearchProvider"
OBJECT_PATH = "/" + BUS_NAME.replace(".", "/")
GNOME = "org.gnome.Shell.SearchProvider2"

# What is asked, the pondermill-say call that does the same work, and the target in ms.
QUESTIONS = (
    ("saying of now", ["saying"], [], 100),
    ("search, found in minutes", ["zebra"], ["--find", "zebra", "--to", "+WEEK"], 300),
    # No hit within December 2026's weeks: every second of the week is tried.
    ("search, a week tried", ["bitter", "lunatic"], ["--find", "bitter lunatic", "--to", "+WEEK"], 300),
    ("text no saying holds", ["zebra1"], ["--find", "zebra1", "--to", "+WEEK"], 300),
)
WEEK_SECONDS = 7 * 86400


def start_bus(folder, provider):
    services = os.path.join(folder, "dbus-1", "services")
    os.makedirs(services)
    with open(os.path.join(services, f"{BUS_NAME}.service"), "w") as file:
        file.write(f"[D-BUS Service]\nName={BUS_NAME}\nExec={provider}\n")
    env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update(XDG_DATA_HOME=folder, XDG_DATA_DIRS=folder)
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"], env=env,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                           start_new_session=True)
    address = bus.stdout.readline().strip()
    connection = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)
    return bus, connection


def call(connection, method, arguments, reply):
    return connection.call_sync(BUS_NAME, OBJECT_PATH, GNOME, method, arguments, GLib.VariantType(reply),
                                Gio.DBusCallFlags.NONE, -1, None).unpack()[0]


def answer_ms(connection, terms):
    """One answer as a desktop waits for it: the results, and the metas of what they found."""
    start = time.perf_counter()
    ids = call(connection, "GetInitialResultSet", GLib.Variant("(as)", (terms,)), "(as)")
    if ids:
        call(connection, "GetResultMetas", GLib.Variant("(as)", (ids,)), "(aa{sv})")
    return (time.perf_counter() - start) * 1000.0


def provider_pid(connection):
    try:
        return connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "GetConnectionUnixProcessID", GLib.Variant("(s)", (BUS_NAME,)),
                                    GLib.VariantType("(u)"), Gio.DBusCallFlags.NONE, -1, None).unpack()[0]
    except GLib.Error:
        return None


def end_provider(connection):
    """Ends the provider the bus started, and waits until its name is free."""
    pid = provider_pid(connection)
    if pid is not None:
        os.kill(pid, signal.SIGTERM)
    while provider_pid(connection) is not None:
        time.sleep(0.01)


def say_ms(pondermill_say, arguments):
    now = int(time.time())
    command = [pondermill_say, *(f"@{now + WEEK_SECONDS - 1}" if argument == "+WEEK" else argument
                                 for argument in arguments)]
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, check=False)
    return (time.perf_counter() - start) * 1000.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("provider", help="pondermill-search-provider to time")
    parser.add_argument("pondermill_say", help="pondermill-say to compare with")
    parser.add_argument("--rounds", type=int, default=20, help="measured rounds (default 20)")
    arguments = parser.parse_args()

    times = {(name, kind): [] for name, *_ in QUESTIONS for kind in ("warm", "bus start", "pondermill-say")}
    with tempfile.TemporaryDirectory() as folder:
        bus, connection = start_bus(folder, arguments.provider)
        try:
            answer_ms(connection, ["saying"])
            for _ in range(arguments.rounds):
                for name, terms, say_arguments, _ in QUESTIONS:
                    end_provider(connection)
                    times[name, "bus start"].append(answer_ms(connection, terms))
                    times[name, "warm"].append(answer_ms(connection, terms))
                    times[name, "pondermill-say"].append(say_ms(arguments.pondermill_say, say_arguments))
        finally:
            end_provider(connection)
            connection.close_sync(None)
            bus.terminate()
            bus.wait()

    missed = False
    print(f"{arguments.rounds} rounds, interleaved; medians in ms (ratio to one pondermill-say call):")
    for name, _, say_arguments, target in QUESTIONS:
        say = statistics.median(times[name, "pondermill-say"])
        warm = statistics.median(times[name, "warm"])
        cold = statistics.median(times[name, "bus start"])
        met = max(warm, cold) <= target
        missed |= not met
        print(f"  {name:30} warm {warm:6.1f} ({warm / say:4.2f})  bus start {cold:6.1f} ({cold / say:4.2f})  "
              f"pondermill-say {' '.join(say_arguments) or '(no options)'}: {say:6.1f}  "
              f"target {target} ms: {'met' if met else 'MISSED'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
