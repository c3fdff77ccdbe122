#!/usr/bin/python3
"""Prints what a window of the program shows, as the accessibility bus (AT-SPI) reports
it, one line per object of the window: role, name and the states that a user sees
(selected, focused), separated by tabs. The window is a top-level window with the role
and the name given, of an application on the bus; the script waits for it up to the
time given and exits with status 1 when it does not come.

    window-texts.py <role> <name> <seconds>      e.g.  window-texts.py alert "Volutrix v1.0" 20

The program must be started with the accessibility bridge on
(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1) on the session bus that this script uses."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

SHOWN_STATES = {Atspi.StateType.SELECTED: "selected", Atspi.StateType.FOCUSED: "focused"}


def children(accessible):
    for index in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(index)
        if child is not None:
            yield child


def find_window(role, name):
    desktop = Atspi.get_desktop(0)
    for application in children(desktop):
        for window in children(application):
            if window.get_role_name() == role and window.get_name() == name:
                return window
    return None


def lines(accessible, depth=0):
    if depth > 50:
        return
    states = accessible.get_state_set()
    shown = [word for state, word in SHOWN_STATES.items() if states.contains(state)]
    yield "\t".join([accessible.get_role_name(), accessible.get_name() or "", " ".join(shown)])
    for child in children(accessible):
        yield from lines(child, depth + 1)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    role, name, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3])
    deadline = time.monotonic() + seconds
    while True:
        try:
            window = find_window(role, name)
            if window is not None:
                print("\n".join(lines(window)))
                return
        except GLib.Error:
            pass  # the window went away while it was being read: look again
        if time.monotonic() > deadline:
            sys.exit("no window \"%s\" of role %s on the accessibility bus" % (name, role))
        time.sleep(0.2)


if __name__ == "__main__":
    main()
