#!/bin/sh
# The launcher of the build's custom commands (cmake/reproducible.cmake):
#   launch-custom-command.sh <command> [arguments...]
# rcc is given one fixed time for the files it compiles into the program, in place of
# their times on this disk; every other command runs as it is.
case ${1##*/} in
    rcc) exec env -u SOURCE_DATE_EPOCH QT_RCC_SOURCE_DATE_OVERRIDE=1 "$@" ;;
esac
exec "$@"
