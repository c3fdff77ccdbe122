#pragma once
// What assistive technology learns of a scale slider (RxSlider, a widget of its own
// drawing): that it is a slider, its value from 0 to 100 and every change of that value,
// as for the platform's own sliders.

class RxSlider;

// Makes every RxSlider appear to assistive technology as a slider with a value; the
// first call installs the interface for the whole program.
void AnnounceScaleValues(RxSlider *slider);
