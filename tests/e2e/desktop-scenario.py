#!/usr/bin/python3
"""The installed program on a real desktop session, used as a person would use it.

Started by run-desktop.sh inside the session it has started (display, window manager or
compositor, a private session bus with the accessibility bus). Drives the program with
the session's own input and reads back what a user would see: the windows with their
size, place, frame, stacking and focus as the session reports them, a screenshot of every
step, and through the accessibility bus which control has the keyboard focus and what an
edit box holds, so that "the next keystroke goes where the user expects" is checked on the
very keystroke. Where the program can place its windows (X11), it is first started again and
again to see its menus, lists and context menu open at their controls each time; there too
the title bar's own menu is opened and used, and every dialog is checked to belong to the
main window and to sit in the middle of the screen.

Environment: VOLUTRIX_DESKTOP (x11 or sway), VOLUTRIX_SESSION (the session's name, for
the messages), VOLUTRIX_PLATFORM (the Qt platform forced on the program, empty for the
launcher's choice), VOLUTRIX_LAUNCHER, VOLUTRIX_HOME, VOLUTRIX_SHOTS, VOLUTRIX_LOG,
VOLUTRIX_SECONDS (limit of the whole run).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import screenreader  # noqa: E402
from desktops import DesktopError, desktop_for, environment_for_program  # noqa: E402

MAIN_TITLE = "Volutrix v1.0"
WIDTH, HEIGHT = 652, 485
SCREEN = (1024, 768)
# Within the window: where the drawn caption can be grabbed (clear of icon and buttons),
# and the centres of its minimise and close boxes.
CAPTION_GRIP = (300, 12)
MINIMISE_BOX = (WIDTH - 4 - 2 - 16 - 2 - 8, 4 + 2 + 7)
CLOSE_BOX = (WIDTH - 4 - 2 - 8, 4 + 2 + 7)
# The centre of the caption's icon, and where the system menu it opens starts: under the
# caption strip's left end.
ICON = (4 + 2 + 8, 4 + 1 + 8)
UNDER_THE_ICON = (4, 4 + 19)
# How many times the program is started to see its pop-ups open at their controls: a window
# manager that places the window while mapping it can leave the program with an older idea
# of where it is, now and then.
STARTS = 12
# The pop-ups opened at each start: what they are, the keys that open them (one step after
# the other, each waiting for its pop-up) and the keys that close the last one.
POPUPS = [
    ("the menu \"Fichier\"", [["alt+f"]], ["Escape", "Escape"]),
    ("the menu \"Aide\"", [["alt+a"]], ["Escape", "Escape"]),
    ("the context menu of the first input", [["Menu"]], ["Escape"]),
    ("the answer list of question 1", [["alt+f"], ["g"], ["alt+Down"]], ["Escape"]),
]

# Accessible names of the controls the steps use.
NICOTINE = "Teneur en Nicotine par cigarette (mg)"
TAR = "Teneur en Goudrons par cigarette (mg)"
PER_PACK = "Nombre de cigarettes par paquet"
PER_DAY = "Nombre de cigarrettes fumées par jour"
NICOTINE_PER_DAY = "La Nicotine par jour (mg)"

session = os.environ["VOLUTRIX_SESSION"]
desktop = desktop_for(os.environ["VOLUTRIX_DESKTOP"], session)
shots = os.environ["VOLUTRIX_SHOTS"]
deadline = time.monotonic() + float(os.environ.get("VOLUTRIX_SECONDS", "150"))
failures = []
step = "start"
shot_number = 0
program = None
app = None


class Stop(Exception):
    pass


def stop(message):
    raise Stop(message)


not_possible_here = []


def not_possible(what, instead):
    """A step this session does not let any client do: said aloud, never passed in silence,
    with what the test checks instead."""
    not_possible_here.append(what)
    print(f"desktop {session}: not possible on this session: {what}; instead: {instead}")


def check(condition, message):
    """A failure that the run reports at its end; the steps go on."""
    if not condition:
        failures.append(f"{step}: {message}")
        print(f"desktop {session}: FAILED at \"{step}\": {message}", file=sys.stderr)
    return condition


def wait_until(seconds, what, predicate, fatal=True):
    until = min(time.monotonic() + seconds, deadline)
    while True:
        try:
            value = predicate()
        except (DesktopError, screenreader.ScreenReaderError, OSError):
            value = None
        if value:
            return value
        if time.monotonic() >= until:
            if fatal:
                stop(f"{what} did not happen within {seconds} s")
            check(False, f"{what} did not happen within {seconds} s")
            return None
        time.sleep(0.15)


def shot(name):
    global shot_number
    shot_number += 1
    desktop.screenshot(os.path.join(shots, f"{shot_number:02d}-{name}.png"))


def windows(title):
    return desktop.windows(title)


def window(title):
    found = windows(title)
    return found[0] if found else None


def main_window():
    return window(MAIN_TITLE)


def focused():
    return screenreader.focused(app)


def has_focus(node):
    return screenreader.states(node).contains(screenreader.pyatspi.STATE_FOCUSED)


def focused_is(role, name):
    return has_focus(control(role, name))


known_controls = {}


def control(role, name):
    """The control as the screen reader finds it; looked up once, read afresh each time."""
    if (role, name) not in known_controls:
        known_controls[role, name] = screenreader.find(app, role, name)
    return known_controls[role, name]


def text(role, name):
    return screenreader.text_of(control(role, name))


def control_point(role, name):
    """The centre of a control on the screen."""
    box = control(role, name).queryComponent().getExtents(screenreader.pyatspi.WINDOW_COORDS)
    main = main_window()
    return main.x + box.x + box.width // 2, main.y + box.y + box.height // 2


def expect_focus(role, name, why):
    """The keyboard focus is on that control and its window is the active one, with no
    click: what the user types next goes there."""
    if not wait_until(5, f"the focus coming back to {role} \"{name}\" {why}", lambda: focused_is(role, name),
                      fatal=False):
        check(False, f"the focus is on {screenreader.describe(focused())}")
    wait_until(5, f"the main window becoming the active window {why}",
               lambda: main_window() is not None and main_window().active, fatal=False)


def expect_same_focus(before, why):
    """The control that had the focus before a dialog has it again, in the active window."""
    if before is None:
        return
    if not wait_until(5, f"the focus coming back to {screenreader.describe(before)} {why}",
                      lambda: has_focus(before), fatal=False):
        check(False, f"the focus is on {screenreader.describe(focused())}")
    wait_until(5, f"the main window becoming the active window {why}",
               lambda: main_window() is not None and main_window().active, fatal=False)


def expect_typing_lands(role, name, key, expected, why):
    """Types one key and reads the control it must have reached."""
    desktop.type(key)
    wait_until(5, f"\"{key}\" typed {why} reaching {name} (it holds \"{expected}\")",
               lambda: text(role, name) == expected, fatal=False)


def dialog_opens(title, what):
    return wait_until(10, f"{what} opening", lambda: window(title))


def dialog_closes(title, what):
    wait_until(10, f"{what} closing", lambda: window(title) is None)


def check_dialog_above_main(dialog, what):
    """A modal dialog sits above the main window, tied to it, and has the focus."""
    main = main_window()
    order = desktop.stacking()
    if dialog.ident in order and main.ident in order:
        check(order.index(dialog.ident) > order.index(main.ident), f"{what} is below the main window")
    wait_until(5, f"{what} taking the focus", lambda: same_window(dialog).active, fatal=False)


minimised_with_the_main_window = False


def check_dialog_owned(dialog, what):
    """A dialog belongs to the main window and to nothing else: the window manager ties it to
    that window (WM_TRANSIENT_FOR), gives it neither maximise nor, where it follows the
    program's hints, minimise, and centres it as the program asks: the middle of its frame
    at the middle of the screen."""
    global minimised_with_the_main_window
    if not desktop.can_place:
        return
    main = main_window()
    check(dialog.transient_for == main.ident,
          f"{what} is tied to window {dialog.transient_for or 'none'}, not to the main window {main.ident}")
    left, right, top, bottom = dialog.frame
    centre = ((dialog.x - left) * 2 + dialog.width + left + right, (dialog.y - top) * 2 + dialog.height + top + bottom)
    check(abs(centre[0] - SCREEN[0]) <= 1 and abs(centre[1] - SCREEN[1]) <= 1,
          f"the middle of {what}'s frame is {centre[0] / 2},{centre[1] / 2}, not the middle of the screen "
          f"{SCREEN[0] / 2},{SCREEN[1] / 2}")
    hints = desktop.motif_hints(dialog)
    check(len(hints) == 3 and not hints[1] & (0x1 | 0x8 | 0x10) and not hints[2] & (0x1 | 0x20 | 0x40),
          f"{what} asks for minimise or maximise (_MOTIF_WM_HINTS {hints})")
    actions = desktop.allowed_actions(dialog)
    check(not any(a.startswith("MAXIMIZE") for a in actions), f"{what} can be maximised: {actions}")
    if "MINIMIZE" not in actions:
        return
    # Openbox offers minimise on every dialog, whatever the program asks for. Minimised, the
    # dialog takes the main window with it, and comes back with it: it never leaves the main
    # window waiting for an answer that cannot be seen.
    if minimised_with_the_main_window:
        return
    minimised_with_the_main_window = True
    not_possible(f"{what} without a minimise command of the window manager (Openbox offers one on every dialog)",
                 f"minimising {what} minimises the main window with it, and the main window brought back brings "
                 f"{what} back above it, with the focus")
    desktop.minimise(dialog)
    wait_until(5, f"the main window minimised with {what}",
               lambda: main_window() is None or main_window().minimised, fatal=False)
    shot("dialog-minimised")
    desktop.restore(main)
    wait_until(5, f"{what} coming back with the main window",
               lambda: not same_window(dialog).minimised and same_window(dialog).active, fatal=False)
    order = desktop.stacking()
    if dialog.ident in order and main.ident in order:
        check(order.index(dialog.ident) > order.index(main.ident), f"{what} came back below the main window")


def same_window(known):
    """The window as it is now, or as it was when it has gone."""
    for now in windows(known.title):
        if now.ident == known.ident:
            return now
    return known


def check_modal(dialog_title, what):
    """A click into the main window while the dialog is open does not reach it: the
    dialog stays above and keeps the keyboard."""
    main = main_window()
    before = text("text", TAR)
    first = text("text", NICOTINE)
    if desktop.can_point:
        desktop.click(*control_point("text", TAR))
    else:
        desktop.restore(main)
    time.sleep(0.3)
    desktop.type("7")
    time.sleep(0.5)
    check(window(dialog_title) is not None, f"{what} went away on a click into the main window")
    order = desktop.stacking()
    dialog = window(dialog_title)
    check(text("text", TAR) == before and text("text", NICOTINE) == first,
          f"the main window took a key while {what} was open")
    if not dialog or dialog.ident not in order or main.ident not in order:
        return
    if desktop.can_activate:
        check(order.index(dialog.ident) > order.index(main.ident), f"{what} went behind the main window on a click")
        return
    if order.index(dialog.ident) > order.index(main.ident):
        return
    shot("question-behind")
    not_possible(f"bringing {what} back above the main window that the compositor focused (the compositor "
                 "only marks a window urgent when its client asks to bring it forward)",
                 f"the program is not frozen: the compositor's own focus brings {what} back and it is answered")
    desktop.restore(dialog)
    wait_until(5, f"the compositor's focus bringing {what} back", lambda: same_window(dialog).active, fatal=False)
    order = desktop.stacking()
    check(order.index(dialog.ident) > order.index(main.ident),
          f"{what} stays behind the main window when the compositor focuses it")


def launch(accessible):
    """The program started by its launcher, as from the applications menu, once its window
    is on the screen."""
    env = environment_for_program(os.environ, os.environ.get("VOLUTRIX_PLATFORM", ""))
    env.update(HOME=os.environ["VOLUTRIX_HOME"], LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8")
    if accessible:
        env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    log = open(os.environ["VOLUTRIX_LOG"], "wb")
    started = subprocess.Popen([os.environ["VOLUTRIX_LAUNCHER"]], env=env, stdout=log, stderr=subprocess.STDOUT)
    wait_until(30, f"the main window \"{MAIN_TITLE}\" appearing",
               lambda: main_window() is not None or started.poll() is not None)
    if started.poll() is not None:
        stop(f"the program ended with status {started.returncode} before showing its window")
    return started


def start_program():
    global program, app
    program = launch(accessible=True)
    app = screenreader.application()


def new_popup(before):
    """The one window of the program that was not on the screen before, as (x, y, width,
    height), or None."""
    now = desktop.program_windows()
    new = [place for ident, place in now.items() if ident not in before]
    return new[0] if len(new) == 1 else None


def popups_at_their_controls():
    """Started again and again, the program opens each pop-up at its control: the menus under
    their items, the answer list under its box, the context menu on its input. Where it
    opens is measured from the main window as the X server has them both; it is the same at
    every start, and inside the window (not at the screen's top-left corner, where a pop-up
    placed from an older idea of the window's place lands)."""
    global step
    began = time.monotonic()
    offsets = {what: set() for what, _, _ in POPUPS}
    for start in range(1, STARTS + 1):
        step = f"start {start} of {STARTS}: the pop-ups at their controls"
        started = launch(accessible=False)
        try:
            main = wait_until(10, "the main window taking the focus",
                              lambda: main_window() if main_window() and main_window().active else None)
            for what, openings, closing in POPUPS:
                for keys in openings:
                    before = desktop.program_windows()
                    desktop.keys(*keys)
                    if keys is not openings[-1]:
                        wait_until(5, f"{' '.join(keys)} taking effect", lambda: new_popup(before) is not None
                                   or len(desktop.program_windows()) < len(before))
                popup = wait_until(5, f"{what} opening", lambda: new_popup(before))
                offset = (popup[0] - main.x, popup[1] - main.y)
                offsets[what].add(offset)
                if not check(0 <= offset[0] < WIDTH and 0 <= offset[1] < HEIGHT,
                             f"{what} opened at {popup[0]},{popup[1]}, off the window at {main.x},{main.y}"):
                    shot(f"start-{start}-popup-astray")
                desktop.keys(*closing)
                wait_until(5, f"{what} closing", lambda: len(desktop.program_windows()) == 1)
        finally:
            started.kill()
            started.wait(10)
        wait_until(10, "the program's window going", lambda: main_window() is None)
    for what, seen in offsets.items():
        check(len(seen) == 1, f"{what} opened at {len(seen)} different places from the window: {sorted(seen)}")
    print(f"desktop {session}: {STARTS} starts in {time.monotonic() - began:.0f} s; from the window, "
          + "; ".join(f"{what} opened at {', '.join(str(at) for at in sorted(seen))}" for what, seen in offsets.items()))


def run_steps():
    global step
    if desktop.can_place:
        popups_at_their_controls()
    # ---- the window as it opens ----
    step = "opening"
    start_program()
    main = wait_until(10, "the main window taking the focus", lambda: (main_window() or None) if
                      main_window().active else None, fatal=False) or main_window()
    time.sleep(0.5)
    shot("opened")
    check((main.width, main.height) == (WIDTH, HEIGHT), f"the window is {main.width} x {main.height}")
    check(main.frame == (0, 0, 0, 0), f"the session added a frame (left, right, top, bottom) {main.frame}")
    check(main.extra["outer"] == (WIDTH, HEIGHT),
          f"the window with what the session put around it is {main.extra['outer']}")
    if "border" in main.extra:
        check(main.extra["border"] in ("none", "csd") and main.extra["deco"] == 0,
              f"the compositor draws a border \"{main.extra['border']}\" with a title bar of {main.extra['deco']} px")
    centred = ((SCREEN[0] - WIDTH) // 2, (SCREEN[1] - HEIGHT) // 2)
    check(abs(main.x - centred[0]) <= 1 and abs(main.y - centred[1]) <= 1,
          f"the window is at {main.x},{main.y}, not centred at {centred[0]},{centred[1]}")
    expect_focus("text", NICOTINE, "at the start")
    expect_typing_lands("text", NICOTINE, "0", "0", "at the start")
    desktop.type(",8")

    if desktop.can_point:
        caption_and_minimise()
        system_menu()
    else:
        print(f"desktop {session}: no pointer: caption drag, minimise box and close box left out")
    closes_answered_non()
    dialogs_and_help()


def caption_and_minimise():
    global step
    # ---- the drawn caption moves the window ----
    step = "dragging the caption"
    main = main_window()
    desktop.drag(main.x + CAPTION_GRIP[0], main.y + CAPTION_GRIP[1], 60, 40)

    # The desktop moves the window from where the pointer is when the move starts, one
    # pixel from the press: the window follows the pointer within that pixel.
    def moved():
        now = main_window()
        return now if abs(now.x - main.x - 60) <= 1 and abs(now.y - main.y - 40) <= 1 else None
    moved_to = wait_until(5, "the window following the caption by 60,40", moved, fatal=False)
    shot("caption-dragged")
    if not moved_to:
        now = main_window()
        check(False, f"the window went from {main.x},{main.y} to {now.x},{now.y}")
    expect_focus("text", NICOTINE, "after the move")

    # ---- minimise box ----
    step = "minimise box"
    main = main_window()
    before = os.path.join(shots, "..", f".{session}-before-minimise.png")
    desktop.screenshot(before)
    desktop.click(main.x + MINIMISE_BOX[0], main.y + MINIMISE_BOX[1])
    if desktop.can_minimise:
        wait_until(5, "the window minimising", lambda: main_window() is None or main_window().minimised, fatal=False)
        shot("minimised")
        desktop.restore(main)
        wait_until(5, "the window coming back", lambda: main_window() and not main_window().minimised
                   and main_window().active, fatal=False)
    else:
        time.sleep(0.5)
    time.sleep(0.5)
    shot("restored")
    back = main_window()
    check(back is not None and (back.x, back.y, back.width, back.height) == (main.x, main.y, main.width, main.height),
          f"the window came back at {back and (back.x, back.y, back.width, back.height)}")
    if back is not None:
        check(screens_alike(before, latest_shot(), back), "the window came back with parts missing")
    expect_focus("text", NICOTINE, "after minimising")


def open_system_menu(how):
    """Opens the title bar's menu with the pointer; returns its place on the screen."""
    main = main_window()
    before = desktop.program_windows()
    if how == "icon":
        desktop.click(main.x + ICON[0], main.y + ICON[1])
    else:
        desktop.click(main.x + CAPTION_GRIP[0], main.y + CAPTION_GRIP[1], button=3)
    return wait_until(5, f"the system menu opening from the {how}", lambda: new_popup(before))


def system_menu():
    global step
    # ---- the title bar's menu: from the icon, under it; from a right click, at the pointer ----
    step = "system menu"
    for how, at in (("icon", UNDER_THE_ICON), ("caption", CAPTION_GRIP)):
        main = main_window()
        menu = open_system_menu(how)
        shot(f"system-menu-{how}")
        check(abs(menu[0] - main.x - at[0]) <= 1 and abs(menu[1] - main.y - at[1]) <= 1,
              f"the system menu of the {how} opened at {menu[0]},{menu[1]}, not at "
              f"{main.x + at[0]},{main.y + at[1]}")
        desktop.keys("Escape")
        wait_until(5, "the system menu closing", lambda: len(desktop.program_windows()) == 1)
        expect_focus("text", NICOTINE, f"after the system menu of the {how}")
    not_possible("Alt+Space opening the program's system menu (the window manager takes the key for a menu of "
                 "its own, or for nothing)", "the icon and a right click on the caption open it")

    # ---- "&Déplacer": the arrow keys move the window, Esc takes the move back ----
    step = "system menu: Déplacer"
    main = main_window()
    open_system_menu("icon")
    desktop.keys("d")
    wait_until(5, "the system menu closing", lambda: len(desktop.program_windows()) == 1)
    time.sleep(0.3)
    desktop.keys("Right", "Right", "Right", "Right")
    moved = wait_until(5, "the window moving to the right by the keyboard",
                       lambda: main_window() if main_window().x > main.x else None, fatal=False)
    shot("system-menu-moving")
    if moved:
        check(moved.y == main.y, f"the window moved up or down, to {moved.x},{moved.y}")
    desktop.keys("Escape")
    back = wait_until(5, "Esc taking the move back",
                      lambda: main_window() if (main_window().x, main_window().y) == (main.x, main.y) else None,
                      fatal=False)
    if not back:
        now = main_window()
        check(False, f"the window stayed at {now.x},{now.y}, not back at {main.x},{main.y}")
    expect_focus("text", NICOTINE, "after the move by the keyboard")


def closes_answered_non():
    global step
    # ---- three ways to ask to close, each answered "&Non" ----
    closes = [
        ("close box", lambda m: desktop.click(m.x + CLOSE_BOX[0], m.y + CLOSE_BOX[1]), "alt+n"),
        ("the system menu's Fermer", lambda m: (open_system_menu("icon"), desktop.keys("f")), "Escape"),
        ("Alt+F4", lambda m: desktop.keys("alt+F4"), "Escape"),
        ("the session's close", lambda m: desktop.close_by_session(m), "alt+n"),
    ][0 if desktop.can_point else 2:]
    typed = "0,8"
    for how, ask, answer in closes:
        step = f"{how}, answered &Non"
        main = main_window()
        ask(main)
        question = dialog_opens("Confirmation", "the quit question")
        shot(f"quit-question-{how.replace(' ', '-').replace(chr(39), '')}")
        check_dialog_above_main(question, "the quit question")
        check_dialog_owned(question, "the quit question")
        if how == "close box" or (how == "Alt+F4" and not desktop.can_point):
            check_modal("Confirmation", "the quit question")
        desktop.keys(answer)
        dialog_closes("Confirmation", "the quit question")
        check(program.poll() is None, "the program ended although the answer was \"&Non\"")
        check(main_window() is not None, "the main window went away although the answer was \"&Non\"")
        expect_focus("text", NICOTINE, f"after the quit question ({how})")
        typed += "1"
        expect_typing_lands("text", NICOTINE, "1", typed, f"after the quit question ({how})")
        shot(f"still-open-{how.replace(' ', '-').replace(chr(39), '')}")
    desktop.keys(*["BackSpace"] * (len(typed) - len("0,8")))
    wait_until(5, "the first input back to 0,8", lambda: text("text", NICOTINE) == "0,8")


def dialogs_and_help():
    global step
    main = main_window()

    # ---- the error box: a pack of 0 cigarettes ----
    step = "error box"
    desktop.keys("Tab")
    desktop.type("10")
    desktop.keys("Tab")
    desktop.type("0")
    desktop.keys("Tab")
    desktop.type("5,5")
    desktop.keys("Tab")
    desktop.type("20")
    wait_until(5, "the figures typed", lambda: text("text", PER_DAY) == "20")
    desktop.keys("Return")
    wait_until(10, "the error box opening", lambda: len(windows(MAIN_TITLE)) >= 2)
    error = [w for w in windows(MAIN_TITLE) if w.ident != main.ident]
    shot("error-box")
    if check(len(error) == 1, f"{len(error)} error boxes"):
        check_dialog_above_main(error[0], "the error box")
        check_dialog_owned(error[0], "the error box")
    desktop.keys("Return")
    wait_until(10, "the error box closing", lambda: len(windows(MAIN_TITLE)) == 1)
    expect_focus("text", PER_DAY, "after the error box")
    expect_typing_lands("text", PER_DAY, "5", "205", "after the error box")
    desktop.keys("BackSpace")

    # ---- figures, then "&Imprimer": the name prompt and the print dialog ----
    step = "figures"
    desktop.keys("shift+Tab", "shift+Tab")
    desktop.type("20")
    desktop.keys("Tab", "Tab", "Return")
    wait_until(10, "the figures showing", lambda: text("text", NICOTINE_PER_DAY) != "")
    shot("figures")
    focus_before = focused()
    name_before = screenreader.describe(focus_before)
    check(focus_before is not None, "no control has the focus after the figures")

    step = "name prompt"
    desktop.keys("alt+i")
    prompt = dialog_opens("Nom du patient", "the name prompt")
    shot("name-prompt")
    check_dialog_above_main(prompt, "the name prompt")
    desktop.type("Dupont Jean")
    desktop.keys("Return")
    dialog_closes("Nom du patient", "the name prompt")

    step = "print dialog"
    print_dialog = wait_until(10, "the print dialog opening", lambda: window("Imprimer"))
    shot("print-dialog")
    check_dialog_above_main(print_dialog, "the print dialog")
    desktop.keys("Escape")
    dialog_closes("Imprimer", "the print dialog")
    expect_same_focus(focus_before, "after the print dialog")
    shot("after-printing")

    # ---- page 4 by the menu, after a first look at the menu closed with Esc: the page opens
    # with the focus on its first control, and the next keys reach it ----
    step = "page 4 by the menu"
    desktop.keys("alt+f")
    time.sleep(0.5)
    desktop.keys("Escape")
    time.sleep(0.3)
    desktop.keys("alt+f")
    time.sleep(0.5)
    desktop.keys("e")
    wait_until(10, "page 4 showing", lambda: control("push button", "Modifier"))

    def on_a_scale():
        node = focused()
        return node if node is not None and node.getRole() == screenreader.pyatspi.ROLE_SLIDER else None
    if not wait_until(5, "the first scale of page 4 taking the focus", on_a_scale, fatal=False):
        check(False, f"the focus is on {screenreader.describe(focused())}")
    desktop.keys("ctrl+Tab")
    expect_focus("text", NICOTINE, "after Ctrl+Tab from page 4")
    desktop.keys("ctrl+shift+Tab")
    wait_until(5, "Ctrl+Shift+Tab bringing page 4 back with the focus on its first scale", on_a_scale,
               fatal=False)

    # ---- page 4: "&Modifier" asks "Information" ----
    step = "Information"
    focus_before = focused()
    check(focus_before is not None, "no control has the focus on page 4")
    desktop.keys("alt+m")
    information = dialog_opens("Information", "the question \"Information\"")
    shot("information")
    check_dialog_above_main(information, "the question \"Information\"")
    desktop.keys("Escape")
    dialog_closes("Information", "the question \"Information\"")
    expect_same_focus(focus_before, "after \"Information\"")

    # ---- About ----
    step = "About"
    desktop.keys("alt+a")
    time.sleep(0.5)
    desktop.keys("p")
    about = dialog_opens("A propos de...", "the About dialog")
    shot("about")
    check_dialog_above_main(about, "the About dialog")
    check_dialog_owned(about, "the About dialog")
    desktop.keys("Return")
    dialog_closes("A propos de...", "the About dialog")
    expect_same_focus(focus_before, "after the About dialog")

    # ---- the help window: separate, behind the main window, back with F1 ----
    step = "help"
    desktop.keys("F1")
    help_window = wait_until(10, "the help window opening", lambda: window("Aide de Volutrix"))
    wait_until(5, "the help window taking the focus", lambda: window("Aide de Volutrix").active, fatal=False)
    shot("help")
    check(help_window.transient_for != main_window().ident, "the help window is tied to the main window")
    main = main_window()
    bring_main_window_forward(main)
    wait_until(5, "the main window coming in front of the help", lambda: main_window().active, fatal=False)
    order = desktop.stacking()
    if help_window.ident in order:
        check(order.index(help_window.ident) < order.index(main.ident), "the help window stays above the main window")
    shot("help-behind")
    desktop.keys("F1")
    if desktop.can_activate:
        wait_until(5, "F1 bringing the help window back in front",
                   lambda: window("Aide de Volutrix") and window("Aide de Volutrix").active, fatal=False)
        order = desktop.stacking()
        if help_window.ident in order:
            check(order.index(help_window.ident) > order.index(main.ident), "F1 left the help window behind")
    else:
        not_possible("F1 bringing the help window in front (the compositor only marks a window urgent when its "
                     "client asks to bring it forward)",
                     "the help window is shown and marked urgent, asking the user to bring it forward")
        wait_until(5, "F1 marking the help window urgent",
                   lambda: window("Aide de Volutrix") and window("Aide de Volutrix").extra.get("urgent"), fatal=False)
    shot("help-again")

    # ---- quitting: "&Oui" ends the program and closes the help ----
    step = "quit"
    main = main_window()
    if not desktop.can_activate:
        # The compositor still has the main window focused, in front of the urgent help
        # window; under XWayland the program no longer counted it active (grey caption,
        # Alt+F4 not taken) until the compositor gave the focus anew: the user's switch to
        # the help window and back.
        desktop.restore(help_window)
        wait_until(5, "the compositor focusing the help window", lambda: same_window(help_window).active,
                   fatal=False)
    bring_main_window_forward(main)
    wait_until(5, "the main window coming in front of the help", lambda: main_window().active, fatal=False)
    if desktop.can_point:
        desktop.click(main.x + CLOSE_BOX[0], main.y + CLOSE_BOX[1])
    else:
        desktop.keys("alt+F4")
    dialog_opens("Confirmation", "the quit question")
    desktop.keys("alt+o")
    wait_until(15, "the program ending", lambda: program.poll() is not None)
    check(program.returncode == 0, f"the program ended with status {program.returncode}")


def bring_main_window_forward(main):
    """A click on the main window (the help window opens at the right of the screen: the
    left of the caption shows), or where nothing can point, the session's own focus."""
    if desktop.can_point:
        desktop.click(main.x + 30, main.y + CAPTION_GRIP[1])
    else:
        desktop.restore(main)


def latest_shot():
    names = sorted(f for f in os.listdir(shots) if f.endswith(".png"))
    return os.path.join(shots, names[-1])


def screens_alike(first, second, where):
    """Two screenshots that show the window alike, but for a caret."""
    crop = f"{where.width}x{where.height}+{where.x}+{where.y}"
    done = subprocess.run(["compare", "-metric", "AE", "-fuzz", "3%", f"{first}[{crop}]", f"{second}[{crop}]",
                           "null:"], capture_output=True, text=True, timeout=20)
    try:
        return float(done.stderr.split()[0]) <= 60
    except (IndexError, ValueError):
        return False


def main():
    global step
    os.makedirs(shots, exist_ok=True)
    try:
        run_steps()
    except (Stop, DesktopError, screenreader.ScreenReaderError) as error:
        failures.append(f"{step}: {error}")
        print(f"desktop {session}: STOPPED at \"{step}\": {error}", file=sys.stderr)
        try:
            desktop.screenshot(os.path.join(shots, "failure.png"))
        except DesktopError:
            pass
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait(5)
        desktop.close()
    if failures:
        print(f"desktop {session}: {len(failures)} failures; screenshots in {shots}", file=sys.stderr)
        return 1
    if not_possible_here:
        print(f"desktop {session}: {len(not_possible_here)} steps not possible on this session, said above")
    print(f"desktop {session}: passed; screenshots in {shots}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
