#include "widgets/printing/wholedocumentprintdialog.h"

#include "platform/desktop/desktop.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPrinter>
#include <QSpinBox>

WholeDocumentPrintDialog::WholeDocumentPrintDialog(QPrinter *printer, QWidget *parent)
    : QPrintDialog(printer, parent), m_openedFor(printer->printerName()), m_copiesOfOpenedFor(printer->copyCount())
{
    setObjectName(QStringLiteral("PrintDialog1"));
    // All pages, no page numbers, no selection, no printing to a file.
    setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    setPrintRange(QAbstractPrintDialog::AllPages);
}

void WholeDocumentPrintDialog::setVisible(bool visible)
{
    // Qt shows its range controls each time the dialog is shown; they go after that.
    QPrintDialog::setVisible(visible);
    if (!visible)
        return;
    // "Toutes les pages" checked, the page set at all pages, the order first page first:
    // what the dialog then gives the printer on confirming. The controls themselves go.
    if (auto *all = findChild<QAbstractButton *>(QStringLiteral("printAll")))
        all->setChecked(true);
    if (auto *pageSet = findChild<QComboBox *>(QStringLiteral("pageSetCombo")))
        pageSet->setCurrentIndex(0);
    if (auto *reverse = findChild<QAbstractButton *>(QStringLiteral("reverse")))
        reverse->setChecked(false);
    for (const char *name : {"gbPrintRange", "pageSetCombo", "pageSetLabel", "reverse"})
        if (auto *control = findChild<QWidget *>(QString::fromLatin1(name)))
            control->hide();
    // Qt's list of printers exists once the dialog has been shown.
    if (auto *printers = findChild<QComboBox *>(QStringLiteral("printers")); printers && !m_listWatched) {
        connect(printers, &QComboBox::currentTextChanged, this, &WholeDocumentPrintDialog::showCopiesOf);
        m_listWatched = true;
    }
}

int WholeDocumentPrintDialog::exec()
{
    return ExecPrintDialogWithoutFileBox([this] { return QPrintDialog::exec(); });
}

void WholeDocumentPrintDialog::showCopiesOf(const QString &printer)
{
    if (auto *copies = findChild<QSpinBox *>(QStringLiteral("copies")))
        copies->setValue(printer == m_openedFor ? m_copiesOfOpenedFor : 1);
}
