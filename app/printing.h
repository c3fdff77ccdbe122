#pragma once
// Printing: the print dialog shown before every print, and PrintLines, which prints a
// list of text lines in one font as one job on the current printer.

#include <QFont>
#include <QList>
#include <QStringList>

class QWidget;

// Shows the print dialog PrintDialog1 for the current printer, modal over `parent`.
// Returns true when the user confirms it; the chosen printer and settings then become
// current. Raises VolutrixError ("Aucune imprimante par défaut sélectionnée", ...) before
// showing anything when there is no usable printer.
bool PrintDialog1Execute(QWidget *parent);

// Prints `lines` from the top of the first page down, in `font` (its size in points
// kept), as one job on the current printer. Raises VolutrixError on failure.
void PrintLines(const QStringList &lines, const QFont &font);

// What tests use instead of a printer and a user.
struct PrintScript
{
    QList<bool> dialogAnswers;    // next answers of PrintDialog1Execute, first first
    bool capture = false;         // PrintLines records its job instead of printing
    QList<QStringList> printed;   // the lines of every job recorded
    QList<QFont> fonts;           // the font of every job recorded
};
PrintScript &printScript();
