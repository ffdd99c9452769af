"""pondermill-say prints the sayings of a seed, of a time or of the clock's second, exactly;
bad input gets one error line and status 2, unless --help or --version is asked for."""
import os
import re
import time

import pytest

from say_process import ERROR_LINE, case_id

SEED_1_FIRST_THREE = (
    "It is courageous when an urchin is thought of.\n"
    "A boy is a boy.  A snake is not.\n"
    "Be neat.  Rarely try to excite a foot.\n"
)


@pytest.mark.parametrize("arguments, expected", [
    (["--seed", "1", "-n", "3"], SEED_1_FIRST_THREE),
    (["--trace", "--seed", "1", "-n", "3"],
     "41\t4\tIt is courageous when an urchin is thought of.\n"
     "40\t3\tA boy is a boy.  A snake is not.\n"
     "30\t5\tBe neat.  Rarely try to excite a foot.\n"),
    (["--seed", "50"], "The same holds for all things similar.\n"),
    (["--seed", "50", "--trace"], "13\t7\tThe same holds for all things similar.\n"),
    (["--seed", "66"], "Idiots can either surround the canned food or rejuvenate the antidote, but not both.\n"),
], ids=case_id)
def test_known_seeds_give_known_sayings(say, arguments, expected):
    result = say.run(arguments)
    assert (result.returncode, result.stdout, result.stderr) == (0, expected, "")


@pytest.mark.parametrize("arguments, environment", [
    (["--at", "@1"], {}),
    (["--at", "@4294967297"], {}),
    (["--at", "1970-01-01 00:00:01Z"], {"TZ": "Asia/Tokyo"}),
    (["--at", "1970-01-01 00:00:01"], {"TZ": "UTC"}),
    (["--at", "1970-01-01 01:00:01"], {"TZ": "Europe/Berlin"}),
], ids=case_id)
def test_a_time_gives_the_sayings_of_its_second(say, arguments, environment):
    result = say.run([*arguments, "-n", "3"], environment)
    assert (result.returncode, result.stdout, result.stderr) == (0, SEED_1_FIRST_THREE, "")


@pytest.mark.parametrize("time_text, environment, seed", [
    # Clocks went back an hour, both times standard time: the earlier occurrence.
    ("2014-10-26 01:30:00", {"TZ": "Europe/Simferopol"}, 1414272600),
    ("2007-12-09 02:40:00", {"TZ": "America/Caracas"}, 1197182400),
    # UTC is POSIX time, even where the zone's clock counts leap seconds.
    pytest.param("2020-01-01 00:00:00Z", {"TZ": "right/UTC"}, 1577836800, marks=pytest.mark.skipif(
        not os.path.exists("/usr/share/zoneinfo/right/UTC"),
        reason="no time zones that count leap seconds are installed (tzdata-legacy)")),
    ("@-9223372036854775808", {}, 0),
], ids=case_id)
def test_a_time_gives_the_sayings_of_the_seed_it_names(say, time_text, environment, seed):
    at = say.run(["--at", time_text, "-n", "3"], environment)
    seeded = say.run(["--seed", str(seed), "-n", "3"])
    assert (at.returncode, at.stderr) == (0, "")
    assert at.stdout == seeded.stdout


def test_many_sayings_continue_one_sequence(say):
    three = say.run(["--seed", "9", "-n", "3"]).stdout.splitlines()
    many = say.run(["--seed", "9", "-n", "20000"]).stdout.splitlines()
    assert len(many) == 20000
    assert many[:3] == three
    assert all(line.endswith(".") for line in many)


def test_a_plain_call_prints_one_saying(say):
    result = say.run([])
    assert (result.returncode, result.stderr) == (0, "")
    assert re.fullmatch(r"[^\n]{1,83}\.\n", result.stdout), result.stdout


def test_a_plain_call_shows_what_a_dialog_opened_in_this_second_shows(say):
    before = int(time.time())
    saying = say.run([]).stdout
    after = int(time.time())
    seconds_sayings = [say.run(["--seed", str(second % 2**32)]).stdout for second in range(before, after + 1)]
    assert saying in seconds_sayings


@pytest.mark.parametrize("arguments", [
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
], ids=case_id)
def test_bad_input_gets_one_error_line_and_status_2(say, arguments):
    result = say.run(arguments)
    assert (result.returncode, result.stdout) == (2, "")
    assert re.match(ERROR_LINE, result.stderr), result.stderr


@pytest.mark.parametrize("arguments", [
    ["--bogus", "--help"],
    ["--seed", "x", "-h"],
    ["stray", "--version"],
], ids=case_id)
def test_help_and_version_win_over_bad_input(say, arguments):
    result = say.run(arguments)
    assert (result.returncode, result.stderr) == (0, "")
    assert re.match(r"(Usage: pondermill-say|pondermill-say \d)", result.stdout), result.stdout


def test_a_skipped_local_time_is_an_error(say):
    result = say.run(["--at", "2026-03-29 02:30:00"], {"TZ": "Europe/Berlin"})
    assert (result.returncode, result.stdout) == (2, "")
    assert "2026-03-29 02:30:00" in result.stderr
