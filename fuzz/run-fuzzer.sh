#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time, starting from the seed corpus. Inputs it
# finds new paths with go to a scratch corpus beside the findings, never into the
# repository. It prints how many inputs it ran. A finding (a crash or a broken property)
# fails the run; its input is kept in FINDINGS_DIR and printed in hex, so that it can be
# rerun from a CI log as well.
# Usage: run-fuzzer.sh FUZZER SEED_CORPUS DICTIONARY FINDINGS_DIR SECONDS
set -euo pipefail

fuzzer=$1
seed_corpus=$2
dictionary=$3
findings=$4
seconds=$5

mkdir -p "$findings/corpus"
started=$findings/.started
touch "$started"
status=0
"$fuzzer" -max_total_time="$seconds" -max_len=512 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -dict="$dictionary" -artifact_prefix="$findings/" "$findings/corpus" "$seed_corpus" \
  >"$findings/fuzzer.log" 2>&1 || status=$?
grep -E '^(Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' "$findings/fuzzer.log" || true

mapfile -t reproducers < <(find "$findings" -maxdepth 1 -type f -newer "$started" \
  \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
if ((status != 0 || ${#reproducers[@]} > 0)); then
  tail -n 60 "$findings/fuzzer.log" >&2
  echo "FAIL: $(basename "$fuzzer") found a problem (exit status $status); its log: $findings/fuzzer.log" >&2
  for reproducer in "${reproducers[@]}"; do
    echo "reproducer kept in $reproducer; rerun with: $fuzzer $reproducer" >&2
    od -A d -t x1z "$reproducer" >&2
  done
  exit 1
fi
