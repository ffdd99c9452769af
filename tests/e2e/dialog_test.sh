#!/usr/bin/env bash
# The dialog opens with a saying in place, "..." (Enter in the saying) replaces it
# with another, and Esc closes the dialog and ends the program.
# Usage: dialog_test.sh PONDERMILL   (on a private display: see with-private-x.sh)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1

start_program "$pondermill"
pid=$started_pid
window=$(window_of "$pid")
focus "$window"

# The focus starts on "E&xit"; Tab moves it into the saying.
press Tab
first=$(copy_saying)
check_well_formed "$first"
echo "first saying: $first"

press Return
second=$(copy_saying "$first")
check_well_formed "$second"
echo "after \"...\": $second"

close_with_escape "$window" "$pid"
(($(visible_window_count) == 0)) || fail "a Pondermill window is still shown after Esc"
echo "Esc closed the dialog and the program ended with status 0"
