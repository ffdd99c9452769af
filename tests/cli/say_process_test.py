"""Runs pondermill-say as a real process and checks what it prints and how it exits.

Usage: say_process_test.py PATH_TO_PONDERMILL_SAY [unittest arguments, e.g. a class name]
"""

import fcntl
import os
import pty
import re
import resource
import select
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time
import unittest

SAY = ""  # set from the command line
PREFIX = "pondermill-say: "
# One line on stderr: the prefix, no control characters, a newline.
ERROR_LINE = r"\A" + re.escape(PREFIX) + r"[^\x00-\x1f\x7f]+\n\Z"
# Generous: a run that has not ended by then hangs, whatever the machine's speed.
TIMEOUT_SECONDS = 120

SEED_1_FIRST_THREE = (
    "It is courageous when an urchin is thought of.\n"
    "A boy is a boy.  A snake is not.\n"
    "Be neat.  Rarely try to excite a foot.\n"
)


def run(arguments, environment=None, **options):
    env = dict(os.environ)
    env.update(environment or {})
    return subprocess.run([SAY, *arguments], capture_output=True, text=True, env=env,
                          timeout=TIMEOUT_SECONDS, **options)


class ExactOutput(unittest.TestCase):
    def test_known_seeds_give_known_sayings(self):
        cases = [
            (["--seed", "1", "-n", "3"], SEED_1_FIRST_THREE),
            (["--trace", "--seed", "1", "-n", "3"],
             "41\t4\tIt is courageous when an urchin is thought of.\n"
             "40\t3\tA boy is a boy.  A snake is not.\n"
             "30\t5\tBe neat.  Rarely try to excite a foot.\n"),
            (["--seed", "50"], "The same holds for all things similar.\n"),
            (["--seed", "50", "--trace"], "13\t7\tThe same holds for all things similar.\n"),
            (["--seed", "66"],
             "Idiots can either surround the canned food or rejuvenate the antidote, but not both.\n"),
        ]
        for arguments, expected in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, expected, ""))

    def test_a_time_gives_the_sayings_of_its_second(self):
        cases = [
            (["--at", "@1"], {}),
            (["--at", "@4294967297"], {}),
            (["--at", "1970-01-01 00:00:01Z"], {"TZ": "Asia/Tokyo"}),
            (["--at", "1970-01-01 00:00:01"], {"TZ": "UTC"}),
            (["--at", "1970-01-01 01:00:01"], {"TZ": "Europe/Berlin"}),
        ]
        for arguments, environment in cases:
            with self.subTest(arguments=arguments, environment=environment):
                result = run([*arguments, "-n", "3"], environment)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, SEED_1_FIRST_THREE, ""))

    def test_a_time_gives_the_sayings_of_the_seed_it_names(self):
        cases = [
            # Clocks went back an hour, both times standard time: the earlier occurrence.
            ("2014-10-26 01:30:00", {"TZ": "Europe/Simferopol"}, 1414272600),
            ("2007-12-09 02:40:00", {"TZ": "America/Caracas"}, 1197182400),
            # UTC is POSIX time, even where the zone's clock counts leap seconds.
            ("2020-01-01 00:00:00Z", {"TZ": "right/UTC"}, 1577836800),
            ("@-9223372036854775808", {}, 0),
        ]
        for time_text, environment, seed in cases:
            with self.subTest(time=time_text, environment=environment):
                at = run(["--at", time_text, "-n", "3"], environment)
                seeded = run(["--seed", str(seed), "-n", "3"])
                self.assertEqual((at.returncode, at.stderr), (0, ""))
                self.assertEqual(at.stdout, seeded.stdout)

    def test_many_sayings_continue_one_sequence(self):
        three = run(["--seed", "9", "-n", "3"]).stdout.splitlines()
        many = run(["--seed", "9", "-n", "20000"]).stdout.splitlines()
        self.assertEqual(len(many), 20000)
        self.assertEqual(many[:3], three)
        self.assertTrue(all(line.endswith(".") for line in many))


class ClockSeed(unittest.TestCase):
    def test_a_plain_call_prints_one_saying(self):
        result = run([])
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertRegex(result.stdout, r"\A[^\n]{1,83}\.\n\Z")

    def test_a_plain_call_shows_what_a_dialog_opened_in_this_second_shows(self):
        before = int(time.time())
        saying = run([]).stdout
        after = int(time.time())
        seconds_sayings = [run(["--seed", str(second % 2**32)]).stdout for second in range(before, after + 1)]
        self.assertIn(saying, seconds_sayings)


class BadInput(unittest.TestCase):
    def test_bad_input_gets_one_error_line_and_status_2(self):
        cases = [
            ["--bogus"],
            ["--seed", "-1"],
            ["--seed", "abc"],
            ["--seed", "4294967296"],
            ["--seed"],
            ["-n", "0"],
            ["-n", "ten"],
            ["-n", "18446744073709551616"],
            ["--at", "noon"],
            ["--at", "2026-02-30 00:00:00"],
            ["--at", "2026-13-01 00:00:00Z"],
            ["--seed", "1", "--at", "@1"],
            ["stray"],
            ["--seed", "1", "extra"],
            ["--", "extra"],
            ["--seed=", "5"],
            ["--seed", "1", "--seed", "1"],
            ["--trace=1"],
            ["--seed", "1\n2"],
            ["--seed", "\x1b]0;title\x07"],
            ["--\x1b[2J"],
            ["--at", "2016-12-31 23:59:60Z"],
            ["--at", "@99999999999999999999"],
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertRegex(result.stderr, ERROR_LINE)

    def test_help_and_version_win_over_bad_input(self):
        for arguments in [["--bogus", "--help"], ["--seed", "x", "-h"], ["stray", "--version"]]:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertRegex(result.stdout, r"\A(Usage: pondermill-say|pondermill-say \d)")

    def test_a_skipped_local_time_is_an_error(self):
        result = run(["--at", "2026-03-29 02:30:00"], {"TZ": "Europe/Berlin"})
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertIn("2026-03-29 02:30:00", result.stderr)


def saying_of(second):
    return run(["--seed", str(second)]).stdout.rstrip("\n")


def utc_line(second, saying):
    stamp = time.strftime("%Y-%m-%d %H:%M:%S +0000", time.gmtime(second))
    return f"@{second}\t{stamp}\t{saying}\n"


class Search(unittest.TestCase):
    UTC = {"TZ": "UTC"}

    def test_find_prints_the_seconds_whose_first_saying_contains_the_text(self):
        first, last = 1000, 1150
        sayings = {second: saying_of(second) for second in range(first, last + 1)}
        for text in ["the", "THE", "not.", "e, ", "zqzq"]:
            with self.subTest(text=text):
                expected = "".join(utc_line(second, saying) for second, saying in sayings.items()
                                   if text.lower() in saying.lower())
                result = run(["--find", text, "--from", f"@{first}", "--to", f"@{last}", "-n", "1000"], self.UTC)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0 if expected else 1, expected, ""))

    def test_find_stops_after_k_hits_and_includes_both_ends(self):
        everything = run(["--find", ".", "--from", "@7", "--to", "@9", "-n", "5"], self.UTC)
        self.assertEqual(everything.stdout, "".join(utc_line(s, saying_of(s)) for s in (7, 8, 9)))
        two = run(["--find", ".", "--from", "@7", "-n", "2"], self.UTC)
        self.assertEqual(two.stdout, "".join(utc_line(s, saying_of(s)) for s in (7, 8)))
        one = run(["--find", ".", "--from", "1970-01-01 01:00:07", "--to", "@8"], {"TZ": "Europe/Berlin"})
        self.assertEqual(one.stdout, f"@7\t1970-01-01 01:00:07 +0100\t{saying_of(7)}\n")

    def test_whence_prints_every_second_and_its_twin(self):
        saying = "It is courageous when an urchin is thought of."
        for given in [saying, saying[:-1]]:
            with self.subTest(given=given):
                result = run(["--whence", given], self.UTC)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                lines = result.stdout.splitlines(keepends=True)
                self.assertIn(utc_line(1, saying), lines)
                self.assertIn(utc_line(1 + 2**31, saying), lines)
                seconds = [int(line.split("\t")[0][1:]) for line in lines]
                self.assertEqual(seconds, sorted(seconds))
        traced = run(["--whence", saying, "--to", "@1", "--trace"], self.UTC)
        self.assertEqual(traced.stdout, f"@1\t1970-01-01 00:00:01 +0000\t41\t4\t{saying}\n")

    def test_whence_finds_nothing_for_a_saying_never_shown(self):
        for saying in ["It is courageous when an urchin is thought of..", "it is courageous when an urchin is thought of."]:
            with self.subTest(saying=saying):
                result = run(["--whence", saying])
                self.assertEqual((result.returncode, result.stdout, result.stderr), (1, "", ""))

    def test_bad_search_input_gets_one_error_line_and_status_2(self):
        cases = [
            ["--find", ""],
            ["--whence", ""],
            ["--find", "a", "--from", "@10", "--to", "@9"],
            ["--find", "a", "--from", "@-1"],
            ["--find", "a", "--to", "@4294967296"],
            ["--whence", "a", "--to", "2106-02-07 06:28:16Z"],
            ["--find", "a", "--seed", "1"],
            ["--whence", "a", "--at", "@1"],
            ["--find", "a", "--whence", "a"],
            ["--from", "@1"],
            ["--find", "a", "--from", "yesterday"],
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual((result.returncode, result.stdout), (2, ""))
                self.assertRegex(result.stderr, ERROR_LINE)

    def test_hits_of_a_long_search_show_at_once(self):
        say = subprocess.Popen([SAY, "--find", "love", "--from", "@0", "-n", "1000000000"], stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, text=True)
        try:
            first = say.stdout.readline()
            self.assertTrue(first.startswith("@"), first)
            self.assertIsNone(say.poll(), "the search should still be running")
        finally:
            say.kill()
            say.communicate(timeout=TIMEOUT_SECONDS)

    def test_the_local_time_carries_its_offset_from_utc(self):
        cases = [
            # Clocks went back: the same local time, an hour apart.
            (1792888200, {"TZ": "Europe/Berlin"}, "2026-10-25 02:30:00 +0200"),
            (1792891800, {"TZ": "Europe/Berlin"}, "2026-10-25 02:30:00 +0100"),
            (1792891800, {"TZ": "America/St_Johns"}, "2026-10-24 23:00:00 -0230"),
            # Liberia kept an offset in seconds until 1972.
            (0, {"TZ": "Africa/Monrovia"}, "1969-12-31 23:15:30 -004430"),
        ]
        for second, environment, local_time in cases:
            with self.subTest(second=second, environment=environment):
                result = run(["--find", ".", "--from", f"@{second}", "--to", f"@{second}"], environment)
                self.assertEqual(result.stdout, f"@{second}\t{local_time}\t{saying_of(second)}\n")

    def test_a_text_that_no_saying_can_contain_is_answered_at_once(self):
        cases = [
            (["--find", "a\tb"], "no saying can contain 'a\\tb': no saying holds '\\t'"),
            (["--find", "one\ntwo"], "no saying can contain 'one\\ntwo': no saying holds '\\n'"),
            (["--find", "caf\u00e9"], "no saying can contain 'caf\u00e9': no saying holds '\u00e9'"),
            (["--find", "in 2026"], "no saying can contain 'in 2026': no saying holds '2'"),
            (["--find", "x" * 85], "no saying can contain '" + "x" * 60 + "...': it is longer than any saying (84 characters)"),
            (["--find", "love " * 26000], "no saying can contain '" + "love " * 12 + "...': it is longer than any saying (84 characters)"),
            (["--whence", "x" * 85], "no saying can be '" + "x" * 60 + "...': it is longer than any saying (84 characters)"),
            (["--whence", "It is 2026."], "no saying can be 'It is 2026.': no saying holds '2'"),
        ]
        for arguments, told in cases:
            with self.subTest(arguments=arguments[:1] + [arguments[1][:20]]):
                # Without a --to the search would run to the clock's end.
                quiet = run([*arguments, "--from", "@0"])
                self.assertEqual((quiet.returncode, quiet.stdout, quiet.stderr), (1, "", ""))
                terminal = Terminal()
                say = start([*arguments, "--from", "@0"], stderr=terminal.terminal)
                out, _ = say.communicate(timeout=TIMEOUT_SECONDS)
                self.assertEqual((say.returncode, out), (1, b""))
                self.assertEqual(terminal.read_rest().decode(), PREFIX + told + "\r\n")


# A hit as a search prints it.
HIT_LINE = rb"@\d+\t\d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}(\d\d)?\t[^\t\n]+\.\n"
PROGRESS_LINE = rb"pondermill-say: \d+\.\d% searched, up to \d{4}-\d\d-\d\d \d\d:\d\d:\d\d [+-]\d{4}, \d+ found"
ERASE = b"\r\x1b[K"
# Searches that go on for seconds: one with hits all along, one that never finds any. Only
# template 21 can hold the second text, and its three adjectives are drawn apart, so every
# second that this template shows is tried and none holds it.
MANY_HITS = ["--find", "love", "--from", "@0", "-n", "1000000000"]
NEVER_FOUND = ["--find", "arcane, arcane", "--from", "@0"]


def wait_until_writing_waits(say, reader):
    """Until the program waits to write (in write on a blocking pipe, in poll on a
    non-blocking one), as the kernel tells; where it does not tell, until the pipe stops
    filling. Between two looks it waits for the program to end; if it does, the caller's
    checks tell how."""
    deadline = time.monotonic() + TIMEOUT_SECONDS
    held = 0
    while True:
        was_held, held = held, struct.unpack("i", fcntl.ioctl(reader, termios.FIONREAD, b"\0\0\0\0"))[0]
        with open(f"/proc/{say.pid}/wchan") as wchan_file:
            wchan = wchan_file.read()
        if "pipe_write" in wchan or "poll" in wchan or (wchan == "0" and held == was_held > 0):
            return
        if time.monotonic() > deadline:
            raise AssertionError(f"the pipe holds {held} bytes, the program waits in {wchan}")
        try:
            say.wait(timeout=0.1)
            return
        except subprocess.TimeoutExpired:
            pass


def start(arguments, environment=None, **options):
    """Starts pondermill-say with stdout on a pipe, as on a terminal that can erase lines.
    An environment variable given as None is unset."""
    env = dict(os.environ, TERM="xterm")
    for name, value in (environment or {}).items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value
    options.setdefault("stdout", subprocess.PIPE)
    # Unbuffered: communicate with a timeout reads on past what a buffer took in.
    return subprocess.Popen([SAY, *arguments], env=env, bufsize=0, **options)


def start_never_found(environment=None, **options):
    """Starts the search that never finds anything on one processor: the whole clock then
    takes its seconds even on a quiet, fast machine, time enough for several progress
    lines."""
    one_processor = {min(os.sched_getaffinity(0))}
    return start(NEVER_FOUND, environment, preexec_fn=lambda: os.sched_setaffinity(0, one_processor), **options)


class Terminal:
    """A pseudo-terminal for pondermill-say's stderr, and what it was sent."""

    def __init__(self, columns=100):
        self.controller, self.terminal = pty.openpty()
        self.resize(columns)
        self.output = bytearray()  # grows in place: megabytes of output cost no more than their size

    def resize(self, columns):
        fcntl.ioctl(self.controller, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))

    def read_until(self, done):
        deadline = time.monotonic() + TIMEOUT_SECONDS
        while not done(self.output):
            if time.monotonic() > deadline:
                raise AssertionError(f"the terminal never showed what was waited for: {self.output!r}")
            if select.select([self.controller], [], [], 1)[0]:
                self.output += os.read(self.controller, 4096)

    def progress_lines(self):
        return [line for line in self.output.split(ERASE) if line]

    def read_rest(self):
        """What the program sent, once it has ended."""
        os.close(self.terminal)  # so that reading ends where the program's output does
        while select.select([self.controller], [], [], 1)[0]:
            try:
                chunk = os.read(self.controller, 4096)
            except OSError:  # EIO: the other side is closed
                break
            if not chunk:
                break
            self.output += chunk
        os.close(self.controller)
        return self.output


def showed_progress(updates=1):
    return lambda output: len(re.findall(PROGRESS_LINE, output)) >= updates


class Signals(unittest.TestCase):
    SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]

    def assert_whole_hits(self, output):
        self.assertRegex(output, rb"\A(" + HIT_LINE + rb")*\Z")

    def test_a_signal_early_ends_the_search_by_that_signal_between_two_lines(self):
        for sent in self.SIGNALS:
            with self.subTest(signal=sent.name):
                terminal = Terminal()
                say = start(MANY_HITS, stderr=terminal.terminal)
                first = say.stdout.readline()  # the search runs
                say.send_signal(sent)
                rest, _ = say.communicate(timeout=TIMEOUT_SECONDS)
                self.assertEqual(say.returncode, -sent)
                self.assert_whole_hits(first + rest)
                progress = terminal.read_rest()
                self.assertTrue(progress == b"" or progress.endswith(ERASE), progress)

    def test_a_signal_late_erases_the_progress_line_and_ends_the_search_by_that_signal(self):
        for sent in self.SIGNALS:
            with self.subTest(signal=sent.name):
                terminal = Terminal()
                say = start_never_found(stderr=terminal.terminal)
                terminal.read_until(showed_progress())
                say.send_signal(sent)
                out, _ = say.communicate(timeout=TIMEOUT_SECONDS)
                self.assertEqual((say.returncode, out), (-sent, b""))
                progress = terminal.read_rest()
                self.assertRegex(progress, rb"\A" + re.escape(ERASE) + PROGRESS_LINE)
                self.assertTrue(progress.endswith(ERASE), progress)

    def test_without_a_terminal_a_signal_leaves_stderr_empty(self):
        say = start(MANY_HITS, stderr=subprocess.PIPE)
        say.stdout.readline()
        say.send_signal(signal.SIGINT)
        _, err = say.communicate(timeout=TIMEOUT_SECONDS)
        self.assertEqual((say.returncode, err), (-signal.SIGINT, b""))

    def test_a_signal_ignored_at_start_stays_ignored(self):
        for ignored in [signal.SIGINT, signal.SIGHUP]:
            with self.subTest(signal=ignored.name):
                say = start(MANY_HITS, stderr=subprocess.PIPE,
                            preexec_fn=lambda ignored=ignored: signal.signal(ignored, signal.SIG_IGN))
                say.stdout.readline()
                say.send_signal(ignored)
                # A signal caught would end the output at its next write. More than a full
                # pipe and a full buffer arrive only from writes after the signal was sent.
                after = 0
                while after < 256 * 1024:
                    chunk = say.stdout.read(65536)
                    self.assertTrue(chunk, "the search ended")
                    after += len(chunk)
                say.send_signal(signal.SIGTERM)
                _, err = say.communicate(timeout=TIMEOUT_SECONDS)
                self.assertEqual((say.returncode, err), (-signal.SIGTERM, b""))

    def test_ctrl_c_ends_a_search_whose_reader_stopped_reading(self):
        reader, writer = os.pipe()
        try:
            say = start(MANY_HITS, stdout=writer, stderr=subprocess.PIPE)
            os.close(writer)
            writer = None
            wait_until_writing_waits(say, reader)
            say.send_signal(signal.SIGINT)
            _, err = say.communicate(timeout=TIMEOUT_SECONDS)
            self.assertEqual((say.returncode, err), (-signal.SIGINT, b""))
            with os.fdopen(reader, "rb") as pipe_output:
                reader = None
                self.assert_whole_hits(pipe_output.read())
        finally:
            for descriptor in (reader, writer):
                if descriptor is not None:
                    os.close(descriptor)

class Progress(unittest.TestCase):
    def tearDown(self):
        for say in getattr(self, "running", []):
            say.kill()
            say.communicate(timeout=TIMEOUT_SECONDS)

    def test_the_progress_line_fits_the_terminal_as_it_is_resized(self):
        terminal = Terminal(columns=100)
        say = start_never_found(stderr=terminal.terminal)
        self.running = [say]
        terminal.read_until(showed_progress())
        wide = len(terminal.progress_lines())
        terminal.resize(30)
        terminal.read_until(lambda output: any(len(line) <= 29 for line in terminal.progress_lines()[wide:]))
        terminal.read_until(lambda output: len(terminal.progress_lines()) >= wide + 3)
        say.send_signal(signal.SIGINT)
        say.communicate(timeout=TIMEOUT_SECONDS)
        lines = [line for line in terminal.read_rest().split(ERASE) if line]
        self.assertTrue(all(len(line) <= 99 for line in lines), lines)
        narrow = next(i for i, line in enumerate(lines) if len(line) <= 29)
        self.assertTrue(all(len(line) == 29 for line in lines[narrow:]), lines)
        self.assertRegex(lines[0], rb"\A" + PROGRESS_LINE + rb"\Z")

    def test_no_progress_line_where_the_terminal_cannot_erase_it(self):
        cases = [{"TERM": "dumb"}, {"TERM": None}, {"TERM": ""}]
        terminals = [Terminal() for _ in cases]
        self.running = [start_never_found(environment, stderr=terminal.terminal)
                        for environment, terminal in zip(cases, terminals)]
        # Started after them, the same search on a terminal that can erase shows when
        # theirs would have shown.
        shown = Terminal()
        self.running.append(start_never_found(stderr=shown.terminal))
        shown.read_until(showed_progress(updates=2))
        for say in self.running:
            say.send_signal(signal.SIGINT)
            say.communicate(timeout=TIMEOUT_SECONDS)
        self.running = []
        for environment, terminal in zip(cases, terminals):
            with self.subTest(environment=environment):
                self.assertEqual(terminal.read_rest(), b"")
        shown.read_rest()


def address_space_at_start():
    """The address space pondermill-say takes to print sayings, in KiB."""
    reader, writer = os.pipe()
    say = subprocess.Popen([SAY, "--seed", "1", "-n", "1000000000"], stdout=writer)
    os.close(writer)
    try:
        os.read(reader, 1)  # it runs
        with open(f"/proc/{say.pid}/status") as status:
            return int(re.search(r"^VmPeak:\s+(\d+) kB", status.read(), re.MULTILINE)[1])
    finally:
        say.kill()
        say.wait(timeout=TIMEOUT_SECONDS)
        os.close(reader)


class Memory(unittest.TestCase):
    """Searches under a limit on address space, a little above what the program needs to start."""

    # A thread's stack takes this much: no thread can start under a limit that leaves less.
    STACK_BYTES = 8 << 20

    @classmethod
    def setUpClass(cls):
        cls.start_kib = address_space_at_start()
        if cls.start_kib > 1 << 20:
            raise unittest.SkipTest(f"{cls.start_kib} KiB reserved at start: a sanitizer build")

    def run_limited(self, arguments, spare_kib):
        limit = (self.start_kib + spare_kib) * 1024

        def limit_memory():
            resource.setrlimit(resource.RLIMIT_STACK, (self.STACK_BYTES, self.STACK_BYTES))
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

        return subprocess.run([SAY, *arguments], capture_output=True, timeout=TIMEOUT_SECONDS,
                              env=dict(os.environ, TZ="UTC"), preexec_fn=limit_memory)

    def test_a_search_without_threads_to_spare_runs_on_one(self):
        for arguments in [["--find", "zebra", "--from", "@0", "--to", "@20000000", "-n", "100"],
                          ["--whence", "It is courageous when an urchin is thought of."]]:
            with self.subTest(arguments=arguments):
                limited = self.run_limited(arguments, spare_kib=4096)
                free = subprocess.run([SAY, *arguments], capture_output=True, timeout=TIMEOUT_SECONDS,
                                      env=dict(os.environ, TZ="UTC"))
                self.assertEqual((limited.returncode, limited.stderr), (0, b""))
                self.assertEqual(limited.stdout, free.stdout)

    def test_more_memory_never_turns_success_into_failure(self):
        """Limits from just above what loading takes to beyond where two threads with the
        main stack's size fitted: each run gets through, or fails with one line after whole
        lines; and once one gets through, none with more memory fails."""
        arguments = ["--find", "love", "--from", "@31415926", "-n", "30000"]
        free = subprocess.run([SAY, *arguments], capture_output=True, timeout=TIMEOUT_SECONDS,
                              env=dict(os.environ, TZ="UTC")).stdout
        spares = [*range(-96, 1024, 32), 2048, 4096, 8192, 12288, 16384, 16896, 17408, 20480]
        outcomes = []
        for spare_kib in spares:
            with self.subTest(spare_kib=spare_kib):
                result = self.run_limited(arguments, spare_kib)
                if result.returncode == 127:  # the loader itself found too little
                    self.assertIn(b"error while loading shared libraries", result.stderr)
                    self.assertEqual(outcomes, [], "it loaded under a smaller limit")
                    continue
                outcomes.append(result.returncode)
                if result.returncode == 0:
                    self.assertEqual((result.stdout, result.stderr), (free, b""))
                else:
                    self.assertNotIn(0, outcomes[:-1], "it got through under a smaller limit")
                    self.assertEqual((result.returncode, result.stderr), (2, PREFIX.encode() + b"out of memory\n"))
                    self.assertTrue(free.startswith(result.stdout))
                    self.assertRegex(result.stdout, rb"\A(" + HIT_LINE + rb")*\Z")
        self.assertEqual(outcomes[-1:], [0])

    def test_memory_that_cannot_be_had_ends_with_one_line_after_whole_lines(self):
        # Every second is a hit: the hits of the longer stretches need more than is left.
        result = self.run_limited(["--find", ".", "--from", "@0", "-n", "100000000"], spare_kib=1024)
        self.assertEqual((result.returncode, result.stderr), (2, PREFIX.encode() + b"out of memory\n"))
        self.assertRegex(result.stdout, rb"\A(" + HIT_LINE + rb")+\Z")


class Endings(unittest.TestCase):
    """Whatever ends the program, into whatever output, what reached the output is whole lines."""

    MODES = {
        "-n": (["--seed", "77", "-n", "100000000"], rb"[^\t\n]{1,83}\.\n"),
        "--find": (["--find", "e", "--from", "@123457", "-n", "100000000"], HIT_LINE),
    }
    # Every second a hit: the hits of the longer stretches need more than is left.
    SHORT_OF_MEMORY = ["--find", ".", "--from", "@0", "-n", "1000000"]
    OUTPUTS = ["pty", "pipe", "file"]
    ENDS = ["SIGINT", "SIGTERM", "SIGHUP", "file-size limit", "memory"]

    @classmethod
    def setUpClass(cls):
        cls.start_kib = address_space_at_start()

    def test_the_output_ends_with_a_whole_line(self):
        for end in self.ENDS:
            for output in self.OUTPUTS:
                for mode, (arguments, line) in self.MODES.items():
                    with self.subTest(end=end, output=output, mode=mode):
                        if end == "file-size limit" and output != "file":
                            self.skipTest("a limit on file size binds files only")
                        if end == "memory" and mode == "-n":
                            self.skipTest("printing sayings takes no more memory as it goes")
                        if end == "memory" and self.start_kib > 1 << 20:
                            self.skipTest(f"{self.start_kib} KiB reserved at start: a sanitizer build")
                        if end == "memory":
                            arguments = self.SHORT_OF_MEMORY
                        out, err, status = self.run_until(end, output, arguments)
                        self.assertRegex(out, rb"\A(" + line + rb")+\Z")
                        if end.startswith("SIG"):
                            self.assertEqual((status, err), (-signal.Signals[end], b""))
                        elif end == "memory":
                            self.assertEqual((status, err), (2, PREFIX.encode() + b"out of memory\n"))
                        else:
                            self.assertEqual(status, 1 if mode == "-n" else 2)
                            self.assertRegex(err.decode(), ERROR_LINE)
                            self.assertIn("File too large; the file ends with the last whole line", err.decode())

    def run_until(self, end, output, arguments):
        """Runs pondermill-say into output until end ends it: its output (newlines as
        written), its stderr and its status."""
        limits = []
        if end == "file-size limit":
            limits.append((resource.RLIMIT_FSIZE, 10007))  # not at the end of a line
        if end == "memory":
            limits.append((resource.RLIMIT_AS, (self.start_kib + 512) * 1024))

        def set_limits():
            for which, value in limits:
                resource.setrlimit(which, (value, value))
            for sent in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):  # even if our parent ignored them
                signal.signal(sent, signal.SIG_DFL)

        with tempfile.TemporaryDirectory() as folder:
            terminal = Terminal() if output == "pty" else None
            reader, writer = os.pipe() if output == "pipe" else (None, None)
            path = os.path.join(folder, "out")
            target = terminal.terminal if terminal else writer if writer is not None else open(path, "wb")
            say = subprocess.Popen([SAY, *arguments], stdout=target, stderr=subprocess.PIPE,
                                   env=dict(os.environ, TZ="UTC"), preexec_fn=set_limits)
            if output == "pipe":
                os.close(writer)
            elif output == "file":
                target.close()
            received = self.receive(end, output, say, terminal, reader, path)
            err = say.stderr.read()
            say.stderr.close()
            return bytes(received).replace(b"\r\n", b"\n"), err, say.wait(TIMEOUT_SECONDS)

    def receive(self, end, output, say, terminal, reader, path):
        """What pondermill-say wrote, once it has ended; a signal is sent once some is seen."""
        sends_signal = end.startswith("SIG")
        if output == "pty":
            if sends_signal:
                terminal.read_until(lambda out: b"\n" in out)
                say.send_signal(signal.Signals[end])
            return terminal.read_rest()
        if output == "pipe":
            with os.fdopen(reader, "rb") as pipe_output:
                received = pipe_output.read(1) if sends_signal else b""
                if sends_signal:
                    say.send_signal(signal.Signals[end])
                return received + pipe_output.read()
        if sends_signal:
            deadline = time.monotonic() + TIMEOUT_SECONDS
            while os.path.getsize(path) == 0 and say.poll() is None and time.monotonic() < deadline:
                select.select([], [], [], 0.01)  # the file tells no one when it grows
            say.send_signal(signal.Signals[end])
        say.wait(TIMEOUT_SECONDS)
        with open(path, "rb") as written:
            return written.read()


class Output(unittest.TestCase):
    def test_help_and_version_go_to_stdout(self):
        help_text = run(["--help"])
        self.assertEqual((help_text.returncode, help_text.stderr), (0, ""))
        self.assertIn("--seed", help_text.stdout)
        version = run(["--version"])
        self.assertEqual((version.returncode, version.stderr), (0, ""))
        self.assertRegex(version.stdout, r"\Apondermill-say \d+(\.\d+)+\nCopyright .*\nLicense GPLv3\+: ")

    def test_a_closed_pipe_ends_the_program_quietly(self):
        # Python ignores SIGPIPE: without restore_signals, so does the child at first. A
        # blocked mask survives exec too. The program has to undo both itself.
        def block_sigpipe():
            signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGPIPE})

        cases = [
            ("ignored", False, None),
            ("blocked", True, block_sigpipe),
            ("ignored and blocked", False, block_sigpipe),
        ]
        for parent_left_sigpipe, restore_signals, preexec_fn in cases:
            with self.subTest(parent_left_sigpipe=parent_left_sigpipe):
                say = subprocess.Popen([SAY, "-n", "100000000"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                       restore_signals=restore_signals, preexec_fn=preexec_fn)
                head = subprocess.run(["head", "-3"], stdin=say.stdout, capture_output=True, text=True,
                                      timeout=TIMEOUT_SECONDS)
                say.stdout.close()
                status = say.wait(timeout=TIMEOUT_SECONDS)
                error_output = say.stderr.read()
                say.stderr.close()
                self.assertEqual(len(head.stdout.splitlines()), 3)
                self.assertEqual(status, -signal.SIGPIPE)
                self.assertEqual(error_output, b"")

    def test_a_file_size_limit_is_reported_as_a_failed_write(self):
        cases = [
            (["-n", "100000"], 4096),  # fails in the middle
            (["--help"], 16),  # fails in the final flush
        ]
        for arguments, limit in cases:
            with self.subTest(arguments=arguments), tempfile.TemporaryFile() as output:
                # restore_signals (the default) gives the child SIGXFSZ's default action, which kills.
                result = subprocess.run([SAY, *arguments], stdout=output, stderr=subprocess.PIPE, text=True,
                                        timeout=TIMEOUT_SECONDS,
                                        preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr, ERROR_LINE)
                self.assertIn("File too large", result.stderr)

    def test_a_full_non_blocking_pipe_is_waited_for(self):
        count = 200000
        reader, writer = os.pipe()
        os.set_blocking(writer, False)  # the child shares the open file, and so its flag
        with os.fdopen(reader, "rb") as pipe_output:
            say = subprocess.Popen([SAY, "--seed", "3", "-n", str(count)], stdout=writer, stderr=subprocess.PIPE)
            os.close(writer)
            wait_until_writing_waits(say, reader)
            output = pipe_output.read()
        error_output = say.stderr.read()
        say.stderr.close()
        self.assertEqual(say.wait(timeout=TIMEOUT_SECONDS), 0)
        self.assertEqual(error_output, b"")
        self.assertEqual(output, run(["--seed", "3", "-n", str(count)]).stdout.encode())

    def test_a_full_device_is_reported_with_status_1(self):
        cases = [
            ["--seed", "1"],  # only the final flush writes
            ["-n", "18446744073709551615"],  # must stop at the first failure
            ["--help"],
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments), open("/dev/full", "w") as full:
                result = subprocess.run([SAY, *arguments], stdout=full, stderr=subprocess.PIPE, text=True,
                                        timeout=TIMEOUT_SECONDS)
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr, ERROR_LINE)
                self.assertIn("No space left", result.stderr)


if __name__ == "__main__":
    SAY = sys.argv.pop(1)
    unittest.main(verbosity=2)
