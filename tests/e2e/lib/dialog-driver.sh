# shellcheck shell=bash
# Starts Pondermill on the current X display and drives its dialog with xdotool, as a
# person at the keyboard would. Sourced by the e2e tests, whose EXIT trap
# calls stop_started_programs.

# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

readonly window_name='^Pondermill$'
readonly patience_seconds=20
started_pids=()

# Starts COMMAND [ARG...] in the background; its process id is left in $started_pid.
start_program() {
  "$@" &
  started_pid=$!
  started_pids+=("$started_pid")
}

# Kills every program started, with the processes it started itself (the bus daemon and
# the copy of a nested dbus-run-session), which would otherwise live on.
stop_started_programs() {
  local pid
  for pid in "${started_pids[@]}"; do
    # shellcheck disable=SC2046 # one word per process id
    kill -9 $(pgrep -P "$pid") "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# True while PID runs; a process that has ended but is not yet waited for does not count.
is_running() {
  local state
  [[ -r /proc/$1/stat ]] && read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [[ $state != Z ]]
}

# Prints the id of the visible "Pondermill" window of process PID once it is shown.
window_of() {
  local pid=$1 ids deadline=$((SECONDS + patience_seconds))
  while ((SECONDS < deadline)); do
    if ids=$(xdotool search --all --onlyvisible --pid "$pid" --name "$window_name" 2>/dev/null); then
      echo "${ids%%$'\n'*}"
      return 0
    fi
    is_running "$pid" || fail "process $pid ended without showing a Pondermill window"
    sleep 0.05
  done
  fail "process $pid showed no Pondermill window within $patience_seconds s"
}

visible_window_count() {
  xdotool search --all --onlyvisible --name "$window_name" 2>/dev/null | wc -l
}

visible_window_count_is() {
  (($(visible_window_count) == $1))
}

# Gives WINDOW the keyboard focus; with no window manager nobody else does.
focus() {
  timeout "$patience_seconds" xdotool windowfocus --sync "$1" || fail "window $1 did not take the focus"
}

press() {
  xdotool key --clearmodifiers "$@"
}

# Selects and copies the whole text of the focused edit box and prints it once the
# clipboard holds something other than PREVIOUS (empty by default).
copy_saying() {
  local previous=${1-} text deadline=$((SECONDS + patience_seconds))
  press ctrl+a ctrl+c
  while ((SECONDS < deadline)); do
    if text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [[ -n $text && $text != "$previous" ]]; then
      printf '%s\n' "$text"
      return 0
    fi
    sleep 0.05
  done
  fail "the clipboard did not receive a new saying within $patience_seconds s"
}

# A saying starts with a capital letter, ends with a period and fits in 84 characters.
check_well_formed() {
  local saying=$1
  [[ $saying =~ ^[A-Z] ]] || fail "saying does not start with a capital letter: '$saying'"
  [[ $saying == *. ]] || fail "saying does not end with a period: '$saying'"
  ((${#saying} <= 84)) || fail "saying is ${#saying} characters long: '$saying'"
}

# close_with_escape WINDOW PID: presses Esc in WINDOW and checks that its program PID
# ended with status 0.
close_with_escape() {
  focus "$1"
  press Escape
  wait_for_exit "$2"
  ((exit_status == 0)) || fail "Esc ended the program with status $exit_status"
}

# Waits for PID to end and leaves its exit status in $exit_status.
# shellcheck disable=SC2034 # exit_status is for the caller
wait_for_exit() {
  local pid=$1 deadline=$((SECONDS + patience_seconds))
  while is_running "$pid"; do
    ((SECONDS < deadline)) || fail "process $pid did not end within $patience_seconds s"
    sleep 0.05
  done
  exit_status=0
  wait "$pid" 2>/dev/null || exit_status=$?
}

# Runs COMMAND [ARG...] until it succeeds; fails the test, naming WHAT, when it has not
# within the patience.
wait_until() {
  local what=$1 deadline=$((SECONDS + patience_seconds))
  shift
  until "$@" >/dev/null; do
    ((SECONDS < deadline)) || fail "$what: not within $patience_seconds s"
    sleep 0.05
  done
}

has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts openbox on the current display and waits until it manages windows.
start_window_manager() {
  # Quietly: it misses Debian's menu file, which nothing here needs.
  openbox --sm-disable >/dev/null 2>&1 &
  started_pids+=($!)
  wait_until "openbox starts" has_window_manager
}

# Prints the window that has the focus as the window manager sees it (_NET_ACTIVE_WINDOW).
active_window() {
  xdotool getactivewindow 2>/dev/null
}

# Prints the last time the user used WINDOW, as the window tells the window manager
# (_NET_WM_USER_TIME, on the window that _NET_WM_USER_TIME_WINDOW names, if any).
user_time_of() {
  local window=$1 user_time_window
  user_time_window=$(xprop -id "$window" _NET_WM_USER_TIME_WINDOW | sed -n 's/.*window id # //p')
  xprop -id "${user_time_window:-$window}" _NET_WM_USER_TIME | sed -n 's/.* = //p'
}

# True when WINDOW is the active window.
is_active() {
  [[ $(active_window) == "$1" ]]
}

# The clock second the pinned tests start Pondermill at, and the one after it, which a
# slow start-up may carry the program into.
readonly pinned_second='2026-12-15 10:00:00'
readonly pinned_next_second='2026-12-15 10:00:01'

# Starts COMMAND [ARG...] with the calendar clock starting at the pinned second (UTC). It
# runs on from there, and the monotonic clock is left alone, so Qt's timers keep working.
start_at_pinned_second() {
  local libfaketime
  libfaketime=$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$')
  start_program env LD_PRELOAD="$libfaketime" FAKETIME="@$pinned_second" FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$@"
}

# expect_pinned_sayings PONDERMILL_SAY SAYING...: the sayings a dialog started at the
# pinned second showed are the first ones that pondermill-say prints for that second or
# the next.
expect_pinned_sayings() {
  local pondermill_say=$1 second expected mismatches=
  shift
  for second in "$pinned_second" "$pinned_next_second"; do
    expected=$("$pondermill_say" --at "${second}Z" -n $#)
    if [[ $expected == "$(printf '%s\n' "$@")" ]]; then
      echo "the dialog showed what pondermill-say prints for $second:"
      printf '  %s\n' "$@"
      return 0
    fi
    mismatches+="pondermill-say for $second prints:"$'\n'"  ${expected//$'\n'/$'\n'  }"$'\n'
  done
  printf '%s' "$mismatches" >&2
  echo "but the dialog showed:" >&2
  printf '  %s\n' "$@" >&2
  fail "the dialog's sayings match neither second"
}

# Turns accessibility on for the session, as a screen reader does when it starts.
enable_accessibility() {
  dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.freedesktop.DBus.Properties.Set string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

# read_dialog PID [PREVIOUS]: prints the dialog of PID as a screen reader finds it (see
# accessible-dialog.py), once its saying is other than PREVIOUS when that is given.
read_dialog() {
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../accessible-dialog.py" "$@" || fail "no dialog on the AT-SPI bus"
}

# Prints the saying in the text control of a dialog that read_dialog printed.
saying_in() {
  awk -F '\t' '$1 == "text" {print $4}' <<<"$1"
}
