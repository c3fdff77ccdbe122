#!/usr/bin/env bash
# The installed launcher started without a personal folder: HOME unset, and HOME empty.
# It says in French that the personal folder is not known, makes no working folder (which
# would be /Volutrix, at the root of the file system, or Volutrix in the folder it was
# started from), starts no program and ends with status 1.
#
# Run as root, the launcher is started as the user "nobody", who cannot write at the root:
# a launcher that tried to make /Volutrix fails there and leaves the root as it was.
#
#   check-launcher-home.sh <build folder>
set -euo pipefail

build=$(cd "$1" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-launcher.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
step="install"
fail() {
    echo "launcher without HOME: FAILED at step \"$step\": $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$tmp/usr" >"$tmp/install.log" 2>&1 \
    || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
[ -x "$tmp/usr/bin/volutrix" ] || fail "no launcher in $tmp/usr/bin"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null || fail "setpriv is missing (package util-linux)"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 755 "$tmp"
fi
mkdir "$tmp/started-from"
chmod 777 "$tmp/started-from"

expected="volutrix : le dossier personnel n'est pas connu (la variable HOME n'est pas définie) ; le dossier de travail Volutrix n'a pas été créé."
[ -e /Volutrix ] && root_had_volutrix=yes || root_had_volutrix=no

for case in unset empty; do
    step="HOME $case"
    # env takes its options before the variables it sets.
    environment=(-u QT_QPA_PLATFORM)
    if [ "$case" = unset ]; then
        environment+=(-u HOME)
    else
        environment+=(HOME=)
    fi
    status=0
    (cd "$tmp/started-from" && env "${environment[@]}" DISPLAY= LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 \
        "${as_user[@]}" "$tmp/usr/bin/volutrix" >"$tmp/out.txt" 2>"$tmp/err.txt") || status=$?
    [ "$status" -eq 1 ] || fail "the launcher ended with status $status; it said: $(cat "$tmp/err.txt")"
    [ ! -s "$tmp/out.txt" ] || fail "the launcher wrote on its output: $(cat "$tmp/out.txt")"
    [ "$(cat "$tmp/err.txt")" = "$expected" ] || fail "the launcher said: $(cat "$tmp/err.txt")"
    [ -z "$(ls -A "$tmp/started-from")" ] || fail "the launcher made $(ls -A "$tmp/started-from") where it was started"
    if [ "$root_had_volutrix" = no ] && [ -e /Volutrix ]; then
        fail "the launcher made /Volutrix"
    fi
done
echo "launcher without HOME: passed"
