// The Windows program's printing under Wine, through the system's own print dialog and
// Qt's Windows print support to the printers Wine gets from CUPS. Run by the Linux side
// (tst_printingthroughwine.cpp), which starts the CUPS scheduler with its queues: "PDF",
// the default, writing PDF files that the Linux side reads back and compares with the
// Linux program's print, and "Accueil", refusing jobs.
//
// Here: what the system's dialog offers (copies and collation, all pages and no page
// range or selection, no box for printing to a file), the patient sheet and the advice
// confirmed on "PDF", what cancelling leaves (the current printer and its copies), and
// the error box of the queue that refuses the job.
#include "widgets/printing/printing.h"

#include "tests/support/fixture.h"

#include "printedconsultation.h"
#include "systemprintdialog.h"

#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace {

const QString DefaultPrinter = u"PDF"_s;
const QString RefusingPrinter = u"Accueil"_s;

} // namespace

class TestPrintingWindows : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != u"windows"_s)
            QSKIP("the system's print dialog needs the windows platform");
        QCOMPARE(QPrinterInfo::defaultPrinterName(), DefaultPrinter);
        QVERIFY2(QPrinterInfo::availablePrinterNames().contains(RefusingPrinter),
                 qPrintable(QPrinterInfo::availablePrinterNames().join(u", "_s)));
    }

    // Each test is a fresh run of the program: the current printer is the default.
    void init() { startAsNewRun(); }

    void cleanup() { stopWindow(); }

    // Done first: the Linux side takes the first two jobs of "PDF" for the sheet and the
    // advice.
    void theSheetIsPrintedOnTheDefaultPrinter()
    {
        struct Offered
        {
            bool copies = false, collation = false, allPages = false, pageRange = true, selection = true,
                 printToFile = true;
        } offered;
        SystemPrintDialog dialog([&](HWND box) {
            offered.copies = SystemPrintDialog::shown(box, edt3) && SystemPrintDialog::enabled(box, edt3);
            offered.collation = SystemPrintDialog::shown(box, chx2);
            offered.allPages = SystemPrintDialog::checked(box, rad1);
            offered.pageRange = SystemPrintDialog::enabled(box, rad3) || SystemPrintDialog::enabled(box, edt1);
            offered.selection = SystemPrintDialog::enabled(box, rad2);
            offered.printToFile = SystemPrintDialog::shown(box, chx1);
            screenshot(SystemPrintDialog::picture(box), u"print-dialog"_s);
            SystemPrintDialog::press(box, IDOK);
        });
        PrintTheSheet(window());
        QVERIFY2(dialog.answered(), "the system's print dialog did not show");
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY2(offered.copies, "no number of copies");
        QVERIFY2(offered.collation, "no collation");
        QVERIFY2(offered.allPages, "all pages are not chosen");
        QVERIFY2(!offered.pageRange, "a page range is offered");
        QVERIFY2(!offered.selection, "the selection is offered");
        QVERIFY2(!offered.printToFile, "a box for printing to a file shows");
        QCOMPARE(CurrentPrinter().printerName(), DefaultPrinter);
        // The job is drawn from the top-left corner of the printable area: no margin of the
        // program's own.
        QPageLayout layout = CurrentPrinter().pageLayout();
        layout.setUnits(QPageLayout::Point);
        // The Linux side reads the resolution from this line.
        qInfo("printer resolution %d dpi, page %s, margins %g %g pt, printable from %g %g pt",
              CurrentPrinter().resolution(), qPrintable(layout.pageSize().key()), layout.margins().left(),
              layout.margins().top(), layout.minimumMargins().left(), layout.minimumMargins().top());
        QCOMPARE(layout.margins(), layout.minimumMargins());
    }

    void theAdviceIsPrintedOnTheDefaultPrinter()
    {
        SystemPrintDialog dialog([](HWND box) { SystemPrintDialog::press(box, IDOK); });
        PrintTheAdvice(window());
        QVERIFY2(dialog.answered(), "the system's print dialog did not show");
        QCOMPARE(takeErrors(), QStringList());
    }

    void cancellingLeavesTheCurrentPrinter()
    {
        bool chosen = false;
        SystemPrintDialog dialog([&](HWND box) {
            chosen = SystemPrintDialog::choosePrinter(box, RefusingPrinter);
            SystemPrintDialog::typeCopies(box, 3);
            SystemPrintDialog::press(box, IDCANCEL);
        });
        PrintTheSheet(window());
        QVERIFY(dialog.answered());
        QVERIFY(chosen);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().printerName(), DefaultPrinter);
        QCOMPARE(CurrentPrinter().copyCount(), 1);
    }

    void aQueueRefusingTheJobGivesTheErrorBox()
    {
        bool chosen = false;
        SystemPrintDialog dialog([&](HWND box) {
            chosen = SystemPrintDialog::choosePrinter(box, RefusingPrinter);
            SystemPrintDialog::typeCopies(box, 2);
            SystemPrintDialog::press(box, IDOK);
        });
        PrintTheAdvice(window());
        QVERIFY(dialog.answered());
        QVERIFY(chosen);
        QCOMPARE(takeErrors(),
                 QStringList {u"L'impression n'a pas été transmise : l'imprimante « Accueil » n'a pas "
                              u"accepté le document."_s});
        // The confirmed dialog made its choice current, copies included.
        QCOMPARE(CurrentPrinter().printerName(), RefusingPrinter);
        QCOMPARE(CurrentPrinter().copyCount(), 2);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestPrintingWindows)
#include "tst_printingwindows.moc"
