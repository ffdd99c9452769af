#!/usr/bin/python3
"""Times --find and --whence of two builds of pondermill-say side by side.

Runs alternate between the builds (old, new, old, new, ...) so that a machine that grows
busier or quieter weighs on both alike; prints each build's median wall and CPU time and
the ratio old / new. The texts cover each kind: one that no template can hold, one that a
few can, one that 32 or more can, and ones with millions of hits.

Usage: compare-times.py OLD_PONDERMILL_SAY NEW_PONDERMILL_SAY [--runs N] [--quick]
--quick searches one calendar year instead of the whole clock.
"""
import argparse
import os
import resource
import statistics
import subprocess
import time

YEAR = ["--from", "2026-01-01 00:00:00Z", "--to", "2026-12-31 23:59:59Z"]
WHOLE_CLOCK = ["--from", "@0"]
ALL_HITS = ["-n", "100000000000"]

# (what it is, arguments besides the range, whether the range applies)
SEARCHES = [
    ("no template can hold it", ["--find", "t.zq"], True),
    ("no template can hold it", ["--find", "xylophone"], True),
    ("one template can hold it", ["--find", "rarely are we the cat"] + ALL_HITS, True),
    ("32 templates can hold it", ["--find", "g t"] + ALL_HITS, True),
    ("millions of hits on the whole clock", ["--find", "cucumber"] + ALL_HITS, True),
    ("millions of hits on the whole clock", ["--find", "justice"] + ALL_HITS, True),
    ("whence, composed", ["--whence", "It is courageous when an urchin is thought of."], False),
    ("whence, composed", ["--whence", "Often we are the mouse; rarely are we the cat."], False),
]


def timed(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    with open(os.devnull, "wb") as devnull:
        subprocess.run(command, stdout=devnull, stderr=devnull, check=False)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--quick", action="store_true")
    options = parser.parse_args()
    os.environ["TZ"] = "UTC"
    clock = YEAR if options.quick else WHOLE_CLOCK

    print(f"{'search':<60} {'old wall':>9} {'new wall':>9} {'ratio':>7} {'old cpu':>9} {'new cpu':>9}")
    for kind, arguments, ranged in SEARCHES:
        command = arguments + (clock if ranged else [])
        times = {"old": [], "new": []}
        for _ in range(options.runs):
            for side in ("old", "new"):
                times[side].append(timed([getattr(options, side)] + command))
        wall = {side: statistics.median(w for w, _ in runs) for side, runs in times.items()}
        cpu = {side: statistics.median(c for _, c in runs) for side, runs in times.items()}
        label = f"{arguments[1]!r} ({kind})"
        print(f"{label:<60} {wall['old']:8.3f}s {wall['new']:8.3f}s {wall['old'] / wall['new']:6.1f}x "
              f"{cpu['old']:8.2f}s {cpu['new']:8.2f}s", flush=True)


if __name__ == "__main__":
    main()
