# shellcheck shell=bash
# Sourced by the packaging scripts of this folder: SOURCE_DATE_EPOCH, the one time that
# the packaging writes into what it makes (the files' times in both installers, the MSI's
# dates, the signing time), is the environment's, or else the time of the last commit of
# this tree: the same commit gives the same bytes, whenever it is packaged.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$(dirname "${BASH_SOURCE[0]}")" log -1 --format=%ct 2>/dev/null || true)
    if [ -z "$SOURCE_DATE_EPOCH" ]; then
        echo "$(basename "$0"): not in a git checkout and no SOURCE_DATE_EPOCH: dated now" >&2
        SOURCE_DATE_EPOCH=$(date +%s)
    fi
    export SOURCE_DATE_EPOCH
fi
