#pragma once
// PrintDialog1: Qt's print dialog as the program shows it. It prints the whole document,
// first page first: on a CUPS printer Qt's dialog offers a page range, odd or even pages
// and the last page first even when the program asks for all pages; here they are not
// shown, and left at all pages in order. Another printer picked in its list brings its own
// number of copies, one; the printer it was opened for brings back its own. On Windows it is
// the system's own dialog, where Qt greys out the page numbers and the selection but only
// greys out the box for printing to a file: that box is not shown.

#include <QPrintDialog>

class WholeDocumentPrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    WholeDocumentPrintDialog(QPrinter *printer, QWidget *parent);

    void setVisible(bool visible) override;
    int exec() override;

private:
    void showCopiesOf(const QString &printer);

    QString m_openedFor; // the printer the dialog was opened for, and its copies
    int m_copiesOfOpenedFor = 1;
    bool m_listWatched = false;
};
