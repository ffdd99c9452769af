#!/usr/bin/env bash
# With the clock started at a chosen second, the dialog shows the very sayings that
# pondermill-say prints for that second: the first on opening, the next ones on "...".
# Usage: seeded_sayings_test.sh PONDERMILL PONDERMILL_SAY   (on a private display)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"
trap stop_started_programs EXIT

pondermill=$1
pondermill_say=$2
readonly count=3

start_at_pinned_second "$pondermill"
pid=$started_pid
window=$(window_of "$pid")
focus "$window"

press Tab
shown=()
saying=
for ((i = 0; i < count; i++)); do
  ((i == 0)) || press Return
  saying=$(copy_saying "$saying")
  shown+=("$saying")
done
press Escape
wait_for_exit "$pid"

expect_pinned_sayings "$pondermill_say" "${shown[@]}"
