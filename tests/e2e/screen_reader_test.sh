#!/usr/bin/env bash
# A screen reader finds the dialog "Pondermill" on the AT-SPI bus with its push buttons
# "Exit" and "New saying" and the read-only text that holds the saying, and reads the next
# saying there after "..." (pressed with the keyboard, as Qt does not press buttons
# reliably through AT-SPI).
# Usage: screen_reader_test.sh PONDERMILL PONDERMILL_SAY   (under dbus-run-session, on a private display)
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$here/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1
pondermill_say=$2

# As a screen reader does when it starts: turns accessibility on for the session.
enable_accessibility
start_at_pinned_second "$pondermill"
pid=$started_pid
window=$(window_of "$pid")

tree=$(read_dialog "$pid")
first=$(saying_in "$tree")
check_well_formed "$first"
expect_same_lines "the dialog's accessible tree" \
  "$(printf '%s\t%s\t%s\t%s\n' dialog Pondermill - '' 'push button' Exit - '' text Saying read-only "$first" \
    'push button' 'New saying' - '')" "$tree"
echo "a screen reader finds the dialog Pondermill, its buttons Exit and New saying, and the saying: $first"

# Focus moves from "E&xit" through the saying to "...", and Space presses it.
focus "$window"
press Tab Tab space
second=$(saying_in "$(read_dialog "$pid" "$first")")
check_well_formed "$second"
echo "after \"...\" it reads the next saying: $second"
expect_pinned_sayings "$pondermill_say" "$first" "$second"
