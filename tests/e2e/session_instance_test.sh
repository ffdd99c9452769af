#!/usr/bin/env bash
# One copy per session on the session bus, under a window manager: a second launch while
# another window has the focus ends at once with status 0, maps no window, and brings the
# first copy's window to the front as the active window. A copy killed outright frees
# the session's name at once.
# Usage: session_instance_test.sh PONDERMILL   (under dbus-run-session, on a private display)
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$here/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus; run under dbus-run-session"

start_window_manager
start_program "$pondermill"
first=$started_pid
window=$(window_of "$first")

start_program env LC_ALL=C xmessage -name other -center 'another window'
wait_until "the other window shows" xdotool search --onlyvisible --classname '^other$'
other=$(xdotool search --onlyvisible --classname '^other$' | head -1)
xdotool windowactivate "$other" 2>/dev/null || true
wait_until "the other window takes the focus" is_active "$other"

# As a launcher does: a startup id that carries the time of the user's click.
launch_time=$(/usr/bin/python3 "$here/x-server-time.py")
startup_id="launcher-$$_TIME$launch_time"
second_status=0
second_maps=$(DESKTOP_STARTUP_ID=$startup_id /usr/bin/python3 "$here/count-mapped-windows.py" \
  timeout "$patience_seconds" "$pondermill") || second_status=$?
((second_status == 0)) || fail "the second copy ended with status $second_status"
((second_maps == 0)) || fail "the second copy mapped $second_maps window(s)"
wait_until "the first copy's window becomes the active window" is_active "$window"
[[ $(user_time_of "$window") == "$launch_time" ]] ||
  fail "the activation did not carry the launch's time $launch_time (user time: $(user_time_of "$window"))"
is_running "$first" || fail "the first copy ended when the second was started"
(($(visible_window_count) == 1)) || fail "expected the first copy's window alone"
echo "a second launch ended with status 0, mapped no window and activated the first copy's window"

kill -9 "$first"
wait_for_exit "$first"
start_program "$pondermill"
window_of "$started_pid" >/dev/null
echo "a copy started after the first was killed shows its window"
