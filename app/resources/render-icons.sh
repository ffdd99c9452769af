#!/usr/bin/env bash
# Renders the committed PNG icons from pondermill.svg; run it after changing the artwork.
# Needs rsvg-convert (Debian package librsvg2-bin), which the build itself does not.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"
for size in 16 32 48; do
  rsvg-convert --width "$size" --height "$size" pondermill.svg --output "pondermill-$size.png"
done
