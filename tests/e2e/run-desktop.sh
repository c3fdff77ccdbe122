#!/usr/bin/env bash
# The installed program on a desktop session that this script starts and stops itself:
#
#   mutter-x11     GNOME's window manager on an X server (Xvfb)
#   openbox-x11    Openbox on an X server (Xvfb)
#   sway-wayland   the Wayland compositor sway, headless, the program a native Wayland client
#   sway-xwayland  the same compositor, the program an X client of its XWayland
#   screenreader   no desktop: an X server alone, the program read and driven through the
#                  accessibility bus by screenreader-check.py
#
# Each session gets a private session bus, on which the accessibility bus starts when the
# program asks for it. desktop-scenario.py then drives the program through the session's
# own input and checks what the user sees (see there). Screenshots of every step land in
# <build>/desktop-screenshots/<session>/.
#
#   run-desktop.sh <build folder> <source folder> <session>
set -euo pipefail

build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
session=$3
here=$(cd "$(dirname "$0")" && pwd)
shots="$build/desktop-screenshots/$session"
rm -rf "$shots"
mkdir -p "$shots"

case "$session" in
mutter-x11) tools=(Xvfb mutter xdotool xprop xwininfo wmctrl import compare) ;;
openbox-x11) tools=(Xvfb openbox xdotool xprop xwininfo wmctrl import compare) ;;
screenreader) tools=(Xvfb) ;;
sway-wayland) tools=(sway swaymsg wtype grim setpriv xhost compare) ;;
sway-xwayland) tools=(sway swaymsg wtype xdotool grim setpriv xhost compare) ;;
*) echo "desktop: no session \"$session\"" >&2; exit 2 ;;
esac
for tool in "${tools[@]}" cupsd lpadmin dbus-daemon cmake /usr/bin/python3; do
    command -v "$tool" >/dev/null || { echo "desktop: $tool is missing (scripts/install-deps installs it)" >&2; exit 1; }
done

# shellcheck source=xsession.sh
. "$here/xsession.sh"

deadline=$((SECONDS + 260))
tmp=$(mktemp -d "${TMPDIR:-/tmp}/volutrix-desktop.XXXXXX")
chmod 755 "$tmp"
step="start"
bus="" session_pid="" cups=""

cleanup() {
    local status=$?
    local pids=()
    # What the session bus started (the accessibility bus and its registry) goes with it.
    [ -n "$bus" ] && mapfile -t pids < <(pgrep -P "$bus" || true)
    for pid in "$session_pid" "${pids[@]}" "$bus" "$xvfb" "$cups"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    done
    for pid in "$session_pid" "$bus" "$xvfb" "$cups"; do
        [ -n "$pid" ] && timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || true
    done
    rm -rf "$tmp"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
    echo "desktop $session: FAILED at step \"$step\": $*" >&2
    for log in "$tmp"/*.log; do
        [ -s "$log" ] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
    done
    exit 1
}

# ---- the installed program ----
step="install"
install_program "$build"
mkdir -p "$tmp/home"

# ---- a print scheduler of our own with one queue, so that "&Imprimer" shows the print
# dialog (the test cancels it: nothing is printed) ----
step="print scheduler"
cupsroot="$tmp/cups"
mkdir -p "$cupsroot"/{spool,tmp,state,cache,log}
chmod 1777 "$cupsroot/tmp"
cat >"$cupsroot/cupsd.conf" <<CONF
Listen $cupsroot/socket
WebInterface No
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    AuthType None
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$cupsroot/cups-files.conf" <<CONF
ServerRoot $cupsroot
RequestRoot $cupsroot/spool
TempDir $cupsroot/tmp
StateDir $cupsroot/state
CacheDir $cupsroot/cache
ErrorLog $cupsroot/log/error_log
AccessLog $cupsroot/log/access_log
PageLog $cupsroot/log/page_log
FileDevice Yes
ServerBin /usr/lib/cups
DataDir /usr/share/cups
CONF
cupsd -f -c "$cupsroot/cupsd.conf" -s "$cupsroot/cups-files.conf" >"$tmp/cupsd.log" 2>&1 &
cups=$!
export CUPS_SERVER="$cupsroot/socket"
cups_running() { lpstat -r 2>/dev/null | grep -q 'is running'; }
wait_until 20 "the print scheduler starting" cups_running
lpadmin -p Volutrix-PDF -E -v file:///dev/null -P /usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd >>"$tmp/cupsd.log" 2>&1 \
    && lpadmin -d Volutrix-PDF >>"$tmp/cupsd.log" 2>&1 || fail "no print queue"

# ---- a private session bus; the accessibility bus is started on it on demand ----
step="session bus"
mkfifo "$tmp/busfd"
dbus-daemon --session --nofork --address="unix:path=$tmp/session-bus" --print-address=3 \
    3>"$tmp/busfd" >"$tmp/dbus.log" 2>&1 &
bus=$!
read -r -t 10 address <"$tmp/busfd" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="$address"
unset AT_SPI_BUS_ADDRESS

# ---- the session ----
step="session"
platform=""
export XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
case "$session" in
screenreader)
    start_virtual_display
    desktop_kind=x11
    ;;
*-x11)
    start_virtual_display
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    if [ "$session" = mutter-x11 ]; then
        mutter --x11 --replace --sm-disable >"$tmp/session.log" 2>&1 &
    else
        openbox --sm-disable >"$tmp/session.log" 2>&1 &
    fi
    session_pid=$!
    wait_until 30 "the window manager starting" wm_running
    desktop_kind=x11
    ;;
sway-*)
    # sway will not run as root: it runs as nobody, in a runtime folder of its own, and
    # lets root (the program, the test's tools) use its XWayland.
    swaydir="$tmp/sway"
    mkdir -m 700 "$swaydir"
    chown 65534:65534 "$swaydir"
    cat >"$tmp/sway.conf" <<CONF
output HEADLESS-1 resolution ${screen_width:-1024}x${screen_height:-768} position 0,0
xwayland enable
exec sh -c 'xhost +si:localuser:root >/dev/null && echo "\$DISPLAY" >$swaydir/display'
CONF
    setpriv --reuid=65534 --regid=65534 --clear-groups \
        env -i PATH=/usr/bin:/bin HOME="$swaydir" XDG_RUNTIME_DIR="$swaydir" \
        WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$tmp/sway.conf" >"$tmp/session.log" 2>&1 &
    session_pid=$!
    sway_ready() { [ -s "$swaydir/display" ] && compgen -G "$swaydir/sway-ipc.*.sock" >/dev/null \
        && compgen -G "$swaydir/wayland-[0-9]" >/dev/null; }
    wait_until 30 "sway starting with its XWayland" sway_ready
    SWAYSOCK=$(compgen -G "$swaydir/sway-ipc.*.sock")
    WAYLAND_DISPLAY=$(compgen -G "$swaydir/wayland-[0-9]" | head -n1)
    export SWAYSOCK WAYLAND_DISPLAY
    DISPLAY=$(cat "$swaydir/display")
    export DISPLAY
    if [ "$session" = sway-wayland ]; then platform=wayland; else platform=xcb; fi
    desktop_kind=sway
    ;;
esac

# ---- the steps ----
step="scenario"
left=$((deadline - SECONDS))
script=desktop-scenario.py
[ "$session" = screenreader ] && script=screenreader-check.py
status=0
VOLUTRIX_DESKTOP=$desktop_kind VOLUTRIX_SESSION=$session VOLUTRIX_PLATFORM=$platform \
    VOLUTRIX_LAUNCHER="$tmp/usr/bin/volutrix" VOLUTRIX_HOME="$tmp/home" VOLUTRIX_SHOTS="$shots" \
    VOLUTRIX_LOG="$tmp/program.log" VOLUTRIX_SECONDS=$((left - 10)) \
    timeout "$left" /usr/bin/python3 "$here/$script" "${@:4}" || status=$?
[ "$status" -eq 0 ] || fail "see above (status $status)"
echo "desktop $session: passed in ${SECONDS} s; screenshots in $shots"
