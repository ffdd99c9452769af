#!/usr/bin/env bash
# The manual pages render without a warning from man, and pondermill-say's page names
# every option that its --help lists.
# Usage: man_pages_test.sh PONDERMILL_SAY MAN_PAGE...
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$here/checks.sh"
# shellcheck source-path=SCRIPTDIR source=help_options.sh
source "$here/help_options.sh"

say=$1
shift
for page in "$@"; do
  # As lintian checks them: every warning groff and man can give.
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
    fail "man cannot render $page: $warnings"
  [[ -z $warnings ]] || fail "$page: $warnings"
  echo "$(basename "$page"): no warnings"
done

say_page=$(printf '%s\n' "$@" | grep '/pondermill-say\.1$') || fail "no page for pondermill-say among: $*"
text=$(MANWIDTH=200 man -l "$say_page" 2>/dev/null)
for option in $(help_options "$say"); do
  grep -qe "$option\b" <<<"$text" || fail "the manual page does not name $option"
done
echo "pondermill-say.1 names: $(help_options "$say" | tr '\n' ' ')"
