#!/usr/bin/env bash
# Times pondermill-say's calendar searches against their targets, and its plain sayings:
#   --whence of a saying a template made, over the whole clock       at most 0.5 s
#   --find over one calendar year of seconds                          at most 1 s
#   --find of a text that never occurs, over the whole clock          at most 60 s
#   -n 10000000 sayings                                               no slower than before
# Usage: run-search-bench.sh PATH_TO_PONDERMILL_SAY [--quick]   (--quick leaves out the whole-clock --find)
set -euo pipefail

say=${1:?usage: run-search-bench.sh PATH_TO_PONDERMILL_SAY [--quick]}
quick=${2:-}
export TZ=UTC

hyperfine --warmup 1 --runs 10 \
  "$say --whence 'It is courageous when an urchin is thought of.' >/dev/null" \
  "$say --whence 'Often we are the mouse; rarely are we the cat.' >/dev/null"

# Every hit of a year: a word that occurs, printed, and a text that never does.
hyperfine --warmup 1 --runs 5 -i \
  "$say --find zebra --from '2026-01-01 00:00:00Z' --to '2026-12-31 23:59:59Z' -n 1000000000 >/dev/null" \
  "$say --find 'e zq' --from '2026-01-01 00:00:00Z' --to '2026-12-31 23:59:59Z' >/dev/null"

hyperfine --warmup 1 --runs 5 "$say --seed 1 -n 10000000 >/dev/null"

if [[ $quick != --quick ]]; then
  # No hit: the status is 1, which hyperfine is told to accept.
  hyperfine --runs 1 -i "$say --find 'e zq' --from @0 >/dev/null"
fi
