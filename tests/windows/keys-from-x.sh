#!/usr/bin/env bash
# Runs a test program of the Windows build on Qt's windows platform under Wine, and sends it
# real key presses of the X server that Wine draws on, as the test asks for them: the test
# writes, in the folder VOLUTRIX_KEY_REQUESTS, a file request.txt holding the title of the
# window to give the keyboard to and, on its second line, the keys in xdotool's names
# ("alt+o ISO_Level3_Shift+e"); this script gives that window the keyboard, presses the
# keys, and renames the file done.txt. Run in a prefix and on a display of their own
# (in-own-prefix.sh), whose keyboard layout is the one the keys are read with.
#
#   keys-from-x.sh <program.exe> [arguments...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
command -v xdotool >/dev/null || { echo "keys-from-x: xdotool is missing (scripts/install-deps installs it)" >&2; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "keys-from-x: no display" >&2; exit 1; }

requests=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-keys.XXXXXX")
program=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    rm -rf "$requests"
}
trap cleanup EXIT

# A folder of this machine as Windows sees it: Wine's drive Z: is the root.
export VOLUTRIX_KEY_REQUESTS="Z:${requests//\//\\}"
QT_QPA_PLATFORM=windows "$here/wine-run.sh" "$@" &
program=$!

while kill -0 "$program" 2>/dev/null; do
    if [ -f "$requests/request.txt" ]; then
        { read -r title; read -r keys; } <"$requests/request.txt"
        window=""
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --name "^${title//./\\.}\$" 2>/dev/null | head -n 1 || true)
            [ -n "$window" ] && break
            sleep 0.1
        done
        if [ -z "$window" ]; then
            echo "keys-from-x: no window \"$title\" to send $keys to" >&2
        else
            xdotool windowfocus --sync "$window" 2>/dev/null || echo "keys-from-x: window \"$title\" took no focus" >&2
            # shellcheck disable=SC2086 # one key combination a word
            xdotool key --delay 40 $keys || echo "keys-from-x: xdotool could not press $keys" >&2
        fi
        mv "$requests/request.txt" "$requests/done.txt"
    fi
    sleep 0.05
done
status=0
wait "$program" || status=$?
program=""
exit "$status"
