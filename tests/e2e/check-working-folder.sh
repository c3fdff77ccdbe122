#!/usr/bin/env bash
# The working folder as the installed launcher keeps it, three starts of the program in one
# home, on a virtual display of the test's own:
#  1. first use: the launcher makes $HOME/Volutrix with the shipped advice, and the program
#     opens on page 1 with no error box;
#  2. Conseils.vlx deleted: the folder exists, so the launcher leaves it as it is; the
#     program shows its error box "Impossible d'ouvrir le fichier Conseils.vlx." (its text
#     read on the accessibility bus, AT-SPI) and opens on page 4; no Conseils.vlx is made
#     and Conseils.bak keeps the advice of the first start;
#  3. the user's own advice: the launcher leaves it as it is, and the program reads it.
# Screenshots of the starts land in <build>/e2e-screenshots-working-folder/.
#
#   check-working-folder.sh <build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
shots="$build/e2e-screenshots-working-folder"
rm -rf "$shots"
mkdir -p "$shots"

python=/usr/bin/python3
for tool in Xvfb xdotool xkbcomp setxkbmap import cmake dbus-daemon "$python"; do
    command -v "$tool" >/dev/null || { echo "working folder: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0")' 2>/dev/null \
    || { echo "working folder: python3-gi or gir1.2-atspi-2.0 is missing (scripts/install-deps installs them)" >&2; exit 1; }

# shellcheck source=xsession.sh
. "$here/xsession.sh"
# shellcheck source=scenario.sh
. "$here/scenario.sh"

deadline=$((SECONDS + 100))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-folder.XXXXXX")
program=""
bus=""
step="start"

# The accessibility services that the session bus starts on demand (its bus launcher, its
# bus, its registry) carry the test's folder in their environment: they are the test's.
accessibility_services() {
    local pid
    for pid in $(pgrep -f 'at-spi' || true); do
        if grep -qaF "$tmp" "/proc/$pid/environ" 2>/dev/null; then
            echo "$pid"
        fi
    done
}

cleanup() {
    local status=$?
    # Everything below runs, whatever fails.
    set +e
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$program" ] && wait "$program" 2>/dev/null || true
    # Without their session bus the accessibility services end by themselves.
    [ -n "$bus" ] && kill "$bus" 2>/dev/null || true
    [ -n "$bus" ] && wait "$bus" 2>/dev/null || true
    local left="" _
    for _ in $(seq 50); do
        left=$(accessibility_services)
        [ -z "$left" ] && break
        sleep 0.1
    done
    # shellcheck disable=SC2086
    [ -n "$left" ] && kill $left 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { report_failure "working folder" "$*" "$tmp/program.log"; }

# The visible windows titled "Volutrix v1.0": the main window, and any error box.
titled_windows() { xdotool search --onlyvisible --name '^Volutrix v1\.0$' 2>/dev/null || true; }
# What the accessibility bus reports of the program's window of that role and name.
window_texts() { "$python" "$here/window-texts.py" "$1" "$2" "$3"; }

# ---- install, a display and a session bus of our own ----
step="install"
install_program "$build"

step="virtual display"
start_virtual_display

step="session bus"
# The home and runtime folders of everything started here are the test's: the
# accessibility bus makes its socket there, not beside those of other sessions.
home="$tmp/home"
mkdir -p "$home"
mkdir -m 700 "$tmp/runtime"
export HOME="$home" XDG_RUNTIME_DIR="$tmp/runtime"
mkfifo "$tmp/busfd"
dbus-daemon --session --nofork --address="unix:path=$tmp/session-bus" --print-address=3 \
    3>"$tmp/busfd" >"$tmp/bus.log" 2>&1 &
bus=$!
read -r -t 20 address <"$tmp/busfd" || fail "the session bus did not start: $(cat "$tmp/bus.log")"
export DBUS_SESSION_BUS_ADDRESS="$address"

work="$home/Volutrix"
sanitizer_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:strict_string_checks=0}
start_program() {
    env -u QT_QPA_PLATFORM ${sanitizer_options:+ASAN_OPTIONS="$sanitizer_options"} \
        QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 \
        "$tmp/usr/bin/volutrix" >"$tmp/program.log" 2>&1 &
    program=$!
}

# The main window: 652 x 485, the one window "Volutrix v1.0" of that size.
main_window() {
    local window
    for window in $(titled_windows); do
        if xdotool getwindowgeometry "$window" 2>/dev/null | grep -q 'Geometry: 652x485'; then
            echo "$window"
            return 0
        fi
    done
    return 1
}
main_window_or_end() { main_window >/dev/null || program_ended; }

# The page on view: the tab list of the main window bears the name of its current tab.
page_shown() {
    window_texts frame "Volutrix v1.0" 10 | awk -F'\t' '$1 == "page tab list" { print $2 }'
}

close_program() {
    local main
    main=$(main_window) || fail "no main window to close"
    focus "$main"
    keys alt+F4
    wait_until 10 "the question \"Confirmation\" opening" has_window "Confirmation"
    focus "$(window_named Confirmation)"
    keys Return
    wait_until 15 "the program ending" program_ended
    local status=0
    wait "$program" || status=$?
    program=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# ---- 1. first use: the folder and the shipped advice are made ----
step="first use"
[ ! -e "$work" ] || fail "the home already holds Volutrix"
start_program
wait_until 30 "the main window appearing" main_window_or_end
program_ended && fail "the program ended before showing its window"
[ -d "$work" ] || fail "the launcher did not make $work"
files_equal "$work/Conseils.vlx" "$source/data/Conseils.vlx" || fail "Conseils.vlx is not the shipped advice"
wait_until 10 "Conseils.bak being written" files_equal "$work/Conseils.bak" "$source/data/Conseils.vlx"
[ "$(titled_windows | wc -l)" -eq 1 ] || fail "an error box \"Volutrix v1.0\" opened beside the main window"
[ "$(page_shown)" = "Votre consommation" ] || fail "the window opened on the page \"$(page_shown)\""
import -window "$(main_window)" "$shots/1-first-use.png" 2>/dev/null || true
close_program

# ---- 2. Conseils.vlx deleted: the program says so, the launcher makes nothing ----
step="advice deleted"
rm "$work/Conseils.vlx"
cp "$work/Conseils.bak" "$tmp/backup-before.bak"
start_program
box_or_end() { window_texts alert "Volutrix v1.0" 0.1 >/dev/null 2>&1 || program_ended; }
wait_until 30 "the error box \"Volutrix v1.0\" opening" box_or_end
program_ended && fail "the program ended without showing the error box"
texts=$(window_texts alert "Volutrix v1.0" 5) || fail "the error box went away"
# The box's text, and its one button.
labels=$(awk -F'\t' '$1 == "label" && $2 != "" { print $2 }' <<<"$texts")
[ "$labels" = "Impossible d'ouvrir le fichier Conseils.vlx." ] || fail "the error box says: $labels"
buttons=$(awk -F'\t' '$1 == "push button" { print $2 }' <<<"$texts")
[ "$buttons" = "OK" ] || fail "the error box has the buttons: $buttons"
# The box comes before the window and the launcher made no advice file.
main_window >/dev/null && fail "the main window showed before the error box was answered"
[ ! -e "$work/Conseils.vlx" ] || fail "the launcher made Conseils.vlx again"
box=$(titled_windows | head -n1)
import -window root "$shots/2-error-box.png" 2>/dev/null || true
focus "$box"
keys Return
wait_until 30 "the main window appearing after the error box" main_window_or_end
program_ended && fail "the program ended after the error box"
[ "$(titled_windows | wc -l)" -eq 1 ] || fail "another window \"Volutrix v1.0\" is open beside the main window"
[ "$(page_shown)" = "Echelles et conseils" ] || fail "the window opened on the page \"$(page_shown)\""
import -window "$(main_window)" "$shots/2-page4.png" 2>/dev/null || true
close_program
[ ! -e "$work/Conseils.vlx" ] || fail "Conseils.vlx exists after the run"
files_equal "$work/Conseils.bak" "$tmp/backup-before.bak" || fail "Conseils.bak changed"

# ---- 3. the user's own advice is left as it is ----
step="own advice"
printf 'Mes conseils\xA0: marchez chaque jour.\r\n' >"$tmp/own.vlx"
cp "$tmp/own.vlx" "$work/Conseils.vlx"
start_program
wait_until 30 "the main window appearing" main_window_or_end
program_ended && fail "the program ended before showing its window"
[ "$(titled_windows | wc -l)" -eq 1 ] || fail "an error box \"Volutrix v1.0\" opened beside the main window"
wait_until 10 "Conseils.bak being written" files_equal "$work/Conseils.bak" "$tmp/own.vlx"
files_equal "$work/Conseils.vlx" "$tmp/own.vlx" || fail "the launcher replaced the user's advice"
close_program

echo "working folder: passed in ${SECONDS} s; screenshots in $shots"
