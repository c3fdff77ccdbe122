#pragma once
// What the program asks of the window manager where Qt's own view of it falls short: whether
// one runs at all, where it really put a window, the frame it will put around a window not
// shown yet, and a move of a window by the keyboard. One implementation for each system, chosen by the build:
// windowmanager_linux.cpp (X11 through Qt's xcb platform; Wayland and the offscreen platform
// answer as "nothing to mend") and windowmanager_windows.cpp (the system keeps Qt's view
// right: nothing to mend).

#include <QMargins>

#include <optional>

class QWidget;

// Whether a window manager manages the program's windows, and so gives a window the
// keyboard focus when it shows it. X11: the root window names a live window manager in
// _NET_SUPPORTING_WM_CHECK. True where the question does not arise.
bool WindowManagerRuns();

// Makes Qt's idea of where a shown top-level window is agree with the display server's. A
// window manager that places a window while mapping it can leave Qt believing an older
// position (X11: Openbox, now and then), and every pop-up (menus, lists, context menus) is
// placed from that belief. Nothing to do where Qt's view is right.
void TakePositionFromTheServer(QWidget &window);

// The frame the window manager will put around a top-level window that is created but not
// shown yet, asked for before it is shown (X11: _NET_REQUEST_FRAME_EXTENTS, answered within a
// short wait), so that the window can be placed by its frame from the start. nullopt where
// no answer comes or Qt already knows the frame.
std::optional<QMargins> FrameToCome(QWidget &window);

// Whether the window manager can move a window by the keyboard now, as StartKeyboardMove
// asks it to (X11: a window manager runs and lists _NET_WM_MOVERESIZE in _NET_SUPPORTED;
// Windows: always). False where nobody can (no window manager, one without that move,
// Wayland, the offscreen platform).
bool KeyboardMoveOffered();

// Hands a move of the window by the keyboard to the window manager, as the system menu's
// "&Déplacer" asks: the arrow keys move the window, Enter ends the move, Esc takes it
// back (X11: _NET_WM_MOVERESIZE_MOVE_KEYBOARD; Windows: the system's own keyboard move).
// False where nobody can move the window so (KeyboardMoveOffered).
bool StartKeyboardMove(QWidget &window);
