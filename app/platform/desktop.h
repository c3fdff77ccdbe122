#pragma once
// What the program asks of the desktop: the default sound, the notice that the user's
// regional settings changed, the fonts the windows were laid out in, and the working
// folder. One small interface, one implementation for each system, chosen by the build:
// desktop_linux.cpp and desktop_windows.cpp.

#include <functional>

// Plays the system's default sound (Linux: the desktop's bell; Windows: MessageBeep).
void PlayDefaultSound();

// Calls `changed` on the user-interface thread each time the system announces that the
// user's regional settings have changed (Linux: Qt's locale-change event; Windows: the
// WM_SETTINGCHANGE message for "intl"). Needs the application object; lasts as long as it.
void WatchRegionalSettings(std::function<void()> changed);

// Makes the face "MS Sans Serif" of the layouts resolve to the font with the nearest
// metrics where the system has no such font (Linux: Liberation Sans); Windows has its own.
void SubstituteLayoutFonts();

// Moves the program into the user's working folder, where it reads and writes its files,
// making the folder with the default advice when the folder itself is new. On Linux the
// launcher does this before the program starts; on Windows, where the program is started
// from its install folder, the program does it (the folder "Volutrix" in the user's
// documents, the default advice from the program's own folder).
void EnterWorkingFolder();
