#pragma once
// A picture of the program's resources at the density of the screen. On a screen scaled
// by 2 (a high-density display, or QT_SCALE_FACTOR=2) ":/banner.png" is drawn from its
// twice-as-dense variant ":/banner@2x.png", so that it stays sharp instead of being blown
// up; at 150 % it is drawn from that variant made smaller. QIcon finds such variants by
// itself; a QPixmap loaded by its name does not.

#include <QIcon>
#include <QPixmap>
#include <QString>

// The picture at its own size in device-independent pixels (the size of `resource`),
// with as many device pixels as the screen has.
QPixmap ScreenPicture(const QString &resource);

// The program's icon, for the windows' icons: every picture of it (16 and 32 pixels and
// their twice-as-dense variants) at its own size, so that the system takes a larger one
// made smaller, never a smaller one blown up, at whatever size it asks for (48 pixels for
// the taskbar at 150 %).
QIcon ProgramIcon();
