"""How a test drives a desktop session from outside, as its user would.

One class per kind of session: an X11 window manager (xdotool, xprop, wmctrl, ImageMagick)
and sway, a Wayland compositor that lets a client type and point (wtype, swaymsg, grim;
xdotool for an X client behind its XWayland).
Each gives the same small set of verbs: the windows with their place and state, keys,
typed text, mouse drags and clicks, the window manager's own close, a screenshot.
"""

import json
import re
import subprocess
import time
from dataclasses import dataclass, field


class DesktopError(Exception):
    pass


def run(*command, timeout=10, check=True):
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired as expired:
        raise DesktopError(f"{command[0]} took more than {timeout} s") from expired
    if check and done.returncode != 0:
        raise DesktopError(f"{' '.join(command)} failed: {done.stderr.strip()}")
    return done.stdout


@dataclass
class Window:
    ident: str
    title: str
    x: int
    y: int
    width: int
    height: int
    active: bool = False
    minimised: bool = False
    # What the session adds around the window: left, right, top, bottom.
    frame: tuple = (0, 0, 0, 0)
    transient_for: str = ""
    extra: dict = field(default_factory=dict)

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2


class X11Desktop:
    """An X server with a window manager; the program is an X client (also through XWayland)."""

    can_minimise = True
    can_place = True
    can_point = True
    # A client may bring its own window forward (a modal dialog over the window the
    # session focused, the help window on F1).
    can_activate = True

    def __init__(self, name):
        self.name = name

    # ---- windows ----
    def _ids(self, title):
        out = run("xdotool", "search", "--name", f"^{re.escape(title)}$", check=False)
        return out.split()

    def _info(self, ident):
        out = run("xwininfo", "-id", ident, check=False)
        values = dict(re.findall(r"^\s*([A-Za-z -]+):\s+(.*)$", out, re.M))
        return values

    def _property(self, ident, name):
        return run("xprop", "-id", ident, name, check=False)

    def windows(self, title):
        found = []
        active = run("xdotool", "getactivewindow", check=False).strip()
        for ident in self._ids(title):
            info = self._info(ident)
            if not info or info.get("Map State") != "IsViewable" and "Iconic" not in self._property(ident, "WM_STATE"):
                continue
            state = self._property(ident, "_NET_WM_STATE") + self._property(ident, "WM_STATE")
            extents = re.findall(r"\d+", self._property(ident, "_NET_FRAME_EXTENTS").partition("=")[2])
            transient = re.findall(r"0x[0-9a-f]+", self._property(ident, "WM_TRANSIENT_FOR"))
            found.append(Window(
                ident=str(int(ident)), title=title,
                x=int(info["Absolute upper-left X"]), y=int(info["Absolute upper-left Y"]),
                width=int(info["Width"]), height=int(info["Height"]),
                active=active == str(int(ident)),
                minimised="_NET_WM_STATE_HIDDEN" in state or "Iconic" in state,
                frame=tuple(int(v) for v in extents) if len(extents) == 4 else (0, 0, 0, 0),
                transient_for=str(int(transient[0], 16)) if transient else "",
                extra={"outer": self._outer(ident)}))
        return found

    def _outer(self, ident):
        """The size of the top-level window that holds the client: its frame when the
        window manager reparents it."""
        current = ident
        for _ in range(8):
            tree = run("xwininfo", "-id", current, "-tree", check=False)
            parent = re.search(r"Parent window id: (0x[0-9a-f]+)( \(the root window\))?", tree)
            if not parent or parent.group(2):
                break
            current = parent.group(1)
        info = self._info(current)
        return int(info.get("Width", 0)), int(info.get("Height", 0))

    def stacking(self):
        """The managed windows from the bottom up."""
        out = run("xprop", "-root", "_NET_CLIENT_LIST_STACKING", check=False)
        return [str(int(v, 16)) for v in re.findall(r"0x[0-9a-f]+", out)]

    def program_windows(self):
        """Every window of the program on the screen, pop-ups (menus, lists) included, by
        identifier: its place and size as the X server has them."""
        out = run("xdotool", "search", "--onlyvisible", "--class", "^Volutrix$", check=False)
        found = {}
        for ident in out.split():
            info = self._info(ident)
            if info:
                found[str(int(ident))] = (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
                                          int(info["Width"]), int(info["Height"]))
        return found

    def allowed_actions(self, window):
        """What the window manager lets the user do with the window (_NET_WM_ACTION_ names,
        without the prefix)."""
        out = self._property(window.ident, "_NET_WM_ALLOWED_ACTIONS")
        return re.findall(r"_NET_WM_ACTION_(\w+)", out)

    def motif_hints(self, window):
        """The window's _MOTIF_WM_HINTS: flags, functions, decorations."""
        values = re.findall(r"0x[0-9a-f]+", self._property(window.ident, "_MOTIF_WM_HINTS"))
        return [int(v, 16) for v in values[:3]]

    def minimise(self, window):
        """The window manager's minimise, asked as a pager does."""
        run("xdotool", "windowminimize", window.ident)

    # ---- input ----
    def keys(self, *keys):
        run("xdotool", "key", "--clearmodifiers", "--delay", "40", *keys)

    def type(self, text):
        run("xdotool", "type", "--clearmodifiers", "--delay", "40", text)

    def click(self, x, y, button=1):
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        run("xdotool", "click", str(button))

    def drag(self, x, y, dx, dy):
        run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.1)
        run("xdotool", "mousedown", "1")
        time.sleep(0.3)
        # A hand's first pixel of motion, which starts the move, then the rest of the way.
        run("xdotool", "mousemove", str(x + 1), str(y + 1))
        time.sleep(0.5)
        steps = 10
        for i in range(1, steps + 1):
            run("xdotool", "mousemove", str(x + dx * i // steps), str(y + dy * i // steps))
            time.sleep(0.05)
        time.sleep(0.3)
        run("xdotool", "mouseup", "1")

    # ---- the session's own commands ----
    def close_by_session(self, window):
        """The window manager's close (its menu or title bar), asked as a pager does."""
        run("wmctrl", "-i", "-c", hex(int(window.ident)))

    def restore(self, window):
        """What a taskbar does on a click on the window's button."""
        run("wmctrl", "-i", "-a", hex(int(window.ident)))

    def screenshot(self, path):
        run("import", "-window", "root", path, timeout=20)

    def close(self):
        pass


class SwayDesktop:
    """sway, a Wayland compositor; the program is a native Wayland client or an X client
    through XWayland. sway floats fixed-size windows and dialogs, centred on the screen;
    it has no minimised state. A headless sway has no pointer: wtype brings a keyboard, but
    nothing packaged brings a pointer, so the mouse steps are left out there.
    A client that asks to bring its window forward (xdg-activation, or _NET_ACTIVE_WINDOW
    through XWayland) only gets it marked urgent: sway's default activation policy."""

    can_minimise = False
    can_place = False
    can_point = False
    can_activate = False

    def __init__(self, name):
        self.name = name
        # An X client behind XWayland is typed to through XWayland's own test keyboard
        # (xdotool). wtype makes a new virtual keyboard with a keymap of its own for every
        # call; an X client must fetch each new keymap from XWayland, and a key arriving
        # before it has done so is read with the previous keymap: keys were lost or turned
        # into other keys, Alt+F4 among them.
        self.through_xwayland = name.endswith("xwayland")
        # A user's keyboard stays while the session runs; wtype's come and go with each
        # call, and a program whose seat has lost its last keyboard counts its window as
        # no longer active. One virtual keyboard held for the whole run, as a real one.
        self.held_keyboard = subprocess.Popen(["wtype", "-s", "3600000"], stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)

    def close(self):
        self.held_keyboard.kill()
        self.held_keyboard.wait(5)

    def _tree(self):
        return json.loads(run("swaymsg", "-t", "get_tree", "--raw"))

    def _leaves(self, node):
        for key in ("nodes", "floating_nodes"):
            for child in node.get(key, []):
                if not child.get("nodes") and not child.get("floating_nodes") and child.get("type") in (
                        "con", "floating_con"):
                    yield child
                else:
                    yield from self._leaves(child)

    def windows(self, title):
        found = []
        for node in self._leaves(self._tree()):
            if node.get("name") != title or not node.get("visible", True):
                continue
            rect, inner = node["rect"], node["window_rect"]
            left = inner["x"]
            top = inner["y"]
            right = rect["width"] - inner["width"] - left
            bottom = rect["height"] - inner["height"] - top
            props = node.get("window_properties") or {}
            found.append(Window(
                ident=str(node["id"]), title=title,
                x=rect["x"] + inner["x"], y=rect["y"] + inner["y"],
                width=inner["width"], height=inner["height"],
                active=node.get("focused", False), minimised=False,
                frame=(left, right, top, bottom),
                transient_for=str(props.get("transient_for") or ""),
                extra={"outer": (rect["width"], rect["height"]), "border": node.get("border"),
                       "shell": node.get("shell"), "deco": node.get("deco_rect", {}).get("height", 0),
                       "urgent": node.get("urgent", False), "floating": node.get("type") == "floating_con"}))
        return found

    def stacking(self):
        """Floating windows from the bottom up: sway keeps them in stacking order."""
        order = []

        def visit(node):
            for child in node.get("floating_nodes", []):
                order.append(str(child["id"]))
            for child in node.get("nodes", []):
                visit(child)
        visit(self._tree())
        return order

    def keys(self, *keys):
        if self.through_xwayland:
            run("xdotool", "key", "--clearmodifiers", "--delay", "40", *keys)
            return
        for key in keys:
            *modifiers, name = key.split("+")
            command = ["wtype"]
            for m in modifiers:
                command += ["-M", {"ctrl": "ctrl", "alt": "alt", "shift": "shift", "super": "logo"}[m]]
            # Each wtype is a new virtual keyboard with a keymap of its own: the compositor
            # tells the program a keyboard came, and the program asks for it; a key sent
            # before then is lost (a lone Escape sent at once never arrived), and a key sent
            # at once after the modifiers arrived without them (Alt+F4 as F4). A pause first
            # lets the program take the keyboard and the modifiers settle; one after the key
            # lets its release arrive before the keyboard goes.
            command += ["-s", "200", "-P", name, "-s", "50", "-p", name]
            for m in reversed(modifiers):
                command += ["-m", {"ctrl": "ctrl", "alt": "alt", "shift": "shift", "super": "logo"}[m]]
            command += ["-s", "50"]
            run(*command)
            time.sleep(0.05)

    def type(self, text):
        if self.through_xwayland:
            run("xdotool", "type", "--clearmodifiers", "--delay", "40", text)
            return
        # As for keys: a pause for the program to take the new keyboard before the first
        # letter, one for the last release before the keyboard goes.
        if text.startswith("-"):
            raise DesktopError(f"cannot type \"{text}\" after a pause: it reads as an option")
        run("wtype", "-d", "40", "-s", "200", text, "-s", "50")

    def _cursor(self, *words):
        run("swaymsg", "seat", "-", "cursor", *words)

    def click(self, x, y, button=1):
        self._cursor("set", str(x), str(y))
        time.sleep(0.1)
        self._cursor("press", f"button{button}")
        time.sleep(0.05)
        self._cursor("release", f"button{button}")

    def drag(self, x, y, dx, dy):
        self._cursor("set", str(x), str(y))
        time.sleep(0.1)
        self._cursor("press", "button1")
        time.sleep(0.3)
        # A hand's first pixel of motion, which starts the move, then the rest of the way.
        self._cursor("move", "1", "1")
        time.sleep(0.5)
        steps = 10
        for i in range(1, steps + 1):
            self._cursor("move", str(dx * i // steps - dx * (i - 1) // steps - (1 if i == 1 else 0)),
                         str(dy * i // steps - dy * (i - 1) // steps - (1 if i == 1 else 0)))
            time.sleep(0.05)
        time.sleep(0.3)
        self._cursor("release", "button1")

    def close_by_session(self, window):
        run("swaymsg", f"[con_id={window.ident}]", "kill")

    def restore(self, window):
        run("swaymsg", f"[con_id={window.ident}]", "focus")

    def screenshot(self, path):
        run("grim", path, timeout=20)


def desktop_for(kind, name):
    if kind == "x11":
        return X11Desktop(name)
    if kind == "sway":
        return SwayDesktop(name)
    raise DesktopError(f"no desktop kind {kind}")


def environment_for_program(base, platform):
    env = dict(base)
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    else:
        env.pop("QT_QPA_PLATFORM", None)
    return env

