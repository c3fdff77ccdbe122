#pragma once
// The settings of a printer: a second QPrinter with the settings of a first (what a dialog
// edits, so that the first stays as it is until the dialog is confirmed), the rule that a
// job is always the whole document in order, and the options a job is handed over with.

#include "platform/desktop/printqueues.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>

#include <memory>

// The system's printer `info` with its own settings (paper, copies, ...), as a new run of the
// program would have it.
std::unique_ptr<QPrinter> PrinterWithItsOwnSettings(const QPrinterInfo &info);

// Every setting of `printer` in a new QPrinter, the options left by Qt's print dialog
// included.
std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter &printer);

// The CUPS options that Qt's print dialog leaves in a printer (its "Propriétés": pages per
// sheet, job options, the printer's advanced options), as name, value, name, value...
QStringList DialogCupsOptions(const QPrinter &printer);
void SetDialogCupsOptions(QPrinter &printer, const QStringList &options);

// Takes out of the printer whatever would cut a job or change the order of its pages: a
// page range, odd or even pages only, the last page first. Every job is the whole
// document, first page first.
void KeepWholeDocument(QPrinter &printer);

// Gives the printer no margin of the program's own: its page is the printable area the
// printer reports for its paper and orientation, (0, 0) at the area's top-left corner.
void UsePrintableArea(QPrinter &printer);

// True for an option that would cut a job or reorder its pages.
bool CutsOrReordersJob(const QByteArray &option);

// The options a job on `printer` is handed over with: paper, copies, collation, sides and
// orientation from the printer's settings, then the queue's own options chosen for it, then
// those of Qt's print dialog; a later value of an option replaces an earlier one, and no
// option that cuts or reorders the job is kept.
JobOptions JobOptionsFor(const QPrinter &printer, const JobOptions &queueOptions);
