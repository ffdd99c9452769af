"""Where pondermill-say's output goes: --help and --version to stdout; a closed pipe ends it
quietly by SIGPIPE, however its parent left that signal; a full non-blocking pipe is waited
for; a limit on file size and a full device are reported as a failed write, status 1."""
import os
import re
import resource
import signal
import subprocess

import pytest

from say_process import ERROR_LINE, TIMEOUT_SECONDS, case_id, wait_until_writing_waits


def test_help_and_version_go_to_stdout(say):
    help_text = say.run(["--help"])
    assert (help_text.returncode, help_text.stderr) == (0, "")
    assert "--seed" in help_text.stdout
    version = say.run(["--version"])
    assert (version.returncode, version.stderr) == (0, "")
    assert re.match(r"pondermill-say \d+(\.\d+)+\nCopyright .*\nLicense GPLv3\+: ", version.stdout), version.stdout


def block_sigpipe():
    signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGPIPE})


# Python ignores SIGPIPE: without restore_signals, so does the child at first. A blocked
# mask survives exec too. The program has to undo both itself.
@pytest.mark.parametrize("restore_signals, preexec_fn", [
    (False, None),
    (True, block_sigpipe),
    (False, block_sigpipe),
], ids=["ignored", "blocked", "ignored and blocked"])
def test_a_closed_pipe_ends_the_program_quietly(say, restore_signals, preexec_fn):
    printing = say.start(["-n", "100000000"], stderr=subprocess.PIPE, restore_signals=restore_signals,
                         preexec_fn=preexec_fn)
    head = subprocess.run(["head", "-3"], stdin=printing.stdout, capture_output=True, text=True,
                          timeout=TIMEOUT_SECONDS)
    printing.stdout.close()
    status = printing.wait(timeout=TIMEOUT_SECONDS)
    error_output = printing.stderr.read()
    printing.stderr.close()
    assert len(head.stdout.splitlines()) == 3
    assert status == -signal.SIGPIPE
    assert error_output == b""


@pytest.mark.parametrize("arguments, limit", [
    (["-n", "100000"], 4096),  # fails in the middle
    (["--help"], 16),  # fails in the final flush
], ids=case_id)
def test_a_file_size_limit_is_reported_as_a_failed_write(say, tmp_path, arguments, limit):
    with open(tmp_path / "out", "wb") as output:
        # restore_signals (the default) gives the child SIGXFSZ's default action, which kills.
        result = say.run(arguments, stdout=output,
                         preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit)))
    assert result.returncode == 1
    assert re.match(ERROR_LINE, result.stderr), result.stderr
    assert "File too large" in result.stderr


def test_a_full_non_blocking_pipe_is_waited_for(say):
    count = 200000
    reader, writer = os.pipe()
    os.set_blocking(writer, False)  # the child shares the open file, and so its flag
    with os.fdopen(reader, "rb") as pipe_output:
        printing = say.start(["--seed", "3", "-n", str(count)], stdout=writer, stderr=subprocess.PIPE)
        os.close(writer)
        wait_until_writing_waits(printing, reader)
        output = pipe_output.read()
    error_output = printing.stderr.read()
    printing.stderr.close()
    assert printing.wait(timeout=TIMEOUT_SECONDS) == 0
    assert error_output == b""
    assert output == say.run(["--seed", "3", "-n", str(count)]).stdout.encode()


@pytest.mark.parametrize("arguments", [
    ["--seed", "1"],  # only the final flush writes
    ["-n", "18446744073709551615"],  # must stop at the first failure
    ["--help"],
], ids=case_id)
def test_a_full_device_is_reported_with_status_1(say, arguments):
    with open("/dev/full", "w") as full:
        result = say.run(arguments, stdout=full)
    assert result.returncode == 1
    assert re.match(ERROR_LINE, result.stderr), result.stderr
    assert "No space left" in result.stderr
