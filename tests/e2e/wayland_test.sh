#!/usr/bin/env bash
# On a Wayland compositor (weston, headless) with no X display, the window shows natively
# under the program's app id, and its first saying is what pondermill-say prints for the
# second it started in; a second launch ends quietly with status 0, without connecting.
# Usage: wayland_test.sh PONDERMILL PONDERMILL_SAY   (under dbus-run-session)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"

pondermill=$1
pondermill_say=$2
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus; run under dbus-run-session"
workdir=$(mktemp -d)
trap 'stop_started_programs; rm -rf "$workdir"' EXIT
use_runtime_folder "$workdir/runtime"
export WAYLAND_DISPLAY=pondermill-test
watched_folders+=("$workdir" "$XDG_RUNTIME_DIR")
unset DISPLAY QT_QPA_PLATFORM DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN

start_program weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
  --log="$workdir/weston.log"
wait_until "weston starts" test -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY"
enable_accessibility

# WAYLAND_DEBUG logs what the program asks of the compositor, and what it is told.
WAYLAND_DEBUG=client start_at_pinned_second "$pondermill" 2>"$workdir/first.log"
first=$started_pid
shows_on_wayland() {
  grep -q 'xdg_toplevel@[0-9]*\.configure(' "$workdir/first.log" &&
    grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$workdir/first.log"
}
wait_until "the window shows on Wayland" shows_on_wayland
grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org.pondermill.Pondermill")' "$workdir/first.log" ||
  fail "the window has not the app id org.pondermill.Pondermill"
grep -q 'xdg_toplevel@[0-9]*\.set_title("Pondermill")' "$workdir/first.log" || fail "the window is not titled Pondermill"
echo "the window shows natively on Wayland as org.pondermill.Pondermill"
saying=$(saying_in "$(read_dialog "$first")")
expect_pinned_sayings "$pondermill_say" "$saying"

second_status=0
WAYLAND_DEBUG=client "$pondermill" >"$workdir/second.out" 2>"$workdir/second.log" || second_status=$?
((second_status == 0)) || fail "the second copy ended with status $second_status"
[[ ! -s $workdir/second.out && ! -s $workdir/second.log ]] ||
  fail "the second copy was not quiet, or talked to the compositor: $(cat "$workdir/second.out" "$workdir/second.log")"
is_running "$first" || fail "the first copy ended when the second was started"
echo "a second launch ended quietly with status 0 without connecting to the compositor"
