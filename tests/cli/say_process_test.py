"""Runs pondermill-say as a real process and checks what it prints and how it exits.

Usage: say_process_test.py PATH_TO_PONDERMILL_SAY [unittest arguments, e.g. a class name]
"""

import os
import re
import signal
import subprocess
import sys
import time
import unittest

SAY = ""  # set from the command line
PREFIX = "pondermill-say: "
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
        ]
        for arguments in cases:
            with self.subTest(arguments=arguments):
                result = run(arguments)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertRegex(result.stderr, r"\A" + re.escape(PREFIX) + r"[^\n]+\n\Z")

    def test_a_skipped_local_time_is_an_error(self):
        result = run(["--at", "2026-03-29 02:30:00"], {"TZ": "Europe/Berlin"})
        self.assertEqual((result.returncode, result.stdout), (2, ""))
        self.assertIn("2026-03-29 02:30:00", result.stderr)


class Output(unittest.TestCase):
    def test_help_and_version_go_to_stdout(self):
        help_text = run(["--help"])
        self.assertEqual((help_text.returncode, help_text.stderr), (0, ""))
        self.assertIn("--seed", help_text.stdout)
        version = run(["--version"])
        self.assertEqual((version.returncode, version.stderr), (0, ""))
        self.assertRegex(version.stdout, r"\Apondermill-say \d+(\.\d+)+\n\Z")

    def test_a_closed_pipe_ends_the_program_quietly(self):
        # Python ignores SIGPIPE and, without restore_signals, so does the child at first:
        # the program has to put the default back itself.
        say = subprocess.Popen([SAY, "-n", "100000000"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               restore_signals=False)
        head = subprocess.run(["head", "-3"], stdin=say.stdout, capture_output=True, text=True,
                              timeout=TIMEOUT_SECONDS)
        say.stdout.close()
        status = say.wait(timeout=TIMEOUT_SECONDS)
        error_output = say.stderr.read()
        say.stderr.close()
        self.assertEqual(len(head.stdout.splitlines()), 3)
        self.assertEqual(status, -signal.SIGPIPE)
        self.assertEqual(error_output, b"")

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
                self.assertRegex(result.stderr, r"\A" + re.escape(PREFIX) + r"[^\n]*No space left[^\n]*\n\Z")


if __name__ == "__main__":
    SAY = sys.argv.pop(1)
    unittest.main(verbosity=2)
