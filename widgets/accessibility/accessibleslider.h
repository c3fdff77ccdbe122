#pragma once
// What assistive technology learns of a scale slider (RxSlider, a widget of its own
// drawing): that it is a slider, its value from 0 to 100 and every change of that value,
// as for the platform's own sliders.

class QAccessibleInterface;
class RxSlider;

// The interface a screen reader reads the slider through (see InstallAccessibleInterfaces).
QAccessibleInterface *NewAccessibleScaleSlider(RxSlider *slider);

// Tells assistive technology of every change of the slider's value.
void AnnounceScaleValues(RxSlider *slider);
