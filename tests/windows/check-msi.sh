#!/usr/bin/env bash
# The MSI package as an IT department deploys it, under Wine in a prefix of its own:
#   - its tables: Volutrix's upgrade code, for all users (ALLUSERS=1), 64-bit, the version
#     of the build, and exactly the files of the staged tree, which the NSIS installer
#     installs too (with its own uninstaller beside them);
#   - `msiexec /i … /qn` of an earlier build (a package of version 0.9 made here from the
#     same tree by the same script, with a program that differs and one file more), then
#     of this one over it: this one replaces it (the earlier files gone, one entry among
#     the installed programs), in Program Files\Volutrix, with the Start menu's shortcut
#     (in the Start menu of all users on Windows; see shortcut_folder below for Wine's);
#     the earlier one again is refused and changes nothing; another build of the same
#     version (a program that differs) replaces it in turn, as the NSIS installer replaces
#     an earlier build;
#   - `msiexec /x … /qn` removes what was installed and nothing else: every file of the
#     prefix outside Windows's own folder is as it was before the first installation, and
#     the user's Documents\Volutrix as the user left it.
#
#   check-msi.sh <Windows build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
msi="$build/Volutrix-1.0.msi"
stage="$build/packaging/windows/stage"
here=$(cd "$(dirname "$0")" && pwd)
[ -f "$msi" ] && [ -d "$stage" ] \
    || { echo "msi: no MSI package at $msi (cmake --build $build --target msi)" >&2; exit 1; }

deadline=$((SECONDS + 540))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-msi.XXXXXX")
xvfb=""
step="start"
fail() {
    echo "msi: FAILED at step \"$step\": $*" >&2
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "msi: $(basename "$log"):" >&2; tail -n 40 "$log" | sed 's/^/    /' >&2; }
    done
    exit 1
}
# shellcheck source=../e2e/xsession.sh
. "$here/../e2e/xsession.sh"
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
trap end_wine_session EXIT

# ---- the package's tables ----
step="the package's tables"
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
upgrade_code="{C408A7B8-E1ED-4957-B89D-1D706FD289BE}"
[ "$(property "$msi" UpgradeCode)" = "$upgrade_code" ] || fail "its upgrade code is $(property "$msi" UpgradeCode)"
[ "$(property "$msi" ALLUSERS)" = 1 ] || fail "it does not install for all users (ALLUSERS=$(property "$msi" ALLUSERS))"
[ "$(property "$msi" ProductVersion)" = 1.0 ] || fail "its version is $(property "$msi" ProductVersion)"
[ "$(property "$msi" ProductName)" = "Volutrix 1.0" ] || fail "its name is $(property "$msi" ProductName)"
[ "$(property "$msi" Manufacturer)" = Volutrix ] || fail "its maker is $(property "$msi" Manufacturer)"
msiinfo suminfo "$msi" >"$tmp/suminfo.txt"
grep -qx 'Template: x64;1036' "$tmp/suminfo.txt" || fail "it is not a 64-bit French package: $(grep Template "$tmp/suminfo.txt")"
# The shortcut: in the Start menu's programs (ProgramMenuFolder, that of all users for a
# package for all users), starting the installed program in its folder.
msiinfo export "$msi" Directory | tr -d '\r' | grep -qxP 'VolutrixMenuFolder\tProgramMenuFolder\tVolutrix' \
    || fail "its Start menu folder is not Volutrix in ProgramMenuFolder"
msiinfo export "$msi" Shortcut | tr -d '\r' \
    | grep -qP '^StartMenuShortcut\tVolutrixMenuFolder\tVolutrix\tStartMenu\t\[INSTALLFOLDER\]Volutrix\.exe\t(\t)*INSTALLFOLDER\t' \
    || fail "its shortcut does not start [INSTALLFOLDER]Volutrix.exe in INSTALLFOLDER"
# The removal removes the shortcut's folder too: Windows leaves a folder that the package
# does not name for removal (Wine's msi removes it all the same, so the table is read).
msiinfo export "$msi" RemoveFile | tr -d '\r' | grep -qxP 'VolutrixMenuFolder\tStartMenu\t\tVolutrixMenuFolder\t2' \
    || fail "its removal does not remove the Start menu's folder Volutrix"
# Its files, by their long names in their folders, against the staged tree.
(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/staged.txt"
mkdir "$tmp/extracted"
(cd "$tmp/extracted" && msiextract "$msi" >/dev/null) || fail "msiextract cannot read it"
(cd "$tmp/extracted/Volutrix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$tmp/packed.txt"
diff "$tmp/staged.txt" "$tmp/packed.txt" >"$tmp/files.log" || fail "its files are not those of $stage"
while read -r file; do
    cmp -s "$stage/$file" "$tmp/extracted/Volutrix/$file" || fail "its $file is not the staged one"
done <"$tmp/staged.txt"
rm -rf "$tmp/extracted"

# ---- the earlier build: the same files, a program that differs, one file more, version 0.9 ----
step="the package of an earlier build"
earlier_stage="$tmp/earlier-stage"
cp -r "$stage" "$earlier_stage"
printf 'earlier build' >>"$earlier_stage/Volutrix.exe"
printf 'Notes of the earlier build.\r\n' >"$earlier_stage/Lisez-moi.txt"
earlier="$tmp/Volutrix-0.9.msi"
bash "$source/packaging/windows/make-msi.sh" "$earlier_stage" 0.9 "$build/packaging/windows/volutrix.ico" "$earlier" \
    >"$tmp/make-msi.log" 2>&1 || fail "make-msi.sh"
[ "$(property "$earlier" UpgradeCode)" = "$upgrade_code" ] || fail "the earlier package has another upgrade code"
[ "$(property "$earlier" ProductCode)" != "$(property "$msi" ProductCode)" ] \
    || fail "the earlier version has the same product code"
step="the package of another build of 1.0"
another_stage="$tmp/another-stage"
cp -r "$stage" "$another_stage"
printf 'another build' >>"$another_stage/Volutrix.exe"
another="$tmp/Volutrix-1.0-another.msi"
bash "$source/packaging/windows/make-msi.sh" "$another_stage" 1.0 "$build/packaging/windows/volutrix.ico" "$another" \
    >"$tmp/make-msi-another.log" 2>&1 || fail "make-msi.sh"
[ "$(property "$another" ProductCode)" != "$(property "$msi" ProductCode)" ] \
    || fail "another build of 1.0 has the same product code"

# ---- a virtual display and a Wine prefix of our own; the user's home in the scratch folder ----
step="virtual display and Wine prefix"
start_virtual_display
export HOME="$tmp/home"
mkdir -p "$HOME"
make_wine_prefix "$tmp/wineprefix"
unset QT_QPA_PLATFORM QT_PLUGIN_PATH WINEPATH
french_wine=(env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 wine)
user_folder=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
[ -n "$user_folder" ] || fail "the Wine prefix has no user"
documents="$user_folder/Documents"
folder="$WINEPREFIX/drive_c/Program Files/Volutrix"
# Windows Installer resolves ProgramMenuFolder to the Start menu of all users for a package
# for all users; this Wine's msi gives every package the user's own (its package.c says so
# in a FIXME). The test takes whichever holds the shortcut, the package's tables (above)
# saying which Windows takes.
menu_folders=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Volutrix"
    "$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Volutrix")
shortcut_folder() {
    local place
    for place in "${menu_folders[@]}"; do
        [ -e "$place" ] && echo "$place"
    done
    return 0
}
uninstall_keys='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
# The entries of the installed programs that name Volutrix: their keys, one a line.
volutrix_entries() {
    "${french_wine[@]}" reg query "$uninstall_keys" /s 2>/dev/null | tr -d '\r' \
        | awk '/^HKEY/ {key = $0} /DisplayName.*REG_SZ.*Volutrix/ {print key}'
}
entry_value() { "${french_wine[@]}" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$2 *REG_SZ *//p"; }
files_of() { (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort); }

# ---- the user's working folder, as a user who has worked leaves it ----
mkdir -p "$documents/Volutrix"
printf 'Mes conseils\r\n' >"$documents/Volutrix/Conseils.vlx"
printf 'Mes conseils d'"'"'avant\r\n' >"$documents/Volutrix/Conseils.bak"
(cd "$documents/Volutrix" && find . -type f -exec md5sum {} + | LC_ALL=C sort) >"$tmp/documents.md5"
documents_untouched() {
    (cd "$documents/Volutrix" && find . -type f -exec md5sum {} + | LC_ALL=C sort) | cmp -s - "$tmp/documents.md5"
}
# Every file of the prefix but Windows's own folder (where msiexec keeps its copy of each
# installed package, its logs and its caches), with its checksum.
prefix_files() {
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows -prune -o -type f -print0 \
        | LC_ALL=C sort -z | xargs -0 md5sum)
}
prefix_files >"$tmp/prefix-before.txt"

# msiexec <arguments>: silently (/qn); its status.
msiexec_quietly() {
    local status=0
    timeout 180 "${french_wine[@]}" msiexec "$@" /qn >>"$tmp/msiexec.log" 2>&1 || status=$?
    return "$status"
}

step="the earlier build installed"
msiexec_quietly /i "$(winepath -w "$earlier")" || fail "msiexec /i of 0.9 failed (status $?)"
[ -f "$folder/Lisez-moi.txt" ] || fail "the earlier build is not in $folder"
[ "$(volutrix_entries | wc -l)" = 1 ] || fail "not one entry of Volutrix among the installed programs: $(volutrix_entries)"
[ "$(entry_value "$(volutrix_entries)" DisplayVersion)" = 0.9 ] || fail "the entry is not of version 0.9"

step="1.0 installed over it"
msiexec_quietly /i "$(winepath -w "$msi")" || fail "msiexec /i of 1.0 failed (status $?)"
files_of "$folder" >"$tmp/installed.txt"
diff "$tmp/staged.txt" "$tmp/installed.txt" >"$tmp/files.log" || fail "the installed files are not those of 1.0"
cmp -s "$folder/Volutrix.exe" "$stage/Volutrix.exe" || fail "Volutrix.exe is still the earlier one"
entries=$(volutrix_entries)
[ "$(wc -l <<<"$entries")" = 1 ] || fail "not one entry of Volutrix among the installed programs: $entries"
[ "$entries" = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(property "$msi" ProductCode)" ] \
    || fail "the entry is $entries, not the product code of 1.0"
[ "$(entry_value "$entries" DisplayName)" = "Volutrix 1.0" ] || fail "the entry is not named Volutrix 1.0"
[ "$(entry_value "$entries" DisplayVersion)" = 1.0 ] || fail "the entry is not of version 1.0"
[ "$(entry_value "$entries" Publisher)" = Volutrix ] || fail "the entry's publisher is not Volutrix"
menu_folder=$(shortcut_folder)
[ "$(grep -c . <<<"$menu_folder")" = 1 ] && [ -f "$menu_folder/Volutrix.lnk" ] \
    || fail "not one shortcut Volutrix\\Volutrix.lnk in the Start menu: $(shortcut_folder)"
[ "$(find "$menu_folder" -mindepth 1 | wc -l)" = 1 ] || fail "the Start menu's folder holds more: $(ls "$menu_folder")"
documents_untouched || fail "Documents\\Volutrix changed"

step="the earlier build again, refused"
msiexec_quietly /i "$(winepath -w "$earlier")" && fail "msiexec installed 0.9 over 1.0"
files_of "$folder" | cmp -s - "$tmp/installed.txt" || fail "the refused 0.9 changed the installed files"
cmp -s "$folder/Volutrix.exe" "$stage/Volutrix.exe" || fail "the refused 0.9 replaced Volutrix.exe"
[ "$(volutrix_entries)" = "$entries" ] || fail "the refused 0.9 changed the entries: $(volutrix_entries)"

step="another build of 1.0 over it"
msiexec_quietly /i "$(winepath -w "$another")" || fail "msiexec /i of the other 1.0 failed (status $?)"
files_of "$folder" | cmp -s - "$tmp/installed.txt" || fail "the installed files are not those of 1.0"
cmp -s "$folder/Volutrix.exe" "$another_stage/Volutrix.exe" || fail "Volutrix.exe is not the other build's"
entries=$(volutrix_entries)
[ "$entries" = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$(property "$another" ProductCode)" ] \
    || fail "the entries are $entries, not the product code of the other 1.0 alone"
[ -f "$(shortcut_folder)/Volutrix.lnk" ] || fail "no shortcut in the Start menu"
documents_untouched || fail "Documents\\Volutrix changed"

step="removed"
msiexec_quietly /x "$(winepath -w "$another")" || fail "msiexec /x failed (status $?)"
[ -e "$folder" ] && fail "$folder is still there: $(find "$folder" | head)"
[ -z "$(shortcut_folder)" ] || fail "the Start menu's folder Volutrix is still there: $(find "$(shortcut_folder)")"
[ -z "$(volutrix_entries)" ] || fail "an entry is still among the installed programs: $(volutrix_entries)"
documents_untouched || fail "the removal changed Documents\\Volutrix"
prefix_files >"$tmp/prefix-after.txt"
diff "$tmp/prefix-before.txt" "$tmp/prefix-after.txt" >"$tmp/prefix.log" \
    || fail "the prefix's files are not as before the installations"
echo "msi: passed in ${SECONDS} s"
