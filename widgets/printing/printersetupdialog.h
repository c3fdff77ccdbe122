#pragma once
// PrinterSetupDialog1: the printer setup dialog. It offers the choice of the printer, the
// paper, the orientation and the printer's own options ("Propriétés...", where the system
// can list them). The current printer is left as it is until the caller reads the choice of
// a confirmed dialog.

#include "widgets/printing/printerchoicedialog.h"

#include <QPageLayout>

class QComboBox;
class QRadioButton;

class PrinterSetupDialog : public PrinterChoiceDialog
{
    Q_OBJECT
public:
    // `offer`, `current`, `queueOptions`: as for PrinterChoiceDialog.
    PrinterSetupDialog(const PrintersOnOffer &offer, const QPrinter &current, JobOptions queueOptions, QWidget *parent);
    ~PrinterSetupDialog() override;

    // The paper and orientation chosen.
    QPageSize pageSize() const { return m_pageSize; }
    QPageLayout::Orientation orientation() const { return m_orientation; }

private:
    void showSettings() override;
    void choosePaper(int index);
    void chooseOrientation();

    QPageSize m_pageSize;
    QPageLayout::Orientation m_orientation = QPageLayout::Portrait;
    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
};
