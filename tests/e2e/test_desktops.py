"""Pondermill on the desktop environments Debian users run, each started headless: the
window appears (natively on Wayland) with the first saying of the second it started in;
its frame is centred where the environment lets a program place it; its caption offers no
maximise; a second launch from a launcher brings it forward, and one without a token
brings it forward or marks it where the environment lets it; the environment's own
launcher offers no new window; it shows with a runtime folder open to all; closing it from
the environment ends the program with status 0; at every scale the environment's screen
takes its layout shows whole in a screenshot; and it shows in the desktop's dark or light
style, readably, from the start and as the style changes; and the desktop's own search offers a
saying where the desktop has one."""
import os
import re
import time

import pytest

from desktop import APP_ID, Caption
from processes import wait_for_exit, wait_until
from session import at_pinned_second, expect_pinned_sayings, read_dialog, saying_at, saying_in
from window_colours import READABLE, saying_contrast, style_of
from window_layout import check_layout

# What a launch without a startup id or token (from a terminal) may show of the running
# window while a launcher has the focus, by desktop. On X11 the window asks with the time of
# its own last event, which KWin's focus stealing prevention may find older than the key
# typed into the launcher. On Wayland it asks with a token of its own.
BROUGHT_FORWARD_OR_MARKED = {"focused", "demands attention"}
WITHOUT_TOKEN = {"openbox": {"focused"}, "xfwm4": {"focused"}, "kwin-x11": BROUGHT_FORWARD_OR_MARKED,
                 "sway": {"demands attention"}, "kwin-wayland": {"demands attention"}}
# Where a desktop's answer is not to be relied on.
WITHOUT_TOKEN_UNKNOWN = {"mutter-x11": "mutter 43 on X11 now and then (about one launch in ten, under load) neither "
                                       "focuses nor marks the window; not yet understood"}

# How far off the centre a frame may be, in device pixels.
TOLERANCE = 2


@pytest.fixture
def launched(desktop, shows_logs_on_failure):
    desktop.ensure(scale=1)
    copy = desktop.launch(at_pinned_second({}))
    yield copy
    desktop.end(copy)


def test_window_appears_with_the_first_saying_of_its_second(desktop, launched, pondermill_say):
    dialog = read_dialog(desktop.program_env(), launched.process.pid)
    assert dialog[0][:2] == ("dialog", "Pondermill")
    expect_pinned_sayings(pondermill_say, [saying_in(dialog)])


def test_environment_matches_the_window_to_its_desktop_entry(desktop, launched):
    app_id = desktop.app_id(launched)
    if app_id is None:
        pytest.skip(f"{desktop.name} tells no client which desktop entry a window belongs to")
    assert app_id == APP_ID


def test_window_shows_with_a_runtime_folder_open_to_all(desktop, shows_logs_on_failure):
    # A runtime folder of mode 1777 fails the private folders' check, but it holds the
    # compositor's socket: the window shows there, natively, as no X display is at hand.
    if desktop.kind != "wayland":
        pytest.skip("an X display is not found through the runtime folder")
    desktop.ensure(scale=1)
    assert "DISPLAY" not in desktop.program_env()
    if not os.path.exists(desktop.socket_path()):
        pytest.skip(f"{desktop.name}'s socket is not in the session's runtime folder")
    runtime = desktop.env["XDG_RUNTIME_DIR"]
    os.chmod(runtime, 0o1777)
    try:
        launched = desktop.launch()
        try:
            assert launched.process.poll() is None
            print("Qt says:", [line for line in launched.said().splitlines() if line.startswith("QStandardPaths")])
        finally:
            desktop.end(launched)
    finally:
        os.chmod(runtime, 0o700)


def offset_from_centre(frame, area):
    """How far the centre of frame lies from the centre of area, across and down."""
    (left, top, width, height), (area_left, area_top, area_width, area_height) = frame, area
    return (left + width / 2 - area_left - area_width / 2, top + height / 2 - area_top - area_height / 2)


def check_centred(desktop, launched, scale):
    if desktop.placement_unknown:
        return
    last = []

    def centred():
        # The program may move the window once the window manager has framed it.
        last[:] = desktop.placement(launched)
        return all(abs(offset) <= TOLERANCE for offset in offset_from_centre(*last))

    try:
        wait_until("the frame is centred", centred)
    except AssertionError:
        frame, area = last
        raise AssertionError(f"at scale {scale} the window {frame} is {offset_from_centre(frame, area)} px off "
                             f"the centre of {area}") from None


def test_frame_is_centred_where_the_environment_lets_the_program_place_it(desktop, launched):
    if desktop.placement_unknown:
        pytest.skip(desktop.placement_unknown)
    check_centred(desktop, launched, 1)


# Who draws the caption on each desktop and what it offers: never maximise, as the window
# has one size; minimise and close as the window manager's own choice. Where Qt draws the
# caption, only a picture of it would tell its buttons.
CAPTIONS = {
    "openbox": Caption("openbox", minimise=True, maximise=False, close=True),
    "xfwm4": Caption("xfwm4", minimise=False, maximise=False, close=True),
    "mutter-x11": Caption("mutter-x11", minimise=False, maximise=False, close=True),
    "kwin-x11": Caption("kwin-x11", minimise=True, maximise=False, close=True),
    "weston": Caption("Qt"),
    "mutter": Caption("Qt"),
    "gnome-shell": Caption("Qt"),
    # sway's title bar has no buttons.
    "sway": Caption("sway", minimise=False, maximise=False, close=False),
    "kwin-wayland": Caption("KWin", minimise=True, maximise=False, close=True),
}


def test_caption_offers_close_and_no_maximise(desktop, launched):
    caption = desktop.caption(launched)
    assert caption == CAPTIONS[desktop.name]
    if caption.maximise is None:
        pytest.skip(f"{caption.drawn_by} draws the caption on {desktop.name}, and nothing tells its buttons")


# How far a launch as from a launcher that has the focus brings the window forward, as each
# desktop tells it: a second launch raising the running copy, and the first window's own.
RAISED = {
    "openbox": "active, at the launch's time",
    "xfwm4": "active, at the launch's time",
    "mutter-x11": "active, at the launch's time",
    "kwin-x11": "active, at the launch's time",
    "sway": "urgent (sway's default); focused with focus_on_window_activation focus",
    "kwin-wayland": "focused",
}
FIRST_WINDOW_FORWARD = dict(RAISED, sway="focused")


def test_second_launch_brings_the_window_forward(desktop, launched):
    outcome = desktop.raise_from_launcher(launched)
    assert launched.process.poll() is None, "the first copy ended when the second was started"
    if outcome is None:
        pytest.skip(f"the second launch ended at once; {desktop.activation_unknown}")
    assert outcome == RAISED[desktop.name]


def test_launch_without_token_brings_the_window_forward_or_marks_it(desktop, launched):
    if desktop.activation_unknown:
        pytest.skip(f"{desktop.name}: {desktop.activation_unknown}")
    if desktop.name in WITHOUT_TOKEN_UNKNOWN:
        pytest.skip(WITHOUT_TOKEN_UNKNOWN[desktop.name])
    shown = desktop.relaunch_without_token(launched)
    print(f"{desktop.name}: a launch without a token: {shown}")
    assert launched.process.poll() is None, "the first copy ended when the second was started"
    assert shown in WITHOUT_TOKEN[desktop.name]


def test_first_window_comes_forward_with_its_launchers_token(desktop, shows_logs_on_failure):
    desktop.ensure(scale=1)
    launched, outcome = desktop.launch_from_launcher()
    desktop.end(launched)
    if outcome is None:
        pytest.skip(f"the window shows; {desktop.activation_unknown}")
    assert outcome == FIRST_WINDOW_FORWARD[desktop.name]


# The launcher's start-up feedback (a spinner or busy pointer) may outlast the window by
# no more than this, in seconds: the launcher's own time-out is many times longer.
FEEDBACK_AFTER_THE_WINDOW = 2


def skip_unless_own_launcher(desktop):
    if desktop.own_launcher_unknown:
        pytest.skip(f"{desktop.name}: {desktop.own_launcher_unknown}")


def test_launch_as_the_environments_user_ends_the_feedback_as_the_window_shows(desktop, shows_logs_on_failure):
    skip_unless_own_launcher(desktop)
    desktop.ensure(scale=1)
    started_by, seconds = desktop.launch_as_its_user()
    try:
        print(f"{desktop.name}: started by {started_by}; feedback ended {seconds:.2f} s after the window showed")
        assert started_by == "dbus-daemon", "the launcher did not start the program through the session bus"
        assert seconds <= FEEDBACK_AFTER_THE_WINDOW
    finally:
        desktop.end_launched_by_its_user()


@pytest.mark.parametrize("how", ["click", "ctrl-click"])
def test_launch_as_the_environments_user_raises_the_running_window_and_starts_nothing(desktop, how,
                                                                                       shows_logs_on_failure):
    skip_unless_own_launcher(desktop)
    desktop.ensure(scale=1)
    desktop.launch_as_its_user()
    try:
        assert desktop.raise_as_its_user(how) == 1
    finally:
        desktop.end_launched_by_its_user()


def test_environments_launcher_offers_no_new_window(desktop, launched):
    skip_unless_own_launcher(desktop)
    assert desktop.offers_new_window() is False


def test_closing_from_the_environment_ends_the_program(desktop, launched):
    desktop.close(launched)
    assert wait_for_exit(launched.process) == 0
    # A new copy shows at once, in an environment started again where closing ended it.
    desktop.ensure(scale=1)
    desktop.end(desktop.launch())


def test_window_at_each_scale(desktop, scale, pictures, shows_logs_on_failure):
    if scale not in (1, *desktop.scales):
        pytest.skip(f"scale {scale}: {desktop.scale_unknown}")
    desktop.ensure(scale)
    launched = desktop.launch(at_pinned_second({}))
    try:
        check_centred(desktop, launched, scale)
        if desktop.layout_unknown:
            pytest.skip(desktop.layout_unknown)
        path = os.path.join(pictures, f"{desktop.name}-scale-{scale}.png")

        def layout_whole():
            # The window may not be drawn yet: a screenshot is taken again until it is.
            picture, client_area = desktop.screenshot(launched)
            picture.save(path)
            return check_layout(picture, client_area) is None

        try:
            wait_until("the layout shows whole", layout_whole)
        except AssertionError:
            raise AssertionError(f"{path}: {check_layout(*desktop.screenshot(launched))}") from None
    finally:
        desktop.end(launched)


def check_style(desktop, launched, style, path):
    """Waits until a screenshot, kept at path, shows the window whole in style; gives the
    contrast of its saying."""
    last = []

    def shown():
        # The window may not be drawn yet, or not yet restyled: taken again until it is.
        last[:] = desktop.style_picture(launched)
        last[0].save(path)
        return style_of(*last) == style and check_layout(*last) is None

    try:
        wait_until(f"the window shows in the {style} style", shown)
    except AssertionError:
        raise AssertionError(f"{path}: the window is {style_of(*last)}, not {style}; "
                             f"layout: {check_layout(*last)}") from None
    contrast = saying_contrast(*last)
    assert contrast >= READABLE, f"{path}: the saying's contrast is {contrast:.1f}:1"
    print(f"{os.path.basename(path)}: the saying's contrast {contrast:.1f}:1")


def check_caption_style(desktop, launched, style, path):
    """Where the program draws the window's caption, waits until a screenshot, whose
    caption rows are kept at path, shows the caption in style too."""
    # The first screenshot, taken to learn whether there is a caption of the program's own,
    # is the first one checked.
    taken = [desktop.caption_rows(launched)]
    if taken[0] is None:
        return
    last = []

    def shown():
        last[:] = taken.pop() if taken else desktop.caption_rows(launched)
        picture, (left, top, width, height) = last
        picture.crop((left, top, left + width, top + height)).save(path)
        return style_of(*last) == style

    try:
        wait_until(f"the caption shows in the {style} style", shown)
    except AssertionError:
        raise AssertionError(f"{path}: the caption is {style_of(*last)}, not {style}") from None


def skip_unless_style_shows(desktop):
    if desktop.dark_style_unknown:
        pytest.skip(f"{desktop.name}: {desktop.dark_style_unknown}")
    if desktop.layout_unknown:
        pytest.skip(desktop.layout_unknown)


@pytest.mark.parametrize("style", ["light", "dark"])
def test_window_starts_in_the_desktops_style(desktop, style, pictures, shows_logs_on_failure):
    skip_unless_style_shows(desktop)
    desktop.ensure(scale=1)
    desktop.set_style(style)
    launched = desktop.launch(at_pinned_second({}))
    try:
        check_style(desktop, launched, style, os.path.join(pictures, f"{desktop.name}-{style}.png"))
    finally:
        desktop.end(launched)
        desktop.set_style("light")


def test_window_follows_the_desktops_style_as_it_changes(desktop, pictures, shows_logs_on_failure):
    skip_unless_style_shows(desktop)
    if desktop.live_style_unknown:
        pytest.skip(f"{desktop.name}: {desktop.live_style_unknown}")
    desktop.ensure(scale=1)
    desktop.set_style("light")
    launched = desktop.launch(at_pinned_second({}))
    try:
        for step, style in enumerate(("light", "dark", "light")):
            desktop.set_style(style)
            check_style(desktop, launched, style, os.path.join(pictures, f"{desktop.name}-live-{step}-{style}.png"))
            check_caption_style(desktop, launched, style,
                                os.path.join(pictures, f"{desktop.name}-live-{step}-{style}-caption.png"))
    finally:
        desktop.end(launched)
        desktop.set_style("light")


def test_the_desktops_search_offers_the_saying_of_now_and_finds_words(desktop, pondermill_say, pictures,
                                                                      shows_logs_on_failure):
    if desktop.search_unknown:
        pytest.skip(f"{desktop.name}: {desktop.search_unknown}")
    if not desktop.search_provider:
        pytest.skip("no search provider given to the tests (--search-provider)")
    desktop.ensure(scale=1)
    before = int(time.time())
    now_results, picture = desktop.search("saying")
    after = int(time.time())
    found_results, _ = desktop.search("zebra")
    if picture is not None:
        picture.save(os.path.join(pictures, f"{desktop.name}-search.png"))

    ((saying, when),) = now_results
    assert re.fullmatch(r"Now \d\d:\d\d:\d\d", when)
    assert saying in {saying_at(pondermill_say, second) for second in range(before, after + 1)}
    ((found, found_when),) = found_results
    assert "zebra" in found.lower()
    assert re.fullmatch(r"(Today|Tomorrow) \d\d:\d\d:\d\d", found_when)
