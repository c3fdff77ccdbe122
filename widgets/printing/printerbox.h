#pragma once
// The "Imprimante" group of the printing dialogs: the printer's name in the list of the
// system's printers, its "Propriétés..." and what the system says of it (state, type,
// place, comment).
//
// What the system says of a printer comes from the print server or from the printer's own
// description, written by whoever runs them: it is shown as plain text, never as markup (a
// picture named in markup would be read from whatever file it names, a pipe or a device
// included).

#include <QGroupBox>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
struct PrinterDetails;

class PrinterBox : public QGroupBox
{
    Q_OBJECT
public:
    // `names`: the system's printers, as the list offers them.
    PrinterBox(const QStringList &names, QWidget *parent);

    // Shows `printer` as the one chosen: its name in the list (added to it when the system
    // no longer has it) and what the system says of it.
    void showPrinter(const PrinterDetails &printer);

    QPushButton *propertiesButton() const { return m_properties; }

signals:
    // Another name was picked in the list.
    void picked(const QString &name);

private:
    QComboBox *m_printers = nullptr;
    QPushButton *m_properties = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_type = nullptr;
    QLabel *m_where = nullptr;
    QLabel *m_comment = nullptr;
};
