#!/usr/bin/env bash
# End-to-end test of the installed program, used as a person would use it: the build is
# installed into a staging prefix, the launcher starts the program in $HOME/Volutrix on a
# virtual display that has no window manager, and the keyboard alone drives it (xdotool):
# the window takes the keyboard by itself, Alt+F and Alt+Space open their menus, page 1
# figures and Enter, page 2 answers through the menu, a scale of page 4 moved with
# the arrow keys, the advice rewritten with accented letters and the euro sign and saved,
# then Alt+F4 answered "&Non", and Alt+F4 answered "&Oui".
#
# It checks only what a user can see from outside: the window's title, size and place, the
# bytes of Conseils.vlx and Conseils.bak, that the window reacts to each step, and the exit
# status. A screenshot of every step lands in <build>/e2e-screenshots/.
#
#   run-e2e.sh <build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
shots="$build/e2e-screenshots"
rm -rf "$shots"
mkdir -p "$shots"

for tool in Xvfb xdotool setxkbmap xkbcomp import compare cmake; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done

# shellcheck source=xsession.sh
. "$(dirname "$0")/xsession.sh"
# shellcheck source=scenario.sh
. "$(dirname "$0")/scenario.sh"

# Every wait below is bounded, and so is the whole run.
deadline=$((SECONDS + 100))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-e2e.XXXXXX")
program=""
step="start"

cleanup() {
    local status=$?
    end_program_and_display
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { report_failure e2e "$*" "$tmp/program.log"; }

# ---- install ----
step="install"
install_program "$build"

# ---- a virtual display of our own, on the first free number ----
step="virtual display"
start_virtual_display

# ---- start, as from a menu: the launcher, in a fresh home ----
step="start"
home="$tmp/home"
mkdir -p "$home"
work="$home/Volutrix"
# In a sanitizer build the program meets the X11 libraries here, which the widget tests
# never load: libxkbcommon-x11 copies the fixed-length names of the keyboard map with
# strndup, which AddressSanitizer's strict string checks take for an overflow.
sanitizer_options=${ASAN_OPTIONS:+$ASAN_OPTIONS:strict_string_checks=0}
env -u QT_QPA_PLATFORM ${sanitizer_options:+ASAN_OPTIONS="$sanitizer_options"} \
    HOME="$home" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 \
    "$tmp/usr/bin/volutrix" >"$tmp/program.log" 2>&1 &
program=$!
window_or_end() { has_window "Volutrix v1.0" || program_ended; }
wait_until 30 "the main window \"Volutrix v1.0\" appearing" window_or_end
program_ended && fail "the program ended before showing its window"
main=$(window_named "Volutrix v1.0")
title=$(xdotool getwindowname "$main")
[ "$title" = "Volutrix v1.0" ] || fail "the window is titled \"$title\""

# ---- no window manager gives the window the keyboard: it takes it itself, and the first
# keys work with no click first: Alt+F opens the menu, Alt+Space the title bar's menu ----
step="the keyboard at the start"
has_the_keyboard() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$main" ]; }
wait_until 10 "the main window taking the keyboard by itself" has_the_keyboard
keys alt+f
wait_until 10 "Alt+F opening the menu \"&Fichier\" with no click first" menu_open
# Esc closes the menu, a second Esc leaves the menu bar.
keys Escape Escape
wait_until 10 "the menu \"&Fichier\" closing" menu_closed
keys alt+space
wait_until 10 "Alt+Space opening the title bar's menu" menu_open
keys Escape
wait_until 10 "the title bar's menu closing" menu_closed
# The first input, left by the menus, gets its text selected again for the figures.
keys Tab shift+Tab
# The launcher made the working folder with the shipped advice.
check_first_window "$source/data/Conseils.vlx"

# ---- page 1: the five figures, Enter presses "&Calculer" ----
type_the_figures_of_page1

# ---- page 2 through the menu: Fichier > Test de Fagerström, two answers ----
answer_page2

# ---- page 4 through the menu: a scale moved with the arrow keys ----
move_a_scale_of_page4

# ---- the advice rewritten: "&Modifier", "OK", typing, "&Enregistrer" ----
# Windows-1252: É C9, é E9, À C0, ô F4, € 80.
rewrite_the_advice "Évitez le café le matin." "Économie : 150 € par mois. À bientôt !" \
    '\xC9vitez le caf\xE9 le matin.\r\n\xC9conomie : 150 \x80 par mois. \xC0 bient\xF4t !'

# ---- closing: Alt+F4 answered "&Non" (Esc), then Alt+F4 answered "&Oui" (Enter) ----
quit_answering_non_then_oui 15

# ---- what the run left in the working folder ----
step="files after the run"
files_equal "$work/Conseils.vlx" "$tmp/expected.vlx" || fail "Conseils.vlx changed after saving"
files_equal "$work/Conseils.bak" "$source/data/Conseils.vlx" || fail "Conseils.bak is not the advice of the start"

echo "e2e: passed in ${SECONDS} s; screenshots in $shots"
