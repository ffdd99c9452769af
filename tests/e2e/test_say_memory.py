"""Searches of pondermill-say under a limit on address space, a little above what it needs
to start: without room for threads a search runs on one; more memory never turns success
into failure; memory that cannot be had ends it with one line after whole lines. (Not
under a sanitizer, which reserves terabytes at start.)"""
import re
import resource

import pytest

from say_process import HIT_LINE, PREFIX, Say

UTC = {"TZ": "UTC"}
# A thread's stack takes this much: no thread can start under a limit that leaves less.
STACK_BYTES = 8 << 20
OUT_OF_MEMORY = PREFIX.encode() + b"out of memory\n"
# What the dynamic loader says when it finds too little to load the program (for its
# libraries) or to start its first thread (for their thread-local storage): which one
# a limit meets depends on where the kernel lays the program out.
LOADER_OUT_OF_MEMORY = (b"error while loading shared libraries", b"cannot allocate TLS data structures")
# From just above what loading takes to beyond where two threads with the main stack's
# size fitted.
SPARES_KIB = [*range(-96, 1024, 32), 2048, 4096, 8192, 12288, 16384, 16896, 17408, 20480]
LADDER_SEARCH = ["--find", "love", "--from", "@31415926", "-n", "30000"]


def run_limited(say, start_kib, arguments, spare_kib):
    """A run of pondermill-say, in UTC, under a limit spare_kib above start_kib."""
    limit = (start_kib + spare_kib) * 1024

    def limit_memory():
        resource.setrlimit(resource.RLIMIT_STACK, (STACK_BYTES, STACK_BYTES))
        resource.setrlimit(resource.RLIMIT_AS, (limit, limit))

    return say.run(arguments, UTC, text=False, preexec_fn=limit_memory)


@pytest.mark.parametrize("arguments", [
    ["--find", "zebra", "--from", "@0", "--to", "@20000000", "-n", "100"],
    ["--whence", "It is courageous when an urchin is thought of."],
], ids=["--find", "--whence"])
def test_a_search_without_threads_to_spare_runs_on_one(say, say_start_kib, arguments):
    limited = run_limited(say, say_start_kib, arguments, spare_kib=4096)
    free = say.run(arguments, UTC, text=False)
    assert (limited.returncode, limited.stderr) == (0, b"")
    assert limited.stdout == free.stdout


@pytest.fixture(scope="module")
def ladder(pondermill_say, say_start_kib):
    """The search's output without a limit, and its runs under each limit of SPARES_KIB."""
    say = Say(pondermill_say)
    free = say.run(LADDER_SEARCH, UTC, text=False).stdout
    return free, {spare_kib: run_limited(say, say_start_kib, LADDER_SEARCH, spare_kib) for spare_kib in SPARES_KIB}


@pytest.mark.parametrize("spare_kib", SPARES_KIB)
def test_a_limited_search_gets_through_or_fails_with_one_line_after_whole_lines(ladder, spare_kib):
    free, runs = ladder
    result = runs[spare_kib]
    if result.returncode == 127:  # the loader itself found too little
        assert any(words in result.stderr for words in LOADER_OUT_OF_MEMORY), result.stderr
    elif result.returncode == 0:
        assert (result.stdout, result.stderr) == (free, b"")
    else:
        assert (result.returncode, result.stderr) == (2, OUT_OF_MEMORY)
        assert free.startswith(result.stdout)
        assert re.fullmatch(rb"(" + HIT_LINE + rb")*", result.stdout)


def test_more_memory_never_turns_success_into_failure(ladder):
    _, runs = ladder
    statuses = [runs[spare_kib].returncode for spare_kib in SPARES_KIB]
    loader_failures = statuses.count(127)
    assert statuses[:loader_failures] == [127] * loader_failures, f"it loaded under a smaller limit: {statuses}"
    assert statuses[-1] == 0, statuses
    got_through = statuses.index(0)
    assert statuses[got_through:] == [0] * (len(statuses) - got_through), \
        f"it got through under a smaller limit: {statuses}"


def test_memory_that_cannot_be_had_ends_with_one_line_after_whole_lines(say, say_start_kib):
    # Every second is a hit: the hits of the longer stretches need more than is left.
    result = run_limited(say, say_start_kib, ["--find", ".", "--from", "@0", "-n", "100000000"], spare_kib=1024)
    assert (result.returncode, result.stderr) == (2, OUT_OF_MEMORY)
    assert re.fullmatch(rb"(" + HIT_LINE + rb")+", result.stdout)
