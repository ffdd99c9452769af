#!/usr/bin/env bash
# The window's frame is centred on the screen's available area, with no window manager
# and under one (openbox); its caption hints ask for a title and border and no buttons;
# closing it through the window manager (Alt+F4) ends the program with status 0.
# Usage: window_frame_test.sh PONDERMILL   (on a private display: see with-private-x.sh)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1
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

# check_centred WHAT LEFT TOP WIDTH HEIGHT AREA_LEFT AREA_TOP AREA_WIDTH AREA_HEIGHT
check_centred() {
  local what=$1 dx dy
  dx=$((2 * $2 + $4 - 2 * $6 - $8))
  dy=$((2 * $3 + $5 - 2 * $7 - $9))
  ((dx <= 2 * tolerance && dx >= -2 * tolerance && dy <= 2 * tolerance && dy >= -2 * tolerance)) ||
    fail "$what: the frame at $2,$3 (${4}x$5) is $((dx / 2)),$((dy / 2)) px off the centre of $6,$7 (${8}x$9)"
  echo "$what: the frame at $2,$3 (${4}x$5) is centred on $6,$7 (${8}x$9)"
}

# Without a window manager there is no frame, and the whole screen is available.
start_program "$pondermill"
pid=$started_pid
window=$(window_of "$pid")
read -r screen_width screen_height < <(xwininfo -root | awk '/^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print w, h}')
read -r x y width height < <(client_geometry "$window")
check_centred "no window manager" "$x" "$y" "$width" "$height" 0 0 "$screen_width" "$screen_height"
close_with_escape "$window" "$pid"

start_window_manager
start_program "$pondermill"
pid=$started_pid
window=$(window_of "$pid")
wait_until "openbox frames the window" frame_extents "$window"
read -r left right top bottom < <(frame_extents "$window")
read -r x y width height < <(client_geometry "$window")
read -r area_x area_y area_width area_height _ < <(xprop -root _NET_WORKAREA | sed -n 's/.* = //p' | tr -d ',')
check_centred "openbox" $((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom)) \
  "$area_x" "$area_y" "$area_width" "$area_height"

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
read -r flags functions decorations _ < <(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.* = //p' | tr -d ',')
((flags == 0x3)) || fail "the Motif hints give functions and decorations? flags are $flags"
((decorations == 0x2 + 0x8)) || fail "the Motif hints ask for decorations $decorations, not border and title alone"
((functions == 0x4 + 0x20)) || fail "the Motif hints allow functions $functions, not move and close alone"
echo "the caption hints ask for a title and border without buttons, and allow moving and closing"

wait_until "the window becomes the active window" is_active "$window"
press alt+F4
wait_for_exit "$pid"
((exit_status == 0)) || fail "Alt+F4 ended the program with status $exit_status"
echo "Alt+F4 closed the window and the program ended with status 0"
