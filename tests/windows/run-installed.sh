#!/usr/bin/env bash
# End-to-end test of the Windows program as a user gets it, under Wine on a virtual display
# of its own and in a fresh Wine prefix: the installer run silently (/S; with --msi, the
# MSI package installed for all users as an IT department does, `msiexec /i … /qn`), the
# program started as its Start-menu shortcut starts it, worked by the keyboard alone (the
# figures of page 1 and Enter, answers on pages 2 and 3, a scale of page 4, the About
# dialog, the help, the advice rewritten with accented letters and "€" and saved, Alt+F4
# answered "&Non" then "&Oui"), then the uninstaller run silently (with --msi,
# `msiexec /x … /qn`).
#
# It checks what a user can see from outside: the installed files, the shortcut and the
# entry of the uninstaller, the window's title, size and place, the working folder made in
# the user's documents with the default advice and its backup, the bytes of Conseils.vlx
# after saving, the exit status, and that the uninstaller removes what was installed and
# leaves the user's working folder. No Qt or compiler library is given to the program from
# outside: it must find its own. A screenshot of every step lands in
# <build>/wine-screenshots/, among them one of each page, of the About dialog and of the
# help window (with --msi, in <build>/wine-screenshots/msi/).
#
#   run-installed.sh <Windows build folder> <source folder> [--msi]
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
package=nsis
[ "${3:-}" = --msi ] && package=msi
setup="$build/Volutrix-1.0-setup.exe"
msi="$build/Volutrix-1.0.msi"
shots="$build/wine-screenshots"
[ "$package" = msi ] && shots="$shots/msi"
# Its own pictures, numbered by step; those of the other tests of the folder stay.
mkdir -p "$shots"
rm -f "$shots"/[0-9][0-9]-*.png "$shots/failure.png"

for tool in Xvfb xdotool setxkbmap xkbcomp import compare wine wineserver; do
    command -v "$tool" >/dev/null || { echo "wine e2e: $tool is missing (scripts/helpers/windows-deps installs it)" >&2; exit 1; }
done
if [ "$package" = msi ]; then
    [ -f "$msi" ] || { echo "wine e2e: no MSI package at $msi (cmake --build $build --target msi)" >&2; exit 1; }
else
    [ -f "$setup" ] || { echo "wine e2e: no installer at $setup (cmake --build $build --target installer)" >&2; exit 1; }
fi

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/xsession.sh
. "$here/../e2e/xsession.sh"
# shellcheck source=../e2e/scenario.sh
. "$here/../e2e/scenario.sh"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"

# Every wait below is bounded, and so is the whole run.
deadline=$((SECONDS + 420))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-wine-e2e.XXXXXX")
program=""
step="start"

cleanup() {
    local status=$?
    stop_wine_prefix
    end_program_and_display
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() { report_failure "wine e2e" "$*" "$tmp/program.log" "$tmp/install.log" "$tmp/uninstall.log"; }

# Wine names the X class of a program's windows after the program: a menu of the menu bar
# is a window of the program's own, beside the main window.
menu_open() { [ "$(xdotool search --onlyvisible --classname '^volutrix\.exe$' 2>/dev/null | wc -l)" -ge 2 ]; }


# ---- a virtual display and a Wine prefix of our own; the user's home in the scratch folder ----
step="virtual display and Wine prefix"
start_virtual_display
# Wine maps the keys of the keyboard layouts it knows, and drops the letters that the
# virtual display adds on spare key codes: the display gets the French layout, where
# "é", "è", "à" have keys of their own and "€" is AltGr+E.
setxkbmap -layout fr || fail "the French keyboard layout could not be set"
export HOME="$tmp/home"
mkdir -p "$HOME"
make_wine_prefix "$tmp/wineprefix"
# The installed program on its own: the windows platform, its own libraries and plugins.
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
# Wine takes the user's regional settings from the locale each of its programs starts in:
# French for every one (the tools of the test keep the locale of xsession.sh).
french_wine=(env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 wine)

user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
[ -n "$user_folder" ] || fail "the Wine prefix has no user"
if [ "$package" = msi ]; then
    # For every user: Program Files, the Start menu of all users, the machine's entry named
    # by the package's product code. (This Wine's msi puts the shortcuts of every package in
    # the user's own Start menu: check-msi.sh tells more.)
    installed="$WINEPREFIX/drive_c/Program Files/Volutrix"
    shortcuts=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Volutrix/Volutrix.lnk"
        "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Volutrix/Volutrix.lnk")
    product_code=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
    [ -n "$product_code" ] || fail "the MSI package has no ProductCode"
    uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$product_code"
    uninstaller=msiexec.exe
else
    # Silently the installer installs for the user alone (check-install-modes.sh tries both).
    installed="$user_folder/AppData/Local/Programs/Volutrix"
    shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Volutrix/Volutrix.lnk"
    uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Volutrix'
    uninstaller=Uninstall.exe
fi

# ---- install, silently ----
step="silent install"
if [ "$package" = msi ]; then
    timeout 180 "${french_wine[@]}" msiexec /i "$(winepath -w "$msi")" /qn >"$tmp/install.log" 2>&1 \
        || fail "msiexec /i /qn failed (status $?)"
    shortcut=${shortcuts[0]}
    [ -f "$shortcut" ] || shortcut=${shortcuts[1]}
else
    timeout 120 "${french_wine[@]}" "$setup" /S >"$tmp/install.log" 2>&1 || fail "the installer failed"
fi
for file in Volutrix.exe Conseils.vlx qt.conf Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
    Qt6PrintSupport.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    plugins/platforms/qwindows.dll translations/qtbase_fr.qm; do
    [ -f "$installed/$file" ] || fail "the installation left no $file in $installed"
done
files_equal "$installed/Conseils.vlx" "$source/data/Conseils.vlx" || fail "the installed advice is not the shipped one"
[ -f "$shortcut" ] || fail "no Start-menu shortcut Volutrix at $shortcut"
"${french_wine[@]}" reg query "$uninstall_key" /v UninstallString 2>/dev/null | grep -qi "$uninstaller" \
    || fail "no uninstaller entry $uninstall_key in the registry"

# ---- start, from the Start menu's shortcut ----
step="first start"
documents=$(find "$WINEPREFIX/drive_c/users" -maxdepth 2 -name Documents | head -n 1)
[ -n "$documents" ] || fail "the Wine user has no Documents folder"
work="$documents/Volutrix"
[ -e "$work" ] && fail "a working folder exists before the first start"
# As the shortcut starts it: in the program's own folder (the program then moves to the
# user's working folder).
(cd "$installed" && exec "${french_wine[@]}" Volutrix.exe) >"$tmp/program.log" 2>&1 &
program=$!
window_or_end() { has_window "Volutrix v1.0" || program_ended; }
wait_until 60 "the main window \"Volutrix v1.0\" appearing" window_or_end
program_ended && fail "the program ended before showing its window"
main=$(window_named "Volutrix v1.0")
# The first start made the working folder with the shipped advice.
check_first_window "$source/data/Conseils.vlx"

# ---- page 1: the five figures, Enter presses "&Calculer" ----
type_the_figures_of_page1

# ---- page 2 through the menu, two answers ----
answer_page2

# ---- page 3 through the menu, a referral and a statement ----
step="page 3: menu Fichier, Test de &Motivation"
menu_item m Return
wait_until 10 "page 3 showing" looks_different_from "$last_shot"
step="page 3: answers"
keys space Tab Tab Tab space
wait_until 10 "the answers showing" looks_different_from "$last_shot"
shot page3

# ---- page 4 through the menu, a scale moved with the arrow keys ----
move_a_scale_of_page4

# ---- the advice rewritten: "&Modifier", "OK", typing, "&Enregistrer" ----
# Windows-1252: é E9, è E8, à E0, € 80.
rewrite_the_advice "évitez le café le matin." "économie : 150 € par mois. à très vite !" \
    '\xE9vitez le caf\xE9 le matin.\r\n\xE9conomie : 150 \x80 par mois. \xE0 tr\xE8s vite !'

# ---- the About dialog and the help, from page 1 ----
step="About: menu Aide, A &propos de...."
menu_item v
wait_until 10 "page 1 showing" looks_different_from "$last_shot"
keys alt+a
wait_until 10 "the menu \"&Aide\" opening" menu_open
keys p
wait_until 10 "the About dialog opening" has_window "A propos de..."
about=$(window_named "A propos de...")
sleep 0.5 # its first paint
shot about "$about"
focus "$about"
keys Return
wait_until 10 "the About dialog closing" has_no_window "A propos de..."
step="help: F1"
focus "$main"
keys F1
wait_until 10 "the help window opening" has_window "Aide de Volutrix"
help=$(window_named "Aide de Volutrix")
sleep 0.5 # its first paint
shot help "$help"
# Without a window manager, Wine moves the keyboard to another of its windows only when
# the one that has it goes: the help window is closed with its own Alt+F4 (it asks nothing).
focus "$help"
keys alt+F4
wait_until 10 "the help window closing" has_no_window "Aide de Volutrix"
focus "$main"

# ---- closing: Alt+F4 answered "&Non" (Esc), then Alt+F4 answered "&Oui" (Enter) ----
quit_answering_non_then_oui 20

# ---- uninstall, silently: what was installed goes, the user's working folder stays ----
step="silent uninstall"
if [ "$package" = msi ]; then
    timeout 180 "${french_wine[@]}" msiexec /x "$(winepath -w "$msi")" /qn >"$tmp/uninstall.log" 2>&1 \
        || fail "msiexec /x /qn failed (status $?)"
else
    timeout 120 "${french_wine[@]}" "$installed/Uninstall.exe" /S >"$tmp/uninstall.log" 2>&1 || fail "the uninstaller failed"
fi
# The uninstaller runs on from a copy of itself, after the one started has ended: its
# work is awaited by what it removes (the prefix's server stays up, so waiting for the
# server would wait for nothing). msiexec has done its work when it ends.
uninstalled() {
    [ ! -e "$installed" ] && [ ! -e "$shortcut" ] \
        && ! "${french_wine[@]}" reg query "$uninstall_key" >/dev/null 2>&1
}
until uninstalled || [ "$SECONDS" -ge "$((deadline - 5))" ]; do sleep 1; done
[ -e "$installed" ] && fail "the program's folder is still there: $(find "$installed" | head)"
[ -e "$shortcut" ] && fail "the Start-menu shortcut is still there"
"${french_wine[@]}" reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstaller entry is still in the registry"
files_equal "$work/Conseils.vlx" "$tmp/expected.vlx" || fail "the user's advice did not survive the uninstaller"

echo "wine e2e: passed in ${SECONDS} s; screenshots in $shots"
