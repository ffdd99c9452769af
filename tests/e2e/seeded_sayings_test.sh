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
readonly start='2026-12-15 10:00:00'
readonly next_second='2026-12-15 10:00:01'
readonly count=3

# The '@' form starts the clock at that second and lets it run, so that Qt's timers
# go on working. Start-up may carry the program into the next second.
libfaketime=$(dpkg -L libfaketime | grep -m1 '/libfaketime\.so\.1$')
start_program env LD_PRELOAD="$libfaketime" FAKETIME="@$start" FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$pondermill"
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

mismatches=
for second in "$start" "$next_second"; do
  mapfile -t expected < <("$pondermill_say" --at "${second}Z" -n "$count")
  if [[ $(printf '%s\n' "${expected[@]}") == "$(printf '%s\n' "${shown[@]}")" ]]; then
    echo "the dialog showed what pondermill-say prints for $second:"
    printf '  %s\n' "${shown[@]}"
    exit 0
  fi
  mismatches+="pondermill-say for $second prints:"$'\n'$(printf '  %s\n' "${expected[@]}")$'\n'
done
printf '%s' "$mismatches" >&2
echo "but the dialog showed:" >&2
printf '  %s\n' "${shown[@]}" >&2
fail "the dialog's sayings match neither second"
