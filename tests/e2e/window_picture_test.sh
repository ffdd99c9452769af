#!/usr/bin/env bash
# The picture of the window in the README and the metainfo, docs/window.png, is what the
# window looks like: rendered again the same way, it comes out the same, byte for byte.
# Usage: window_picture_test.sh PONDERMILL DOCS_FOLDER   (on a private display: see with-private-x.sh)
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/checks.sh"

pondermill=$1
docs=$2
workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

/usr/bin/python3 "$docs/capture-window.py" "$pondermill" "$workdir/window.png" >/dev/null
cmp -s "$docs/window.png" "$workdir/window.png" ||
  fail "the window no longer looks as docs/window.png shows it; render it again with docs/render-window-picture.sh"
echo "docs/window.png shows the window as it is"
