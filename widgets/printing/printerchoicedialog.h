#pragma once
// What the printer setup dialog and the program's print dialog share: the choice of the
// printer among the system's, with the options of its queue ("Propriétés...", where the
// system lists them). The dialog opens on the current printer; another printer picked
// brings its own settings, asked of the print service with the window live
// (printerdetails.h); the current printer picked again brings back its own. Nothing changes
// until the caller reads the choice of a confirmed dialog.

#include "widgets/printing/printerdetails.h"

#include "platform/desktop/printqueues.h"

#include <QDialog>

#include <memory>

class PrinterBox;
class QPrinter;

class PrinterChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    ~PrinterChoiceDialog() override;

    // The choice, read when the dialog is confirmed.
    QString printerName() const { return m_chosen.name; }
    // Whether the printer chosen is the current one.
    bool keepsCurrentPrinter() const;
    // Another printer chosen: that printer with its own settings; none when the current one
    // is kept.
    std::shared_ptr<QPrinter> otherPrinter() const;
    // The options of the queue chosen for it.
    JobOptions queueOptions() const { return m_queueOptions; }

protected:
    // `offer`: the system's printers, with the current printer as it now stands (it may no
    // longer exist); `current`: the current printer, left as it is; `currentQueueOptions`:
    // the options of its queue chosen so far.
    PrinterChoiceDialog(const PrintersOnOffer &offer, const QPrinter &current, JobOptions currentQueueOptions,
                        QWidget *parent);

    PrinterBox *printerBox() const { return m_box; }
    const PrinterDetails &chosen() const { return m_chosen; }
    // The printer whose settings the dialog shows: the current one, or another one's own.
    const QPrinter &settingsShown() const;
    // Shows the settings of the printer chosen, once another is picked (and at first).
    virtual void showSettings() = 0;

private:
    void pick(const QString &name);
    void showProperties();

    const QPrinter &m_current;
    const PrinterDetails m_currentDetails;
    const JobOptions m_currentQueueOptions;
    PrinterDetails m_chosen;
    JobOptions m_queueOptions;
    PrinterBox *m_box = nullptr;
};
