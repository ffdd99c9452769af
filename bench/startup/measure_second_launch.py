#!/usr/bin/python3
"""Time of a second launch of Pondermill on the current X display and session bus: from
launch to exit, while a first copy runs, timed by hyperfine. The second launches are
given an X display and a Wayland display that do not exist, so a launch that tried to
open a display would fail, and hyperfine with it. Prints the median and spread and
checks the median against --target. Exits 1 when it is missed.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

from measure_startup import WINDOW_TIMEOUT_SECONDS, stop, wait_for_map, watch_maps


def missing_x_display():
    number = 900
    while os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
        number += 1
    return f":{number}"


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the program to time")
    parser.add_argument("--runs", type=int, default=30, help="measured launches (default 30)")
    parser.add_argument("--target", type=float, default=50.0, help="the median to stay within, in ms (default 50)")
    arguments = parser.parse_args()

    connection = watch_maps()
    first = subprocess.Popen([arguments.program])
    try:
        wait_for_map(connection, time.monotonic() + WINDOW_TIMEOUT_SECONDS)
        with tempfile.TemporaryDirectory() as folder:
            results = os.path.join(folder, "results.json")
            environment = dict(os.environ, DISPLAY=missing_x_display(), WAYLAND_DISPLAY="no-such-wayland-display")
            subprocess.run(["hyperfine", "--shell=none", "--warmup", "3", "--runs", str(arguments.runs),
                            "--style", "none", "--export-json", results, arguments.program],
                           env=environment, check=True, stdout=subprocess.DEVNULL)
            with open(results) as file:
                times = [seconds * 1000.0 for seconds in json.load(file)["results"][0]["times"]]
        if first.poll() is not None:
            raise RuntimeError(f"the first copy ended with status {first.returncode} while being measured")
    finally:
        stop(first)

    median = statistics.median(times)
    met = median <= arguments.target
    print(f"second launch, launch to exit, {len(times)} runs: median {median:.1f} ms ({min(times):.1f} to {max(times):.1f}), "
          f"without opening a display")
    print(f"target: at most {arguments.target:.0f} ms: {'met' if met else 'MISSED'}")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
