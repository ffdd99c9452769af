"""A signal ends a search of pondermill-say by that signal, between two whole lines, and
erases the progress line it showed on a terminal; a signal ignored at start stays ignored."""
import os
import re
import signal
import subprocess

import pytest

from say_process import (ERASE, HIT_LINE, MANY_HITS, PROGRESS_LINE, TIMEOUT_SECONDS, showed_progress,
                         wait_until_writing_waits)

SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]


@pytest.mark.parametrize("sent", SIGNALS, ids=lambda sent: sent.name)
def test_a_signal_early_ends_the_search_by_that_signal_between_two_lines(say, terminals, sent):
    terminal = terminals()
    searching = say.start(MANY_HITS, stderr=terminal.terminal)
    first = searching.stdout.readline()  # the search runs
    searching.send_signal(sent)
    rest, _ = searching.communicate(timeout=TIMEOUT_SECONDS)
    assert searching.returncode == -sent
    assert re.fullmatch(rb"(" + HIT_LINE + rb")*", first + rest)
    progress = terminal.read_rest()
    assert progress == b"" or progress.endswith(ERASE), progress


@pytest.mark.parametrize("sent", SIGNALS, ids=lambda sent: sent.name)
def test_a_signal_late_erases_the_progress_line_and_ends_the_search_by_that_signal(say, terminals, sent):
    terminal = terminals()
    searching = say.start(MANY_HITS, stderr=terminal.terminal)
    terminal.read_until(showed_progress(), paced=[searching.stdout])
    searching.send_signal(sent)
    rest, _ = searching.communicate(timeout=TIMEOUT_SECONDS)
    assert searching.returncode == -sent
    assert rest.endswith(b"\n") or rest == b"", rest[-200:]
    progress = terminal.read_rest()
    assert re.match(re.escape(ERASE) + PROGRESS_LINE, progress), progress
    assert progress.endswith(ERASE), progress


def test_without_a_terminal_a_signal_leaves_stderr_empty(say):
    searching = say.start(MANY_HITS, stderr=subprocess.PIPE)
    searching.stdout.readline()
    searching.send_signal(signal.SIGINT)
    _, err = searching.communicate(timeout=TIMEOUT_SECONDS)
    assert (searching.returncode, err) == (-signal.SIGINT, b"")


@pytest.mark.parametrize("ignored", [signal.SIGINT, signal.SIGHUP], ids=lambda ignored: ignored.name)
def test_a_signal_ignored_at_start_stays_ignored(say, ignored):
    searching = say.start(MANY_HITS, stderr=subprocess.PIPE,
                          preexec_fn=lambda: signal.signal(ignored, signal.SIG_IGN))
    searching.stdout.readline()
    searching.send_signal(ignored)
    # A signal caught would end the output at its next write. More than a full pipe and a
    # full buffer arrive only from writes after the signal was sent.
    after = 0
    while after < 256 * 1024:
        chunk = searching.stdout.read(65536)
        assert chunk, "the search ended"
        after += len(chunk)
    searching.send_signal(signal.SIGTERM)
    _, err = searching.communicate(timeout=TIMEOUT_SECONDS)
    assert (searching.returncode, err) == (-signal.SIGTERM, b"")


def test_ctrl_c_ends_a_search_whose_reader_stopped_reading(say):
    reader, writer = os.pipe()
    with os.fdopen(reader, "rb") as pipe_output:
        searching = say.start(MANY_HITS, stdout=writer, stderr=subprocess.PIPE)
        os.close(writer)
        wait_until_writing_waits(searching, reader)
        searching.send_signal(signal.SIGINT)
        _, err = searching.communicate(timeout=TIMEOUT_SECONDS)
        assert (searching.returncode, err) == (-signal.SIGINT, b"")
        assert re.fullmatch(rb"(" + HIT_LINE + rb")*", pipe_output.read())
