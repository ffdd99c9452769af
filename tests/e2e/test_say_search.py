"""pondermill-say's searches of the calendar: --find prints the seconds whose first saying
holds a text, at once as it finds them, with the local time and its offset; --whence the
seconds that show a saying; a text that no saying can hold is answered at once; bad search
input gets one error line and status 2."""
import re

import pytest

from say_process import ERROR_LINE, PREFIX, TIMEOUT_SECONDS, Say, case_id, utc_line

UTC = {"TZ": "UTC"}


@pytest.fixture(scope="module")
def sayings_of_1000_to_1150(pondermill_say):
    """The first saying of each second from @1000 to @1150."""
    return {second: Say(pondermill_say).saying_of(second) for second in range(1000, 1151)}


@pytest.mark.parametrize("text", ["the", "THE", "not.", "e, ", "zqzq"])
def test_find_prints_the_seconds_whose_first_saying_contains_the_text(say, sayings_of_1000_to_1150, text):
    expected = "".join(utc_line(second, saying) for second, saying in sayings_of_1000_to_1150.items()
                       if text.lower() in saying.lower())
    result = say.run(["--find", text, "--from", "@1000", "--to", "@1150", "-n", "1000"], UTC)
    assert (result.returncode, result.stdout, result.stderr) == (0 if expected else 1, expected, "")


def test_find_stops_after_k_hits_and_includes_both_ends(say):
    everything = say.run(["--find", ".", "--from", "@7", "--to", "@9", "-n", "5"], UTC)
    assert everything.stdout == "".join(utc_line(s, say.saying_of(s)) for s in (7, 8, 9))
    two = say.run(["--find", ".", "--from", "@7", "-n", "2"], UTC)
    assert two.stdout == "".join(utc_line(s, say.saying_of(s)) for s in (7, 8))
    one = say.run(["--find", ".", "--from", "1970-01-01 01:00:07", "--to", "@8"], {"TZ": "Europe/Berlin"})
    assert one.stdout == f"@7\t1970-01-01 01:00:07 +0100\t{say.saying_of(7)}\n"


SEED_1_SAYING = "It is courageous when an urchin is thought of."


@pytest.mark.parametrize("given", [SEED_1_SAYING, SEED_1_SAYING[:-1]], ids=["with its period", "without"])
def test_whence_prints_every_second_and_its_twin(say, given):
    result = say.run(["--whence", given], UTC)
    assert (result.returncode, result.stderr) == (0, "")
    lines = result.stdout.splitlines(keepends=True)
    assert utc_line(1, SEED_1_SAYING) in lines
    assert utc_line(1 + 2**31, SEED_1_SAYING) in lines
    seconds = [int(line.split("\t")[0][1:]) for line in lines]
    assert seconds == sorted(seconds)


def test_whence_traced_prints_the_draws_after_the_time(say):
    traced = say.run(["--whence", SEED_1_SAYING, "--to", "@1", "--trace"], UTC)
    assert traced.stdout == f"@1\t1970-01-01 00:00:01 +0000\t41\t4\t{SEED_1_SAYING}\n"


@pytest.mark.parametrize("saying", [SEED_1_SAYING[:-1] + "..", SEED_1_SAYING.lower()], ids=case_id)
def test_whence_finds_nothing_for_a_saying_never_shown(say, saying):
    result = say.run(["--whence", saying])
    assert (result.returncode, result.stdout, result.stderr) == (1, "", "")


@pytest.mark.parametrize("arguments", [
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
], ids=case_id)
def test_bad_search_input_gets_one_error_line_and_status_2(say, arguments):
    result = say.run(arguments)
    assert (result.returncode, result.stdout) == (2, "")
    assert re.match(ERROR_LINE, result.stderr), result.stderr


def test_hits_of_a_long_search_show_at_once(say):
    searching = say.start(["--find", "love", "--from", "@0", "-n", "1000000000"])
    first = searching.stdout.readline()
    assert first.startswith(b"@"), first
    assert searching.poll() is None, "the search should still be running"


@pytest.mark.parametrize("second, environment, local_time", [
    # Clocks went back: the same local time, an hour apart.
    (1792888200, {"TZ": "Europe/Berlin"}, "2026-10-25 02:30:00 +0200"),
    (1792891800, {"TZ": "Europe/Berlin"}, "2026-10-25 02:30:00 +0100"),
    (1792891800, {"TZ": "America/St_Johns"}, "2026-10-24 23:00:00 -0230"),
    # Liberia kept an offset in seconds until 1972.
    (0, {"TZ": "Africa/Monrovia"}, "1969-12-31 23:15:30 -004430"),
], ids=case_id)
def test_the_local_time_carries_its_offset_from_utc(say, second, environment, local_time):
    result = say.run(["--find", ".", "--from", f"@{second}", "--to", f"@{second}"], environment)
    assert result.stdout == f"@{second}\t{local_time}\t{say.saying_of(second)}\n"


@pytest.mark.parametrize("arguments, told", [
    (["--find", "a\tb"], "no saying can contain 'a\\tb': no saying holds '\\t'"),
    (["--find", "one\ntwo"], "no saying can contain 'one\\ntwo': no saying holds '\\n'"),
    (["--find", "caf\u00e9"], "no saying can contain 'caf\u00e9': no saying holds '\u00e9'"),
    (["--find", "in 2026"], "no saying can contain 'in 2026': no saying holds '2'"),
    (["--find", "x" * 85], "no saying can contain '" + "x" * 60 + "...': it is longer than any saying (84 characters)"),
    (["--find", "love " * 26000],
     "no saying can contain '" + "love " * 12 + "...': it is longer than any saying (84 characters)"),
    (["--whence", "x" * 85], "no saying can be '" + "x" * 60 + "...': it is longer than any saying (84 characters)"),
    (["--whence", "It is 2026."], "no saying can be 'It is 2026.': no saying holds '2'"),
], ids=case_id)
def test_a_text_that_no_saying_can_contain_is_answered_at_once(say, terminals, arguments, told):
    # Without a --to the search would run to the clock's end.
    quiet = say.run([*arguments, "--from", "@0"])
    assert (quiet.returncode, quiet.stdout, quiet.stderr) == (1, "", "")
    terminal = terminals()
    searching = say.start([*arguments, "--from", "@0"], stderr=terminal.terminal)
    out, _ = searching.communicate(timeout=TIMEOUT_SECONDS)
    assert (searching.returncode, out) == (1, b"")
    assert terminal.read_rest().decode() == PREFIX + told + "\r\n"
