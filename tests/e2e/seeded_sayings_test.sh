#!/usr/bin/env bash
# With the clock started at a chosen second, the dialog shows the very sayings that
# pondermill-say prints for that second: the first on opening, the next ones on "...".
# Usage: seeded_sayings_test.sh PONDERMILL PONDERMILL_SAY   (on a private display)
set -euo pipefail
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

printf -v shown_lines '%s\n' "${shown[@]}"
for second in "$start" "$next_second"; do
  expected=$("$pondermill_say" --at "${second}Z" -n "$count")
  if [[ ${shown_lines%$'\n'} == "$expected" ]]; then
    echo "the dialog showed what pondermill-say prints for $second:"
    printf '  %s\n' "${shown[@]}"
    exit 0
  fi
  echo "pondermill-say for $second prints:" >&2
  sed 's/^/  /' <<<"$expected" >&2
done
echo "but the dialog showed:" >&2
printf '  %s\n' "${shown[@]}" >&2
fail "the dialog's sayings match neither second"
