#!/usr/bin/env bash
# Two builds of the Debian package from one source tree, the README's way (the deb target),
# each in a build folder of its own, under another umask, time zone and locale, give the
# same .deb to the byte, with no variable set for it: the dates come from the changelog and
# the modes from the install rules. When they differ, diffoscope says where.
# Usage: reproducible_package_test.sh SOURCE_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build_package NAME UMASK TZ LOCALE: configures, builds and packs in $work/NAME.
build_package() {
  local build_dir=$work/$1
  (
    umask "$2"
    export TZ=$3 LC_ALL=$4
    unset SOURCE_DATE_EPOCH
    cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DPONDERMILL_BUILD_TESTS=OFF -DPONDERMILL_BUILD_BENCH=OFF &&
      cmake --build "$build_dir" --target deb
  ) >"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; fail "the build in $1 failed"; }
  packages=("$build_dir"/*.deb)
  ((${#packages[@]} == 1)) || fail "expected one .deb in $1, found: ${packages[*]}"
}

build_package first 022 UTC C.UTF-8
first=${packages[0]}
build_package second-build 002 Pacific/Chatham C
second=${packages[0]}

if ! cmp "$first" "$second"; then
  diffoscope --text - "$first" "$second" | head -n 200 >&2 || true
  fail "two builds of $(basename "$first") differ"
fi
echo "$(basename "$first"): the same in both builds ($(stat -c %s "$first") bytes, sha256 $(sha256sum <"$first" | cut -c1-16)...)"
