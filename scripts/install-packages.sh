#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Pondermill need.
# Does nothing when they are all present already.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build pkg-config
  # engine tests, benchmarks and the command-line tool
  libgtest-dev libgmock-dev libbenchmark-dev
  # fuzzing the command-line parsers
  clang libclang-rt-14-dev
  # the dialog: Widgets and D-Bus (qt6-base-dev), the Wayland platform plugin, xcb for X11 activation
  qt6-base-dev libgl-dev qt6-wayland libxcb1-dev
  # tests of the real window (one pytest suite), installed files and timing
  python3 python3-pytest xvfb xauth xdotool x11-utils faketime python3-xlib procps fonts-dejavu-core
  desktop-file-utils appstream hyperfine fortune-mod fortunes-min dpkg-dev file
  # desktop sessions for those tests: a session bus, a window manager, a Wayland
  # compositor and the screen reader's accessibility bus
  dbus-daemon dbus-bin openbox weston at-spi2-core python3-pyatspi
  # the desktops the window is tried on: X11 window managers, Wayland compositors, and
  # what the tests ask them with (D-Bus calls, a launcher window, typed keys, screenshots)
  xfwm4 mutter gnome-shell kwin-x11 kwin-wayland kwin-style-breeze sway libglib2.0-bin
  python3-gi gir1.2-gtk-3.0 wtype grim python3-pil
  # manual pages, shell completions and the package's checks
  scdoc man-db bash-completion fish zsh lintian
  # the package's hardening check and, when two builds differ, what differs
  devscripts diffoscope
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]} == 0)) && exit 0

if ((EUID != 0)); then
  echo "install-packages: missing Debian packages: ${missing[*]} (run as root to install them)" >&2
  exit 1
fi
echo "install-packages: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# Waits for another apt run on the machine to finish rather than failing at once.
apt-get -o DPkg::Lock::Timeout=600 update -qq
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
