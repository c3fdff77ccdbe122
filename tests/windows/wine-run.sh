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
# Wine keeps the host's QT_* variables (as PATH) out of a Windows program's environment,
# but hands on WINEQT_* as QT_*: the platform, scale and style the tests ask for.
for name in $(compgen -e); do
    if [[ $name == QT_* ]]; then export "WINE$name=${!name}"; fi
done
# A QtTest program writes its log to a console only: without one (output to a pipe, as
# under CTest) the log is lost. Such a program writes it to a file, shown once it ends.
# (objdump names the imports in the C locale's English, which is what the grep reads.)
imports=$(LC_ALL=C x86_64-w64-mingw32-objdump -p "${1:-}" 2>/dev/null || true)
if grep -qi 'DLL Name: Qt6Test\.dll' <<<"$imports"; then
    log=$(mktemp "${TMPDIR:-/tmp}/volutrix-test-log.XXXXXX")
    # The log is shown however the run ends, also when the runner stops it at its time
    # limit: that is when it tells where the test stood.
    show_log() {
        tr -d '\r' <"$log"
        cat "$log.out" >&2
        rm -f "$log" "$log.out"
    }
    trap show_log EXIT
    trap 'kill "$program" 2>/dev/null; exit 143' TERM INT
    # Its other output goes to a file as well: a program that hangs in Wine keeps what it
    # was given open, and the runner would wait for it past the test's time limit.
    wine "$@" -o "$(windows_path "$log"),txt" >"$log.out" 2>&1 </dev/null &
    program=$!
    status=0
    wait "$program" || status=$?
    exit "$status"
fi
exec wine "$@"
