#!/usr/bin/python3
"""The program as a screen reader reaches it: through the AT-SPI bus, with Debian's
pyatspi client, and nothing else. Every input, answer box, slider, spin control and
button of each page is found by its role and its name; page 1 is filled in and
"&Calculer" pressed through the bus, and the 24 figures read back; a scale's value is
read and changed through the Value interface, its spin control clicked through its
"increase" action; a button is pressed through its action. The value labels of the scales
are read with their rows, empty or not.

Started by run-desktop.sh (session "screenreader"): an X server with no window manager,
and a private session bus on which the accessibility bus starts. Environment as for
desktop-scenario.py; with --list it prints what it finds, page by page.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pyatspi  # noqa: E402
import screenreader  # noqa: E402

PERIODS = ["Par jour", "Par semaine", "Par mois", "Par année", "En 20 ans", "En 60 ans"]

SCALES = ["Besoin du geste", "Fumer est un plaisir", "Fumer vous aide", "Fumer est un réflexe"]

# What each page offers, by role and name, as a screen reader announces it.
PAGES = {
    "Votre consommation": {
        "text": ["Teneur en Nicotine par cigarette (mg)", "Teneur en Goudrons par cigarette (mg)",
                 "Nombre de cigarettes par paquet", "Prix du paquet de cigarettes ( en € )",
                 "Nombre de cigarrettes fumées par jour"],
        "push button": ["Calculer", "Effacer", "Imprimer", "Quitter"],
    },
    "Test de Fagerström": {"push button": ["Initialiser le Test"]},
    "Test de Motivation": {"push button": ["Initialiser le Test"]},
    "Echelles et conseils": {
        "slider": SCALES,
        "spin button": SCALES,
        "push button": ["Afficher valeurs", "Initialiser échelles", "Modifier", "Enregistrer", "Imprimer"],
    },
}

# The figures of page 1 for 0,8 mg of nicotine, 10 mg of tar, 20 cigarettes a pack at
# 5,5 € and 20 cigarettes a day, by the title of their group and their period.
FIGURES = {
    "La consommation (cig)": ["20", "140", "620", "7440", "148800", "446400"],
    "La Nicotine (mg)": ["16", "112", "496", "5952", "119040", "357120"],
    "Les Goudrons (mg)": ["200", "1400", "6200", "74400", "1488000", "4464000"],
    "Le coût (€)": ["5,5", "38,5", "170,5", "2007,5", "40150", "120450"],
}

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print(f"screen reader: FAILED: {message}", file=sys.stderr)
    return condition


def wait_until(seconds, predicate):
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        if predicate():
            return True
        time.sleep(0.1)
    return False


def value_labels(main):
    """The names of the labels that show the scales' values: the labels named after a
    scale's row (its caption ends in ":"), or after the group of the scales."""
    names = [node.name for node in screenreader.walk(main) if node.getRole() == screenreader.ROLES["label"]]
    return [name for name in names
            if name.startswith("Echelles de suivi") or any(name == row or name.startswith(row + " : ")
                                                           for row in SCALES)]


def controls_of(page):
    """The controls on view, by role: what Tab or a screen reader's review reaches."""
    found = {}
    for node in screenreader.walk(page):
        role = node.getRoleName()
        if node.getRole() in screenreader.ROLES.values():
            found.setdefault(role, []).append(node.name)
    return found


# A control of each page that no other page has: the page is on view when it shows.
LANDMARKS = {
    "Votre consommation": ("text", "Teneur en Nicotine par cigarette (mg)"),
    "Test de Fagerström": ("combo box", None),
    "Test de Motivation": ("check box", None),
    "Echelles et conseils": ("slider", "Besoin du geste"),
}


def page_on_view(main, title):
    role, name = LANDMARKS[title]
    return any(node.getRole() == screenreader.ROLES[role] and name in (None, node.name)
               for node in screenreader.walk(main))


def show_page(main, title):
    """The page brought on view by its tab's action. Qt does not mark the tab of the page
    on view as selected on the bus, so the page is known by a control of its own that
    shows."""
    tab = screenreader.find(main, "page tab", title)
    tab.queryAction().doAction(0)
    return wait_until(5, lambda: page_on_view(main, title))


def main():
    listing = "--list" in sys.argv
    env = dict(os.environ, HOME=os.environ["VOLUTRIX_HOME"], LANG="fr_FR.UTF-8", LC_ALL="fr_FR.UTF-8",
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    log = open(os.environ["VOLUTRIX_LOG"], "wb")
    program = subprocess.Popen([os.environ["VOLUTRIX_LAUNCHER"]], env=env, stdout=log, stderr=subprocess.STDOUT)
    try:
        app = screenreader.application()
        wait_until(20, lambda: "Volutrix v1.0" in screenreader.windows(app))
        main_window = screenreader.windows(app)["Volutrix v1.0"]

        for title, expected in PAGES.items():
            check(show_page(main_window, title), f"the page tab \"{title}\" did not open its page")
            found = controls_of(main_window)
            if listing:
                print(f"== {title}")
                for role, names in sorted(found.items()):
                    print(f"  {role}: {names}")
                continue
            for role, names in expected.items():
                for name in names:
                    check(found.get(role, []).count(name) >= 1, f"page \"{title}\": no {role} \"{name}\"")
            if title == "Test de Fagerström":
                boxes = found.get("combo box", [])
                check(len(boxes) == 8 and all(boxes), f"page \"{title}\": answer boxes {boxes}")
            if title == "Test de Motivation":
                statements = found.get("check box", [])
                check(len(statements) == 14 and all(statements), f"page \"{title}\": statements {statements}")
                check(len(found.get("radio button", [])) >= 2, f"page \"{title}\": no referral choices")
            if title == "Votre consommation":
                figures = [n for n in found.get("text", []) if n not in expected["text"]]
                check(len(figures) == 24 and all(figures), f"page \"{title}\": figures {figures}")
        if listing:
            return 0

        # Page 1 filled in through the bus, "&Calculer" pressed by its action.
        show_page(main_window, "Votre consommation")
        for name, value in zip(PAGES["Votre consommation"]["text"], ["0,8", "10", "20", "5,5", "20"]):
            box = screenreader.find(main_window, "text", name)
            box.queryEditableText().setTextContents(value)
            check(screenreader.text_of(box) == value, f"\"{name}\" holds \"{screenreader.text_of(box)}\"")
        calculer = screenreader.find(main_window, "push button", "Calculer")
        check(calculer.queryAction().getName(0) in ("press", "click", "Press"),
              f"\"Calculer\" offers the action \"{calculer.queryAction().getName(0)}\"")
        calculer.queryAction().doAction(0)
        for group, values in FIGURES.items():
            quantity, unit = group.split(" (")
            for period, value in zip(PERIODS, values):
                box = screenreader.find(main_window, "text", f"{quantity} {period.lower()} ({unit}")
                wait_until(5, lambda: screenreader.text_of(box) == value)
                shown = screenreader.text_of(box)
                check(shown == value, f"\"{box.name}\" reads \"{shown}\", not \"{value}\"")

        # A scale read and moved through the Value interface; its spin control follows.
        show_page(main_window, "Echelles et conseils")
        slider = screenreader.find(main_window, "slider", "Besoin du geste")
        value = slider.queryValue()
        check((value.minimumValue, value.maximumValue, value.currentValue) == (0, 100, 0),
              f"the scale reads {value.minimumValue} to {value.maximumValue}, at {value.currentValue}")
        value.currentValue = 40
        check(wait_until(5, lambda: slider.queryValue().currentValue == 40),
              f"the scale moved to {slider.queryValue().currentValue}, not 40")
        spin = screenreader.find(main_window, "spin button", "Besoin du geste")
        check(wait_until(5, lambda: spin.queryValue().currentValue == 40),
              f"the spin control of the scale reads {spin.queryValue().currentValue}, not 40")
        # Its "increase" action clicks its ">" arrow: the spin control moves on, and the
        # scale takes the position from before the click, as for a click of the mouse.
        actions = spin.queryAction()
        names = [actions.getName(i).lower() for i in range(actions.nActions)]
        if check("increase" in names, f"the spin control offers the actions {names}"):
            actions.doAction(names.index("increase"))
            check(wait_until(5, lambda: spin.queryValue().currentValue == 41),
                  f"after \"increase\" the spin control reads {spin.queryValue().currentValue}, not 41")
            check(slider.queryValue().currentValue == 40,
                  f"after \"increase\" the scale reads {slider.queryValue().currentValue}, not 40")

        # The value labels: by their rows alone while empty, not by the group's caption;
        # after "Afficher valeurs", by their rows and values.
        check(value_labels(main_window) == SCALES,
              f"before \"Afficher valeurs\" the value labels read {value_labels(main_window)}")
        show_values = screenreader.find(main_window, "push button", "Afficher valeurs")
        show_values.queryAction().doAction(0)
        shown = [f"{SCALES[0]} : 4"] + [f"{row} : 0" for row in SCALES[1:]]
        check(wait_until(5, lambda: value_labels(main_window) == shown),
              f"after \"Afficher valeurs\" the value labels read {value_labels(main_window)}")

        # "Initialiser échelles" pressed through its action puts the scale back to 0.
        reset = screenreader.find(main_window, "push button", "Initialiser échelles")
        reset.queryAction().doAction(0)
        check(wait_until(5, lambda: slider.queryValue().currentValue == 0),
              f"after \"Initialiser échelles\" the scale reads {slider.queryValue().currentValue}")
        check(wait_until(5, lambda: value_labels(main_window) == SCALES),
              f"after \"Initialiser échelles\" the value labels read {value_labels(main_window)}")
    except screenreader.ScreenReaderError as error:
        check(False, str(error))
    finally:
        program.kill()
        program.wait(5)
    if failures:
        print(f"screen reader: {len(failures)} failures", file=sys.stderr)
        return 1
    print("screen reader: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
