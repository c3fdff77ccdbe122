#pragma once
// The read-only boxes in which a page shows what it worked out: figures, totals and their
// interpretations.

class QLineEdit;
class QString;

// Writes `text` into an output box. Writing the text the box shows already changes nothing;
// a new text shows from its first character, as a figure is read, also when it is longer
// than the box: a line edit given a text keeps its cursor, and so its view, at the end.
void ShowInOutputBox(QLineEdit &box, const QString &text);
