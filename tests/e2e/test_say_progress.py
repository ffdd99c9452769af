"""The progress line of a search of pondermill-say on a terminal fits the terminal as it
is resized, and shows only where the terminal can erase it."""
import re
import signal

import pytest

from say_process import ERASE, MANY_HITS, PROGRESS_LINE, TIMEOUT_SECONDS, showed_progress


def test_the_progress_line_fits_the_terminal_as_it_is_resized(say, terminals):
    terminal = terminals(100)
    searching = say.start(MANY_HITS, stderr=terminal.terminal)
    paced = [searching.stdout]
    terminal.read_until(showed_progress(), paced)
    wide = len(terminal.progress_lines())
    terminal.resize(30)
    terminal.read_until(lambda output: any(len(line) <= 29 for line in terminal.progress_lines()[wide:]), paced)
    terminal.read_until(lambda output: len(terminal.progress_lines()) >= wide + 3, paced)
    searching.send_signal(signal.SIGINT)
    searching.communicate(timeout=TIMEOUT_SECONDS)
    lines = [line for line in terminal.read_rest().split(ERASE) if line]
    assert all(len(line) <= 99 for line in lines), lines
    narrow = next(i for i, line in enumerate(lines) if len(line) <= 29)
    assert all(len(line) == 29 for line in lines[narrow:]), lines
    assert re.fullmatch(PROGRESS_LINE, lines[0]), lines[0]


@pytest.mark.parametrize("environment", [{"TERM": "dumb"}, {"TERM": None}, {"TERM": ""}],
                         ids=["TERM=dumb", "TERM unset", "TERM empty"])
def test_no_progress_line_where_the_terminal_cannot_erase_it(say, terminals, environment):
    terminal = terminals()
    searching = say.start(MANY_HITS, environment, stderr=terminal.terminal)
    # Started after it and let go on alike, the same search on a terminal that can erase
    # shows when its line would have shown.
    shown = terminals()
    erasing = say.start(MANY_HITS, stderr=shown.terminal)
    shown.read_until(showed_progress(updates=2), paced=[searching.stdout, erasing.stdout])
    for search in (searching, erasing):
        search.send_signal(signal.SIGINT)
        search.communicate(timeout=TIMEOUT_SECONDS)
    assert terminal.read_rest() == b""
