#pragma once
// PrinterSetupDialog1: the printer setup dialog. It offers the choice of the printer, the
// paper, the orientation and the printer's own options ("Propriétés...", where the system
// can list them), and edits a copy of the current printer, so that cancelling leaves the
// current printer as it was.

#include "platform/printqueues.h"

#include <QDialog>
#include <QPageLayout>
#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QRadioButton;

class PrinterSetupDialog : public QDialog
{
    Q_OBJECT
public:
    // `queueOptions`: the queue's own options already chosen for the current printer.
    PrinterSetupDialog(const QPrinter &current, JobOptions queueOptions, QWidget *parent);
    ~PrinterSetupDialog() override;

    // The choice, read when the dialog is confirmed: the printer with its settings, and the
    // queue's own options chosen for it.
    QString printerName() const;
    QPageLayout pageLayout() const;
    std::unique_ptr<QPrinter> takeChoice();
    JobOptions queueOptions() const { return m_queueOptions; }

private:
    void choosePrinter(int index);
    void choosePaper(int index);
    void chooseOrientation();
    void showProperties();
    void showChoice();

    const QPrinter &m_current;
    const JobOptions m_currentQueueOptions;
    std::unique_ptr<QPrinter> m_choice;
    JobOptions m_queueOptions;
    QComboBox *m_printers = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_where = nullptr;
    QLabel *m_comment = nullptr;
    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
};
