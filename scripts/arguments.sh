# What a script takes on its command line, sourced by the scripts after they have set
# $here. A mistyped option is refused with the script's usage and status 2, rather than
# read as a folder or ignored at the start of a long run.
#
#   takes_arguments USAGE MOST "$@"
#       USAGE: the script's one-line usage; MOST: how many arguments it takes at most
#       ("any" for no limit). Every option the script knows is taken off "$@" before.

takes_arguments() {
    local usage=$1 most=$2 name argument
    shift 2
    name=$(basename "$0")
    for argument in "$@"; do
        if [[ $argument == -* ]]; then
            echo "$name: unknown option '$argument' (usage: $usage)" >&2
            exit 2
        fi
    done
    if [ "$most" != any ] && [ $# -gt "$most" ]; then
        echo "$name: too many arguments (usage: $usage)" >&2
        exit 2
    fi
}
