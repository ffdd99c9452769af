#!/usr/bin/env bash
# Pondermill on one desktop environment, started headless by the test (lib/desktops.sh):
# the window appears (natively on Wayland) with the first saying of the second it started
# in; its frame is centred where the environment lets a program place it; its caption
# offers no maximise, and no minimise where the program decides; a second launch with what
# the environment's launcher hands over brings it forward; closing it from the environment
# ends it with status 0 and a new copy starts at once; and at scale 1 and 2 (on X11 also
# 1.5) a screenshot, kept in PICTURES, shows its layout whole. Ends with one line of what
# it found, "desktop DESKTOP: ...".
# Usage: desktop_test.sh DESKTOP PONDERMILL PONDERMILL_SAY PICTURES   (under dbus-run-session)
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$here/lib/dialog-driver.sh"
# shellcheck source-path=SCRIPTDIR source=lib/desktops.sh
source "$here/lib/desktops.sh"

desktop=$1
pondermill=$2
pondermill_say=$3
pictures=$4
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "no session bus; run under dbus-run-session"
workdir=$(mktemp -d)
trap '(($? == 0)) || show_logs; stop_started_programs; stop_desktop; rm -rf "$workdir"' EXIT
use_runtime_folder "$workdir/session"
# GNOME Shell may crash as it is stopped; its core file is of no use here.
ulimit -c 0
mkdir -p "$pictures"
unset QT_QPA_PLATFORM DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN QT_SCALE_FACTOR
declare -A found

# For a test that failed: the end of the desktop's log and of the last copy's.
show_logs() {
  show_desktop_log
  [[ -s ${log:-} ]] || return 0
  echo "the end of the last copy's log:" >&2
  tail -n 15 "$log" >&2
}

# launch [ENV...]: starts Pondermill at the pinned second, with WAYLAND_DEBUG's log of what
# it asks of the compositor in $log; sets $pid, and $window on X11.
launch() {
  log=$workdir/pondermill-$RANDOM.log
  start_at_pinned_second env WAYLAND_DEBUG=client "$@" "$pondermill" 2>"$log"
  pid=$started_pid
  if [[ $desktop_kind == x11 ]]; then
    window=$(window_of "$pid")
  else
    wait_until "the window shows on Wayland" shows_on_wayland
  fi
}

shows_on_wayland() {
  grep -q 'xdg_toplevel@[0-9]*\.configure(' "$log" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$log"
}

# The frame is centred where the environment lets a program place its window.
check_placement() {
  local what="$desktop at scale $1"
  # shellcheck disable=SC2046 # four numbers each
  case $desktop in
  sway) report_placement "$what" $(sway_window | cut -d' ' -f1-4) ;;
  kwin-wayland) report_placement "$what" $(kwin_window | cut -d' ' -f1-4) ;;
  weston | mutter | gnome-shell) found[placement]="the compositor's choice" ;;
  *)
    check_frame_centred "$what" "$window"
    found[placement]="frame centred (±$tolerance px)"
    ;;
  esac
}

# report_placement WHAT LEFT TOP WIDTH HEIGHT: where a Wayland compositor put the frame,
# which is its choice alone.
report_placement() {
  local what=$1 dx dy
  shift
  dx=$(((2 * $1 + $3 - screen_width) / 2))
  dy=$(((2 * $2 + $4 - screen_height) / 2))
  if is_centred "$@" 0 0 "$screen_width" "$screen_height"; then
    found[placement]="centred by $desktop"
  else
    found[placement]="by $desktop, the frame ${dx},${dy} px off centre"
  fi
  echo "$what: the frame at $1,$2 (${3}x$4): ${found[placement]}"
}

# What the caption offers.
check_caption() {
  local actions
  case $desktop in
  kwin-wayland)
    read -r _ _ _ _ _ _ _ _ _ minimise maximise close < <(kwin_window)
    [[ $maximise == false && $close == true ]] || fail "KWin lets the window maximise ($maximise) or not close ($close)"
    found[caption]="KWin's: close"
    [[ $minimise != true ]] || found[caption]+=", minimise (KWin's choice)"
    ;;
  sway)
    grep -q 'zxdg_toplevel_decoration_v1@[0-9]*\.configure(2)' "$log" || fail "sway does not draw the caption"
    found[caption]="sway's title bar, no buttons"
    ;;
  weston | mutter | gnome-shell)
    ! grep -q 'global([0-9]*, "zxdg_decoration_manager_v1"' "$log" || fail "$desktop offers to draw the caption"
    found[caption]="Qt's own: minimise, maximise (leaves the window as it is), close"
    ;;
  *)
    actions=$(xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | sed -n 's/.* = //p')
    [[ $actions != *MAXIMIZE* && $actions == *CLOSE* ]] || fail "$desktop allows the window: $actions"
    # Whether a minimise button shows is the window manager's to decide (the Motif hints ask
    # for none); what it allows is listed.
    found[caption]="close"
    [[ $actions != *MINIMIZE* ]] || found[caption]+=", minimise allowed"
    ;;
  esac
  echo "caption: ${found[caption]}"
}

# second_launch ENV...: a later copy with what a launcher hands over ends at once with 0.
second_launch() {
  local status=0
  env "$@" "$pondermill" >/dev/null 2>&1 || status=$?
  ((status == 0)) || fail "the second copy ended with status $status"
}

# A launcher window has the focus; a second launch as from it brings the window forward.
check_raise() {
  local launcher token
  case $desktop_kind in
  x11)
    start_program env LC_ALL=C xmessage -name other -center 'another window'
    wait_until "the other window shows" xdotool search --onlyvisible --classname '^other$'
    launcher=$(xdotool search --onlyvisible --classname '^other$' | head -1)
    xdotool windowactivate "$launcher" 2>/dev/null || true
    wait_until "the other window takes the focus" is_active "$launcher"
    second_launch DESKTOP_STARTUP_ID="launcher-$$_TIME$(/usr/bin/python3 "$here/x-server-time.py")"
    wait_until "the window becomes the active window" is_active "$window"
    found[raise]="active"
    ;;
  *)
    if ! grep -q 'global([0-9]*, "xdg_activation_v1"' "$log"; then
      found[raise]="not possible: no activation protocol"
      return 0
    fi
    launcher_out=$workdir/launcher.out
    case $desktop in
    sway)
      # wlroots gives tokens for recent input only: a key typed into the launcher.
      start_program /usr/bin/python3 "$here/wayland-launcher.py" --on-key >"$launcher_out"
      launcher=$started_pid
      wait_until "the launcher takes the focus" sway_focuses launcher
      wait_until "the launcher has a token" type_for_token 1
      ! sway_window | grep -q focused || fail "the window kept the focus from the launcher"
      second_launch XDG_ACTIVATION_TOKEN="$(head -1 "$launcher_out")"
      # sway's default for a window asking to be activated: mark it urgent.
      wait_until "sway marks the window urgent" sway_window_is urgent
      swaymsg focus_on_window_activation focus >/dev/null
      swaymsg '[title="^launcher$"] focus' >/dev/null
      wait_until "the launcher has another token" type_for_token 2
      second_launch XDG_ACTIVATION_TOKEN="$(sed -n 2p "$launcher_out")"
      wait_until "sway focuses the window" sway_window_is focused
      found[raise]="urgent (sway's default), focused with focus_on_window_activation focus"
      ;;
    kwin-wayland)
      start_program /usr/bin/python3 "$here/wayland-launcher.py" --on-focus >"$launcher_out"
      launcher=$started_pid
      wait_until "the launcher has a token" test -s "$launcher_out"
      ! kwin_window_is_active || fail "the window kept the focus from the launcher"
      second_launch XDG_ACTIVATION_TOKEN="$(head -1 "$launcher_out")"
      wait_until "KWin activates the window" kwin_window_is_active
      found[raise]="active"
      ;;
    *)
      # mutter activates a window only for a token made with recent input, which a
      # headless session has none of; without, it marks the window as demanding attention,
      # which nothing outside it shows. What is checked is that the program asks, with the
      # token it was handed: GNOME Shell hands a launch only a startup id.
      start_program /usr/bin/python3 "$here/wayland-launcher.py" >"$launcher_out"
      launcher=$started_pid
      wait_until "the launcher has a token" test -s "$launcher_out"
      token=$(head -1 "$launcher_out")
      if [[ $desktop == gnome-shell ]]; then
        second_launch DESKTOP_STARTUP_ID="$token"
        found[raise]="asked with the startup id as the token"
      else
        second_launch XDG_ACTIVATION_TOKEN="$token"
        found[raise]="asked with the token"
      fi
      wait_until "the window asks to be activated" grep -qF "activate(\"$token\", wl_surface@" "$log"
      found[raise]+=" (focus not checkable headless)"
      ;;
    esac
    kill "$launcher"
    ;;
  esac
  echo "raise: ${found[raise]}"
}

# type_for_token N: types a key into the launcher unless it has printed N tokens. The
# key may come before the launcher hears of the keyboard that wtype brings: it is typed
# again on the next change, which that keyboard's going is.
type_for_token() {
  (($(wc -l <"$launcher_out") >= $1)) || { wtype -k Return && false; }
}

# sway_focuses TITLE: the window sway gives the focus is titled TITLE.
sway_focuses() {
  sway_windows | awk -F '\t' -v title="$1" '$1 == title && $4 == "focused" {found = 1} END {exit !found}'
}

sway_window_is() {
  sway_window | grep -qw "$1"
}

kwin_window_is_active() {
  [[ $(kwin_window | cut -d' ' -f9) == true ]]
}

# Closes the window as the environment's user would; the program ends with status 0.
close_from_desktop() {
  case $desktop in
  sway) swaymsg "[app_id=\"$app_id\"] kill" >/dev/null ;;
  kwin-wayland) kwin_script "for (const w of workspace.clientList()) if (w.resourceClass == '$app_id') w.closeWindow(); PRINT 'closed');" >/dev/null ;;
  weston | mutter | gnome-shell)
    # Nothing outside the compositor closes a window there: the compositor goes instead.
    stop_desktop
    ;;
  *) wmctrl -i -c "$window" ;;
  esac
  wait_for_exit "$pid"
  ((exit_status == 0)) || fail "closing from $desktop ended the program with status $exit_status"
}

# picture SCALE: a screenshot of the screen in PICTURES, taken again until the window's
# layout shows whole in it (it may not be drawn yet), within the patience.
check_picture() {
  local scale=$1
  picture=$pictures/$desktop-scale-$1.png
  case $desktop in
  gnome-shell)
    /usr/bin/python3 "$here/desktop-picture.py" gnome-shell "$picture"
    echo "picture: $picture (the compositor's placement is not known to the test: not checked for layout)"
    return 0
    ;;
  weston | mutter) return 0 ;;
  esac
  retry_quietly picture_shows_layout "$scale"
  picture_shows_layout "$scale" || fail "the window's layout in $picture"
  echo "picture: $picture"
}

# picture_shows_layout SCALE: takes the screenshot and checks the window's layout in it.
picture_shows_layout() {
  local area
  case $desktop in
  sway)
    grim "$picture"
    # sway counts in logical pixels, the picture in the output's.
    area=$(sway_window | awk -v s="$1" '{print $5 * s, $6 * s, $7 * s, $8 * s}')
    ;;
  kwin-wayland)
    /usr/bin/python3 "$here/desktop-picture.py" kwin-wayland "$picture"
    area=$(kwin_window | awk -v s="$1" '{print $5 * s, $6 * s, $7 * s, $8 * s}')
    ;;
  *)
    /usr/bin/python3 "$here/desktop-picture.py" x11 "$picture"
    area=$(client_geometry "$window")
    ;;
  esac
  # shellcheck disable=SC2086 # four numbers
  /usr/bin/python3 "$here/window-layout.py" "$picture" $area
}

start_desktop "$desktop" 1 "$workdir"
enable_accessibility
launch
if [[ $desktop_kind == wayland ]]; then
  grep -q "xdg_toplevel@[0-9]*\.set_app_id(\"$app_id\")" "$log" || fail "the window has not the app id $app_id"
  found[appears]="natively, as $app_id"
else
  found[appears]="yes"
fi
expect_pinned_sayings "$pondermill_say" "$(saying_in "$(read_dialog "$pid")")"
check_placement 1
check_caption
check_picture 1
check_raise
close_from_desktop
if [[ -n $desktop_pid ]]; then
  launch
  found[close]="status 0, a new copy shows at once"
  close_from_desktop
else
  found[close]="the compositor going away: status 0"
fi
echo "close: ${found[close]}"

# At higher scales.
scales=(2)
[[ $desktop_kind == wayland ]] || scales=(1.5 2)
for scale in "${scales[@]}"; do
  case $desktop in
  sway) swaymsg "$(sway_output "$scale")" >/dev/null ;;
  weston | kwin-wayland)
    stop_desktop
    start_desktop "$desktop" "$scale" "$workdir"
    ;;
  mutter | gnome-shell)
    found[hidpi]="not checked: no scale for a headless virtual monitor"
    break
    ;;
  esac
  if [[ $desktop_kind == x11 ]]; then
    launch QT_SCALE_FACTOR="$scale"
  else
    launch
  fi
  if [[ $desktop == weston ]]; then
    grep -q "wl_surface@[0-9]*\.set_buffer_scale($scale)" "$log" || fail "the window is not drawn at scale $scale"
    found[hidpi]="drawn at scale $scale (placement and picture not checked)"
    break
  fi
  check_placement "$scale"
  check_picture "$scale"
  close_from_desktop
  found[hidpi]="scales ${scales[*]}: placement and layout as at 1"
done
echo "HiDPI: ${found[hidpi]}"

echo "desktop $desktop: appears ${found[appears]}; placement ${found[placement]}; caption ${found[caption]};" \
  "raise ${found[raise]}; close ${found[close]}; HiDPI ${found[hidpi]}"
