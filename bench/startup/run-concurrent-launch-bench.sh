#!/usr/bin/env bash
# Times launches of Pondermill started ten at once, each from start to exit, on a private X
# server and a session bus of its own; with two programs, their rounds alternate. Extra
# arguments go to measure_concurrent_launch.py (e.g. --rounds 20).
# Usage: run-concurrent-launch-bench.sh PONDERMILL [OTHER-PONDERMILL] [OPTION...]
set -euo pipefail

((${#@} >= 1)) || { echo "usage: $0 PONDERMILL [OTHER-PONDERMILL] [OPTION...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's python3-xlib is installed for the system interpreter, whatever python3 is first on PATH.
exec env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u DESKTOP_STARTUP_ID -u XDG_ACTIVATION_TOKEN \
  xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- /usr/bin/python3 "$here/measure_concurrent_launch.py" "$@"
