#!/usr/bin/env bash
# Runs a program of the Windows build under Wine: the emulator of every test of that build
# (CMAKE_CROSSCOMPILING_EMULATOR), and the way scripts start the Windows program.
#
#   wine-run.sh <program.exe> [arguments...]
#
# The Qt libraries and plugins of the Windows Qt, and the compiler's run-time libraries,
# are found through WINEPATH and QT_PLUGIN_PATH. The Wine prefix is WINEPREFIX, which the
# caller makes (windows-wine.sh); the display is DISPLAY, where the caller has one.
set -euo pipefail
: "${WINEPREFIX:?wine-run.sh: WINEPREFIX must name the Wine prefix of the run}"
: "${VOLUTRIX_QT_WINDOWS:?wine-run.sh: VOLUTRIX_QT_WINDOWS must name Qt for Windows}"

# A folder of this machine as Windows sees it: Wine's drive Z: is the root.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

gcc_dlls=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
winpthread_dlls=/usr/x86_64-w64-mingw32/lib

export WINEPATH="$(windows_path "$VOLUTRIX_QT_WINDOWS/bin");$(windows_path "$gcc_dlls");$(windows_path "$winpthread_dlls")"
export QT_PLUGIN_PATH="$(windows_path "$VOLUTRIX_QT_WINDOWS/plugins")"
export WINEDEBUG=${WINEDEBUG:--all}
# No .NET or HTML engine is installed in the prefix; Wine must not offer to fetch them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"
