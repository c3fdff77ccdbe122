# shellcheck shell=bash
# What the scripts share, sourced by each of them first, by its path from the script's
# folder:
#   . "$(dirname "$0")/helpers/lib.sh"        (scripts/)
#   . "$(dirname "$0")/../helpers/lib.sh"     (scripts/stages/)
#   . "$(dirname "$0")/lib.sh"                (scripts/helpers/)
# It defines $here, the root of the repository, and the functions below; it runs nothing.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# ---- folders ----

# build_folder PRESET: the build folder of a configure preset of CMakePresets.json, where
# the folders and settings of every build are written once. The scripts configure with
#   cmake -S "$here" --preset PRESET -B FOLDER
# (-B: a build folder given on a script's command line takes the preset's place).
build_folder() {
    python3 - "$here" "$1" <<'PYTHON'
import json, sys
root, name = sys.argv[1], sys.argv[2]
with open(f"{root}/CMakePresets.json", encoding="utf-8") as file:
    presets = {preset["name"]: preset for preset in json.load(file)["configurePresets"]}
preset = presets[name]
while "binaryDir" not in preset:
    preset = presets[preset["inherits"]]
print(preset["binaryDir"].replace("${sourceDir}", root))
PYTHON
}

# Qt for Windows, built or unpacked by scripts/helpers/windows-deps into a cache outside the
# tree.
# shellcheck disable=SC2034 # read by the scripts that source this file
qt_windows=${VOLUTRIX_QT_WINDOWS:-${XDG_CACHE_HOME:-$HOME/.cache}/volutrix/qt-6.4.2-mingw64}

# find_qt_windows_archive: the packed cache of Qt for Windows (scripts/helpers/windows-deps
# --pack) for a machine without the cache, in qt_windows_archive (empty when there is
# none): VOLUTRIX_QT_WINDOWS_ARCHIVE, or where the team keeps it, beside the clone
# (../shared/windows/) or in /work/shared/windows/, the places listed in
# qt_windows_archive_places.
find_qt_windows_archive() {
    local name place
    name=$(basename "$qt_windows").tar.xz
    qt_windows_archive_places=("$(dirname "$here")/shared/windows/$name" "/work/shared/windows/$name")
    qt_windows_archive=${VOLUTRIX_QT_WINDOWS_ARCHIVE:-}
    [ -n "$qt_windows_archive" ] && return
    for place in "${qt_windows_archive_places[@]}"; do
        if [ -f "$place" ]; then
            qt_windows_archive=$place
            return
        fi
    done
}

# ---- the command line ----

# takes_arguments USAGE MOST "$@": refuses a mistyped option with the script's usage and
# status 2, rather than reading it as a folder or ignoring it at the start of a long run.
# USAGE is the script's one-line usage; MOST how many arguments it takes at most ("any"
# for no limit). Every option the script knows is taken off "$@" before.
takes_arguments() {
    local usage=$1 most=$2 name argument
    shift 2
    name=$(basename "$0")
    for argument in "$@"; do
        if [[ $argument == -* ]]; then
            echo "$name: unknown option '$argument' (usage: $usage)" >&2
            exit 2
        fi
    done
    if [ "$most" != any ] && [ $# -gt "$most" ]; then
        echo "$name: too many arguments (usage: $usage)" >&2
        exit 2
    fi
}

# ---- the compiler cache ----

# use_ccache: the settings of ccache for every build of this tree, and in ccache_launcher
# the CMake settings that put it before the compilers (none where ccache is not installed).
use_ccache() {
    # ccache finds earlier builds of the same tree wherever it was cloned.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$here}"
    # On a miss, ccache reads the headers a file includes from the dependency file that the
    # compiler writes anyway (-MD, which Ninja asks for), instead of running the
    # preprocessor once more before compiling: a file not yet in the cache costs a tenth
    # less to compile.
    export CCACHE_DEPEND="${CCACHE_DEPEND:-1}"
    ccache_launcher=()
    if command -v ccache >/dev/null; then
        # shellcheck disable=SC2034 # read by the scripts that source this file
        ccache_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
}

# ---- the sanitizers ----

# sanitizer_environment tests|fuzzing: what AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer check and do on a report: any report ends the program with a
# failure. Leaks inside the system libraries that Qt loads (fontconfig, the platform
# plugin) are not ours: they are listed in lsan.supp. The fuzz targets run with
# AddressSanitizer's default checks beside the leak check.
sanitizer_environment() {
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    if [ "$1" = fuzzing ]; then
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
    else
        export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
        export LSAN_OPTIONS="suppressions=$here/scripts/helpers/lsan.supp:print_suppressions=0"
    fi
}

# ---- Debian packages ----

# describe_machine: what the run runs on, so that a failure on one machine can be compared
# with a green run on another: the system, its processors and memory, and the versions of
# the packages whose behaviour the tests see (the toolkit, the graphics stack, the desktop
# sessions, the print scheduler, the compilers, Wine). The Windows stage installs the cross
# compiler and Wine: on a new machine they show as not installed here.
describe_machine() {
    local release kernel memory package version
    release=$(. /etc/os-release 2>/dev/null && echo "$PRETTY_NAME")
    kernel=$(uname -r)
    memory=$(awk '/^MemTotal:/ { printf "%.1f GiB", $2 / 1048576 }' /proc/meminfo)
    printf '%-28s %s (Debian %s), kernel %s\n' system "$release" "$(cat /etc/debian_version 2>/dev/null)" "$kernel"
    printf '%-28s %s processors, %s of memory\n' machine "$(nproc)" "$memory"
    for package in libqt6core6 qt6-wayland libgl1-mesa-dri libegl-mesa0 libwayland-client0 \
        libxkbcommon0 libfontconfig1 sway xwayland xvfb openbox mutter cups g++ clang \
        g++-mingw-w64-x86-64-posix wine64; do
        version=$(dpkg-query -W -f='${db:Status-Status} ${Version}' "$package" 2>/dev/null || true)
        case "$version" in
            "installed "*) version=${version#installed } ;;
            *) version="not installed" ;;
        esac
        printf '%-28s %s\n' "$package" "$version"
    done
}

# missing_packages PACKAGE...: those of the packages given that are not installed, one a
# line. One query for all of them: a query per package takes seconds on a busy machine.
missing_packages() {
    local -A installed=()
    local name state package
    while read -r name state; do
        [ "$state" = installed ] && installed[$name]=1
    done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "$@" 2>/dev/null || true)
    for package in "$@"; do
        [ -n "${installed[$package]:-}" ] || echo "$package"
    done
}

# install_packages NAME PACKAGE...: installs the packages given, as root; otherwise prints
# the one command to run and ends the script NAME with status 1.
install_packages() {
    local name=$1
    shift
    if [ "$(id -u)" -ne 0 ]; then
        echo "$name: missing packages. Run:"
        echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends $*"
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "$@"
}

# ---- the virtual display ----

# use_virtual_display: the helpers that run and drive the program on a virtual display,
# those of the end-to-end tests (tests/e2e/xsession.sh): start_virtual_display starts Xvfb
# on the first free display number and points DISPLAY at it, stop_virtual_display ends it.
# The caller sets tmp (a scratch folder) and deadline, and defines fail(). The helpers set
# the locale of the tools to C.UTF-8: the program is given its own where it is started.
use_virtual_display() {
    # shellcheck source=tests/e2e/xsession.sh
    . "$here/tests/e2e/xsession.sh"
}
