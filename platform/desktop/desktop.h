#pragma once
// What the program asks of the desktop: the default sound, the notice that the user's
// regional settings changed, the font the windows were laid out in, the print dialog, and
// the working folder. One small interface, one implementation for each system, chosen by
// the build: desktop_linux.cpp and desktop_windows.cpp (with printdialog_windows.cpp).

#include <QFont>
#include <QString>

#include <functional>

// Plays the system's default sound (Linux: the desktop's bell; Windows: MessageBeep).
void PlayDefaultSound();

// Calls `changed` on the user-interface thread each time the system announces that the
// user's regional settings have changed (Linux: Qt's locale-change event; Windows: the
// WM_SETTINGCHANGE message for "intl"). Needs the application object; lasts as long as it.
void WatchRegionalSettings(std::function<void()> changed);

// The family the windows are drawn in, 11 pixels high as they were laid out in "MS Sans
// Serif". Linux has no such font: the face is made to resolve to the one with the nearest
// metrics, Liberation Sans. Windows: the TrueType twin "Microsoft Sans Serif" where the
// system has it (every Windows since 2000): "MS Sans Serif" itself is a bitmap font,
// whose faces Qt knows by their full height (13 pixels for the 8-point face) and then asks
// for by their letters' height, which gives the 10-point face, 16 pixels high: every
// caption would be cut. Where the system lacks that twin, the installed sans-serif face
// nearest to it (NearestSansSerifFamily), which the window then fits to its layout.
QString LayoutFontFamily();

// The family the windows ask the font database for: on Linux the installed face that
// LayoutFontFamily() resolves to, named directly; elsewhere LayoutFontFamily() itself.
// A family that is not installed is looked up in vain at each size and style before its
// substitute is tried, and each failed look-up has fontconfig sort every installed font:
// the four faces of the first window paid 10 million instructions for it.
QString WindowFontFamily();

// Whether the system has the layout face's twin ("Microsoft Sans Serif" on Windows,
// Liberation Sans on Linux), in which every caption fits its control as laid out.
bool LayoutFaceInstalled();

// `font` with its letters narrowed to `percent` of their width, for a window whose captions
// would not fit otherwise. Linux: the font's stretch, which FreeType draws smoothly.
// Windows: the advance of each letter, since Qt narrows a stretched font there by whole
// pixels of its average letter (a fifth of its width at 11 pixels).
QFont NarrowerFont(const QFont &font, int percent);

// Runs `exec`, which shows the system's print dialog modally and returns its result, with
// the dialog's box for printing to a file hidden. Windows: the system's own dialog, where Qt
// only greys that box out; it is hidden when the dialog first shows. Linux: Qt draws the
// dialog itself, and the program sets its controls: `exec` runs as it is.
int ExecPrintDialogWithoutFileBox(const std::function<int()> &exec);

// Moves the program into the user's working folder, where it reads and writes its files,
// making the folder with the default advice when the folder itself is new. On Linux the
// launcher does this before the program starts; on Windows, where the program is started
// from its install folder, the program does it (the folder "Volutrix" in the user's
// documents, the default advice from the program's own folder).
void EnterWorkingFolder();
