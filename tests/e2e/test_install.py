"""The installed program and its Debian packages: `cmake --install` lays out exactly the
expected files, which pass their validators; dpkg-buildpackage makes the two packages,
the window's and the command line's, hardened and lintian-clean, and pondermill-say's
needs no Qt; autopkgtest passes on them in a clean root of the machine's Debian release;
the nocheck build profile needs none of the tests' Build-Depends; and two builds of the
packages, under another umask, time zone and locale, are the same to the byte."""
import configparser
import os
import platform
import shutil
import subprocess

import pytest

from desktop import APP_ID
from session import SOURCE_DIR

# autopkgtest runs in a fresh root of the Debian release this machine runs.
SUITE = platform.freedesktop_os_release()["VERSION_CODENAME"]
# What lintian may say of the packages: no bug is closed before a first upload; and the
# packaging follows the policy of the newest release, which Debian 12's lintian does not
# know yet.
LINTIAN_EXPECTED = ["initial-upload-closes-no-bugs"] + (["newer-standards-version"] if SUITE == "bookworm" else [])


def run(*command, **options):
    return subprocess.run(command, check=True, capture_output=True, text=True, **options).stdout


def files_under(folder):
    return sorted(os.path.relpath(os.path.join(path, name), folder)
                  for path, _, names in os.walk(folder) for name in names)


def test_the_install_lays_out_valid_files_and_a_program_that_runs(build_dir, release, installed_files, tmp_path):
    prefix = tmp_path / "prefix"
    run("cmake", "--install", build_dir, "--prefix", str(prefix))
    assert files_under(prefix) == installed_files

    entry = prefix / "share" / "applications" / f"{APP_ID}.desktop"
    metainfo = prefix / "share" / "metainfo" / f"{APP_ID}.metainfo.xml"
    run("desktop-file-validate", str(entry))
    run("appstreamcli", "validate", "--no-net", str(metainfo))
    # The metainfo's launchable names the desktop entry installed beside it.
    run("appstreamcli", "validate-tree", "--no-net", str(prefix))
    assert f'<release version="{release}"' in metainfo.read_text()
    # A launcher reaches the program through the bus by the desktop entry's name.
    assert "DBusActivatable=true" in entry.read_text().splitlines()
    # One window: GNOME offers no "New Window" for it. (desktop-file-validate 0.26 does not
    # know the newer spec's SingleMainWindow, which GNOME reads the same way.)
    assert "X-GNOME-SingleWindow=true" in entry.read_text().splitlines()
    service = (prefix / "share" / "dbus-1" / "services" / f"{APP_ID}.service").read_text().splitlines()
    assert f"Name={APP_ID}" in service
    assert any(line.startswith("Exec=/") and line.endswith("/bin/pondermill --dbus-activated") for line in service), service
    # The desktops' searches start the provider through the bus, by the names their files
    # give, and GNOME Shell shows its results under the installed desktop entry.
    provider = (prefix / "share" / "dbus-1" / "services" / f"{APP_ID}.SearchProvider.service").read_text()
    assert f"Name={APP_ID}.SearchProvider" in provider.splitlines()
    assert any(line.startswith("Exec=/") and line.endswith("/libexec/pondermill-search-provider")
               for line in provider.splitlines()), provider
    gnome = configparser.ConfigParser()
    gnome.read(prefix / "share" / "gnome-shell" / "search-providers" / f"{APP_ID}.search-provider.ini")
    assert dict(gnome["Shell Search Provider"]) == {
        "desktopid": entry.name, "busname": f"{APP_ID}.SearchProvider",
        "objectpath": "/" + f"{APP_ID}.SearchProvider".replace(".", "/"), "version": "2"}
    krunner = configparser.ConfigParser(interpolation=None)
    krunner.optionxform = str
    krunner.read(prefix / "share" / "krunner" / "dbusplugins" / f"{APP_ID}.krunner.desktop")
    runner = krunner["Desktop Entry"]
    assert (runner["X-Plasma-API"], runner["X-Plasma-DBusRunner-Service"], runner["X-Plasma-DBusRunner-Path"]) == (
        "DBus", gnome["Shell Search Provider"]["busname"], gnome["Shell Search Provider"]["objectpath"])
    for size in (16, 32, 48):
        icon = prefix / "share" / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        assert f"PNG image data, {size} x {size}," in run("file", str(icon))
    assert "SVG" in run("file", str(prefix / "share" / "icons" / "hicolor" / "scalable" / "apps" / f"{APP_ID}.svg"))

    program = next(line[len("Exec="):].split()[0] for line in entry.read_text().splitlines()
                   if line.startswith("Exec="))
    (tmp_path / "runtime").mkdir(mode=0o700)
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM")}
    said = subprocess.run([str(prefix / "bin" / program)], env=dict(env, XDG_RUNTIME_DIR=str(tmp_path / "runtime")),
                          capture_output=True, text=True, timeout=60)
    assert said.stderr.startswith("pondermill: cannot open a window: no display"), said.stderr


def copy_source(source):
    """Copies the source tree, as git sees it (untracked files too, ignored ones not), to
    the folder source."""
    listed = run("git", "-C", SOURCE_DIR, "ls-files", "-z", "--cached", "--others", "--exclude-standard")
    for path in filter(None, listed.split("\0")):
        if os.path.isfile(os.path.join(SOURCE_DIR, path)):
            os.makedirs(source / os.path.dirname(path), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE_DIR, path), source / path)


def build_packages(folder, *options, umask=0o022, **env):
    """Builds the packages with dpkg-buildpackage from a copy of the source tree in
    folder/source (it writes beside the tree, into folder), and returns the .changes."""
    source = folder / "source"
    copy_source(source)
    environment = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
    environment.update(env, DEB_BUILD_OPTIONS=" ".join(filter(None, (env.get("DEB_BUILD_OPTIONS"), "parallel=2"))))
    result = subprocess.run(["dpkg-buildpackage", "-us", "-uc", *options], cwd=source, env=environment,
                            capture_output=True, text=True, preexec_fn=lambda: os.umask(umask))
    assert result.returncode == 0, f"dpkg-buildpackage failed:\n{result.stdout[-5000:]}{result.stderr[-3000:]}"
    changes = list(folder.glob("*.changes"))
    assert len(changes) == 1, changes
    return changes[0]


@pytest.fixture(scope="module")
def built(tmp_path_factory):
    """The source package and both binary packages, with their debug symbols."""
    return build_packages(tmp_path_factory.mktemp("packages"))


def package_file(changes, name):
    found = list(changes.parent.glob(f"{name}_*.deb"))
    assert len(found) == 1, found
    return str(found[0])


def field(package, name):
    return run("dpkg-deb", "--field", package, name).strip()


def package_names(relations):
    return {alternative.split()[0] for relation in relations.split(",") if relation.strip()
            for alternative in relation.split("|")}


def contents(package):
    lines = run("dpkg-deb", "--contents", package).splitlines()
    return sorted(line.split()[-1][len("./usr/"):] for line in lines if not line.startswith("d"))


def test_the_packages_split_the_window_from_the_command_line(built, release):
    window = package_file(built, "pondermill")
    say = package_file(built, "pondermill-say")
    for package in (window, say):
        assert field(package, "Version") == release
    assert contents(window) == sorted([
        "bin/pondermill",
        f"share/applications/{APP_ID}.desktop",
        f"share/dbus-1/services/{APP_ID}.service",
        f"share/dbus-1/services/{APP_ID}.SearchProvider.service",
        f"share/gnome-shell/search-providers/{APP_ID}.search-provider.ini",
        f"share/krunner/dbusplugins/{APP_ID}.krunner.desktop",
        "libexec/pondermill-search-provider",
        "share/doc/pondermill/changelog.gz",
        "share/doc/pondermill/copyright",
        *(f"share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png" for size in (16, 32, 48)),
        f"share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        "share/man/man1/pondermill.1.gz",
        "share/man/man8/pondermill-search-provider.8.gz",
        f"share/metainfo/{APP_ID}.metainfo.xml"])
    assert contents(say) == sorted([
        "bin/pondermill-say",
        "share/bash-completion/completions/pondermill-say",
        "share/doc/pondermill-say/changelog.gz",
        "share/doc/pondermill-say/copyright",
        "share/fish/vendor_completions.d/pondermill-say.fish",
        "share/man/man1/pondermill-say.1.gz",
        "share/zsh/vendor-completions/_pondermill-say"])
    assert "libqt6widgets6" in package_names(field(window, "Depends"))
    assert {"qt6-wayland", "qt6-gtk-platformtheme"} <= package_names(field(window, "Recommends"))
    assert not any(name.startswith("libqt") for name in package_names(field(say, "Depends")))
    for name in ("pondermill", "pondermill-say"):
        package_file(built, f"{name}-dbgsym")


def hardening_not_asked():
    """hardening-check's options for what these programs cannot have: x86's control-flow
    protection, whose property note the start files of Debian 12 and 13 lack, so that no
    program of theirs has it (not even ls); and ARM's branch protection on any other
    processor, which Debian 13's hardening-check asks of every program."""
    options = ["--nocfprotection"]
    # Its usage, which it prints with a failure's status.
    usage = subprocess.run(["hardening-check", "--help"], capture_output=True, text=True).stdout
    if platform.machine() != "aarch64" and "--nobranchprotection" in usage:
        options.append("--nobranchprotection")
    return options


def test_the_packages_are_hardened_and_lintian_clean(built, tmp_path):
    # Position-independent, stack-protected, fortified libc calls, read-only relocations
    # bound at start-up.
    not_asked = hardening_not_asked()
    for name in ("pondermill", "pondermill-say"):
        unpacked = tmp_path / name
        run("dpkg-deb", "-x", package_file(built, name), str(unpacked))
        programs = [path for path in unpacked.rglob("*")
                    if path.is_file() and run("file", "-b", str(path)).startswith("ELF")]
        assert programs
        for program in programs:
            result = subprocess.run(["hardening-check", *not_asked, str(program)], capture_output=True,
                                    text=True)
            assert result.returncode == 0, result.stdout

    # The source, both programs' packages and their debug symbols; a first upload closes
    # no bug of Debian's.
    result = subprocess.run(["lintian", "--fail-on", "error,warning,info,pedantic", "--display-info", "--pedantic",
                             "--suppress-tags", ",".join(LINTIAN_EXPECTED), "--tag-display-limit", "0",
                             str(built)], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


def test_autopkgtest_passes_in_a_clean_debian_root(built, tmp_path):
    """The packages' own tests (debian/tests) run against the packages just built, in a
    fresh root that mmdebstrap makes, so that nothing is installed on this machine."""
    root = tmp_path / f"{SUITE}.tar"
    run("mmdebstrap", "--variant=apt", "--quiet", SUITE, str(root))
    # mmdebstrap leaves the root without package lists: -U fetches them.
    command = ["autopkgtest", "-U", "--output-dir", str(tmp_path / "results"), str(built),
               "--", "unshare", "--release", SUITE, "--tarball", str(root)]
    if os.geteuid() == 0:
        # The unshare backend maps the testbed's users onto the caller's subordinate ids,
        # which root has none of: a mount namespace of the test's own lends it some,
        # leaving /etc/subuid and /etc/subgid as they are.
        ids = tmp_path / "subordinate-ids"
        ids.write_text("root:100000:65536\n")
        lend = 'mount --bind "$1" /etc/subuid && mount --bind "$1" /etc/subgid && shift && exec "$@"'
        command = ["unshare", "--mount", "--propagation", "private", "sh", "-c", lend, "sh", str(ids), *command]
    result = subprocess.run(command, capture_output=True, text=True)
    assert result.returncode == 0, result.stdout[-5000:] + result.stderr[-5000:]


def test_the_nocheck_profile_builds_without_the_build_depends_of_the_tests(tmp_path):
    """As apt-get build-dep -P nocheck and sbuild leave a build root: only the
    Build-Depends not marked <!nocheck>, the profile alone (no nocheck option: dpkg's -j2,
    for speed, puts only parallel=2 in DEB_BUILD_OPTIONS), and the build run by a user
    with no home and no network, in a fresh root."""
    copy_source(tmp_path / "source")
    build = ("apt-get build-dep -y -q -P nocheck /build/source && ! dpkg -s libgtest-dev >/dev/null 2>&1 && "
             "chown -R nobody /build && cd /build/source && unshare --net runuser -u nobody -- "
             "env -u DEB_BUILD_OPTIONS HOME=/nonexistent dpkg-buildpackage -us -uc -b -j2 --build-profiles=nocheck")
    result = subprocess.run(["mmdebstrap", "--variant=buildd", "--quiet", '--customize-hook=mkdir "$1/build"',
                             f"--customize-hook=copy-in {tmp_path / 'source'} /build",
                             f"--customize-hook=chroot \"$1\" sh -c '{build}'",
                             f"--customize-hook=sync-out /build {tmp_path / 'built'}", SUITE, "/dev/null"],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stdout[-5000:] + result.stderr[-5000:]
    assert sorted(path.name.split("_")[0] for path in (tmp_path / "built").glob("*.deb")) == [
        "pondermill", "pondermill-dbgsym", "pondermill-say", "pondermill-say-dbgsym"]


def test_two_builds_of_the_packages_are_the_same(tmp_path):
    """Each in a folder of its own, with no variable set for it: the dates come from the
    changelog and the modes from dh."""
    settings = {"first": {"umask": 0o022, "TZ": "UTC", "LC_ALL": "C.UTF-8"},
                "second-build": {"umask": 0o002, "TZ": "Pacific/Chatham", "LC_ALL": "C"}}
    packages = {}
    for name, setting in settings.items():
        folder = tmp_path / name
        folder.mkdir()
        changes = build_packages(folder, "-b", umask=setting["umask"], TZ=setting["TZ"], LC_ALL=setting["LC_ALL"],
                                 DEB_BUILD_OPTIONS="nocheck")
        packages[name] = sorted(changes.parent.glob("*.deb"))
    first, other = packages.values()
    assert [path.name for path in first] == [path.name for path in other]
    assert len(first) == 4, first
    for one, two in zip(first, other):
        if one.read_bytes() != two.read_bytes():
            difference = subprocess.run(["diffoscope", "--text", "-", str(one), str(two)], capture_output=True,
                                        text=True).stdout
            pytest.fail(f"two builds of {one.name} differ:\n" + "\n".join(difference.splitlines()[:200]))
