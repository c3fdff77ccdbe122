#pragma once
// PrintDialog1: Qt's print dialog as the program shows it. It prints the whole document,
// first page first: on a CUPS printer Qt's dialog offers a page range, odd or even pages
// and the last page first even when the program asks for all pages; here they are not
// shown, and left at all pages in order. On Windows it is the system's own dialog, where Qt
// greys out the page numbers and the selection but only greys out the box for printing to
// a file: that box is not shown.

#include <QPrintDialog>

class WholeDocumentPrintDialog : public QPrintDialog
{
    Q_OBJECT
public:
    WholeDocumentPrintDialog(QPrinter *printer, QWidget *parent);

    void setVisible(bool visible) override;
#ifdef Q_OS_WIN
    int exec() override;
#endif
};
