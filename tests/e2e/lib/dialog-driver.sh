# shellcheck shell=bash
# Starts Pondermill on the current X display and drives its dialog with xdotool, as a
# person at the keyboard would. Sourced by the e2e tests, whose EXIT trap
# calls stop_started_programs.

# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

readonly window_name='^Pondermill$'
readonly patience_seconds=20
started_pids=()
# Folders whose files a test waits on (logs, sockets): see keep_trying.
watched_folders=()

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

# Prints the ids of the visible "Pondermill" windows of process PID.
pondermill_windows_of() {
  xdotool search --all --onlyvisible --pid "$1" --name "$window_name" 2>/dev/null
}

shows_window_or_has_ended() {
  pondermill_windows_of "$1" >/dev/null || ! is_running "$1"
}

# Prints the id of the visible "Pondermill" window of process PID once it is shown.
window_of() {
  local pid=$1 ids
  keep_trying shows_window_or_has_ended "$pid" || fail "process $pid showed no Pondermill window within $patience_seconds s"
  ids=$(pondermill_windows_of "$pid") || fail "process $pid ended without showing a Pondermill window"
  echo "${ids%%$'\n'*}"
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
  local previous=${1-} text
  press ctrl+a ctrl+c
  keep_trying clipboard_holds_other_than "$previous" >/dev/null ||
    fail "the clipboard did not receive a new saying within $patience_seconds s"
  clipboard_holds_other_than "$previous"
}

# Prints the clipboard's text if there is one other than PREVIOUS.
clipboard_holds_other_than() {
  local text
  text=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [[ -n $text && $text != "$1" ]] &&
    printf '%s\n' "$text"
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
  local pid=$1
  keep_trying has_ended "$pid" || fail "process $pid did not end within $patience_seconds s"
  exit_status=0
  wait "$pid" 2>/dev/null || exit_status=$?
}

has_ended() {
  ! is_running "$1"
}

# Runs COMMAND [ARG...] until it succeeds, and again each time something that it may look
# at changes: what shows on the X display, sway's windows, the files in watched_folders,
# the end of a process this test started (see changes.py). False when it has not
# succeeded within the patience.
keep_trying() {
  "$@" && return 0
  local deadline=$((SECONDS + patience_seconds)) changes watcher succeeded=false
  # shellcheck disable=SC2046 # one word per process id
  exec {changes}< <(exec /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../changes.py" \
    "${watched_folders[@]}" -- $(pgrep -P $$))
  watcher=$!
  # Looked at again once watched, so that no change between the two goes unseen.
  if read -r -t "$patience_seconds" -u "$changes" _; then
    while ! { "$@" && succeeded=true; }; do
      if ((SECONDS >= deadline)) || ! read -r -t "$((deadline - SECONDS))" -u "$changes" _; then
        break
      fi
      # Changes that came together are looked at once.
      while read -r -t 0 -u "$changes" && read -r -u "$changes" _; do :; done
    done
  fi
  kill "$watcher" 2>/dev/null
  exec {changes}<&-
  $succeeded
}

# Runs COMMAND [ARG...] until it succeeds; fails the test, naming WHAT, when it has not
# within the patience.
wait_until() {
  local what=$1
  shift
  keep_trying "$@" >/dev/null || fail "$what: not within $patience_seconds s"
}

# Runs COMMAND [ARG...], quietly, until it succeeds or the patience runs out, for a check
# that then reports what it finds in its own words.
retry_quietly() {
  keep_trying "$@" >/dev/null 2>&1 || true
}

has_window_manager() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# wait_for_window_management NAME: once the window manager NAME has claimed the display,
# waits until it manages new windows, which may be a while later.
wait_for_window_management() {
  wait_until "$1 starts" has_window_manager
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/../window-manager-ready.py" "$patience_seconds" ||
    fail "$1 manages no new window within $patience_seconds s"
}

# Starts openbox on the current display and waits until it manages windows.
start_window_manager() {
  # Quietly: it misses Debian's menu file, which nothing here needs.
  openbox --sm-disable >/dev/null 2>&1 &
  started_pids+=($!)
  wait_for_window_management openbox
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

# use_runtime_folder FOLDER: makes FOLDER (0700) the session's runtime folder, for this test
# and for the services the session bus starts, the accessibility bus among them, which then
# keep their sockets there rather than in a folder that sessions running alongside share.
use_runtime_folder() {
  mkdir -m 700 "$1"
  export XDG_RUNTIME_DIR=$1
  dbus-update-activation-environment XDG_RUNTIME_DIR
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

# How far off the centre a frame may be, in pixels.
readonly tolerance=2

# Prints "LEFT TOP WIDTH HEIGHT" of WINDOW's client area on the screen.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

# Prints "LEFT RIGHT TOP BOTTOM" of the frame around WINDOW, once the window manager has set it.
frame_extents() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ','
}

# Prints twice how far the centre of the rectangle LEFT TOP WIDTH HEIGHT lies from the centre
# of the area AREA_LEFT AREA_TOP AREA_WIDTH AREA_HEIGHT, across and down: whole numbers.
doubled_centre_offset() {
  echo $((2 * $1 + $3 - 2 * $5 - $7)) $((2 * $2 + $4 - 2 * $6 - $8))
}

# is_centred LEFT TOP WIDTH HEIGHT AREA_LEFT AREA_TOP AREA_WIDTH AREA_HEIGHT: the rectangle
# is centred on the area, within the tolerance.
is_centred() {
  local dx dy
  read -r dx dy < <(doubled_centre_offset "$@")
  ((dx <= 2 * tolerance && dx >= -2 * tolerance && dy <= 2 * tolerance && dy >= -2 * tolerance))
}

# check_centred WHAT LEFT TOP WIDTH HEIGHT AREA_LEFT AREA_TOP AREA_WIDTH AREA_HEIGHT
check_centred() {
  local what=$1 dx dy
  shift
  read -r dx dy < <(doubled_centre_offset "$@")
  is_centred "$@" ||
    fail "$what: the frame at $1,$2 (${3}x$4) is $((dx / 2)),$((dy / 2)) px off the centre of $5,$6 (${7}x$8)"
  echo "$what: the frame at $1,$2 (${3}x$4) is centred on $5,$6 (${7}x$8)"
}

# Prints "LEFT TOP WIDTH HEIGHT" of the frame the window manager put around WINDOW, and of
# the screen's work area.
frame_and_work_area() {
  local left right top bottom x y width height area
  read -r left right top bottom < <(frame_extents "$1")
  read -r x y width height < <(client_geometry "$1")
  # The work area of the first desktop; the whole screen where the window manager gives none.
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.* = //p' | tr -d ',' | cut -d' ' -f1-4)
  [[ -n $area ]] || area="0 0 $(xwininfo -root | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w, h}')"
  echo $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom)) "$area"
}

frame_is_centred() {
  # shellcheck disable=SC2046 # the eight numbers
  [[ -n $(frame_extents "$1") ]] && is_centred $(frame_and_work_area "$1")
}

# check_frame_centred WHAT WINDOW: once the window manager has framed WINDOW, and the program
# has placed it for that frame, the frame is centred on the work area.
check_frame_centred() {
  wait_until "$1 frames the window" frame_extents "$2"
  retry_quietly frame_is_centred "$2"
  # shellcheck disable=SC2046 # the eight numbers
  check_centred "$1" $(frame_and_work_area "$2")
}
