#!/usr/bin/env bash
# Runs a test program of the Windows build on Qt's windows platform, under Wine, in a fresh
# prefix of its own and on a virtual display of its own: for the tests of what the prefix
# holds (the fonts of the system) and of how it is set (the display's resolution). A Linux
# program given instead is run as it is, with WINEPREFIX and DISPLAY set for the Windows
# programs it runs.
#
#   in-own-prefix.sh [--plain] [--dpi <dots per inch>] <program> [arguments...]
#
#   --plain  the prefix as Wine makes it: the fonts of this machine only, none of Wine's
#            own in the prefix, no stand-in for "Microsoft Sans Serif"
#   --dpi    the display's resolution set in the prefix (Windows's scale: 144 is 150 %)
#   --keyboard  the display's keyboard layout (setxkbmap's name: fr), which Wine maps its
#            keys from
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
plain=""
dpi=""
keyboard=""
while [ $# -gt 0 ]; do
    case $1 in
        --plain) plain=plain; shift ;;
        --dpi) dpi=$2; shift 2 ;;
        --keyboard) keyboard=$2; shift 2 ;;
        *) break ;;
    esac
done
[ $# -ge 1 ] || { echo "usage: in-own-prefix.sh [--plain] [--dpi N] [--keyboard L] <program.exe> [arguments...]" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-own-prefix.XXXXXX")
deadline=$((SECONDS + 600))
xvfb=""
fail() {
    echo "in-own-prefix: $*" >&2
    exit 1
}
# shellcheck source=../e2e/xsession.sh
. "$here/../e2e/xsession.sh"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
trap end_wine_session EXIT

start_virtual_display
if [ -n "$keyboard" ]; then
    setxkbmap -layout "$keyboard" || fail "the keyboard layout $keyboard could not be set"
fi
# The program's own settings: French, as the tests are (xsession.sh gave the tools theirs).
export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
make_wine_prefix "$tmp/wineprefix" "$plain"
[ -n "$dpi" ] && set_wine_display_dpi "$dpi"
status=0
if [[ $1 == *.exe ]]; then
    QT_QPA_PLATFORM=windows "$here/wine-run.sh" "$@" || status=$?
else
    "$@" || status=$?
fi
exit "$status"
