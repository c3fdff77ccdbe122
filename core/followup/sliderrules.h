#pragma once
// The arithmetic of the scale slider: a whole value from 0 to 100, steps that land on
// the tens, and the value of a thumb dragged along a track of any length.

// The range of every follow-up scale, in tenths of a point: the slider's, its spin
// control's and the scale rows' all come from here.
inline constexpr int SliderMinimum = 0;
inline constexpr int SliderMaximum = 100;

// `value` held within 0..100.
int SliderHeld(long long value);

// value / 10 rounded to the nearest whole number, halves to even (15 → 2, 25 → 2).
int SliderTens(int value);
// A step up: 10 × SliderTens(value) + 10, held within 0..100 (15 → 30, 13 → 20).
int SliderStepUp(int value);
// A step down: 10 × SliderTens(value) − 10, held within 0..100 (15 → 10, 13 → 0).
int SliderStepDown(int value);

// The value of a thumb `offset` pixels from the start of a track `trackLength` pixels
// long: offset × 100 / trackLength rounded to the nearest whole number (halves to even),
// the offset held on the track.
int SliderValueAtOffset(int offset, int trackLength);
// Where the thumb of `value` lies on the track: value × trackLength / 100 to the nearest
// pixel, so that grabbing the thumb where it is drawn gives its value back.
int SliderOffsetOfValue(int value, int trackLength);
