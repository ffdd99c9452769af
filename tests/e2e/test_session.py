"""One copy per desktop session, on the session bus: of copies started at the same moment
one shows its window and the others end with status 0; another session of the same user
gets a window of its own; a copy killed outright frees the session's name at once. (A
second launch bringing the first window forward is tried on each desktop.)"""
from processes import has_ended, wait_for_exit, wait_until

COPIES = 6


def test_of_copies_started_together_one_shows_a_window(session_display, pondermill):
    copies = [session_display.start([pondermill]) for _ in range(COPIES)]
    screen = session_display.screen
    wait_until("a Pondermill window shows", screen.shown_windows)
    showing = [copy for copy in copies if screen.shown_windows(copy.pid)]
    assert len(showing) == 1, f"{len(showing)} of {COPIES} copies started together show a window"
    assert [wait_for_exit(copy) for copy in copies if copy not in showing] == [0] * (COPIES - 1)
    assert len(screen.shown_windows()) == 1
    assert not has_ended(showing[0])

    # Another session of the same user on the same display: its own bus, its own copy.
    session_display.start(["dbus-run-session", "--", pondermill])
    wait_until("the other session's copy shows its window", lambda: len(screen.shown_windows()) == 2)


def test_a_copy_killed_outright_frees_the_session_for_the_next(session_display, pondermill):
    first = session_display.start([pondermill])
    session_display.screen.window_of(first)
    first.kill()
    wait_for_exit(first)
    session_display.screen.window_of(session_display.start([pondermill]))
