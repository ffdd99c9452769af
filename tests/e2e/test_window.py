"""The real window on an X server of the test's own, without a session bus: one copy runs
all the same, the window is centred, it leaves no folder behind, a window destroyed from
outside ends the program, and it looks as the README's picture shows it, as in GNOME."""
import subprocess

import pytest
from PIL import Image, ImageChops

from processes import has_ended, wait_for_exit, wait_until
from window_picture import PICTURE, start_as_pictured


def test_a_second_copy_ends_at_once_and_the_first_stays(private_display, pondermill):
    first = private_display.start([pondermill])
    private_display.screen.window_of(first)
    second, mapped = private_display.screen.windows_mapped_while(
        lambda: subprocess.run([pondermill], env=private_display.env, capture_output=True, timeout=60))
    assert (second.returncode, second.stdout, second.stderr, mapped) == (0, b"", b"", 0)
    assert not has_ended(first), "the first copy ended when the second was started"
    assert len(private_display.screen.shown_windows()) == 1


@pytest.mark.parametrize("end", ["killed outright", "closed with Esc"])
def test_a_copy_that_has_ended_keeps_no_other_from_starting(private_display, pondermill, end):
    first = private_display.start([pondermill])
    window = private_display.screen.window_of(first)
    if end == "killed outright":
        first.kill()
    else:
        private_display.press(window, "Escape")
    wait_for_exit(first)
    private_display.screen.window_of(private_display.start([pondermill]))


def test_the_window_is_centred_on_a_screen_without_a_window_manager(private_display, pondermill):
    screen = private_display.screen
    window = screen.window_of(private_display.start([pondermill]))
    left, top, width, height = screen.client_rect(window)
    _, _, screen_width, screen_height = screen.work_area()
    assert abs(2 * left + width - screen_width) <= 2 and abs(2 * top + height - screen_height) <= 2, \
        f"the window at {left},{top} ({width}x{height}) is off the centre of {screen_width}x{screen_height}"


@pytest.mark.parametrize("runtime_folder", [None, "relative/runtime"], ids=["unset", "relative"])
def test_no_folder_is_left_behind_but_the_programs_own(private_display, pondermill, tmp_path, runtime_folder):
    # Qt would make a runtime folder of its own in the temporary or working folder.
    folders = {name: tmp_path / "case" / name for name in ("cwd", "tmp", "home")}
    for folder in folders.values():
        folder.mkdir(mode=0o700, parents=True)
    env = {name: value for name, value in private_display.env.items() if name not in ("XDG_RUNTIME_DIR", "XDG_CACHE_HOME")}
    env.update(TMPDIR=str(folders["tmp"]), HOME=str(folders["home"]))
    if runtime_folder:
        env["XDG_RUNTIME_DIR"] = runtime_folder
    program = private_display.processes.start([pondermill], env, cwd=folders["cwd"], stderr=subprocess.PIPE)
    window = private_display.screen.window_of(program)
    private_display.press(window, "Escape")
    assert wait_for_exit(program) == 0
    assert "QStandardPaths" not in program.stderr.read().decode()
    assert list(folders["cwd"].iterdir()) == [] and list(folders["tmp"].iterdir()) == []
    kept = sorted(str(path.relative_to(folders["home"])) for path in folders["home"].rglob("*") if path.is_dir())
    assert kept == [".cache", ".cache/pondermill"]


@pytest.mark.parametrize("destroy", [["xdotool", "windowclose"], ["xkill", "-id"]], ids=["window destroyed", "xkill"])
def test_a_window_destroyed_from_outside_ends_the_program(private_display, pondermill, destroy):
    program = private_display.start([pondermill])
    window = private_display.screen.window_of(program)
    subprocess.run([*destroy, str(window.id)], env=private_display.env, check=True, capture_output=True, timeout=60)
    assert wait_for_exit(program) == 0
    private_display.screen.window_of(private_display.start([pondermill]))


def test_the_readme_picture_shows_the_window_as_it_is(private_display, pondermill, tmp_path):
    expected = Image.open(PICTURE).convert("RGB")
    window = start_as_pictured(private_display.processes, private_display.env, private_display.screen, str(tmp_path),
                               pondermill)
    last = []

    def looks_as_pictured():
        # Taken again until the window is drawn.
        last[:] = [private_display.screen.window_picture(window)]
        return last[0].size == expected.size and ImageChops.difference(last[0], expected).getbbox() is None

    try:
        wait_until(f"the window looks as {PICTURE} shows it", looks_as_pictured)
    except AssertionError:
        raise AssertionError(f"the window no longer looks as {PICTURE} shows it "
                             f"({last[0].size} against {expected.size}); render it again with "
                             "docs/render-window-picture.sh") from None
