"""What a screen reader reads of the running program, through the AT-SPI bus.

Shared by the desktop tests (which control has the focus, what an edit box holds) and by
the screen-reader test. Every object is read afresh from the program on each call: the
client keeps no cache of states or texts, so what is read is what the program says now.
"""

import time

import pyatspi
from gi.repository import Atspi

# Roles by their AT-SPI names, as the tests write them.
ROLES = {
    "text": pyatspi.ROLE_TEXT,
    "entry": pyatspi.ROLE_ENTRY,
    "combo box": pyatspi.ROLE_COMBO_BOX,
    "slider": pyatspi.ROLE_SLIDER,
    "spin button": pyatspi.ROLE_SPIN_BUTTON,
    "push button": pyatspi.ROLE_PUSH_BUTTON,
    "check box": pyatspi.ROLE_CHECK_BOX,
    "radio button": pyatspi.ROLE_RADIO_BUTTON,
    "page tab": pyatspi.ROLE_PAGE_TAB,
    "label": pyatspi.ROLE_LABEL,
}


class ScreenReaderError(Exception):
    pass


def _fresh(accessible):
    accessible.set_cache_mask(Atspi.Cache.NONE)
    accessible.clear_cache()
    return accessible


def application(name="volutrix", seconds=20):
    """The program's node on the bus, once it has registered there."""
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and (app.name or "").lower() == name:
                return _fresh(app)
        time.sleep(0.2)
    raise ScreenReaderError(f"no application \"{name}\" on the accessibility bus within {seconds} s")


def children(accessible):
    _fresh(accessible)
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield _fresh(child)


def states(accessible):
    return accessible.getState()


def showing(accessible):
    return states(accessible).contains(pyatspi.STATE_SHOWING)


def walk(accessible, only_showing=True):
    """Every object under the one given, depth first; hidden branches are left out."""
    for child in children(accessible):
        if only_showing and not showing(child):
            continue
        yield child
        yield from walk(child, only_showing)


def windows(app):
    """The program's top-level windows that are on screen, by title."""
    return {w.name: w for w in children(app) if showing(w)}


def focused(app):
    """The object that has the keyboard focus, or None."""
    for window in children(app):
        if not showing(window):
            continue
        for node in walk(window):
            if states(node).contains(pyatspi.STATE_FOCUSED):
                return node
    return None


def describe(accessible):
    if accessible is None:
        return "nothing"
    return f"{accessible.getRoleName()} \"{accessible.name}\""


def text_of(accessible):
    """The text an edit or answer box shows."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return accessible.name
    return text.getText(0, text.characterCount)


def find(root, role, name, only_showing=True):
    """The one object of that role and name under root."""
    matches = [n for n in walk(root, only_showing) if n.getRole() == ROLES[role] and n.name == name]
    if len(matches) != 1:
        raise ScreenReaderError(f"{len(matches)} objects {role} \"{name}\" instead of one")
    return matches[0]
