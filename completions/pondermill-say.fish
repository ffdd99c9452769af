# fish completion for pondermill-say: the options not given yet and not excluded by those
# given (--seed and --at exclude each other and the searches; --find and --whence exclude
# each other; --whence excludes -n); for --at, --from and --to the current time in its
# forms; nothing after those that take a number or a text.

# The current time in the forms --at takes.
function __pondermill_say_times
    set -l now (date +%s)
    printf '%s\t%s\n' @$now 'now, in seconds since 1970' \
        (date -d @$now '+%Y-%m-%d %H:%M:%S') 'now, local time' \
        (date -u -d @$now '+%Y-%m-%d %H:%M:%SZ') 'now, UTC'
end

complete -c pondermill-say -f
complete -c pondermill-say -l seed -x -n 'not __fish_seen_argument -l seed -l at -l find -l whence -l from -l to' \
    -d 'Seed with N (0 to 4294967295) instead of the clock'
complete -c pondermill-say -l at -x -a '(__pondermill_say_times)' \
    -n 'not __fish_seen_argument -l seed -l at -l find -l whence -l from -l to; or __fish_prev_arg_in --at' \
    -d 'Seed as a window opened at TIME did'
complete -c pondermill-say -s n -l count -x -n 'not __fish_seen_argument -s n -l count -l whence' \
    -d 'Print K sayings, or find up to K seconds (default 1)'
complete -c pondermill-say -l find -x -n 'not __fish_seen_argument -l seed -l at -l find -l whence' \
    -d 'Print the next seconds whose first saying contains TEXT'
complete -c pondermill-say -l whence -x -n 'not __fish_seen_argument -l seed -l at -l find -l whence -s n -l count' \
    -d 'Print every second whose first saying is SAYING'
complete -c pondermill-say -l from -x -a '(__pondermill_say_times)' \
    -n 'not __fish_seen_argument -l seed -l at -l from; or __fish_prev_arg_in --from' -d 'Search from TIME'
complete -c pondermill-say -l to -x -a '(__pondermill_say_times)' \
    -n 'not __fish_seen_argument -l seed -l at -l to; or __fish_prev_arg_in --to' -d 'Search up to TIME'
complete -c pondermill-say -l trace -n 'not __fish_seen_argument -l trace' \
    -d 'Prefix each saying with its template and numbers taken'
complete -c pondermill-say -s h -l help -d 'Print the help and exit'
complete -c pondermill-say -l version -d 'Print the version and exit'
