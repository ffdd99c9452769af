# shellcheck shell=bash
# help_options PONDERMILL_SAY: every option that --help lists, one per line (long and short).
help_options() {
  "$1" --help | sed -nE 's/^  (-[a-zA-Z], |    )(--[a-z][a-z-]*).*/\1\2/p' | tr -d ',' | tr ' ' '\n' | sed '/^$/d'
}
