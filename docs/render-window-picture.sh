#!/usr/bin/env bash
# Renders the picture of the window in the README and the AppStream metainfo, of the
# Debian release that runs it (docs/window.png on Debian 13, docs/window-bookworm.png on
# Debian 12): the real window on a private Xvfb, with the clock fixed at one second so that
# the saying, and so the picture, come out the same each time. Run it after changing how
# the window looks. Builds the program first when it is missing.
# Usage: docs/render-window-picture.sh [PONDERMILL [OUTPUT]]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

pondermill=${1:-build/release/app/pondermill}
output=(${2:+"$2"})
if [[ ! -x $pondermill ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target pondermill
fi
# Debian's python3-xlib is installed for the system interpreter, whatever python3 is first on PATH.
exec env -u DBUS_SESSION_BUS_ADDRESS -u WAYLAND_DISPLAY xvfb-run --auto-servernum \
  --server-args="-screen 0 1280x1024x24 -nolisten tcp" /usr/bin/python3 -B tests/e2e/window_picture.py "$pondermill" "${output[@]}"
