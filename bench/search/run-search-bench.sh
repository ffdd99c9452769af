#!/usr/bin/env bash
# Times pondermill-say's calendar searches against their targets, and its plain sayings:
#   --whence of a saying that a template made, over the whole clock   at most 0.5 s
#   --find over one calendar year of seconds                          at most 1 s
#   --find of any text over the whole clock, every hit printed        at most 10 s
#   --find of a text no template can hold, over the whole clock       at most 50 ms
#   -n 10000000 sayings                                               no slower than before
# 'xylophone' and 't.zq' fit no template and are answered at once; 'rarely are we the cat'
# fits one template, 'g t' 32 of them, and 'justice' has millions of hits.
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
  hyperfine --warmup 1 --runs 10 -i "$say --find xylophone --from @0 >/dev/null" "$say --find 't.zq' --from @0 >/dev/null"
  hyperfine --runs 1 \
    "$say --find 'rarely are we the cat' --from @0 -n 100000000000 >/dev/null" \
    "$say --find 'g t' --from @0 -n 100000000000 >/dev/null" \
    "$say --find justice --from @0 -n 100000000000 >/dev/null"
fi
