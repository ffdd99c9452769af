"""The search provider as the desktops meet it: started by a session bus of the test's own,
asked through GNOME Shell's and KRunner's interfaces, opening the window through the
window's freedesktop interface (a stand-in here), and gone once idle. The programs the bus
starts read the clock at the pinned second, in UTC.

Terms of bytes that are no UTF-8 never reach the provider: the bus takes no such string,
and a client library sends none. The provider reads them, as bytes, in its unit tests."""
import os
import subprocess

import pytest

from processes import wait_until
from search_provider import APP_ID, ProviderBus, StandInWindow
from session import PINNED_SECOND, clean_environment, enable_accessibility, read_dialog, saying_at, saying_in

PINNED = int(PINNED_SECOND.timestamp())

# KRunner's match types: the program's saying asked for by name, a saying that holds words.
EXACT_MATCH = (100, 1.0)
POSSIBLE_MATCH = (20, 0.7)


@pytest.fixture
def provider_bus(processes, tmp_path, search_provider):
    bus = ProviderBus(processes, clean_environment(str(tmp_path)), str(tmp_path), search_provider)
    yield bus
    bus.close()


@pytest.fixture
def window(provider_bus):
    stand_in = StandInWindow(provider_bus.address)
    yield stand_in
    stand_in.close()


def first_found(pondermill_say, text):
    """pondermill-say --find's first hit from the pinned second: (second, "HH:MM:SS", saying)."""
    line = subprocess.run([pondermill_say, "--find", text, "--from", f"@{PINNED}"], check=True, capture_output=True,
                          text=True, env=dict(os.environ, TZ="UTC")).stdout.splitlines()[0]
    second, local_time, saying = line.split("\t")
    return int(second.lstrip("@")), local_time.split(" ")[1], saying


@pytest.mark.parametrize("term", ["saying", "Pondermill", "say", "SAYINGS"])
def test_the_programs_name_offers_the_saying_of_this_second(provider_bus, pondermill_say, term):
    ids = provider_bus.result_ids([term])
    metas = provider_bus.metas(ids)

    assert ids == [f"now-{PINNED}"]
    saying = saying_at(pondermill_say, PINNED)
    assert metas == [{"id": ids[0], "name": saying, "description": "Now 10:00:00", "clipboardText": saying}]


@pytest.mark.parametrize("terms", [["zebra"], ["ZEBRA"], ["the", "moon"]])
def test_other_words_offer_the_next_second_that_find_finds(provider_bus, pondermill_say, terms):
    ids = provider_bus.result_ids(terms)
    metas = provider_bus.metas(ids)

    second, local_time, saying = first_found(pondermill_say, " ".join(terms))
    assert ids == [f"found-{second}"]
    assert metas == [{"id": ids[0], "name": saying, "description": f"Today {local_time}", "clipboardText": saying}]


@pytest.mark.parametrize(("query", "match_type"), [("saying", EXACT_MATCH), ("  the moon ", POSSIBLE_MATCH)])
def test_krunner_matches_what_gnome_shell_finds(provider_bus, query, match_type):
    matches = provider_bus.matches(query)

    (meta,) = provider_bus.metas(provider_bus.result_ids(query.split()))
    assert matches == [(meta["id"], meta["name"], APP_ID, *match_type, {"subtext": meta["description"]})]


def test_a_subsearch_answers_the_new_terms(provider_bus):
    previous = provider_bus.result_ids(["say"])

    assert provider_bus.subsearch_ids(previous, ["zebra"]) == provider_bus.result_ids(["zebra"])


@pytest.mark.parametrize("terms", [
    pytest.param([], id="no terms"),
    pytest.param(["", " "], id="empty"),
    pytest.param(["z"], id="one letter"),
    pytest.param(["zebra1"], id="a digit, which no saying holds"),
    pytest.param(["zébra"], id="a letter no saying holds"),
    pytest.param(["\ufffd\ufffd"], id="what a lossy reading of bytes gives"),
    pytest.param(["x" * 1_000_000], id="a term of a million letters"),
    pytest.param(["ab"] * 10_000, id="ten thousand terms"),
])
def test_terms_that_can_find_nothing_get_nothing_and_the_provider_carries_on(provider_bus, terms):
    first_pid = wait_until("the provider started", lambda: provider_bus.result_ids(["say"]) and
                           provider_bus.provider_pid())

    assert provider_bus.result_ids(terms) == []
    assert provider_bus.matches(" ".join(terms)) == []
    assert provider_bus.result_ids(["say"]) == [f"now-{PINNED}"]
    assert provider_bus.provider_pid() == first_pid


def test_ids_that_name_no_result_get_no_meta(provider_bus):
    assert provider_bus.metas(["", "now-", "found-4294967296", "found-12x", f"later-{PINNED}"]) == []


@pytest.mark.parametrize("interface", ["gnome-shell", "krunner"])
def test_activating_a_result_opens_the_window_at_its_second(provider_bus, window, interface):
    (result_id,) = provider_bus.result_ids(["zebra"])
    if interface == "gnome-shell":
        provider_bus.activate_result(result_id, ["zebra"])
    else:
        provider_bus.run(result_id)

    second = int(result_id.split("-")[1])
    assert window.calls_once(1) == [("ActivateAction", ("start-at", [second], {}))]


def test_launching_the_search_opens_the_window(provider_bus, window):
    provider_bus.launch_search(["zebra"])

    assert window.calls_once(1) == [("Activate", ({},))]


def test_an_id_that_names_no_result_opens_nothing(provider_bus, window):
    provider_bus.activate_result("found-12x", ["zebra"])
    provider_bus.run("now-")
    # Asked after them, answered after them: once it is heard, they were let go.
    provider_bus.launch_search(["zebra"])

    assert window.calls_once(1) == [("Activate", ({},))]


def test_the_provider_opens_no_display_and_ends_once_idle(provider_bus):
    provider_bus.result_ids(["zebra"])
    pid = provider_bus.provider_pid()
    with open(f"/proc/{pid}/maps") as maps:
        libraries = {os.path.basename(line.split()[-1]) for line in maps if ".so" in line}

    assert not [name for name in libraries if name.startswith(("libQt6Gui", "libQt6Widgets", "libxcb",
                                                                "libwayland-client", "libX11"))]
    wait_until("the provider gone once idle", lambda: provider_bus.provider_pid() is None)


@pytest.fixture
def window_bus(processes, tmp_path, private_display, search_provider, pondermill):
    """A provider's bus that starts the real window too, on a display of the test's own, with
    the screen reader's bus on."""
    bus = ProviderBus(processes, private_display.env, str(tmp_path), search_provider, pondermill)
    enable_accessibility(bus.env)
    yield bus
    bus.close()


def test_a_result_opens_the_window_at_its_saying_and_a_running_window_starts_over(window_bus, pondermill_say):
    (found,) = window_bus.result_ids(["zebra"])
    (now,) = window_bus.result_ids(["saying"])

    window_bus.activate_result(found, ["zebra"])
    pid = wait_until("the bus started the window", lambda: window_bus.owner_pid(APP_ID))
    first = saying_in(read_dialog(window_bus.env, pid))
    window_bus.run(now)
    second = saying_in(read_dialog(window_bus.env, pid, first))

    assert first == saying_at(pondermill_say, int(found.split("-")[1]))
    assert second == saying_at(pondermill_say, PINNED)
    assert window_bus.owner_pid(APP_ID) == pid
