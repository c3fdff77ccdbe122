#!/usr/bin/env bash
# The Debian package that CPack makes from this build: its file name and fields (what it
# depends on, and the PDF printer queue it recommends), the files it installs (all under
# /usr), its desktop entry and AppStream data, and its launcher, which must start the
# packaged program from the packaged tree in $HOME/Volutrix.
#
#   check-package.sh <build folder> <source folder>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-package.XXXXXX")
program=""
cleanup() {
    local status=$?
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$program" ] && wait "$program" 2>/dev/null || true
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "package: FAILED: $*" >&2
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 \
    || { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb="$tmp/out/volutrix_1.0_amd64.deb"
[ -f "$deb" ] || fail "no volutrix_1.0_amd64.deb; cpack made: $(ls "$tmp/out")"

# ---- fields ----
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = volutrix ] || fail "Package is $(field Package)"
[ "$(field Version)" = 1.0 ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture is $(field Architecture)"
depends=$(field Depends)
# Loaded at run time, so not found from the program's own links: the X11 platform plugin,
# the French texts of the standard dialogs, the fonts of the layout.
for needed in qt6-qpa-plugins qt6-translations-l10n fonts-liberation2 libqt6widgets6 libqt6printsupport6; do
    grep -q "\\b$needed\\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
# The print dialog has no print-to-file box: a PDF comes from the PDF printer queue.
recommends=$(field Recommends)
grep -q '\bprinter-driver-cups-pdf\b' <<<"$recommends" || fail "Recommends lacks printer-driver-cups-pdf: $recommends"

# ---- files ----
dpkg-deb -c "$deb" | awk '{print $6}' >"$tmp/files"
for path in ./usr/bin/volutrix ./usr/libexec/volutrix/volutrix ./usr/share/volutrix/Conseils.vlx \
    ./usr/share/applications/fr.volutrix.Volutrix.desktop \
    ./usr/share/metainfo/fr.volutrix.Volutrix.metainfo.xml \
    ./usr/share/icons/hicolor/48x48/apps/fr.volutrix.Volutrix.png \
    ./usr/share/icons/hicolor/scalable/apps/fr.volutrix.Volutrix.svg; do
    grep -qx "$path" "$tmp/files" || fail "the package lacks $path"
done
outside=$(grep -v '^\./usr/' "$tmp/files" | grep -vx '\./' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
grep -q '^\./usr/local' "$tmp/files" && fail "files under /usr/local"

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
cmp -s "$root/usr/share/volutrix/Conseils.vlx" "$source/data/Conseils.vlx" \
    || fail "the packaged advice is not data/Conseils.vlx"
if grep -q '/usr/local' "$root/usr/bin/volutrix"; then
    fail "the launcher points into /usr/local"
fi

desktop="$root/usr/share/applications/fr.volutrix.Volutrix.desktop"
grep -qx 'Exec=volutrix' "$desktop" || fail "the desktop entry does not start volutrix"
grep -qx 'Icon=fr.volutrix.Volutrix' "$desktop" || fail "the desktop entry names another icon"
# The window class that Qt gives the window: the application name.
grep -qx 'StartupWMClass=Volutrix' "$desktop" || fail "the desktop entry names another window class"
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$root/usr/share/metainfo/fr.volutrix.Volutrix.metainfo.xml" >"$tmp/appstream.log" 2>&1 \
        || { cat "$tmp/appstream.log" >&2; fail "the AppStream data is not valid"; }
fi

# ---- the launcher starts the packaged program, wherever the tree lies ----
home="$tmp/home"
mkdir -p "$home"
HOME="$home" QT_QPA_PLATFORM=offscreen LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 \
    "$root/usr/bin/volutrix" >"$tmp/program.log" 2>&1 &
program=$!
# The program writes the backup of the advice when its window is made.
for _ in $(seq 200); do
    [ -f "$home/Volutrix/Conseils.bak" ] && break
    kill -0 "$program" 2>/dev/null || { cat "$tmp/program.log" >&2; fail "the packaged program ended at once"; }
    sleep 0.1
done
[ -f "$home/Volutrix/Conseils.bak" ] || fail "the packaged program did not start in \$HOME/Volutrix"
cmp -s "$home/Volutrix/Conseils.vlx" "$source/data/Conseils.vlx" || fail "the launcher did not copy the default advice"

echo "package: volutrix_1.0_amd64.deb is whole; its launcher starts the program"
