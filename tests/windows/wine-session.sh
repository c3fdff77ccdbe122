# A Wine prefix of its own for the tests of the Windows build: made fresh in a scratch
# folder with the French regional settings of the tests, and ended with everything that
# runs in it. Sourced by scripts/windows and by the tests that need a prefix of their own,
# after tests/e2e/xsession.sh (the virtual display). The caller defines fail().

# make_wine_prefix <folder> [plain]: WINEPREFIX points at the new prefix. A plain prefix is
# one as Wine makes it, with the fonts the system gives (none of Wine's own in the prefix,
# no stand-in for "Microsoft Sans Serif"), as on a machine without the layout face.
make_wine_prefix() {
    export WINEPREFIX="$1"
    local plain=${2:-}
    export WINEARCH=win64
    export WINEDEBUG=${WINEDEBUG:--all}
    # No .NET or HTML engine: Wine must not offer to fetch them.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
    # The user's regional settings come from the locale Wine starts in.
    LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 timeout 300 wineboot --init >"$WINEPREFIX.log" 2>&1 \
        || fail "the Wine prefix could not be made: $(tail -n 20 "$WINEPREFIX.log")"
    # Wine's own system fonts ("MS Sans Serif", Tahoma…) are named in the prefix's registry
    # but looked for in its Fonts folder only, which this Wine leaves empty.
    if [ "$plain" != plain ]; then
        cp -n /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" \
            || fail "Wine's fonts (package fonts-wine) could not be put in the prefix"
    fi
    # The prefix's server and services stay up until stop_wine_prefix. Otherwise the
    # first program of each test starts them, they inherit its output, and the test's
    # runner waits for the end of an output that they hold open. The server that wineboot
    # started ends a few seconds after it; only then can one that stays be started.
    timeout 60 wineserver -w >>"$WINEPREFIX.log" 2>&1 </dev/null \
        || fail "the Wine server of the new prefix did not end: $(tail -n 20 "$WINEPREFIX.log")"
    wineserver -p >>"$WINEPREFIX.log" 2>&1 </dev/null \
        || fail "the Wine server could not be started: $(tail -n 20 "$WINEPREFIX.log")"
    # Windows's "Microsoft Sans Serif", in which the program draws its windows, is not among
    # Wine's fonts: Liberation Sans, drawn to the same metrics, stands in for it.
    if [ "$plain" != plain ]; then
        timeout 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Microsoft Sans Serif' \
            /d 'Liberation Sans' /f >>"$WINEPREFIX.log" 2>&1 </dev/null \
            || fail "the stand-in for Microsoft Sans Serif could not be set: $(tail -n 20 "$WINEPREFIX.log")"
    fi
    LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 timeout 120 wineboot >>"$WINEPREFIX.log" 2>&1 </dev/null \
        || fail "the Wine prefix did not start: $(tail -n 20 "$WINEPREFIX.log")"
}

# set_wine_display_dpi <dots per inch>: the display's resolution as the user sets it in
# Windows's settings (96 is 100 %, 144 is 150 %, 192 is 200 %), which programs started
# from then on see.
set_wine_display_dpi() {
    timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
        >>"$WINEPREFIX.log" 2>&1 </dev/null \
        || fail "the display's resolution could not be set: $(tail -n 20 "$WINEPREFIX.log")"
}

# Ends every program of the prefix, and the prefix's server.
stop_wine_prefix() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver --kill 2>/dev/null || true
        timeout 30 wineserver --wait 2>/dev/null || true
    fi
}

# end_wine_session: the end of a test's own session, passed or failed: the prefix's
# programs and server, the virtual display (xvfb, from xsession.sh), the scratch folder
# (tmp).
end_wine_session() {
    stop_wine_prefix
    [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "${xvfb:-}" ] && wait "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}
