#!/usr/bin/env bash
# Compares Pondermill's start-up with a bare Qt dialog's on a private X server with no
# window manager, in a session with a bus of its own, so that Pondermill's start-up
# includes taking its name on the bus. Extra arguments go to measure_startup.py (e.g.
# --runs 40).
# Usage: run-startup-bench.sh PONDERMILL BARE_DIALOG [OPTION...]
set -euo pipefail

((${#@} >= 2)) || { echo "usage: $0 PONDERMILL BARE_DIALOG [OPTION...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's python3-xlib is installed for the system interpreter, whatever python3 is first on PATH.
exec env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY -u DESKTOP_STARTUP_ID -u XDG_ACTIVATION_TOKEN \
  xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- /usr/bin/python3 "$here/measure_startup.py" "$@"
