"""Searches of pondermill-say under a limit on address space, set from what it takes on
this machine (say_memory.py): with no room to spare a search runs on fewer threads and
prints what it prints without a limit; more memory never turns success into failure;
memory that cannot be had ends it with one line after whole lines. (Not under a
sanitizer, which reserves terabytes at start.)"""
import math
import re

import pytest

from say_memory import LIGHT_SEARCH, LOADER_FAILED, PAGE_KIB, UTC, gets_through, least_limit_kib, run_limited
from say_process import HIT_LINE, PREFIX, Say

OUT_OF_MEMORY = PREFIX.encode() + b"out of memory\n"
# What the dynamic loader says when it finds too little to load the program (for its
# libraries) or to start its first thread (for their thread-local storage): which one
# a limit meets depends on where the kernel lays the program out.
LOADER_OUT_OF_MEMORY = (b"error while loading shared libraries", b"cannot allocate TLS data structures")
# The ladder of limits: a few pages below loading; even steps from loading to past where
# the light search gets through; doubling room beyond it, where more threads start, up to
# 128 MiB; and no limit.
PAGES_BELOW = 3
EVEN_STEPS = 36
DOUBLINGS = 10
RUNGS = PAGES_BELOW + EVEN_STEPS + DOUBLINGS + 1


@pytest.mark.parametrize("arguments", [
    ["--find", "zebra", "--from", "@0", "--to", "@20000000", "-n", "100"],
    ["--whence", "It is courageous when an urchin is thought of."],
], ids=["--find", "--whence"])
def test_a_search_with_no_room_to_spare_prints_what_it_prints_without_a_limit(say, say_memory, arguments):
    least_kib = least_limit_kib(lambda kib: gets_through(run_limited(say, arguments, kib)), say_memory.loads_kib)
    limited = run_limited(say, arguments, least_kib)
    free = say.run(arguments, UTC, text=False)
    assert (limited.returncode, limited.stderr) == (0, b"")
    assert limited.stdout == free.stdout


def ladder_limits(say_memory):
    """The limits of the ladder, in KiB, lowest first; None for no limit."""
    loaded, searched = say_memory.loads_kib, say_memory.light_search_kib
    step = math.ceil((searched - loaded) / (EVEN_STEPS - 4) / PAGE_KIB) * PAGE_KIB
    return [*(loaded - pages * PAGE_KIB for pages in range(PAGES_BELOW, 0, -1)),
            *(loaded + i * step for i in range(EVEN_STEPS)),
            *(searched + (256 << doubling) for doubling in range(DOUBLINGS)),
            None]


@pytest.fixture(scope="module")
def ladder(pondermill_say, say_memory):
    """The light search's output without a limit, and its runs under each limit of the
    ladder."""
    say = Say(pondermill_say)
    limits = ladder_limits(say_memory)
    assert len(limits) == RUNGS
    free = say.run(LIGHT_SEARCH, UTC, text=False).stdout
    return free, [(limit, run_limited(say, LIGHT_SEARCH, limit)) for limit in limits]


@pytest.mark.parametrize("rung", range(RUNGS))
def test_a_limited_search_gets_through_or_fails_with_one_line_after_whole_lines(ladder, rung):
    free, runs = ladder
    limit, result = runs[rung]
    assert result is not None, f"under {limit} KiB it did not start"
    if result.returncode == LOADER_FAILED:  # the loader itself found too little
        assert any(words in result.stderr for words in LOADER_OUT_OF_MEMORY), result.stderr
    elif result.returncode == 0:
        assert (result.stdout, result.stderr) == (free, b"")
    else:
        assert (result.returncode, result.stderr) == (2, OUT_OF_MEMORY), f"under {limit} KiB"
        assert free.startswith(result.stdout)
        assert re.fullmatch(rb"(" + HIT_LINE + rb")*", result.stdout)


def test_more_memory_never_turns_success_into_failure(ladder):
    _, runs = ladder
    statuses = [result.returncode if result else None for _, result in runs]
    limits = [limit for limit, _ in runs]
    loader_failures = statuses.count(LOADER_FAILED)
    assert statuses[:loader_failures] == [LOADER_FAILED] * loader_failures, \
        f"it loaded under a smaller limit: {list(zip(limits, statuses))}"
    assert statuses[-1] == 0, statuses
    got_through = statuses.index(0)
    assert statuses[got_through:] == [0] * (len(statuses) - got_through), \
        f"it got through under a smaller limit: {list(zip(limits, statuses))}"


def test_memory_that_cannot_be_had_ends_with_one_line_after_whole_lines(say, say_memory):
    # Every second is a hit: the hits of the longer stretches need more than the light
    # search took.
    result = run_limited(say, ["--find", ".", "--from", "@0", "-n", "100000000"], say_memory.light_search_kib)
    assert (result.returncode, result.stderr) == (2, OUT_OF_MEMORY)
    assert re.fullmatch(rb"(" + HIT_LINE + rb")+", result.stdout)
