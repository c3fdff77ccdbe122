#pragma once
// The program's own widgets as assistive technology sees them: the scale sliders and
// their spin controls are given the interfaces of a slider and of a spin control.
//
// A screen reader's bridge keeps the first interface it was given for each widget, and
// it asks for one as soon as a widget is created, named or shown while the screen reader
// runs. So this must run before the first of these widgets is created; later calls do
// nothing.
void InstallAccessibleInterfaces();
