#!/usr/bin/env bash
# Makes the NSIS installer of a staged install tree (stage.sh):
#   make-setup.sh <stage folder> <product.nsh> <volutrix.ico> <output.exe>
# product.nsh defines VERSION and COPYRIGHT (volutrix.nsi). The installer lists the staged
# files for itself and for its uninstaller (filelists.cmake). When the environment names
# a key (sign.sh), the uninstaller is signed as makensis makes it, and the installer after.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=source-date.sh
. "$here/source-date.sh"
[ $# -eq 4 ] || { echo "usage: make-setup.sh <stage folder> <product.nsh> <volutrix.ico> <output.exe>" >&2; exit 2; }
stage=$(cd "$1" && pwd)
defines=$(realpath "$2")
icon=$(realpath "$3")
output=$(realpath -m "$4")

work=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-setup.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -DSTAGE="$stage" -DFILES="$work/files.nsh" -DUNFILES="$work/unfiles.nsh" -P "$here/filelists.cmake"
signing=()
if [ "$("$here/sign.sh" --status)" != unsigned ]; then
    signing=(-DSIGN_UNINSTALLER="\"$here/sign.sh\"")
fi
makensis -V2 -INPUTCHARSET UTF8 -DPRODUCT_DEFINES="$defines" -DSTAGE="$stage" \
    -DFILES="$work/files.nsh" -DUNFILES="$work/unfiles.nsh" -DICON="$icon" -DOUTFILE="$work/$(basename "$output")" \
    "${signing[@]}" "$here/volutrix.nsi"
"$here/sign.sh" "$work/$(basename "$output")"
mv "$work/$(basename "$output")" "$output"
