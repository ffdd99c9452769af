#!/usr/bin/python3
"""Start-up cost of dialog programs on the current X display (run it with no window
manager): the time from launch until the program's first top-level window is mapped,
and the program's peak resident memory (VmHWM) once that window is shown. The CPU
time the program has used when mapped is shown beside, as it suffers less than the
wall-clock time when other work competes for the machine.

Programs are run interleaved, each run with a fresh XDG_RUNTIME_DIR so that no
single-instance lock carries over. Prints median and spread per program and checks
the program against the baseline by their medians: at most --time-margin slower (a
fraction) and at most --memory-margin MiB larger. Exits 1 when a target is missed.
"""
import argparse
import os
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

# Long enough for the first paint after mapping, whose allocations belong to start-up.
SETTLE_SECONDS = 0.3
WINDOW_TIMEOUT_SECONDS = 20


def watch_maps():
    """A connection to the current display that hears of every top-level window mapped."""
    connection = display.Display()
    connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    connection.sync()
    return connection


def wait_for_map(connection, deadline):
    """Returns the monotonic time of the next MapNotify of a top-level window."""
    while True:
        while connection.pending_events():
            event = connection.next_event()
            if event.type == X.MapNotify:
                return time.monotonic()
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError("no window was mapped")
        select.select([connection.fileno()], [], [], remaining)


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError(f"no VmHWM for process {pid}")


def cpu_milliseconds(pid):
    """CPU time used so far by all threads of the process, in milliseconds."""
    total_ns = 0
    for thread in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{thread}/schedstat") as schedstat:
            total_ns += int(schedstat.read().split()[0])
    return total_ns / 1e6


def stop(process):
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure_once(connection, program):
    """One launch: (milliseconds until mapped, CPU milliseconds until mapped, peak memory in KiB)."""
    runtime_dir = tempfile.mkdtemp(prefix="startup-bench-")
    try:
        while connection.pending_events():
            connection.next_event()
        launched = time.monotonic()
        process = subprocess.Popen([program], env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir))
        try:
            mapped = wait_for_map(connection, launched + WINDOW_TIMEOUT_SECONDS)
            cpu = cpu_milliseconds(process.pid)
            time.sleep(SETTLE_SECONDS)
            if process.poll() is not None:
                raise RuntimeError(f"{program} ended with status {process.returncode} while being measured")
            return (mapped - launched) * 1000.0, cpu, peak_memory_kib(process.pid)
        finally:
            stop(process)
    finally:
        shutil.rmtree(runtime_dir, ignore_errors=True)


def spread(values):
    quartiles = statistics.quantiles(values, n=4)
    return statistics.median(values), quartiles[0], quartiles[2], min(values), max(values)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("program", help="the program to check")
    parser.add_argument("baseline", help="the program to compare it with")
    parser.add_argument("--runs", type=int, default=20, help="measured runs per program (default 20)")
    parser.add_argument("--warm-up", type=int, default=2, help="unmeasured runs per program first (default 2)")
    parser.add_argument("--time-margin", type=float, default=0.10, help="allowed extra start-up time, a fraction (default 0.10)")
    parser.add_argument("--memory-margin", type=float, default=2.0, help="allowed extra peak memory in MiB (default 2)")
    arguments = parser.parse_args()

    connection = watch_maps()
    programs = [arguments.program, arguments.baseline]
    times = ([], [])
    cpu_times = ([], [])
    memories = ([], [])
    for run in range(arguments.warm_up + arguments.runs):
        # Alternate which goes first, so that neither always follows the other.
        for index in (0, 1) if run % 2 == 0 else (1, 0):
            milliseconds, cpu, kib = measure_once(connection, programs[index])
            if run >= arguments.warm_up:
                times[index].append(milliseconds)
                cpu_times[index].append(cpu)
                memories[index].append(kib / 1024.0)

    print(f"{arguments.runs} runs each, interleaved; median [quartiles] (min to max)")
    for index, program in enumerate(programs):
        time_median, time_q1, time_q3, time_min, time_max = spread(times[index])
        cpu_median, cpu_q1, cpu_q3, cpu_min, cpu_max = spread(cpu_times[index])
        memory_median, memory_q1, memory_q3, memory_min, memory_max = spread(memories[index])
        print(f"  {program}")
        print(f"    until mapped: {time_median:7.1f} ms  [{time_q1:.1f} to {time_q3:.1f}]  ({time_min:.1f} to {time_max:.1f})")
        print(f"    CPU by then:  {cpu_median:7.1f} ms  [{cpu_q1:.1f} to {cpu_q3:.1f}]  ({cpu_min:.1f} to {cpu_max:.1f})")
        print(f"    peak memory:  {memory_median:7.2f} MiB [{memory_q1:.2f} to {memory_q3:.2f}] ({memory_min:.2f} to {memory_max:.2f})")

    time_ratio = statistics.median(times[0]) / statistics.median(times[1]) - 1.0
    memory_excess = statistics.median(memories[0]) - statistics.median(memories[1])
    time_ok = time_ratio <= arguments.time_margin
    memory_ok = memory_excess <= arguments.memory_margin
    print(f"time:   {time_ratio * 100:+.1f}% against the baseline (target at most {arguments.time_margin * 100:+.0f}%): {'met' if time_ok else 'MISSED'}")
    print(f"memory: {memory_excess:+.2f} MiB against the baseline (target at most {arguments.memory_margin:+.1f} MiB): {'met' if memory_ok else 'MISSED'}")
    return 0 if time_ok and memory_ok else 1


if __name__ == "__main__":
    sys.exit(main())
