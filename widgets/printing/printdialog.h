#pragma once
// PrintDialog1 as the program's own dialog, where the system's print dialog would ask a
// print service that may not answer on the window's thread (Qt's print dialog on Linux asks
// CUPS there, as it shows and whenever another printer is picked, and waits for it without
// end). It offers the choice of the printer with its properties (the options of its queue),
// the number of copies and their collation, and always prints the whole document, first
// page first; it has no box for printing to a file. Everything it shows of the printers was
// asked of the print service off the window's thread (printerdetails.h), and is shown as
// plain text.

#include "widgets/printing/printerchoicedialog.h"

class QCheckBox;
class QSpinBox;

class PrintDialog : public PrinterChoiceDialog
{
    Q_OBJECT
public:
    // `offer`, `current`, `queueOptions`: as for PrinterChoiceDialog.
    PrintDialog(const PrintersOnOffer &offer, const QPrinter &current, JobOptions queueOptions, QWidget *parent);
    ~PrintDialog() override;

    // The number of copies and their collation chosen.
    int copies() const;
    bool collate() const;

private:
    void showSettings() override;

    QSpinBox *m_copies = nullptr;
    QCheckBox *m_collate = nullptr;
};
