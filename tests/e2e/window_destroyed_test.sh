#!/usr/bin/env bash
# When another X client destroys the window, or kills the program's connection (xkill),
# the program ends with status 0, and the next launch shows a window again.
# Usage: window_destroyed_test.sh PONDERMILL   (under dbus-run-session, on a private display)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1

for way in "xdotool windowclose" "xkill -id"; do
  start_program "$pondermill" 2>/dev/null
  pid=$started_pid
  window=$(window_of "$pid")
  # shellcheck disable=SC2086 # the command and its option are two words
  $way "$window" >/dev/null
  wait_for_exit "$pid"
  ((exit_status == 0)) || fail "the program ended with status $exit_status after $way"
  echo "the program ended with status 0 after $way"
done

start_program "$pondermill"
window_of "$started_pid" >/dev/null
echo "the next launch shows a window"
