#!/usr/bin/env bash
# Stages the Windows program as installed, for both installers:
#   stage.sh <Windows build folder> <stage folder>
# `cmake --install` into the stage folder (emptied first), Volutrix.exe signed when the
# environment names a key (sign.sh), and every file dated SOURCE_DATE_EPOCH
# (source-date.sh): the installers record the files' times.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=source-date.sh
. "$here/source-date.sh"
[ $# -eq 2 ] || { echo "usage: stage.sh <Windows build folder> <stage folder>" >&2; exit 2; }
build=$1
stage=$2

rm -rf "$stage"
cmake --install "$build" --prefix "$stage"
"$here/sign.sh" "$stage/Volutrix.exe"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
