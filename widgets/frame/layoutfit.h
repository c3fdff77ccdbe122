#pragma once
// The windows' font made to fit their fixed layout where it is not the face they were laid
// out in (platform/desktop/layoutface.h). The windows keep their size and the places of their
// controls, which the users know and the help book shows; it is the font that gives way,
// as little as it must: its lines are made no higher than the layout's (a smaller size),
// then its letters narrower (NarrowerFont) until every caption fits its control.

class QFont;
class QLabel;
class QWidget;

// The face the windows were laid out in, `pixels` high, neither bold nor italic: the font
// of what is printed as the windows show it.
QFont LayoutFont(int pixels);

// `font` (the application's) made to fit the fixed layout of `window`: as it is when every
// caption of the window fits its control, its lines the layout's, and its menu bar holds
// every menu; otherwise smaller where its lines are higher than the layout's, then with
// its letters narrowed just enough for every caption to fit.
QFont FontFittingLayout(const QFont &font, const QWidget &window);

// Makes the application's font the one fitting the layout of `window` and gives it at once
// to the windows already made, so that what measures their controls next (CondenseToFit)
// measures them in that font.
void FitApplicationFontToLayout(const QWidget &window);

// A label as wide as its place leaves it, its text drawn condensed just enough to fit (to
// 90 % of the face's own width at most) where the face runs wider than the one the window
// was laid out in.
void CondenseToFit(QLabel *label);
