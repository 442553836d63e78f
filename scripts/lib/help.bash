# Sourced by the scripts before they do anything. A script's usage is the comment at its top, from
# the line after `#!` to the first line that is not a comment.

# Prints the running script's usage and ends it when its first argument is -h or --help.
help_if_asked() {
    case ${1:-} in
    -h | --help)
        print_usage
        exit 0
        ;;
    esac
}

# Ends the running script with status 1, saying why and then its usage on standard error.
refuse_arguments() {
    echo "scripts/$(basename "${BASH_SOURCE[-1]}"): $*" >&2
    print_usage >&2
    exit 1
}

print_usage() {
    awk 'NR > 1 && !/^#/ { exit } NR > 1 { sub(/^# ?/, ""); print }' "${BASH_SOURCE[-1]}"
}

# Refuses, as above, a count or a time that is not a whole number above zero.
need_whole_number() {
    [[ $2 =~ ^[1-9][0-9]*$ ]] || refuse_arguments "$1 must be a whole number above zero, not '$2'"
}
