#!/usr/bin/env bash
# Runs a command against an X server of its own (Xvfb, no window manager), with a
# private XDG_RUNTIME_DIR and TMPDIR and no session bus, so that Pondermill's
# single-instance lock meets no copy started elsewhere; a test that wants a session
# bus runs under dbus-run-session inside. Stops the server when the command ends,
# however it ends.
# Usage: with-private-x.sh COMMAND [ARG...]
set -euo pipefail

((${#@} > 0)) || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

workdir=$(mktemp -d)
xvfb_pid=
command_pid=
stop() {
  [[ -n $1 ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  stop "$command_pid"
  stop "$xvfb_pid"
  rm -rf "$workdir"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
chmod 700 "$workdir"
mkdir -m 700 "$workdir/runtime" "$workdir/tmp"

# -displayfd lets the server pick a free display and tell us once it accepts clients.
# -noreset: by default the server resets when its last client leaves and refuses
# connections meanwhile, which a test that starts one copy after another would meet.
mkfifo "$workdir/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
xvfb_pid=$!
display=
read -r -t 30 display <"$workdir/display" || true
if [[ -z $display ]]; then
  echo "with-private-x: Xvfb did not start:" >&2
  cat "$workdir/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$display" XDG_RUNTIME_DIR="$workdir/runtime" TMPDIR="$workdir/tmp" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY SESSION_MANAGER DBUS_SESSION_BUS_ADDRESS DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
# In the background, so that a signal to this script is acted on at once.
"$@" &
command_pid=$!
wait "$command_pid"
