#!/usr/bin/env bash
# CPack builds a Debian package of the release being built, holding exactly the
# installed files under /usr, with a maintainer, with the dependencies that
# dpkg-shlibdeps computed and recommending the Wayland platform plugin; every program in
# it is hardened as Debian builds them, and lintian finds nothing in it, not even an
# informational or pedantic tag.
# Usage: debian_package_test.sh BUILD_DIR VERSION EXPECTED_FILE...   (paths relative to the prefix)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

build_dir=$1
version=$2
shift 2
expected=$(printf './usr/%s\n' "$@" | sort)

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" || { cat "$out/cpack.log" >&2; exit 1; }
packages=("$out"/*.deb)
((${#packages[@]} == 1)) || fail "expected one .deb, found: ${packages[*]}"
package=${packages[0]}

contents=$(dpkg-deb --fsys-tarfile "$package" | tar -t | grep -v '/$' | sort)
expect_same_lines "the package's files" "$expected" "$contents"

field() { dpkg-deb --field "$package" "$1"; }
[[ $(field Package) == pondermill ]] || fail "package name is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "package version is '$(field Version)', not $version"
[[ -n $(field Maintainer) ]] || fail "no maintainer"
depends=$(field Depends)
for library in libc6 libqt6widgets6; do
  [[ $depends =~ (^|, )$library( |,|$) ]] || fail "Depends lacks $library: $depends"
done
recommends=$(field Recommends)
[[ $recommends =~ (^|, )qt6-wayland( |,|$) ]] || fail "Recommends lacks qt6-wayland: $recommends"
echo "$(basename "$package"): Depends: $depends; Recommends: $recommends"

# Position-independent, stack-protected, fortified libc calls, read-only relocations bound
# at start-up. Control-flow protection is not asked for: Debian 12's start files lack its
# property note, so no program of the release can have it.
dpkg-deb -x "$package" "$out/unpacked"
while IFS= read -r -d '' program; do
  file -b "$program" | grep -q '^ELF' || continue
  hardening-check --nocfprotection "$program" >"$out/hardening.txt" ||
    { cat "$out/hardening.txt" >&2; fail "$(basename "$program") is not hardened"; }
  echo "hardened: $(basename "$program")"
done < <(find "$out/unpacked" -type f -print0)

lintian --fail-on error,warning,info,pedantic --display-info --pedantic --tag-display-limit 0 "$package" ||
  fail "lintian reports tags in $(basename "$package")"
echo "lintian: no tags, pedantic ones included"
