#pragma once
// What assistive technology learns of the spin control of a scale (UpDown, two arrows of
// its own drawing): that it is a spin control, its position from 0 to 100, and the
// actions "increase" and "decrease", which click its ">" and "<" arrows.

class QAccessibleInterface;
class UpDown;

// The interface a screen reader reads the spin control through (see
// InstallAccessibleInterfaces).
QAccessibleInterface *NewAccessibleSpinControl(UpDown *spin);

// Tells assistive technology of every move of the position by a click.
void AnnounceSpinPositions(UpDown *spin);
