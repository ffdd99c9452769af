#!/usr/bin/env bash
# `cmake --install` lays out exactly the expected files, the desktop entry, the
# AppStream metainfo and the icons it installs pass their validators, the metainfo
# lists the release being built, and the installed program runs.
# Usage: installed_files_test.sh BUILD_DIR VERSION EXPECTED_FILE...   (paths relative to the prefix)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

build_dir=$1
version=$2
shift 2
expected=$(printf '%s\n' "$@" | sort)

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort)
expect_same_lines "installed files" "$expected" "$installed"

app_id=org.pondermill.Pondermill
desktop_entry="$prefix/share/applications/$app_id.desktop"
desktop-file-validate "$desktop_entry"
metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo"
# Checks that the metainfo's launchable names the desktop entry installed beside it.
appstreamcli validate-tree --no-net "$prefix"

grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
changelog_version=$(dpkg-parsechangelog -l "$prefix/share/doc/pondermill/changelog.gz" -S Version)
[[ $changelog_version == "$version" ]] || fail "the changelog's latest release is $changelog_version, not $version"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop_entry")
[[ -x $prefix/bin/$exec_name ]] || fail "Exec=$exec_name is not an installed program"
# The installed program runs: without a display, it says so.
mkdir -m 700 "$prefix/runtime"
said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS -u QT_QPA_PLATFORM \
  XDG_RUNTIME_DIR="$prefix/runtime" "$prefix/bin/pondermill" 2>&1) || true
[[ $said == "pondermill: cannot open a window: no display"* ]] || fail "the installed pondermill said: $said"
rm -r "$prefix/runtime"
for size in 16 32 48; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a $size px PNG"
done
file "$prefix/share/icons/hicolor/scalable/apps/$app_id.svg" | grep -q 'SVG' || fail "the scalable icon is not SVG"
echo "installed: $(echo "$installed" | tr '\n' ' ')"
