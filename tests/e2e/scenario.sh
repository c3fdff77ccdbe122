# What the end-to-end tests share: how a failed run reports itself, the numbered
# screenshots, and the steps a user takes in the program's window, the same for the Linux
# package (run-e2e.sh) and for the Windows program installed under Wine
# (tests/windows/run-installed.sh). Sourced after xsession.sh; the caller sets tmp, shots,
# step, program and main, and defines fail() with report_failure.

# report_failure <name> <what failed> <logs...>: says at which step the run failed, keeps
# a picture of the screen, and shows each log that has something in it. Ends the run.
report_failure() {
    local name=$1 failure=$2 log
    shift 2
    echo "$name: FAILED at step \"$step\": $failure" >&2
    if [ -n "${DISPLAY:-}" ] && import -window root "$shots/failure.png" 2>/dev/null; then
        echo "$name: the screen at the failure: $shots/failure.png" >&2
    fi
    echo "$name: screenshots of the steps: $shots" >&2
    for log in "$@"; do
        if [ -s "$log" ]; then
            echo "$name: $(basename "$log"):" >&2
            sed 's/^/    /' "$log" >&2
        fi
    done
    exit 1
}

# Ends the program and the virtual display, where they still run, and removes the scratch
# folder: the end of every run, passed or failed.
end_program_and_display() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
    [ -n "$program" ] && wait "$program" 2>/dev/null || true
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null || true
    rm -rf "$tmp"
}

program_ended() { ! kill -0 "$program" 2>/dev/null; }
files_equal() { cmp -s "$1" "$2"; }

# shot <name> [window]: a picture of the main window (or of the window given, or of the
# whole screen with "root"), numbered in the order of the steps.
shot_number=0
shot() {
    # An error box bears the application title too: a second such window is a failure.
    local titled
    titled=$(xdotool search --onlyvisible --name '^Volutrix v1\.0$' 2>/dev/null | wc -l)
    [ "$titled" -le 1 ] || fail "an error box \"Volutrix v1.0\" opened"
    shot_number=$((shot_number + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")
    import -window "${2:-$main}" "$file" 2>/dev/null || fail "no screenshot of ${2:-the main window}"
    last_shot=$file
}

# The window as the first start shows it: its size, centred on the 1024 x 768 screen, and
# the working folder made with the shipped advice <shipped>, which the program backed up.
check_first_window() {
    local shipped=$1 geometry
    geometry=$(xdotool getwindowgeometry "$main")
    grep -q 'Geometry: 652x485' <<<"$geometry" || fail "the window is not 652x485: $geometry"
    grep -Eq 'Position: 18[5-7],14[0-2] ' <<<"$geometry" || fail "the window is not centred: $geometry"
    wait_until 10 "the working folder being made" test -f "$work/Conseils.vlx"
    files_equal "$work/Conseils.vlx" "$shipped" || fail "Conseils.vlx is not the shipped advice"
    wait_until 10 "Conseils.bak being written" files_equal "$work/Conseils.bak" "$shipped"
    focus "$main"
    shot start
}

# Page 1: the five figures typed, then Enter presses "&Calculer".
type_the_figures_of_page1() {
    step="page 1: typing the figures"
    typed "0,8"
    keys Tab
    typed "10"
    keys Tab
    typed "20"
    keys Tab
    typed "5,5"
    keys Tab
    typed "20"
    wait_until 10 "the typed figures showing" looks_different_from "$last_shot"
    shot page1-typed
    step="page 1: Enter"
    keys Return
    wait_until 10 "the figures of \"&Calculer\" showing" looks_different_from "$last_shot"
    shot page1-calculated
}

# Alt+F4 answered "&Non" (Esc): the window stays; then Alt+F4 answered "&Oui" (Enter): the
# program ends, with status 0, within <seconds>.
quit_answering_non_then_oui() {
    local seconds=$1 status=0
    step="Alt+F4, answered &Non"
    focus "$main"
    keys alt+F4
    wait_until 10 "the question \"Confirmation\" opening" has_window "Confirmation"
    shot quit-question root
    focus "$(window_named Confirmation)"
    keys Escape
    wait_until 10 "the question \"Confirmation\" closing" has_no_window "Confirmation"
    program_ended && fail "the program ended although the answer was \"&Non\""
    has_window "Volutrix v1.0" || fail "the main window went away although the answer was \"&Non\""
    shot still-open

    step="Alt+F4, answered &Oui"
    focus "$main"
    keys alt+F4
    wait_until 10 "the question \"Confirmation\" opening again" has_window "Confirmation"
    focus "$(window_named Confirmation)"
    keys Return
    wait_until "$seconds" "the program ending" program_ended
    wait "$program" || status=$?
    program=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Page 2 through the menu Fichier > Test de Fagerström, and two answers.
answer_page2() {
    step="page 2: menu Fichier, Test de Fa&gerström"
    menu_item g
    wait_until 10 "page 2 showing" looks_different_from "$last_shot"
    shot page2
    step="page 2: answers"
    keys Down Tab Down Down
    wait_until 10 "the answers and their total showing" looks_different_from "$last_shot"
    shot page2-answers
}

# Page 4 through the menu Fichier > Echelles et conseils, a scale moved with the arrows.
move_a_scale_of_page4() {
    step="page 4: menu Fichier, &Echelles et conseils"
    menu_item e
    wait_until 10 "page 4 showing" looks_different_from "$last_shot"
    shot page4
    step="page 4: scale moved with the arrows"
    keys Right Right Right
    wait_until 10 "the scale moving" looks_different_from "$last_shot"
    shot page4-scale
}

# rewrite_the_advice <first line> <second line> <the file's bytes, as printf writes them>:
# "&Modifier" answered "OK", the two lines typed, "&Enregistrer"; Conseils.vlx must then
# hold the bytes given (Windows-1252, CR LF between the lines, no break at the end), which
# are left in $tmp/expected.vlx.
rewrite_the_advice() {
    step="page 4: &Modifier"
    keys alt+m
    wait_until 10 "the question \"Information\" opening" has_window "Information"
    local information
    information=$(window_named "Information")
    shot modifier-question root
    focus "$information"
    keys Return
    wait_until 10 "the question \"Information\" closing" has_no_window "Information"
    focus "$main"
    step="page 4: typing the advice"
    typed "$1"
    keys Return
    typed "$2"
    wait_until 10 "the typed advice showing" looks_different_from "$last_shot"
    shot advice-typed
    step="page 4: &Enregistrer"
    cp "$work/Conseils.vlx" "$tmp/before-save.vlx"
    keys alt+e
    # shellcheck disable=SC2059 # the bytes are given as a format
    printf "$3" >"$tmp/expected.vlx"
    file_saved() { ! files_equal "$work/Conseils.vlx" "$tmp/before-save.vlx"; }
    wait_until 10 "Conseils.vlx being saved" file_saved
    files_equal "$work/Conseils.vlx" "$tmp/expected.vlx" \
        || fail "Conseils.vlx holds $(od -An -c "$work/Conseils.vlx" | tr -s ' ')"
    shot advice-saved
}
