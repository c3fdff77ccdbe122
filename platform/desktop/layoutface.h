#pragma once
// The face the windows were laid out in, "MS Sans Serif" 11 pixels high on 13-pixel lines,
// and the installed face that stands in for it where the system lacks it and its twin
// (desktop.h): the nearest sans-serif face by its metrics.

#include <QString>

// The height of the windows' font as laid out, in pixels, and of the lines it was laid out
// on: the one-line labels are as high as such a line.
inline constexpr int LayoutFontPixels = 11;
inline constexpr int LayoutLinePixels = 13;

// Whether the system has `family`, as the windows would ask for it (desktop_linux.cpp,
// desktop_windows.cpp).
bool FamilyInstalled(const QString &family);

// Of the sans-serif families this system has, the one nearest to the layout face: its
// text at 11 pixels nearest in width, its lines no higher (or least higher) than 13
// pixels. The system's default sans-serif family when it has none of those known.
QString NearestSansSerifFamily();
