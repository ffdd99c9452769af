#!/usr/bin/env bash
# Times a second launch of Pondermill, launch to exit, while a first copy runs, on a
# private X server and a session bus of its own. Extra arguments go to
# measure_second_launch.py (e.g. --runs 50).
# Usage: run-second-launch-bench.sh PONDERMILL [OPTION...]
set -euo pipefail

((${#@} >= 1)) || { echo "usage: $0 PONDERMILL [OPTION...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's python3-xlib is installed for the system interpreter, whatever python3 is first on PATH.
exec env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u DESKTOP_STARTUP_ID -u XDG_ACTIVATION_TOKEN \
  xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- /usr/bin/python3 "$here/measure_second_launch.py" "$@"
