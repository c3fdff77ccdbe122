#pragma once
// The names that assistive technology (a screen reader) announces for the controls of the
// main window. An input is read out by its label, "Teneur en Nicotine par cigarette (mg)",
// rather than as a bare "edit"; a figure of page 1 by its row and its group, "La Nicotine
// par jour (mg)". Buttons, check boxes and radio buttons already carry their own caption,
// which Qt reads out without the "&" of the accelerator, and their hint as description.

class TfrmVolutrix;

// Names every input, answer box, read-only box, scale and spin control of the window from
// the label that the user sees beside it, and makes each such label the control's buddy.
void NameControlsForAssistiveTechnology(TfrmVolutrix &window);
