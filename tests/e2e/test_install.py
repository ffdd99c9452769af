"""The installed program and its Debian package: `cmake --install` lays out exactly the
expected files, which pass their validators; CPack's package holds exactly those under
/usr, hardened and lintian-clean; and two builds of the package, under another umask,
time zone and locale, are the same to the byte."""
import io
import os
import subprocess
import tarfile

import pytest

from session import HERE

SOURCE_DIR = os.path.dirname(os.path.dirname(HERE))
APP_ID = "org.pondermill.Pondermill"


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
    changelog = prefix / "share" / "doc" / "pondermill" / "changelog.gz"
    assert run("dpkg-parsechangelog", "-l", str(changelog), "-S", "Version").strip() == release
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


def test_the_package_holds_the_installed_files_hardened_and_lintian_clean(build_dir, release, installed_files,
                                                                          tmp_path):
    run("cpack", "--config", os.path.join(build_dir, "CPackConfig.cmake"), "-B", str(tmp_path))
    packages = list(tmp_path.glob("*.deb"))
    assert len(packages) == 1, packages
    package = str(packages[0])
    archive = subprocess.run(["dpkg-deb", "--fsys-tarfile", package], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(archive)) as files:
        contents = sorted(member.name[len("./usr/"):] for member in files if not member.isdir())
    assert contents == installed_files

    def field(name):
        return run("dpkg-deb", "--field", package, name).strip()

    assert (field("Package"), field("Version")) == ("pondermill", release)
    assert field("Maintainer")
    depends = [entry.split()[0] for entry in field("Depends").split(", ")]
    assert {"libc6", "libqt6widgets6"} <= set(depends), depends
    assert "qt6-wayland" in [entry.split()[0] for entry in field("Recommends").split(", ")]

    # Position-independent, stack-protected, fortified libc calls, read-only relocations
    # bound at start-up. Control-flow protection is not asked for: Debian 12's start files
    # lack its property note, so no program of the release can have it.
    unpacked = tmp_path / "unpacked"
    run("dpkg-deb", "-x", package, str(unpacked))
    programs = [path for path in unpacked.rglob("*") if path.is_file() and run("file", "-b", str(path)).startswith("ELF")]
    assert programs
    for program in programs:
        result = subprocess.run(["hardening-check", "--nocfprotection", str(program)], capture_output=True, text=True)
        assert result.returncode == 0, result.stdout

    result = subprocess.run(["lintian", "--fail-on", "error,warning,info,pedantic", "--display-info", "--pedantic",
                             "--tag-display-limit", "0", package], capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


def test_two_builds_of_the_package_are_the_same(tmp_path):
    """The README's way (the deb target), each in a build folder of its own, with no
    variable set for it: the dates come from the changelog and the modes from the
    install rules."""
    settings = {"first": {"umask": 0o022, "TZ": "UTC", "LC_ALL": "C.UTF-8"},
                "second-build": {"umask": 0o002, "TZ": "Pacific/Chatham", "LC_ALL": "C"}}
    packages = []
    for name, setting in settings.items():
        env = {key: value for key, value in os.environ.items() if key != "SOURCE_DATE_EPOCH"}
        env.update(TZ=setting["TZ"], LC_ALL=setting["LC_ALL"])
        build = tmp_path / name
        umask = setting["umask"]
        for command in (["cmake", "-S", SOURCE_DIR, "-B", str(build), "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                         "-DPONDERMILL_BUILD_TESTS=OFF", "-DPONDERMILL_BUILD_BENCH=OFF"],
                        ["cmake", "--build", str(build), "--target", "deb"]):
            result = subprocess.run(command, env=env, capture_output=True, text=True,
                                    preexec_fn=lambda: os.umask(umask))
            assert result.returncode == 0, f"the build in {name} failed:\n{result.stdout[-3000:]}{result.stderr}"
        found = list(build.glob("*.deb"))
        assert len(found) == 1, found
        packages.append(found[0])
    first, other = (path.read_bytes() for path in packages)
    if first != other:
        difference = subprocess.run(["diffoscope", "--text", "-", *map(str, packages)], capture_output=True,
                                    text=True).stdout
        pytest.fail(f"two builds of {packages[0].name} differ:\n" + "\n".join(difference.splitlines()[:200]))
