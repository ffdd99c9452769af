#!/usr/bin/env bash
# Times pondermill-say's calendar searches against their targets, and its plain sayings:
#   --whence of a saying that a template made, over the whole clock   at most 0.5 s
#   --find over one calendar year of seconds                          at most 1 s
#   --find of a word that never occurs, over the whole clock          at most 60 s
#   -n 10000000 sayings                                               no slower than before
# 'xylophone' never occurs, and most sayings are dropped unseen by their drawn entries;
# 't.zq' never occurs either, but can sit across pieces of 44 templates' sayings, so nearly
# every saying is composed and searched: its time is that of the plain scan.
# Usage: run-search-bench.sh PATH_TO_PONDERMILL_SAY [--quick]   (--quick leaves out the whole clock)
set -euo pipefail

say=${1:?usage: run-search-bench.sh PATH_TO_PONDERMILL_SAY [--quick]}
quick=${2:-}
export TZ=UTC
year="--from '2026-01-01 00:00:00Z' --to '2026-12-31 23:59:59Z'"

hyperfine --warmup 1 --runs 10 \
  "$say --whence 'It is courageous when an urchin is thought of.' >/dev/null" \
  "$say --whence 'Often we are the mouse; rarely are we the cat.' >/dev/null"

# Searches that find nothing exit with status 1, which -i accepts.
hyperfine --warmup 1 --runs 5 -i \
  "$say --find zebra $year -n 1000000000 >/dev/null" \
  "$say --find xylophone $year >/dev/null" \
  "$say --find 't.zq' $year >/dev/null"

hyperfine --warmup 1 --runs 5 "$say --seed 1 -n 10000000 >/dev/null"

if [[ $quick != --quick ]]; then
  hyperfine --runs 1 -i "$say --find xylophone --from @0 >/dev/null" "$say --find 't.zq' --from @0 >/dev/null"
fi
