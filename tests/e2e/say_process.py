"""pondermill-say run as a real process: one call run to its end, or a process started and
stopped by the test's `processes` whatever happens; a pseudo-terminal for its stderr; the
forms of the lines it prints; and what the kernel tells about it."""
import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import termios
import time

PREFIX = "pondermill-say: "
# One line on stderr: the prefix, no control characters, a newline.
ERROR_LINE = r"\A" + re.escape(PREFIX) + r"[^\x00-\x1f\x7f]+\n\Z"
# A hit as a search prints it.
HIT_LINE = rb"@\d+\t\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}(\d\d)?\t[^\t\n]+\.\n"
# What a search shows on a terminal while it runs, each line after ERASE.
PROGRESS_LINE = rb"pondermill-say: \d+\.\d% searched, up to \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}, \d+ found"
ERASE = b"\r\x1b[K"
# A search with hits all along (one a minute of the clock, gigabytes over all of it): on a
# pipe it goes on only as fast as the test reads, so it lasts as long as a test needs on
# any machine.
MANY_HITS = ["--find", "love", "--from", "@0", "-n", "1000000000"]
# How a test lets a search go on while it waits for the terminal: this much of its output
# each time the terminal has shown nothing new for this long. At most 1.6 MB a second: the
# clock's hits would take an hour, so the search never runs out while a test waits.
PACED_BYTES = 16384
PACE_SECONDS = 0.01
# Generous: a run that has not ended by then hangs, whatever the machine's speed (or
# sanitizer).
TIMEOUT_SECONDS = 120


class Say:
    """pondermill-say at path; what it starts, processes stops at the end of the test
    (without processes, it only runs calls to their end)."""

    def __init__(self, path, processes=None):
        self.path = path
        self.processes = processes

    def run(self, arguments, environment=None, text=True, **options):
        """One call to its end, its output (on pipes unless given) as text or as bytes."""
        options.setdefault("stdout", subprocess.PIPE)
        options.setdefault("stderr", subprocess.PIPE)
        return subprocess.run([self.path, *arguments], text=text, env=dict(os.environ, **(environment or {})),
                              timeout=TIMEOUT_SECONDS, **options)

    def start(self, arguments, environment=None, stdout=subprocess.PIPE, stderr=None, **options):
        """Starts it with stdout on a pipe and stderr as the test's (where a sanitizer's
        report shows), as on a terminal that can erase lines. An environment variable
        given as None is unset."""
        env = dict(os.environ, TERM="xterm")
        for name, value in (environment or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        # Unbuffered: communicate with a timeout reads on past what a buffer took in.
        return self.processes.start([self.path, *arguments], env, stdout=stdout, stderr=stderr, bufsize=0, **options)

    def saying_of(self, second):
        return self.run(["--seed", str(second)]).stdout.rstrip("\n")

    def address_space_at_start(self):
        """The address space it takes to print sayings, in KiB."""
        reader, writer = os.pipe()
        with os.fdopen(reader, "rb") as output:
            printing = self.start(["--seed", "1", "-n", "1000000000"], stdout=writer)
            os.close(writer)
            try:
                output.read(1)  # it runs
                with open(f"/proc/{printing.pid}/status") as status:
                    return int(re.search(r"^VmPeak:\s+(\d+) kB", status.read(), re.MULTILINE)[1])
            finally:
                self.processes.stop(printing)


def case_id(value):
    """A case's name in the test's id: a command line or an environment's settings as
    written, cut short where long, and other values as pytest names them."""
    if isinstance(value, list):
        text = " ".join(value) or "nothing"
    elif isinstance(value, dict):
        text = " ".join(f"{name}={setting}" for name, setting in value.items()) or "as it is"
    elif isinstance(value, str):
        text = value
    else:
        return None
    return text if len(text) <= 40 else text[:37] + "..."


def utc_line(second, saying):
    """The line a search prints for a hit at second, in UTC."""
    stamp = time.strftime("%Y-%m-%d %H:%M:%S +0000", time.gmtime(second))
    return f"@{second}\t{stamp}\t{saying}\n"


def wait_until_writing_waits(process, reader):
    """Until process waits to write (in write on a blocking pipe, in poll on a non-blocking
    one), as the kernel tells; where it does not tell, until the pipe stops filling.
    Between two looks it waits for the process to end; if it does, the caller's checks
    tell how."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    held = 0
    while True:
        was_held, held = held, struct.unpack("i", fcntl.ioctl(reader, termios.FIONREAD, b"\0\0\0\0"))[0]
        with open(f"/proc/{process.pid}/wchan") as wchan_file:
            wchan = wchan_file.read()
        if "pipe_write" in wchan or "poll" in wchan or (wchan == "0" and held == was_held > 0):
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"the pipe holds {held} bytes, the program waits in {wchan}")
        try:
            process.wait(timeout=0.1)
            return
        except subprocess.TimeoutExpired:
            pass


class Terminal:
    """A pseudo-terminal for pondermill-say's output, and what it was sent. The test's
    `terminals` opens it and closes what is left open."""

    def __init__(self, columns=100):
        self.controller, self.terminal = pty.openpty()
        self.resize(columns)
        self.output = bytearray()  # grows in place: megabytes of output cost no more than their size

    def close_terminal(self):
        if self.terminal is not None:
            os.close(self.terminal)
            self.terminal = None

    def close(self):
        self.close_terminal()
        if self.controller is not None:
            os.close(self.controller)
            self.controller = None

    def resize(self, columns):
        fcntl.ioctl(self.controller, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))

    def read_until(self, done, paced=()):
        """Reads what the program sends until done(output). Searches whose stdout pipes
        are paced go on meanwhile, as far as the test reads their hits (PACED_BYTES at a
        time), and stop where it stops."""
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while not done(self.output):
            if time.monotonic() > deadline:
                raise AssertionError(f"the terminal never showed what was waited for: {self.output!r}")
            if select.select([self.controller], [], [], PACE_SECONDS if paced else 1)[0]:
                self.output += os.read(self.controller, 4096)
                continue
            for pipe in select.select(paced, [], [], 0)[0]:
                os.read(pipe.fileno(), PACED_BYTES)

    def progress_lines(self):
        return [line for line in self.output.split(ERASE) if line]

    def read_rest(self):
        """What the program sent, once it has ended."""
        self.close_terminal()  # so that reading ends where the program's output does
        while select.select([self.controller], [], [], 1)[0]:
            try:
                chunk = os.read(self.controller, 4096)
            except OSError:  # EIO: the other side is closed
                break
            if not chunk:
                break
            self.output += chunk
        self.close()
        return self.output


def showed_progress(updates=1):
    """Whether a terminal's output shows at least updates progress lines."""
    return lambda output: len(re.findall(PROGRESS_LINE, output)) >= updates
