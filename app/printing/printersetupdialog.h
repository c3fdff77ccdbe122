#pragma once
// PrinterSetupDialog1: the printer setup dialog. It offers the choice of the printer, the
// paper, the orientation and the printer's own properties, and edits a copy of the
// current printer, so that cancelling leaves the current printer as it was.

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
    PrinterSetupDialog(const QPrinter &current, QWidget *parent);
    ~PrinterSetupDialog() override;

    // The choice, read when the dialog is confirmed.
    QString printerName() const;
    QPageLayout pageLayout() const;

private:
    void choosePrinter(int index);
    void choosePaper(int index);
    void chooseOrientation();
    void showProperties();
    void showChoice();

    std::unique_ptr<QPrinter> m_choice;
    QComboBox *m_printers = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_where = nullptr;
    QLabel *m_comment = nullptr;
    QComboBox *m_paper = nullptr;
    QRadioButton *m_portrait = nullptr;
    QRadioButton *m_landscape = nullptr;
};
