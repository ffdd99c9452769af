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
check_frame_centred openbox "$window"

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
