# shellcheck shell=bash disable=SC2034,SC2154 # desktop_kind is for the test that sources this, patience_seconds from it
# Starts one desktop environment headless, on a display or socket of its own, and asks it
# what it did with the Pondermill window: where it put it, what its caption offers, which
# window has the focus, a screenshot; and closes the window as the environment's user
# would. Sourced by desktop_test.sh after dialog-driver.sh, in a session of its own
# (dbus-run-session); start_desktop's caller stops it with stop_desktop.
#
# X11 window managers run on Xvfb: openbox, xfwm4, mutter-x11, kwin-x11.
# Wayland compositors: weston, sway, mutter, gnome-shell, kwin-wayland.

readonly app_id=org.pondermill.Pondermill
# The screen in logical pixels; at scale 2 it has twice as many in each direction, as a
# HiDPI laptop's has. Xvfb's screen has no scale: it is as large as at scale 2 throughout.
readonly screen_width=1280 screen_height=800
# sway refuses to run as root; it runs as this user, made for the purpose.
readonly sway_user=pondermill-desktop

desktop=
desktop_kind=
desktop_pid=
desktop_dir=
desktop_log=

# start_desktop NAME SCALE WORKDIR: starts NAME with its screen at SCALE (1 or 2; X11
# screens have no scale of their own) and waits until it manages windows. Sets DISPLAY or
# WAYLAND_DISPLAY, $desktop_kind (x11 or wayland), and for its queries $desktop_dir.
start_desktop() {
  desktop=$1
  local scale=$2 workdir=$3
  desktop_dir=$(mktemp -d "$workdir/desktop.XXXXXX")
  desktop_log=$desktop_dir.log
  watched_folders+=("$workdir" "$desktop_dir")
  case $desktop in
  openbox | xfwm4 | mutter-x11 | kwin-x11) start_x11_desktop ;;
  *) start_wayland_desktop "$scale" ;;
  esac
}

# answers_on_bus NAME PATH: the session bus's NAME answers at PATH.
answers_on_bus() {
  gdbus call --session -d "$1" -o "$2" -m org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}

# Prints the end of the desktop's log, for a test that failed.
show_desktop_log() {
  [[ -s $desktop_log ]] || return 0
  echo "the end of $desktop's log:" >&2
  tail -n 20 "$desktop_log" >&2
}

stop_desktop() {
  [[ -n $desktop_pid ]] || return 0
  local processes
  mapfile -t processes < <(echo "$desktop_pid"; pgrep -P "$desktop_pid")
  kill "${processes[@]}" 2>/dev/null || true
  # One that has stalled may not heed the request.
  retry_quietly has_ended "$desktop_pid"
  kill -9 "${processes[@]}" 2>/dev/null || true
  wait "$desktop_pid" 2>/dev/null || true
  if [[ $desktop == sway && -n ${made_sway_user:-} ]]; then
    pkill -u "$sway_user" 2>/dev/null || true
    userdel "$sway_user" 2>/dev/null || true
    made_sway_user=
  fi
  [[ -z ${xvfb_pid:-} ]] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; }
  desktop_pid=
  xvfb_pid=
}

start_x11_desktop() {
  desktop_kind=x11
  mkfifo "$desktop_dir/display"
  Xvfb -displayfd 3 -screen 0 "$((2 * screen_width))x$((2 * screen_height))x24" -nolisten tcp -noreset \
    3>"$desktop_dir/display" 2>"$desktop_dir/xvfb.log" &
  xvfb_pid=$!
  local display=
  read -r -t 30 display <"$desktop_dir/display" || fail "Xvfb did not start: $(cat "$desktop_dir/xvfb.log")"
  export DISPLAY=":$display"
  unset WAYLAND_DISPLAY
  case $desktop in
  openbox) openbox --sm-disable >"$desktop_log" 2>&1 & ;;
  xfwm4) xfwm4 --compositor=off --sm-client-disable >"$desktop_log" 2>&1 & ;;
  mutter-x11) mutter --x11 --replace >"$desktop_log" 2>&1 & ;;
  kwin-x11)
    # KWin finds its display through the session's activation environment.
    dbus-update-activation-environment DISPLAY
    kwin_x11 --replace >"$desktop_log" 2>&1 &
    ;;
  esac
  desktop_pid=$!
  wait_for_window_management "$desktop"
}

start_wayland_desktop() {
  local scale=$1 socket=wayland-pondermill-test
  desktop_kind=wayland
  unset DISPLAY
  export XDG_RUNTIME_DIR=$desktop_dir
  case $desktop in
  weston)
    weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --width="$((scale * screen_width))" \
      --height="$((scale * screen_height))" --scale="$scale" --log="$desktop_log" &
    desktop_pid=$!
    ;;
  sway) start_sway "$scale" ;;
  mutter)
    mutter --headless --wayland --no-x11 --virtual-monitor "${screen_width}x${screen_height}" \
      --wayland-display "$socket" >"$desktop_log" 2>&1 &
    desktop_pid=$!
    ;;
  gnome-shell) start_gnome_shell "$socket" ;;
  kwin-wayland)
    # The installed binary carries a file capability, which a container may not grant; a
    # copy carries none.
    cp "$(command -v kwin_wayland)" "$desktop_dir/kwin_wayland"
    QT_LOGGING_RULES="kwin_scripting=true" KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$desktop_dir/kwin_wayland" \
      --virtual --width "$screen_width" --height "$screen_height" --scale "$scale" --socket "$socket" \
      --no-lockscreen >"$desktop_log" 2>&1 &
    desktop_pid=$!
    gdbus wait --session --timeout "$patience_seconds" org.kde.KWin || fail "KWin did not start: no org.kde.KWin"
    wait_until "KWin starts" answers_on_bus org.kde.KWin /KWin
    ;;
  esac
  if [[ $desktop != sway ]]; then
    wait_until "$desktop opens its socket" test -S "$XDG_RUNTIME_DIR/$socket"
    export WAYLAND_DISPLAY=$socket
  fi
}

start_gnome_shell() {
  local socket=$1 attempt
  # The shell asks the system bus for the session's login manager and more: a bus of its
  # own stands in, where those calls fail at once.
  start_program dbus-daemon --session --nofork --print-address=3 3>"$desktop_dir/system-bus"
  wait_until "the system bus starts" test -s "$desktop_dir/system-bus"
  # Its start-up has been seen to stall, now and then, on a loaded machine, for good: a
  # shell not started within the patience is started again, once.
  for attempt in 1 2; do
    DBUS_SYSTEM_BUS_ADDRESS=$(head -1 "$desktop_dir/system-bus") gnome-shell --headless --wayland --no-x11 \
      --virtual-monitor "${screen_width}x${screen_height}" --wayland-display "$socket" >"$desktop_log" 2>&1 &
    desktop_pid=$!
    # It takes its name on the bus early; this line comes once its start-up is complete.
    retry_quietly grep -q "GNOME Shell started at" "$desktop_log"
    grep -q "GNOME Shell started at" "$desktop_log" && return 0
    if ((attempt == 1)); then
      echo "GNOME Shell did not start within $patience_seconds s; starting it again" >&2
      stop_desktop
    fi
  done
  fail "GNOME Shell did not start within $patience_seconds s, twice"
}

start_sway() {
  local scale=$1
  if ((EUID == 0)); then
    if ! id -u "$sway_user" >/dev/null 2>&1; then
      useradd --system --no-create-home --shell /usr/sbin/nologin "$sway_user"
      made_sway_user=yes
    fi
    chown "$sway_user" "$desktop_dir"
    # Its user reaches its folder and configuration through the test's own folder.
    chmod 711 "$(dirname "$desktop_dir")"
  fi
  sway_output "$scale" >"$desktop_dir.config"
  chmod 644 "$desktop_dir.config"
  local as_user=()
  ((EUID != 0)) || as_user=(runuser -u "$sway_user" --)
  "${as_user[@]}" env -i PATH=/usr/bin:/bin XDG_RUNTIME_DIR="$desktop_dir" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman sway -c "$desktop_dir.config" >"$desktop_log" 2>&1 &
  desktop_pid=$!
  # sway names its socket itself, wayland-1 in a folder of its own.
  wait_until "sway opens its socket" test -S "$desktop_dir/wayland-1"
  # The program keeps its runtime folder; it finds sway's socket by its path.
  export XDG_RUNTIME_DIR=$desktop_dir.program WAYLAND_DISPLAY=$desktop_dir/wayland-1
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  wait_until "sway answers" sway_ipc_socket
  SWAYSOCK=$(sway_ipc_socket)
  export SWAYSOCK
}

# The command that sets sway's output to SCALE.
sway_output() {
  echo "output HEADLESS-1 resolution $(($1 * screen_width))x$(($1 * screen_height)) scale $1"
}

sway_ipc_socket() {
  compgen -G "$desktop_dir/sway-ipc.*.sock"
}

# Runs a KWin script, JS, and prints the lines it printed.
kwin_script() {
  # Named apart from every script before it, which may have run in another subshell.
  local script=$desktop_dir/script-$BASHPID-$RANDOM.js name marker
  marker=pondermill-$(basename "$script" .js)
  name=$(basename "$script" .js)
  printf '%s\n' "${1//PRINT/print(\"$marker\", }" >"$script"
  gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.loadScript "$script" "$name" >/dev/null
  gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.start >/dev/null
  wait_until "KWin runs a script" grep -q "$marker" "$desktop_log"
  gdbus call --session -d org.kde.KWin -o /Scripting -m org.kde.kwin.Scripting.unloadScript "$name" >/dev/null
  sed -n "s/^js: $marker //p" "$desktop_log"
}

# Prints what KWin knows of the Pondermill window: frame and client area ("X Y W H"
# each), whether it is active, and whether it can be minimised, maximised and closed.
kwin_window() {
  kwin_script "for (const w of workspace.clientList()) if (w.resourceClass == '$app_id') {
    const f = w.frameGeometry, c = w.bufferGeometry;
    PRINT [f.x, f.y, f.width, f.height, c.x, c.y, c.width, c.height].join(' '),
      workspace.activeClient === w, w.minimizable, w.maximizable, w.closeable); }
    PRINT 'done');" | grep -v '^done$'
}

# Prints each window as sway sees it, one line each, tab-separated: its title, its app id,
# "X Y W H" of its frame (with the title bar above it) and of its content, focused or -,
# urgent or -.
sway_windows() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("app_id"):
        r, w, title = node["rect"], node["window_rect"], node["deco_rect"]["height"]
        numbers = (r["x"], r["y"] - title, r["width"], r["height"] + title, r["x"] + w["x"], r["y"] + w["y"],
                   w["width"], w["height"])
        print(node["name"], node["app_id"], " ".join(map(str, numbers)), "focused" if node["focused"] else "-",
              "urgent" if node["urgent"] else "-", sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# Prints what sway_windows does of the Pondermill window, after its title and app id, with
# spaces only.
sway_window() {
  sway_windows | awk -F '\t' -v id="$app_id" '$2 == id {print $3, $4, $5}'
}
