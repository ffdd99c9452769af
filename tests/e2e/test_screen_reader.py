"""A screen reader finds the dialog "Pondermill" on the accessibility bus with its push
buttons "Exit" and "New saying" and the read-only text that holds the saying, and reads
the next saying there once "..." is pressed: the very sayings that pondermill-say prints
for the second the window opened in."""
from session import at_pinned_second, expect_pinned_sayings, read_dialog, saying_in


def test_a_screen_reader_reads_the_dialog_and_its_sayings(session_display, pondermill, pondermill_say):
    program = session_display.processes.start([pondermill], at_pinned_second(session_display.env))
    window = session_display.screen.window_of(program)
    first = read_dialog(session_display.env, program.pid)
    saying = saying_in(first)
    assert first == [("dialog", "Pondermill", "-", ""), ("push button", "Exit", "-", ""),
                     ("text", "Saying", "read-only", saying), ("push button", "New saying", "-", "")]

    # Focus moves from "E&xit" through the saying to "...", and Space presses it: with the
    # keyboard, as Qt does not press buttons reliably through the accessibility bus.
    session_display.press(window, "Tab", "Tab", "space")
    expect_pinned_sayings(pondermill_say, [saying, saying_in(read_dialog(session_display.env, program.pid, saying))])
