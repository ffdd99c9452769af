#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pondermill need: the
# package's build dependencies from debian/control, its tests' from debian/tests/control,
# and the few that only the project's own checks use, listed below.
# Does nothing when they are all present already.
set -euo pipefail
cd "$(dirname "$0")/.."

# What debian/control and debian/tests/control do not name, as neither the package's
# build nor its tests use it.
packages=(
  # benchmarks, and fuzzing the command-line parsers
  libbenchmark-dev hyperfine fortune-mod fortunes-min clang
  # tests of the real window (one pytest suite), its installed files and timing
  xdotool x11-utils faketime python3-xlib procps fonts-dejavu-core desktop-file-utils wayland-utils
  appstream file qt6-wayland
  # desktop sessions for those tests: a session bus, window managers, Wayland compositors
  # and what the tests ask them with (D-Bus calls, a launcher window, typed keys, screenshots)
  dbus-bin openbox weston xfwm4 mutter gnome-shell kwin-x11 kwin-wayland kwin-style-breeze sway
  python3-gi gir1.2-gtk-3.0 wtype grim python3-pil
  # what those desktops' users get beyond the packages' dependencies: Qt's GTK look, which
  # Debian's Qt recommends, and the settings portal that tells programs the dark style
  qt6-gtk-platformtheme xdg-desktop-portal xdg-desktop-portal-gnome
  # the packages' checks: dpkg-buildpackage, lintian, hardening-check, what differs between
  # two builds, and autopkgtest in a clean Debian root
  dpkg-dev lintian devscripts diffoscope mmdebstrap autopkgtest uidmap
)

# The Depends of every test in debian/tests/control but the packages built here.
test_depends=$(awk '/^Depends:/ { field = 1; sub(/^Depends:/, ""); print; next }
                    /^[ \t]/ && field { print; next }
                    { field = 0 }' debian/tests/control |
  tr ',' '\n' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' | grep -v -e '^$' -e '^@' -e '^pondermill\(-say\)\?$' |
  sort -u | paste -sd ',')

# What differs between Debian releases, derived rather than named by version:
# libFuzzer and the sanitizers' runtime, of the version the installed clang is;
clang_runtime() {
  echo "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
}
# and the time zones that count leap seconds, which the tests of reading times use: in
# tzdata up to Debian 12, in tzdata-legacy since.
has_leap_second_zones() {
  [[ -e /usr/share/zoneinfo/right/UTC ]]
}

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

missing=()
for package in "${packages[@]}"; do
  installed "$package" || missing+=("$package")
done
if command -v clang >/dev/null && ! installed "$(clang_runtime)"; then
  missing+=("$(clang_runtime)")
fi
has_leap_second_zones || missing+=(tzdata-legacy)
if ((${#missing[@]} == 0)) && command -v dpkg-checkbuilddeps >/dev/null &&
  dpkg-checkbuilddeps 2>/dev/null && dpkg-checkbuilddeps -d "$test_depends" 2>/dev/null; then
  exit 0
fi

if ((EUID != 0)); then
  echo "install-packages: Debian packages are missing (run as root to install them)" >&2
  exit 1
fi
echo "install-packages: installing what debian/control, debian/tests/control and this script name" >&2
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt run on the machine to finish rather than failing at once.
apt=(apt-get -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends)
"${apt[@]}" update
"${apt[@]}" build-dep ./ >/dev/null
"${apt[@]}" satisfy "$test_depends" >/dev/null
"${apt[@]}" install "${packages[@]}" >/dev/null
"${apt[@]}" install "$(clang_runtime)" >/dev/null
has_leap_second_zones || "${apt[@]}" install tzdata-legacy >/dev/null
