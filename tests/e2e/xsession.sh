# Helpers for driving the real program on a virtual display that has no window manager,
# by the keyboard (xdotool) and with pictures (ImageMagick). Sourced by the end-to-end tests
# and by the scripts that run the program on a virtual display (scripts/helpers/lib.sh). The caller defines fail(), and sets tmp (a scratch folder) and
# deadline (the SECONDS by which everything must be over); `main` is the main window.

# The tools read the typed texts as UTF-8 whatever locales the machine has; the program
# is given its French settings where it is started.
export LC_ALL=C.UTF-8 LANG=C.UTF-8

xvfb=""

# install_program <build folder> [prefix]: installs the build as `cmake --install` does,
# into the prefix (default $tmp/usr): the launcher is <prefix>/bin/volutrix.
install_program() {
    local prefix=${2:-$tmp/usr}
    cmake --install "$1" --prefix "$prefix" >"$tmp/install.log" 2>&1 \
        || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }
    [ -x "$prefix/bin/volutrix" ] || fail "no launcher in $prefix/bin"
    rm "$tmp/install.log"
}

# Starts Xvfb on the first free display number, points DISPLAY at it and gives its
# keyboard the French letters. -noreset: the server keeps its keyboard map when its last
# client leaves.
start_virtual_display() {
    local number
    mkfifo "$tmp/displayfd"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$tmp/displayfd" >"$tmp/xvfb.log" 2>&1 &
    xvfb=$!
    read -r -t 20 number <"$tmp/displayfd" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
    export DISPLAY=":$number"
    add_french_letters
}

# Ends the virtual display, if one was started.
stop_virtual_display() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
    xvfb=""
}

# The US keyboard of a virtual display lacks "é", "€" and the like. xdotool would type
# such a letter by binding a spare key code to it for the time of one key press; the
# program reads a key with the keyboard map as it is when it gets round to the key, and on
# a loaded machine the binding is gone by then: the letter is lost. So the letters become
# ordinary keys, capitals on the shifted level, before the program starts.
add_french_letters() {
    mkdir -p "$tmp/xkb/symbols"
    cat >"$tmp/xkb/symbols/volutrix" <<'KEYS'
xkb_symbols "letters" {
    key <I248> { [ eacute, Eacute ] };
    key <I249> { [ agrave, Agrave ] };
    key <I250> { [ ocircumflex, Ocircumflex ] };
    key <I251> { [ EuroSign ] };
    key <I252> { [ egrave, Egrave ] };
    key <I253> { [ ccedilla, Ccedilla ] };
    key <I254> { [ ugrave, Ugrave ] };
    key <I255> { [ ecircumflex, Ecircumflex ] };
};
KEYS
    setxkbmap -layout us -print \
        | sed 's/\(xkb_symbols[^"]*"[^"]*\)"/\1+volutrix(letters)"/' \
        | xkbcomp -w0 -I"$tmp/xkb" - "$DISPLAY" >"$tmp/xkbcomp.log" 2>&1 \
        || fail "the French letters could not be added to the keyboard: $(cat "$tmp/xkbcomp.log")"
}

# wait_until <seconds> <what is awaited> <command...>: polls the command every 0.1 s.
wait_until() {
    local seconds=$1 what=$2
    shift 2
    local until=$((SECONDS + seconds))
    [ "$until" -gt "$deadline" ] && until=$deadline
    while ! "$@"; do
        [ "$SECONDS" -ge "$until" ] && fail "$what did not happen within ${seconds} s"
        sleep 0.1
    done
}

window_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
has_window() { [ -n "$(window_named "$1")" ]; }
has_no_window() { [ -z "$(window_named "$1")" ]; }
# A menu of the menu bar is a window of the program's own, beside the main window.
menu_open() { [ "$(xdotool search --onlyvisible --class '^Volutrix$' 2>/dev/null | wc -l)" -ge 2 ]; }

# Without a window manager nobody gives the focus: the caller does, as a click would.
focus() { xdotool windowfocus --sync "$1" 2>/dev/null || fail "cannot give the focus to window $1"; }
keys() { xdotool key --clearmodifiers --delay 30 "$@" || fail "xdotool could not press $*"; }
typed() { xdotool type --clearmodifiers --delay 30 "$1" || fail "xdotool could not type \"$1\""; }

# The caret blinks in the control that has the focus: a picture counts as changed when
# more pixels than a caret's differ.
caret_pixels=60
differing_pixels() {
    local pixels
    pixels=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    echo "${pixels%%.*}"
}
capture() { import -window "${2:-$main}" "$1" 2>/dev/null; }

# True once the main window looks different from the picture given and has stopped
# changing: the program has handled the keys sent, and a picture shows the outcome.
looks_different_from() {
    capture "$tmp/now.png" || return 1
    [ "$(differing_pixels "$1" "$tmp/now.png")" -gt "$caret_pixels" ] 2>/dev/null || return 1
    local until=$((SECONDS + 5))
    while [ "$SECONDS" -lt "$until" ]; do
        sleep 0.2
        capture "$tmp/later.png" || return 1
        [ "$(differing_pixels "$tmp/now.png" "$tmp/later.png")" -le "$caret_pixels" ] 2>/dev/null && return 0
        mv "$tmp/later.png" "$tmp/now.png"
    done
    return 0
}

menu_closed() { ! menu_open; }

# Opens the "&Fichier" menu and picks an item with the keys given: its accelerator
# letter, or the letter and Return where two items share it ("Test de &Motivation" and
# "I&mprimer": the letter only moves to the first).
menu_item() {
    keys alt+f
    wait_until 10 "the menu \"&Fichier\" opening" menu_open
    keys "$@"
    wait_until 10 "the menu \"&Fichier\" closing" menu_closed
}
