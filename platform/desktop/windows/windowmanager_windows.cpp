// The window manager on Windows: the system places windows as asked and tells Qt at once,
// and Qt knows the frame of a window before showing it. Nothing to mend.
#include "platform/desktop/windowmanager.h"

#include <QWidget>

#include <windows.h>

bool WindowManagerRuns()
{
    return true;
}

void TakePositionFromTheServer(QWidget &) { }

std::optional<QMargins> FrameToCome(QWidget &)
{
    return std::nullopt;
}

bool KeyboardMoveOffered()
{
    return true;
}

bool StartKeyboardMove(QWidget &window)
{
    // The system's own move: the arrow keys move the window until Enter or Esc. Posted, so
    // that the move starts once the menu that chose it has closed.
    return PostMessageW(reinterpret_cast<HWND>(window.winId()), WM_SYSCOMMAND, SC_MOVE, 0) != 0;
}
