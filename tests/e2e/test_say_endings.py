"""Whatever ends pondermill-say, a signal, a limit on file size or memory that runs out,
into whatever output, a terminal, a pipe or a file, what reached the output is whole
lines."""
import os
import re
import resource
import signal
import subprocess

import pytest

from processes import wait_until
from say_process import ERROR_LINE, HIT_LINE, PREFIX, TIMEOUT_SECONDS

SIGNALS = [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]
OUTPUTS = ["pty", "pipe", "file"]
# The two kinds of output, each going on long enough to be ended, and the form of its lines.
MODES = {
    "-n": (["--seed", "77", "-n", "100000000"], rb"[^\t\n]{1,83}\.\n"),
    "--find": (["--find", "e", "--from", "@123457", "-n", "100000000"], HIT_LINE),
}
# Every second a hit: the hits of the longer stretches need more than a light search takes.
SHORT_OF_MEMORY = ["--find", ".", "--from", "@0", "-n", "1000000"]


def run_until_ended(say, terminals, folder, output, arguments, sent=None, limits=()):
    """Runs pondermill-say, in UTC, into output (a file in folder) until it ends, sent the
    signal sent once some of it is seen, or under limits (resource, value): what reached
    the output (newlines as written), its stderr and its status."""
    def set_limits():
        for which, value in limits:
            resource.setrlimit(which, (value, value))
        for each in SIGNALS:  # even if our parent ignored them
            signal.signal(each, signal.SIG_DFL)

    path = folder / "out"
    if output == "pty":
        terminal = terminals()
        target = terminal.terminal
    elif output == "pipe":
        reader, target = os.pipe()
    else:
        target = open(path, "wb")
    running = say.start(arguments, {"TZ": "UTC"}, stdout=target, stderr=subprocess.PIPE, preexec_fn=set_limits)
    if output == "pty":
        if sent:
            terminal.read_until(lambda out: b"\n" in out)
            running.send_signal(sent)
        received = terminal.read_rest()
    elif output == "pipe":
        os.close(target)
        with os.fdopen(reader, "rb") as pipe_output:
            received = pipe_output.read(1) if sent else b""
            if sent:
                running.send_signal(sent)
            received += pipe_output.read()
    else:
        target.close()
        if sent:
            # The file tells no one when it grows.
            wait_until("output in the file", lambda: os.path.getsize(path) > 0 or running.poll() is not None)
            running.send_signal(sent)
        running.wait(TIMEOUT_SECONDS)
        received = path.read_bytes()
    err = running.stderr.read()
    running.stderr.close()
    return bytes(received).replace(b"\r\n", b"\n"), err, running.wait(TIMEOUT_SECONDS)


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("output", OUTPUTS)
@pytest.mark.parametrize("sent", SIGNALS, ids=lambda sent: sent.name)
def test_a_signal_ends_the_output_with_a_whole_line(say, terminals, tmp_path, sent, output, mode):
    arguments, line = MODES[mode]
    out, err, status = run_until_ended(say, terminals, tmp_path, output, arguments, sent=sent)
    assert re.fullmatch(rb"(" + line + rb")+", out), out[-200:]
    assert (status, err) == (-sent, b"")


# A limit on file size binds files only.
@pytest.mark.parametrize("mode, status", [("-n", 1), ("--find", 2)])
def test_a_file_size_limit_ends_the_file_with_a_whole_line(say, terminals, tmp_path, mode, status):
    arguments, line = MODES[mode]
    out, err, ended = run_until_ended(say, terminals, tmp_path, "file", arguments,
                                      limits=[(resource.RLIMIT_FSIZE, 10007)])  # not at the end of a line
    assert re.fullmatch(rb"(" + line + rb")+", out), out[-200:]
    assert ended == status
    assert re.match(ERROR_LINE, err.decode()), err
    assert "File too large; the file ends with the last whole line" in err.decode()


# Printing sayings takes no more memory as it goes: only a search runs short.
@pytest.mark.parametrize("output", OUTPUTS)
def test_memory_that_runs_out_ends_the_output_with_a_whole_line(say, say_memory, terminals, tmp_path, output):
    out, err, status = run_until_ended(say, terminals, tmp_path, output, SHORT_OF_MEMORY,
                                       limits=[(resource.RLIMIT_AS, say_memory.light_search_kib * 1024)])
    assert re.fullmatch(rb"(" + HIT_LINE + rb")+", out), out[-200:]
    assert (status, err) == (2, PREFIX.encode() + b"out of memory\n")
