#!/usr/bin/env bash
# Times one pondermill-say call against an empty C program and `fortune -s` in the same
# hyperfine run, and holds the means to the targets: at most 1.4 times the empty
# program and 0.6 times fortune -s. RUNS is the number of runs of each (2000 unless given).
# Usage: run-say-startup-bench.sh PONDERMILL_SAY EMPTY_PROGRAM [RUNS]
set -euo pipefail

((${#@} == 2 || ${#@} == 3)) || { echo "usage: $0 PONDERMILL_SAY EMPTY_PROGRAM [RUNS]" >&2; exit 2; }
say=$1
empty=$2
runs=${3:-2000}
fortune=/usr/games/fortune

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# -N runs each command without a shell, so that only the program itself is timed.
hyperfine -N --warmup 200 --runs "$runs" --export-json "$results" \
  --command-name "empty C program" "$empty" \
  --command-name "pondermill-say" "$say" \
  --command-name "fortune -s" "$fortune -s"

python3 - "$results" <<'PYTHON'
import json
import sys

means = {result["command"]: result["mean"] for result in json.load(open(sys.argv[1]))["results"]}
say = means["pondermill-say"]
for baseline, target in (("empty C program", 1.4), ("fortune -s", 0.6)):
    ratio = say / means[baseline]
    verdict = "meets" if ratio <= target else "MISSES"
    print(f"pondermill-say / {baseline}: {ratio:.2f} ({verdict} the target of at most {target})")
PYTHON
