#!/usr/bin/env bash
# Asks bash and fish for completions of partial pondermill-say command lines, and checks
# that the zsh completion parses. Every option that --help lists is offered.
# Usage: completions_test.sh PONDERMILL_SAY COMPLETIONS_DIR
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source-path=SCRIPTDIR source=checks.sh
source "$here/checks.sh"
# shellcheck source-path=SCRIPTDIR source=help_options.sh
source "$here/help_options.sh"

say=$1
completions=$2
all_options=$(help_options "$say" | sort)

# bash_completions WORD...: what bash-completion offers for the last word, one per line.
bash_completions() {
  bash --norc --noprofile -c '
    source /usr/share/bash-completion/bash_completion
    source "$0"
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _pondermill_say
    printf "%s\n" "${COMPREPLY[@]}"' "$completions/pondermill-say.bash" pondermill-say "$@" | sed '/^$/d' | sort
}

# fish_completions LINE: what fish offers at the end of LINE, one per line, descriptions dropped.
fish_completions() {
  # shellcheck disable=SC2016 # fish expands $argv itself
  fish --no-config -c 'source $argv[1]; complete -C $argv[2]' "$completions/pondermill-say.fish" "$1" |
    cut -f1 | sort
}

# A time that --at offers names a second within a minute of now, in either form.
check_time_offers() {
  local shell=$1 offers=$2 now offer
  now=$(date +%s)
  grep -qE '^@[0-9]+$' <<<"$offers" || fail "$shell offers no @SECONDS for --at: $offers"
  grep -qE '^[0-9]{4}-[0-9]{2}-[0-9]{2}(\\ | )[0-9]{2}:[0-9]{2}:[0-9]{2}$' <<<"$offers" ||
    fail "$shell offers no local date for --at: $offers"
  while read -r offer; do
    offer=${offer//\\/}  # bash's quoting of the blank
    "$say" --at "$offer" >/dev/null || fail "$shell offers '$offer' for --at, which pondermill-say refuses"
    local seconds
    seconds=$(date -d "$offer" +%s)
    ((seconds >= now - 60 && seconds <= now + 60)) || fail "$shell offers '$offer', not now"
  done <<<"$offers"
}

# bash
expect_same_lines "bash's options for '-'" "$all_options" "$(bash_completions -)"
expect_same_lines "bash's options for '--s'" "--seed" "$(bash_completions --s)"
expect_same_lines "bash's options after --seed and -n" "$(printf '%s\n' --help --trace --version)" \
  "$(bash_completions --seed 1 -n3 --)"
expect_same_lines "bash's offers for -n" "" "$(bash_completions -n '')"
expect_same_lines "bash's offers after --" "" "$(bash_completions -- -)"
expect_same_lines "bash's options after --whence" "$(printf '%s\n' --from --help --to --trace --version)" \
  "$(bash_completions --whence x --)"
expect_same_lines "bash's offers for --find" "" "$(bash_completions --find '')"
check_time_offers bash "$(bash_completions --at '')"
check_time_offers bash "$(bash_completions --find x --from '')"
echo "bash: completes options, --at, --from, --find and -n"

# fish
expect_same_lines "fish's options for '-'" "$all_options" "$(fish_completions 'pondermill-say -')"
expect_same_lines "fish's options after --at and --count" "$(printf '%s\n' --help --trace --version)" \
  "$(fish_completions 'pondermill-say --at @1 --count 2 --')"
expect_same_lines "fish's offers for -n" "" "$(fish_completions 'pondermill-say -n ')"
expect_same_lines "fish's options after --whence" "$(printf '%s\n' --from --help --to --trace --version)" \
  "$(fish_completions 'pondermill-say --whence x --')"
check_time_offers fish "$(fish_completions 'pondermill-say --at ' | grep -v 'Z$')"
check_time_offers fish "$(fish_completions 'pondermill-say --find x --to ' | grep -v 'Z$')"
echo "fish: completes options, --at, --to and -n"

# zsh: the file parses, and names every option.
zsh -n "$completions/_pondermill-say" || fail "_pondermill-say does not parse"
for option in $all_options; do
  grep -qe "$option\b" "$completions/_pondermill-say" || fail "_pondermill-say lacks $option"
done
echo "zsh: parses, names every option"
