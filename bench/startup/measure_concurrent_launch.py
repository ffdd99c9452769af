#!/usr/bin/python3
"""Times launches of Pondermill started together on the current X display and session bus:
in each round COPIES copies start at once, one shows its window and the others, meeting it
while it is still starting, end; each of those is timed from its start to its exit. With
two programs the rounds alternate between them, so that both meet the same load. Prints the
median and the longest time of each program's launches that ended.
"""
import argparse
import statistics
import subprocess
import sys
import time

from measure_startup import WINDOW_TIMEOUT_SECONDS, stop, wait_for_map, watch_maps

COPIES = 10


def round_of_launches(connection, program):
    """Starts COPIES copies of program at once; gives the seconds each that ended took."""
    started = time.monotonic()
    copies = [subprocess.Popen([program]) for _ in range(COPIES)]
    wait_for_map(connection, time.monotonic() + WINDOW_TIMEOUT_SECONDS)
    ended = {}
    deadline = time.monotonic() + WINDOW_TIMEOUT_SECONDS
    # All but the one that shows the window end; it is stopped once they have.
    while len(ended) < COPIES - 1 and time.monotonic() < deadline:
        for copy in copies:
            if copy.pid not in ended and copy.poll() is not None:
                if copy.returncode != 0:
                    raise RuntimeError(f"a launch ended with status {copy.returncode}")
                ended[copy.pid] = time.monotonic() - started
        time.sleep(0.002)
    for copy in copies:
        if copy.poll() is None:
            stop(copy)
    if len(ended) != COPIES - 1:
        raise RuntimeError(f"{COPIES - len(ended)} copies kept running")
    return list(ended.values())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", nargs="+", help="one program, or two to compare")
    parser.add_argument("--rounds", type=int, default=10, help="rounds of launches per program (default 10)")
    arguments = parser.parse_args()

    connection = watch_maps()
    times = {program: [] for program in arguments.programs}
    for _ in range(arguments.rounds):
        for program in arguments.programs:
            times[program] += round_of_launches(connection, program)
    for program, seconds in times.items():
        print(f"{program}: {len(seconds)} launches that met a starting copy, start to exit: "
              f"median {1000 * statistics.median(seconds):.0f} ms, longest {1000 * max(seconds):.0f} ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
