#!/usr/bin/env bash
# The installer as Windows users meet it, under Wine in a prefix of its own on a virtual
# display of its own:
#   - its window offers "pour moi seulement" (chosen first) and "pour tous les
#     utilisateurs", and then the folder of the mode chosen;
#   - silently (/S) it installs for the user alone, in the user's programs folder
#     (%LOCALAPPDATA%\Programs), with the entry among the installed programs in the user's
#     registry (HKCU); with /ALLUSERS in Program Files, with the entry in HKLM;
#   - in either mode, 1.0 installed over an earlier build (an installer of version 0.9 made
#     here from the same files by the same script, with a program that differs and one
#     file more) replaces the files, keeps one entry, and leaves the user's
#     Documents\Volutrix as it was; the uninstaller then removes exactly what was
#     installed, and leaves that folder;
#   - Volutrix.exe and the installer carry their version (product, version, description,
#     the maker's notice as the About dialog shows it) and the program's icon.
#
#   check-install-modes.sh <Windows build folder> <source folder> <wininfo.exe>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
wininfo=$3
setup="$build/Volutrix-1.0-setup.exe"
stage="$build/packaging/windows/stage"
shots="$build/wine-screenshots"
mkdir -p "$shots"
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$setup" ] && [ -d "$stage" ] \
    || { echo "install modes: no installer at $setup (cmake --build $build --target installer)" >&2; exit 1; }

deadline=$((SECONDS + 540))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-install-modes.XXXXXX")
xvfb=""
step="start"
fail() {
    echo "install modes: FAILED at step \"$step\": $*" >&2
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "install modes: $(basename "$log"):" >&2; sed 's/^/    /' "$log" >&2; }
    done
    exit 1
}
# shellcheck source=../e2e/xsession.sh
. "$here/../e2e/xsession.sh"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
trap end_wine_session EXIT

# ---- a virtual display and a Wine prefix of our own; the user's home in the scratch folder ----
step="virtual display and Wine prefix"
start_virtual_display
export HOME="$tmp/home"
mkdir -p "$HOME"
make_wine_prefix "$tmp/wineprefix"
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
french_wine=(env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 wine)
info() { "$here/wine-run.sh" "$wininfo" "$@" | tr -d '\r'; }

user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
[ -n "$user_folder" ] || fail "the Wine prefix has no user"
documents="$user_folder/Documents"
key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Volutrix'
# Where each mode puts the program, its shortcut and its entry.
folder_of() {
    if [ "$1" = all ]; then echo "$WINEPREFIX/drive_c/Program Files/Volutrix"
    else echo "$user_folder/AppData/Local/Programs/Volutrix"; fi
}
shortcut_of() {
    if [ "$1" = all ]; then echo "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Volutrix/Volutrix.lnk"
    else echo "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Volutrix/Volutrix.lnk"; fi
}
root_of() { if [ "$1" = all ]; then echo HKLM; else echo HKCU; fi; }
other_root_of() { if [ "$1" = all ]; then echo HKCU; else echo HKLM; fi; }
entry_value() { "${french_wine[@]}" reg query "$1\\$key" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"; }
has_entry() { "${french_wine[@]}" reg query "$1\\$key" >/dev/null 2>&1; }
# The files of a folder, one relative path a line, sorted.
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# ---- the earlier build: the same files, a program that differs, one file more, version 0.9 ----
step="the installer of an earlier build"
earlier_stage="$tmp/earlier-stage"
cp -r "$stage" "$earlier_stage"
printf 'earlier build' >>"$earlier_stage/Volutrix.exe"
printf 'Notes of the earlier build.\r\n' >"$earlier_stage/Lisez-moi.txt"
printf '!define VERSION "0.9"\n!define COPYRIGHT "earlier"\n' >"$tmp/earlier.nsh"
earlier_setup="$tmp/Volutrix-0.9-setup.exe"
bash "$source/packaging/windows/make-setup.sh" "$earlier_stage" "$tmp/earlier.nsh" \
    "$build/packaging/windows/volutrix.ico" "$earlier_setup" >"$tmp/makensis.log" 2>&1 || fail "make-setup.sh"

# ---- the version resources and icons, as Windows reads them ----
step="version resources"
notice="© 2002 Volutrix, par son équipe. Gratuit."
expect_version() {
    local file=$1 description=$2 facts
    facts=$(info version "$file") || fail "$(basename "$file") has no version resource"
    for line in "ProductName=Volutrix" "ProductVersion=1.0" "FileVersion=1.0" "FileDescription=$description" \
        "LegalCopyright=$notice" "CompanyName=Volutrix"; do
        grep -qxF "$line" <<<"$facts" || fail "$(basename "$file") lacks $line in its version: $facts"
    done
    [ "$(info icons "$file")" -ge 1 ] || fail "$(basename "$file") holds no icon"
}
expect_version "$setup" "Installation de Volutrix 1.0"
expect_version "$stage/Volutrix.exe" "Logiciel d'aide à l'arrêt de la consommation tabagique"

# ---- the user's working folder, as a user who has worked leaves it ----
mkdir -p "$documents/Volutrix"
printf 'Mes conseils\r\n' >"$documents/Volutrix/Conseils.vlx"
printf 'Mes conseils d'"'"'avant\r\n' >"$documents/Volutrix/Conseils.bak"
(cd "$documents/Volutrix" && find . -type f -exec md5sum {} + | LC_ALL=C sort) >"$tmp/documents.md5"
documents_untouched() {
    (cd "$documents/Volutrix" && find . -type f -exec md5sum {} + | LC_ALL=C sort) | cmp -s - "$tmp/documents.md5"
}
files_of "$stage" >"$tmp/staged.txt"
echo "Uninstall.exe" >>"$tmp/staged.txt"
LC_ALL=C sort -o "$tmp/staged.txt" "$tmp/staged.txt"

# install <mode> <installer> [arguments]: silently, and waits for the end.
install_silently() {
    local mode=$1 installer=$2 arguments=(/S)
    [ "$mode" = all ] && arguments+=(/ALLUSERS)
    timeout 180 "${french_wine[@]}" "$installer" "${arguments[@]}" >>"$tmp/install.log" 2>&1 \
        || fail "the installer $(basename "$installer") ${arguments[*]} failed"
}

# ---- each mode: 0.9, then 1.0 over it, then the uninstaller ----
for mode in user all; do
    folder=$(folder_of "$mode")
    shortcut=$(shortcut_of "$mode")
    root=$(root_of "$mode")
    other=$(other_root_of "$mode")

    step="$mode: the earlier build installed"
    install_silently "$mode" "$earlier_setup"
    [ -f "$folder/Lisez-moi.txt" ] || fail "the earlier build is not in $folder"
    [ "$(entry_value "$root" DisplayVersion)" = "0.9" ] || fail "no entry of 0.9 in $root"
    has_entry "$other" && fail "an entry in $other too"

    step="$mode: 1.0 installed over it"
    install_silently "$mode" "$setup"
    files_of "$folder" >"$tmp/installed.txt"
    diff "$tmp/staged.txt" "$tmp/installed.txt" >"$tmp/files.log" || fail "the installed files are not those of 1.0"
    cmp -s "$folder/Volutrix.exe" "$stage/Volutrix.exe" || fail "Volutrix.exe is still the earlier one"
    [ "$(entry_value "$root" DisplayName)" = "Volutrix 1.0" ] || fail "the entry in $root is not Volutrix 1.0"
    [ "$(entry_value "$root" DisplayVersion)" = "1.0" ] || fail "the entry in $root is not of version 1.0"
    [ "$(entry_value "$root" InstallLocation)" = "$(winepath -w "$folder")" ] || fail "the entry does not name $folder"
    has_entry "$other" && fail "an entry in $other too"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
    documents_untouched || fail "Documents\\Volutrix changed"

    step="$mode: uninstalled"
    # As the installed programs run it: its quiet command, "<Uninstall.exe>" /S.
    uninstall=$(entry_value "$root" QuietUninstallString)
    [[ $uninstall == *'" /S' ]] || fail "the entry's QuietUninstallString is \"$uninstall\""
    uninstaller=${uninstall#\"}
    uninstaller=${uninstaller%\" /S}
    # It runs on from a copy of itself: what it removes is awaited.
    timeout 120 "${french_wine[@]}" "$uninstaller" /S >>"$tmp/uninstall.log" 2>&1 || fail "the uninstaller failed"
    uninstalled() { [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && ! has_entry "$root"; }
    until uninstalled || [ "$SECONDS" -ge "$((deadline - 60))" ]; do sleep 1; done
    [ -e "$folder" ] && fail "$folder is still there: $(find "$folder" | head)"
    [ -e "$shortcut" ] && fail "the shortcut is still there"
    has_entry "$root" && fail "the entry is still in $root"
    documents_untouched || fail "the uninstaller changed Documents\\Volutrix"
done

# ---- the installer's window: the two modes offered, then the folder of the one chosen ----
title="Installation de Volutrix 1.0"
window_shows() { info controls "$title" >"$tmp/controls.txt" 2>/dev/null && grep -qF "$1" "$tmp/controls.txt"; }
step="the window: who to install for"
"${french_wine[@]}" "$setup" >"$tmp/window.log" 2>&1 &
installer=$!
program_gone() { ! kill -0 "$installer" 2>/dev/null; }
wait_until 60 "the installer's window opening" window_shows "pour moi seulement"
grep -qxF "Button|shown|checked|pour moi seulement" "$tmp/controls.txt" || fail "\"pour moi seulement\" is not offered first"
grep -qxF "Button|shown|-|pour tous les utilisateurs" "$tmp/controls.txt" || fail "\"pour tous les utilisateurs\" is not offered"
import -window "$(xdotool search --onlyvisible --name "^$title" | head -n 1)" "$shots/installer-modes.png" 2>/dev/null || true
for mode in user all; do
    [ "$mode" = all ] && info click "$title" "pour tous les utilisateurs"
    info click "$title" "&Suivant >" || fail "no button \"&Suivant >\""
    step="the window: the folder for $mode"
    expected=$(winepath -w "$(folder_of "$mode")")
    wait_until 20 "the folder page" window_shows "Edit|shown|-|"
    grep -qxF "Edit|shown|-|$expected" "$tmp/controls.txt" || fail "the folder offered is not $expected: $(grep Edit "$tmp/controls.txt")"
    [ "$mode" = user ] && info click "$title" "< &Précédent"
    [ "$mode" = user ] && wait_until 20 "the page of the modes again" window_shows "pour moi seulement"
done
step="the window: installing for every user"
info click "$title" "&Installer" || fail "no button \"&Installer\""
wait_until 120 "the last page" window_shows "Lancer Volutrix 1.0"
info click "$title" "Lancer Volutrix 1.0"
info click "$title" "&Fermer"
wait_until 30 "the installer ending" program_gone
[ -f "$(folder_of all)/Volutrix.exe" ] || fail "the window did not install into Program Files"
[ "$(entry_value HKLM DisplayName)" = "Volutrix 1.0" ] || fail "the window's installation has no entry in HKLM"
has_entry HKCU && fail "the window's installation for every user has an entry in HKCU"
echo "install modes: passed in ${SECONDS} s"
