#pragma once
// Printing: the print dialog shown before every print, the printer setup dialog, and
// PrintLines, which prints a list of text lines in one font as one job on the current
// printer.
//
// The current printer is the printer every job goes to, with its settings (paper,
// orientation, copies). It is the system's default printer until a confirmed dialog
// replaces it, and lasts until the program ends.

#include "widgets/printing/printservice.h"

#include "platform/desktop/printqueues.h"

#include <QFont>
#include <QList>
#include <QStringList>

class QPrinter;
class QWidget;

// Shows the print dialog PrintDialog1 for the current printer, modal over `parent`: the
// program's own where the print service may not answer (printdialog.h), the system's own
// elsewhere. Returns true when the user confirms it; the chosen printer and settings
// (copies and collation included) then become current. Cancelled or closed, it changes
// nothing. It offers no page range, page set or reversed order: a job is always the whole
// document. Before showing anything it asks the print service for the printers, the window
// live meanwhile (printerdetails.h), and raises VolutrixError when the service cannot be
// used ("Le service d'impression ne répond pas", ...), when there is no usable printer
// ("Aucune imprimante par défaut sélectionnée"), or when the current printer, chosen
// earlier, no longer exists ("L'impression n'a pas été transmise : l'imprimante « X »
// n'existe plus": the printer chosen is never replaced by another on the program's own); it
// returns false when the program quits meanwhile. It raises "Impression en cours" when it
// is confirmed while a job is being printed.
bool PrintDialog1Execute(QWidget *parent);

// Shows the printer setup dialog PrinterSetupDialog1 (printer, paper, orientation, the
// printer's properties) for the current printer, modal over `parent`. Confirming makes the
// choice current; cancelling changes nothing. A current printer that no longer exists is
// shown as such, for another to be chosen. Same errors as PrintDialog1Execute otherwise.
bool PrinterSetupDialog1Execute(QWidget *parent);

// Prints `lines` from the top of the first page down, in `font` (its size in points
// kept), as one job on the current printer, on its printable area with no margin of its
// own. The job is handed to the print service with the window live. Raises VolutrixError
// on failure, a queue that does not take the job included; a job interrupted by an error
// is still closed, so what was printed is sent.
void PrintLines(const QStringList &lines, const QFont &font);

// The current printer, made from the system's default printer on first use (asked of the
// print service with the window live). Raises "Aucune imprimante par défaut sélectionnée"
// when there is none.
QPrinter &CurrentPrinter();
// Forgets the current printer, as a new run of the program would.
void ForgetCurrentPrinter();
// True from the opening of a job to its end.
bool PrintJobInProgress();
