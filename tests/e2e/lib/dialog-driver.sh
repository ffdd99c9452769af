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

stop_started_programs() {
  local pid
  for pid in "${started_pids[@]}"; do
    kill -9 "$pid" 2>/dev/null || true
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
