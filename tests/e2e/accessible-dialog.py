#!/usr/bin/python3
"""Prints the Pondermill dialog of process PID as a screen reader finds it on the AT-SPI
bus: one line for the dialog and one for each control in it, fields separated by tabs:
role, name, "read-only" or "-", the text of a text control, and its size (WIDTHxHEIGHT, in
logical pixels). Waits for the dialog to
appear, and, given PREVIOUS, for the text to be other than PREVIOUS.
Usage: accessible-dialog.py PID [PREVIOUS]
"""
import sys
import time

import pyatspi

PATIENCE_SECONDS = 60


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


# The roles a screen reader meets in the dialog, by name: AT-SPI's own names for them
# change between its releases ("push button", then "button").
ROLE_NAMES = {pyatspi.ROLE_DIALOG: "dialog", pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_TEXT: "text"}


def role(accessible):
    return ROLE_NAMES.get(accessible.getRole(), accessible.getRoleName())


def describe(accessible):
    read_only = accessible.getState().contains(pyatspi.STATE_READ_ONLY)
    width, height = accessible.queryComponent().getSize()
    return "\t".join((role(accessible), accessible.name, "read-only" if read_only else "-", text_of(accessible),
                      f"{width}x{height}"))


def dialog_lines(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is None or application.get_process_id() != pid:
            continue
        for window in application:
            if window is not None and window.getRole() == pyatspi.ROLE_DIALOG:
                return [describe(window)] + [describe(control) for control in window]
    return None


def main():
    pid = int(sys.argv[1])
    previous = sys.argv[2] if len(sys.argv) > 2 else None
    deadline = time.monotonic() + PATIENCE_SECONDS
    lines = None
    while time.monotonic() < deadline:
        try:
            lines = dialog_lines(pid)
        except Exception:  # the tree changes while it is read; read it again
            lines = None
        texts = [line.split("\t")[3] for line in lines or [] if line.startswith("text\t")]
        if lines and (previous is None or (texts and texts[0] != previous)):
            print("\n".join(lines))
            return 0
        time.sleep(0.1)
    print(f"no dialog of process {pid} on the AT-SPI bus" if lines is None else "\n".join(lines), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
