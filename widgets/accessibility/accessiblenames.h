#pragma once
// The names that assistive technology (a screen reader) announces for the controls of the
// pages, taken from what the user sees beside them. An input is read out by its label,
// "Teneur en Nicotine par cigarette (mg)", rather than as a bare "edit"; a figure of page 1
// by its row and its group, "La Nicotine par jour (mg)". Buttons, check boxes and radio
// buttons already carry their own caption, which Qt reads out without the "&" of the
// accelerator, and their hint as description. Each page names its own controls with these.

#include <QString>

class QLabel;
class QWidget;

// A label's text as a name: no accelerator mark, no closing ":" or ";" with its blanks.
QString SpokenText(QString text);

// `control` named by the label on its left, as the user reads the line. The label becomes
// the control's buddy: the link a screen reader follows, and where the label's
// accelerator, if it had one, would send the focus.
void NameByLabel(QWidget *control, QLabel *label);

// A figure named by the label of its row (the period) and the title of its group box (the
// quantity and its unit): "La Nicotine (mg)" and "Par jour" give "La Nicotine par jour (mg)".
void NameFigure(QWidget *figure, QLabel *rowLabel);

// A label that shows the value of a row, named by the row and its value as the user reads
// the line: "Besoin du geste : 2,5"; while it shows nothing, by the row alone, "Besoin du
// geste". Named again whenever its text changes.
void NameValueLabel(QLabel *value, QLabel *rowCaption);

// `control` named by the title of the group box it fills.
void NameByGroup(QWidget *control);

// The caption of the tab that shows `page`; empty when it is in no tab.
QString TabCaptionOf(const QWidget *page);
