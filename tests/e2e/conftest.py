"""Fixtures of the tests of the real program: the programs under test, the processes a
test starts (stopped whatever happens), pondermill-say and the terminals it writes to, and
the desktop environments.

The desktops and the X server are imported where a test asks for them: pondermill-say's
tests run in builds without the window (the sanitizer's, Debian's package build), where
python-xlib, PIL and GLib's bindings need not be installed."""
import os
import subprocess

import pytest

from processes import Processes
from say_memory import SayMemory
from say_process import Say, Terminal
from session import clean_environment, enable_accessibility, start_session_bus


def pytest_addoption(parser):
    parser.addoption("--pondermill", help="the program under test")
    parser.addoption("--pondermill-say", help="the command-line companion")
    parser.addoption("--search-provider", help="the desktop search provider")
    parser.addoption("--desktop", action="append",
                     help="a desktop environment to try the window on, by its name in desktops.py (all when not given)")
    parser.addoption("--pictures", help="a folder to keep the desktops' screenshots in")
    parser.addoption("--build-dir", help="the build to install and pack")
    parser.addoption("--release", help="the release being built")
    parser.addoption("--installed-file", action="append", help="a file the install lays out, under the prefix")


def option(config, name):
    value = config.getoption(name)
    if not value:
        pytest.fail(f"--{name} is needed")
    return value


@pytest.fixture(scope="session")
def pondermill(pytestconfig):
    return os.path.abspath(option(pytestconfig, "pondermill"))


@pytest.fixture(scope="session")
def pondermill_say(pytestconfig):
    return os.path.abspath(option(pytestconfig, "pondermill_say"))


@pytest.fixture(scope="session")
def search_provider(pytestconfig):
    return os.path.abspath(option(pytestconfig, "search_provider"))


@pytest.fixture(scope="session")
def build_dir(pytestconfig):
    return os.path.abspath(option(pytestconfig, "build_dir"))


@pytest.fixture(scope="session")
def release(pytestconfig):
    return option(pytestconfig, "release")


@pytest.fixture(scope="session")
def installed_files(pytestconfig):
    return sorted(option(pytestconfig, "installed_file"))


@pytest.fixture
def processes():
    started = Processes()
    yield started
    started.stop_all()


@pytest.fixture
def say(pondermill_say, processes):
    return Say(pondermill_say, processes)


@pytest.fixture(scope="session")
def say_start_kib(pondermill_say):
    """The address space pondermill-say takes to print sayings, in KiB, for a test of a
    limit on it."""
    started = Processes()
    try:
        start_kib = Say(pondermill_say, started).address_space_at_start()
    finally:
        started.stop_all()
    if start_kib > 1 << 20:
        pytest.skip(f"{start_kib} KiB reserved at start: a sanitizer build")
    return start_kib


@pytest.fixture(scope="session")
def say_memory(pondermill_say, say_start_kib):
    """The least limits on pondermill-say's address space under which it loads and a light
    search gets through, on this machine."""
    return SayMemory.measure(Say(pondermill_say), say_start_kib)


@pytest.fixture
def terminals():
    """Opens pseudo-terminals, Terminal(columns), and closes them at the end."""
    opened = []

    def open_terminal(*arguments):
        opened.append(Terminal(*arguments))
        return opened[-1]

    yield open_terminal
    for terminal in opened:
        terminal.close()


def pytest_generate_tests(metafunc):
    """Each desktop test runs on every environment (or those given with --desktop), and a
    test that takes a scale at each scale the environment's screen can take."""
    if "desktop" not in metafunc.fixturenames:
        return
    from desktops import DESKTOPS
    names = metafunc.config.getoption("desktop") or list(DESKTOPS)
    unknown = sorted(set(names) - set(DESKTOPS))
    if unknown:
        raise pytest.UsageError(f"--desktop {', '.join(unknown)}: not one of {', '.join(sorted(DESKTOPS))}")
    if "scale" in metafunc.fixturenames:
        cases = [(name, scale) for name in names for scale in (1, *DESKTOPS[name].scales)]
        cases += [(name, 2) for name in names if not DESKTOPS[name].scales]
        metafunc.parametrize(("desktop", "scale"), cases, indirect=["desktop"], scope="module")
    else:
        metafunc.parametrize("desktop", names, indirect=True, scope="module")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    """Keeps each phase's report on the test, so that a fixture can tell it failed."""
    outcome = yield
    report = outcome.get_result()
    setattr(item, f"report_{report.when}", report)


@pytest.fixture(scope="module")
def desktop(request, pondermill):
    from desktops import DESKTOPS
    started = Processes()
    environment = DESKTOPS[request.param](started, pondermill, request.config.getoption("search_provider"))
    try:
        yield environment
    finally:
        environment.remove()
        started.stop_all()


@pytest.fixture
def shows_logs_on_failure(request, desktop):
    """The end of the environment's and the program's logs, for a test that failed."""
    yield
    if any(getattr(getattr(request.node, f"report_{when}", None), "failed", False) for when in ("setup", "call")):
        print(desktop.log_tail())


@pytest.fixture
def pictures(pytestconfig, tmp_path):
    folder = pytestconfig.getoption("pictures") or str(tmp_path)
    os.makedirs(folder, exist_ok=True)
    return folder


class PrivateDisplay:
    """An X server of the test's own without a window manager, and the environment of a
    session on it (without a session bus unless one is started)."""

    def __init__(self, processes, folder):
        from x11 import XScreen, start_xvfb
        self.processes = processes
        self.env = clean_environment(folder)
        self.env["DISPLAY"] = start_xvfb(processes, self.env, folder, 1280, 1024)
        self.screen = XScreen(self.env["DISPLAY"])

    def start_session_bus(self):
        self.env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(self.processes, self.env)

    def start(self, command, **env):
        return self.processes.start(command, dict(self.env, **env))

    def press(self, window, *keys):
        """Gives window the keyboard focus, which nobody else does without a window
        manager, and types keys into it."""
        subprocess.run(["xdotool", "windowfocus", "--sync", str(window.id)], env=self.env, check=True, timeout=60)
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=self.env, check=True, timeout=60)


@pytest.fixture
def private_display(processes, tmp_path):
    display = PrivateDisplay(processes, str(tmp_path))
    yield display
    display.screen.close()


@pytest.fixture
def session_display(private_display):
    """A private display with a session bus, whose screen reader bus is on."""
    private_display.start_session_bus()
    enable_accessibility(private_display.env)
    return private_display
