#pragma once
// The program's version as its texts show it. The number is the version given to project()
// in the top CMakeLists.txt, the one the Windows version resource, the installer and the
// Debian package show too; only version.cpp is compiled with it.

// The number alone: "1.0".
extern const char16_t VersionNumber[];
// The application title: taskbar text, caption of the window and of every error box, and
// the start of the last line of the patient sheet.
extern const char16_t ApplicationTitle[];
// The version under the product's name, in the banner of the first page and the About
// dialog.
extern const char16_t VersionText[];
