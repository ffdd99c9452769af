#!/usr/bin/env bash
# Runs the same --find and --whence searches with two builds of pondermill-say and checks
# that their output, messages and exit status are byte for byte the same: hit-heavy texts,
# canned sayings, ranges across 2^31 and to the clock's end, -n, --to, --trace and errors.
# Usage: compare-output.sh OLD_PONDERMILL_SAY NEW_PONDERMILL_SAY
set -uo pipefail

old=${1:?usage: compare-output.sh OLD_PONDERMILL_SAY NEW_PONDERMILL_SAY}
new=${2:?usage: compare-output.sh OLD_PONDERMILL_SAY NEW_PONDERMILL_SAY}
export TZ=UTC
year=(--from '2026-01-01 00:00:00Z' --to '2026-12-31 23:59:59Z')

searches=(
  "--find e -n 3000000 --from @0"
  "--find 'g t' -n 1000000 --from @1700000000 --to @1720000000"
  "--find LOVE --trace -n 200000 --from @1"
  "--find 'am... thinking..' -n 1000000 --from @0 --to @300000000"
  "--find 'There is no' -n 400000 --from @2147000000"
  "--find 'were to' -n 2000000 --from @2147400000"
  "--find 'e.' -n 1000000 --from @4294000000"
  "--find 'is not.' --from @4294967295"
  "--find cucumber -n 10000000 --from @1000000000 --to @3400000000"
  "--find 'rarely are we the cat' -n 10000000 --from @0"
  "--find 't.zq' ${year[*]@Q}"
  "--find xylophone -n 10 --from @3000000000 --to @3300000000"
  "--find zq -n 10 ${year[*]@Q}"
  "--find 'café'"
  "--find '$(printf 'a%.0s' {1..200})'"
  "--find e --from @10 --to @5"
  "--find e -n 0"
  "--whence 'It is courageous when an urchin is thought of.'"
  "--whence 'Often we are the mouse; rarely are we the cat'"
  "--whence 'There is no justice in a cucumber.' --from @0 --to @400000000"
  "--whence 'Be calm.'"
)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
for search in "${searches[@]}"; do
  for side in old new; do
    eval "\"\${!side}\" $search" >"$tmp/$side.out" 2>"$tmp/$side.err"
    echo "status $?" >>"$tmp/$side.out"
  done
  if cmp -s "$tmp/old.out" "$tmp/new.out" && cmp -s "$tmp/old.err" "$tmp/new.err"; then
    echo "same, $(($(wc -l <"$tmp/new.out") - 1)) lines, $(tail -n 1 "$tmp/new.out"): $search" | cut -c 1-150
  else
    echo "DIFFERENT: $search"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
