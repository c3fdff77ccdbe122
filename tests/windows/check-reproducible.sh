#!/usr/bin/env bash
# The same bytes from the same source: the files of a release built twice from the commit
# checked out, in two clones in different folders, at different times, are the same
# bytes: the Debian package, the installer, Volutrix.exe and the MSI package. A file that
# differs is shown by diffoscope, and the check fails.
#
#   check-reproducible.sh
#       two releases (scripts/release --no-deps), each in a clone of its own
#   check-reproducible.sh --against <Linux build folder> <Windows build folder>
#       one release in a clone, against the files made from the builds given (as CI's
#       Windows stage does with the builds it has made anyway): the Debian package that
#       CPack makes from the Linux build, the installer, the MSI package and the staged
#       Volutrix.exe of the Windows build (scripts/windows)
#
# Each release is built from scratch in its clone, without the compiler cache, under
# another time zone, locale and umask than the builds given: what differs between two
# builds then comes from the build itself. The builds given must be of the commit checked
# out, with nothing changed: a tree with changes not committed is refused.
set -euo pipefail
source=$(cd "$(dirname "$0")/../.." && pwd)
against=()
if [ "${1:-}" = --against ]; then
    [ $# -eq 3 ] || { echo "usage: check-reproducible.sh [--against <Linux build> <Windows build>]" >&2; exit 2; }
    against=("$(cd "$2" && pwd)" "$(cd "$3" && pwd)")
elif [ $# -ne 0 ]; then
    echo "usage: check-reproducible.sh [--against <Linux build> <Windows build>]" >&2
    exit 2
fi
fail() {
    echo "reproducible: FAILED: $*" >&2
    exit 1
}
took() { local s=$((SECONDS - $1)); echo "$((s / 60)) min $((s % 60)) s"; }

cd "$source"
changed=$(git status --porcelain --untracked-files=no)
[ -z "$changed" ] || fail "the tree has changes not committed, which no clone has: $changed"
commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(Volutrix VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH

tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-reproducible.XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# release_in <name>: a release of the commit in a clone of its own, <tmp>/<name>/volutrix,
# built under another time zone, locale and umask; its files in <tmp>/<name>/files.
release_in() {
    local started=$SECONDS clone="$tmp/$1/volutrix" files="$tmp/$1/files"
    git clone -q --no-checkout "$source" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    echo "reproducible: a release of $commit in $clone"
    (
        umask 077
        cd "$clone"
        TZ=Pacific/Kiritimati LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 scripts/release --no-deps
    ) >"$tmp/$1.log" 2>&1 || {
        tail -n 40 "$tmp/$1.log" >&2
        fail "scripts/release failed in $clone (above)"
    }
    # What the release says of itself: its steps' times, its files.
    grep '^release: .* in [0-9]* min\|^release: made in' "$tmp/$1.log" || true
    mkdir -p "$files"
    cp "$clone"/release/*.deb "$clone"/release/*.exe "$clone"/release/*.msi "$files/"
    cp "$clone/build-release/windows/packaging/windows/stage/Volutrix.exe" "$files/"
    echo "reproducible: built in $(took "$started")"
    rm -rf "$clone"
}

# files_of_builds <Linux build> <Windows build>: the same files, from the builds given, in
# <tmp>/given/files: the Debian package made by CPack as scripts/release makes it.
files_of_builds() {
    local files="$tmp/given/files"
    mkdir -p "$files"
    (
        export TZ=UTC LC_ALL=C.UTF-8
        umask 022
        cpack -G DEB --config "$1/CPackConfig.cmake" -B "$tmp/given/package" >"$tmp/cpack.log" 2>&1
    ) || { cat "$tmp/cpack.log" >&2; fail "cpack -G DEB failed in $1"; }
    cp "$tmp/given/package/volutrix_${version}_amd64.deb" "$2/Volutrix-$version-setup.exe" \
        "$2/Volutrix-$version.msi" "$2/packaging/windows/stage/Volutrix.exe" "$files/"
}

if [ ${#against[@]} -eq 2 ]; then
    files_of_builds "${against[@]}"
    first="$tmp/given/files"
    release_in second
else
    release_in first
    first="$tmp/first/files"
    release_in second
fi
second="$tmp/second/files"

status=0
for name in "volutrix_${version}_amd64.deb" "Volutrix-$version-setup.exe" Volutrix.exe "Volutrix-$version.msi"; do
    [ -f "$first/$name" ] && [ -f "$second/$name" ] || fail "$name was not made by both builds"
    if cmp -s "$first/$name" "$second/$name"; then
        echo "reproducible: $name: the same bytes ($(sha256sum "$first/$name" | cut -d' ' -f1))"
    else
        echo "reproducible: $name DIFFERS; what diffoscope finds (the first lines):" >&2
        # Bounded: a binary diff of a whole package takes minutes.
        timeout 600 diffoscope --no-progress --timeout 240 --max-diff-block-lines 40 --max-report-size 100000 \
            --text - "$first/$name" "$second/$name" 2>&1 | head -n 200 >&2 || true
        status=1
    fi
done
[ "$status" -eq 0 ] || fail "the two builds differ (above)"
echo "reproducible: the two builds of $commit give the same bytes"
