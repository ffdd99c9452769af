"""Programs a test starts, each in a process group of its own so that whatever it started
in turn goes with it, and waiting on evidence with a deadline."""
import os
import signal
import subprocess
import time

# How long a test waits for something a loaded machine may be slow to show.
PATIENCE_SECONDS = 60


def wait_until(what, check, patience=PATIENCE_SECONDS):
    """Calls check until it returns something true, and returns that; fails the test,
    naming what, when the deadline passes first."""
    deadline = time.monotonic() + patience
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise AssertionError(f"{what}: not within {patience} s")
        # A pause between two looks at the evidence, not a wait in its place: the deadline,
        # not this, bounds how long the test waits.
        time.sleep(0.05)


def has_ended(process):
    return process.poll() is not None


def wait_for_exit(process, patience=PATIENCE_SECONDS):
    """The exit status of process once it has ended."""
    try:
        return process.wait(timeout=patience)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"process {process.pid} ({process.args[0]}) did not end within {patience} s") from None


class Processes:
    """Starts programs and stops every one of them, with the groups they made, at the end."""

    def __init__(self):
        self.started = []

    def start(self, command, env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options):
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr,
                                   start_new_session=True, **options)
        self.started.append(process)
        return process

    def stop(self, process):
        """Asks process and its group to end, and kills them when they do not in time."""
        for signal_number in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(process.pid, signal_number)
            except ProcessLookupError:
                pass
            try:
                process.wait(timeout=10)
                break
            except subprocess.TimeoutExpired:
                continue
        # What the group started may still be ending.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def stop_all(self):
        while self.started:
            self.stop(self.started.pop())
