#!/usr/bin/env bash
# With XDG_RUNTIME_DIR unset or relative, the program leaves no folder behind in the
# temporary folder or the working folder (Qt would make one of its own there); all it
# keeps is its own private folder in the user's cache, which holds its lock.
# Usage: runtime_folder_test.sh PONDERMILL   (on a private display: see with-private-x.sh)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/dialog-driver.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/dialog-driver.sh"

pondermill=$(realpath "$1")
workdir=$(mktemp -d)
trap 'stop_started_programs; rm -rf "$workdir"' EXIT

# Unset, then relative.
for runtime_dir in "" "relative/runtime"; do
  rm -rf "${workdir:?}"/*
  mkdir -m 700 "$workdir/cwd" "$workdir/tmp" "$workdir/home"
  settings=(-u XDG_CACHE_HOME TMPDIR="$workdir/tmp" HOME="$workdir/home")
  if [[ -n $runtime_dir ]]; then
    settings+=(XDG_RUNTIME_DIR="$runtime_dir")
  else
    settings=(-u XDG_RUNTIME_DIR "${settings[@]}")
  fi
  start_program env -C "$workdir/cwd" "${settings[@]}" "$pondermill" 2>"$workdir/stderr"
  close_with_escape "$(window_of "$started_pid")" "$started_pid"
  [[ -z $(ls -A "$workdir/cwd") ]] || fail "XDG_RUNTIME_DIR ${runtime_dir:-unset}: left in the working folder: $(ls -A "$workdir/cwd")"
  [[ -z $(ls -A "$workdir/tmp") ]] || fail "XDG_RUNTIME_DIR ${runtime_dir:-unset}: left in TMPDIR: $(ls -A "$workdir/tmp")"
  kept=$(cd "$workdir/home" && find . -mindepth 1 -type d | sort | tr '\n' ' ')
  [[ $kept == "./.cache ./.cache/pondermill " ]] || fail "XDG_RUNTIME_DIR ${runtime_dir:-unset}: folders in the home: $kept"
  ! grep -q QStandardPaths "$workdir/stderr" || fail "XDG_RUNTIME_DIR ${runtime_dir:-unset}: Qt said: $(cat "$workdir/stderr")"
  echo "XDG_RUNTIME_DIR ${runtime_dir:-unset}: no folder left behind but the program's own in the cache"
done
