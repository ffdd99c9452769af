#!/usr/bin/env bash
# Copies started at the same moment in one session give exactly one window, the others
# ending with status 0; a second session of the same user gets a window of its own.
# Usage: session_starts_test.sh PONDERMILL   (under dbus-run-session, on a private display)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1
readonly copies=6
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus; run under dbus-run-session"

pids=()
for ((i = 0; i < copies; i++)); do
  start_program "$pondermill"
  pids+=("$started_pid")
done
wait_until "a Pondermill window shows" visible_window_count_is 1
running=()
for pid in "${pids[@]}"; do
  if is_running "$pid" && xdotool search --onlyvisible --pid "$pid" --name "$window_name" >/dev/null 2>&1; then
    running+=("$pid")
    continue
  fi
  wait_for_exit "$pid"
  ((exit_status == 0)) || fail "a copy started alongside ended with status $exit_status"
done
((${#running[@]} == 1)) || fail "${#running[@]} of $copies copies started together show a window"
(($(visible_window_count) == 1)) || fail "$(visible_window_count) Pondermill windows show"
echo "of $copies copies started together, one shows its window and the others ended with status 0"

# Another session of the same user on the same display: its own bus, its own copy.
start_program dbus-run-session -- "$pondermill"
wait_until "the second session's copy shows its window" visible_window_count_is 2
echo "a second session of the same user shows a window of its own"
