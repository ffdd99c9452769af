#!/usr/bin/env bash
# Without a session bus, only one copy runs all the same: a second copy ends at once,
# with status 0 and without showing a window, and leaves the first running. A copy
# killed outright, or closed normally, does not keep the next one from starting.
# Usage: single_instance_test.sh PONDERMILL   (on a private display: see with-private-x.sh)
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$here/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1

start_program "$pondermill"
first=$started_pid
window_of "$first" >/dev/null

started_ms=$(date +%s%3N)
second_status=0
second_maps=$("$here/count-mapped-windows.py" timeout "$patience_seconds" "$pondermill") || second_status=$?
elapsed_ms=$(($(date +%s%3N) - started_ms))
((second_status == 0)) || fail "the second copy ended with status $second_status"
((second_maps == 0)) || fail "the second copy showed $second_maps window(s)"
((elapsed_ms < 5000)) || fail "the second copy took $elapsed_ms ms to end"
is_running "$first" || fail "the first copy ended when the second was started"
(($(visible_window_count) == 1)) || fail "expected the first copy's window alone"
echo "a second copy ended in $elapsed_ms ms with status 0 and showed no window"

kill -9 "$first"
wait_for_exit "$first"
start_program "$pondermill"
after_kill=$started_pid
window=$(window_of "$after_kill")
focus "$window"
echo "a copy started after the first was killed shows its window"

# Alt+X is "E&xit"'s mnemonic.
press alt+x
wait_for_exit "$after_kill"
((exit_status == 0)) || fail "E&xit ended the program with status $exit_status"

start_program "$pondermill"
after_exit=$started_pid
close_with_escape "$(window_of "$after_exit")" "$after_exit"
echo "a copy started after the previous one exited shows its window"
