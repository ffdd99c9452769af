#!/usr/bin/env bash
# When another X client destroys the window, the program ends with status 0, and the
# next launch shows a window again.
# Usage: window_destroyed_test.sh PONDERMILL   (under dbus-run-session, on a private display)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1

start_program "$pondermill"
pid=$started_pid
window=$(window_of "$pid")
xdotool windowclose "$window"
wait_for_exit "$pid"
((exit_status == 0)) || fail "the program ended with status $exit_status when its window was destroyed"
echo "the program ended with status 0 when another client destroyed its window"

start_program "$pondermill"
window_of "$started_pid" >/dev/null
echo "the next launch shows a window"
