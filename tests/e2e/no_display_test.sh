#!/usr/bin/env bash
# Without a display it can open, the program prints one line on stderr saying what is
# missing and ends with status 1: no abort, no core file, nothing on stdout.
# Usage: no_display_test.sh PONDERMILL
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

pondermill=$(realpath "$1")
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT
mkdir -m 700 "$workdir/runtime" "$workdir/cwd"

# An X display number that no server here answers on.
display=900
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
  display=$((display + 1))
done

# An abort would leave a core file in the working folder.
ulimit -c unlimited
cases=(
  "DISPLAY= WAYLAND_DISPLAY=|pondermill: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)"
  "DISPLAY=:$display WAYLAND_DISPLAY=|pondermill: cannot open a window: cannot connect to the X display :$display"
  "DISPLAY= WAYLAND_DISPLAY=no-such-wayland|pondermill: cannot open a window: cannot connect to the Wayland display no-such-wayland"
)
for case in "${cases[@]}"; do
  read -ra settings <<<"${case%%|*}"
  expected=${case#*|}
  status=0
  (cd "$workdir/cwd" && env -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$workdir/runtime" \
    "${settings[@]}" "$pondermill" >"$workdir/stdout" 2>"$workdir/stderr") || status=$?
  ((status == 1)) || fail "${settings[*]}: exit status $status, not 1"
  expect_same_lines "${settings[*]}: the lines on stderr" "$expected" "$(cat "$workdir/stderr")"
  [[ ! -s $workdir/stdout ]] || fail "${settings[*]}: printed on stdout: $(cat "$workdir/stdout")"
  [[ -z $(ls -A "$workdir/cwd") ]] || fail "${settings[*]}: left in the working folder: $(ls -A "$workdir/cwd")"
  echo "${settings[*]}: $expected"
done

