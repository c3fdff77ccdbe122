// The real print path: the patient sheet and other lines printed through QPrinter into a
// PDF, read back with pdftotext: the lines in order, at the left edge, the line spacing of
// the layout, the page breaks where the layout puts them.
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "core/consumption/patientsheet.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/jobmeasures.h"
#include "tests/support/pdfreadback.h"

#include <QPrinter>
#include <QProcess>
#include <QTimer>

namespace {

// Removes only the plain space U+0020, from its own copy of the text; a no-break space stays. A
// wrapped line may be cut at a blank that the PDF text no longer shows, so the pieces and the
// whole line are compared without blanks.
QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

// Each test starts its own window and picks its printer before it prints. Expected positions come
// from the job measures of the current printer, so no resolution or font size is fixed here.
class TestPrintingPdf : public GuiFixture
{
    Q_OBJECT

    QString pdfPath() const { return workingFolder() + QStringLiteral("/printed.pdf"); }

    // Points the current printer at a PDF file of the working folder, as a fresh run would
    // point it at the default printer.
    void printToPdf()
    {
        ForgetCurrentPrinter();
        // The order matters: the fresh script would wipe a PDF path set before it. For the same
        // reason a test sets its dialog answers after calling this.
        printScript() = PrintScript();
        printScript().pdfFile = pdfPath();
    }

private slots:
    // Qt Test runs this after a failed test too, so a PDF path or an unused dialog answer never
    // reaches the next test.
    void cleanup()
    {
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        stopWindow();
    }

    void patientSheetReadBack()
    {
        TfrmVolutrix *w = startWindow();
        const ConsumptionPageDriver page(w);
        printToPdf();
        // The leading zero is deliberate: the sheet must print the text as typed, "020", not the
        // number 20.
        page.ui().edNbrCigarPJ->setText(QStringLiteral("020"));
        dialogScript().typed = {QStringLiteral("DUPONT Jean-Éric")};
        printScript().dialogAnswers = {true};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(takeErrors(), QStringList());

        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        const JobMeasures m = measuresFor(CurrentPrinter(), ConsumptionPageDriver(w).patientSheet()->font());
        qInfo("printer %d dpi, job font %d dots high, line spacing %d dots = %.3f pt, page %d dots, %d lines a page",
              m.dpi, m.metrics.height(), m.lineDots, m.lineSpacing, m.pageDots, m.linesPerPage);

        // The sheet's lines, as printed lines: a blank line shows nothing; the first line is
        // wider than the page and continues on the next printed lines.
        ConsumptionTexts zero;
        // The expected sheet is built without reading the window: every text is "0" except the one
        // input typed above.
        for (QString &t : zero.inputs)
            t = QStringLiteral("0");
        for (auto *series : {&zero.nicotine, &zero.tar, &zero.cigarettes, &zero.cost})
            for (QString &t : *series)
                t = QStringLiteral("0");
        zero.inputs[4] = QStringLiteral("020");
        const QStringList sheet = PatientSheet(QStringLiteral("DUPONT Jean-Éric"), zero);
        const QList<PrintedLine> printed = pdf.lines();

        const QString first = withoutBlanks(sheet[0]);
        int firstPieces = 0;
        QString rejoined;
        // Joins printed lines until they hold as many characters as the sheet's first line: 100
        // characters printed as 60 and 40 give two pieces. The bound on the list ends the loop
        // when the PDF has too few lines, and the comparison below then fails instead of an index
        // running out of range.
        while (rejoined.size() < first.size() && firstPieces < printed.size())
            rejoined += withoutBlanks(printed[firstPieces++].text);
        QCOMPARE(rejoined, first);
        // Without a wrapped first line, the row arithmetic and the continuation case below would
        // go untested.
        QVERIFY2(firstPieces >= 2, "the first line fits the page: it should be wider");
        qInfo("the first line of the sheet prints on %d printed lines", firstPieces);

        QStringList expectedTexts;
        QList<int> expectedRows; // printed line number (from the top) of each text line
        for (int i = 1; i < sheet.size(); ++i) {
            if (sheet[i] == QStringLiteral(" "))
                continue;
            expectedTexts << sheet[i];
            // Rows count from 0 and blank lines keep theirs. With a first line in two pieces,
            // sheet[1] is on row 2; if sheet[2] is blank, sheet[3] is on row 4.
            expectedRows << firstPieces - 1 + i;
        }
        QStringList texts;
        for (int i = firstPieces; i < printed.size(); ++i)
            texts << printed[i].text;
        // This also proves that both lists have the same length, which the index into expectedRows
        // below relies on.
        QCOMPARE(texts, expectedTexts);

        QCOMPARE(pdf.pageCount, 1);
        for (int i = 0; i < printed.size(); ++i) {
            const PrintedLine &line = printed[i];
            const int row = i < firstPieces ? i : expectedRows[i - firstPieces];
            // A piece that continues the first line may begin with the blank at which it
            // was cut: pdftotext places its first word after that blank.
            const bool continuation = i > 0 && i < firstPieces;
            QVERIFY2(continuation || qAbs(line.left - m.left) < 0.01,
                     qPrintable(QStringLiteral("%1 starts at %2, not %3").arg(line.text).arg(line.left).arg(m.left)));
            // Each line is measured from the first one, not from its neighbour, so a small error
            // in the spacing would add up and show. At a spacing of 12 pt, row 10 must lie 120 pt
            // below the top line, within 0.02 pt.
            QVERIFY2(qAbs((line.top - printed[0].top) - row * m.lineSpacing) < 0.02,
                     qPrintable(QStringLiteral("%1 at %2").arg(line.text).arg(line.top)));
        }
        // The first line's top lies on the top edge of the printable area: its box begins
        // at the font's ascent above the baseline, which lies one ascent below the edge.
        QVERIFY(qAbs(printed[0].top - m.top) < 1.0);
        // The average over the whole sheet, for the log only. The last row is at least 2 here, so
        // the division is sound. Points become dots by dpi / 72: 12 pt at 600 dpi are 100 dots.
        const double measured = (printed.last().top - printed[0].top) / expectedRows.last();
        qInfo("measured line spacing in the PDF: %.4f pt (%.2f dots at %d dpi)", measured, measured * m.dpi / 72,
              m.dpi);
    }

    void pageBreaksReadBack()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        const QFont font = ConsumptionPageDriver(w).patientSheet()->font();
        const JobMeasures m = measuresFor(CurrentPrinter(), font);
        // Two full pages and five lines more, whatever the page holds: with 60 lines a page, 125
        // lines on three pages.
        const int count = 2 * m.linesPerPage + 5;
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        PrintLines(lines, font);

        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount, 3);
        const QList<PrintedLine> printed = pdf.lines();
        QCOMPARE(printed.size(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(printed[i].text, lines[i]);
            QCOMPARE(printed[i].page, 1 + i / m.linesPerPage);
            const int row = i % m.linesPerPage;
            QVERIFY(qAbs((printed[i].top - printed[0].top) - row * m.lineSpacing) < 0.02);
        }
    }

    void fullLastPageEndsWithAnEmptyPage()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        const QFont font = ConsumptionPageDriver(w).patientSheet()->font();
        const JobMeasures m = measuresFor(CurrentPrinter(), font);
        // Exactly one page of lines: filling the last row already starts the next page, which then
        // stays without text.
        PrintLines(QStringList(m.linesPerPage, QStringLiteral("x")), font);
        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount, 2);
        QCOMPARE(pdf.lines().size(), m.linesPerPage);
        QCOMPARE(pdf.lines().last().page, 1);
    }

    void formFeedStartsANewPage()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        const QFont font = ConsumptionPageDriver(w).patientSheet()->font();
        // The form feed sits inside a string, so three strings give four printed lines: "haut"
        // stays on page 1, "bas" opens page 2 and "suite" follows it.
        PrintLines({QStringLiteral("avant"), QStringLiteral("haut\fbas"), QStringLiteral("suite")}, font);
        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount, 2);
        const QList<PrintedLine> printed = pdf.lines();
        QCOMPARE(printed.size(), 4);
        QCOMPARE(printed[0].text, QStringLiteral("avant"));
        QCOMPARE(printed[1].text, QStringLiteral("haut"));
        QCOMPARE(printed[2].text, QStringLiteral("bas"));
        QCOMPARE(printed[2].page, 2);
        // The text after the form feed starts at the top of the new page, not at the height where
        // "haut" ended.
        QCOMPARE(printed[2].top, printed[0].top);
        QCOMPARE(printed[3].page, 2);
    }

    void emptyListPrintsOneEmptyPage()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        // A job without lines still produces a readable file, with one page and no words.
        PrintLines({}, ConsumptionPageDriver(w).patientSheet()->font());
        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount, 1);
        QVERIFY(pdf.words.isEmpty());
    }

    void textOfTheCodePage()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        PrintLines({QStringLiteral("Coût : 12,50 € © œ « à »"), QStringLiteral("Łódź")},
                   ConsumptionPageDriver(w).patientSheet()->font());
        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        const QList<PrintedLine> printed = pdf.lines();
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed[0].text, QStringLiteral("Coût : 12,50 € © œ « à »"));
        // A character outside the code page prints as one question mark: Ł and ź are replaced, ó
        // and d stay.
        QCOMPARE(printed[1].text, QStringLiteral("?ód?"));
    }

    void documentNameIsEmpty()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        PrintLines({QStringLiteral("x")}, ConsumptionPageDriver(w).patientSheet()->font());
        QProcess pdfinfo;
        pdfinfo.start(QStringLiteral("pdfinfo"), {pdfPath()});
        // False when pdfinfo cannot be started or takes over 30 seconds, so a machine without the
        // tool fails the test.
        QVERIFY(pdfinfo.waitForFinished(30000));
        const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
        // The multiline option lets ^ match at the start of any line of the output. Only spaces
        // are skipped after "Title:", not the line break, so an empty title does not match through
        // the text of the next line.
        QVERIFY2(
            !info.contains(QRegularExpression(QStringLiteral("^Title: *\\S"), QRegularExpression::MultilineOption)),
            qPrintable(info));
    }

    void printerThatCannotBeOpened()
    {
        TfrmVolutrix *w = startWindow();
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        // The folder does not exist, so painting cannot begin on this file. The script is set by
        // hand because printToPdf() would give a path that works.
        printScript().pdfFile = workingFolder() + QStringLiteral("/no such folder/printed.pdf");
        dialogScript().typed = {QStringLiteral("X")};
        printScript().dialogAnswers = {true};
        // Must come before the print. Qt Test also fails the test if this warning never appears,
        // which proves that the failure came from opening the printer.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        w->ui()->Imprimer1->trigger();
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Imprimante sélectionnée incorrecte.")});
        // A failed start must not leave the job marked as running, or later prints would be
        // refused.
        QVERIFY(!PrintJobInProgress());
    }

    void cancelledDialogPrintsNothing()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        dialogScript().typed = {QStringLiteral("X")};
        // The name is given and then the print dialog is cancelled: no file may exist, not even an
        // empty one.
        printScript().dialogAnswers = {false};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY(!QFile::exists(pdfPath()));
    }

    // The window stays live while a job is drawn; a print confirmed meanwhile is refused
    // and the job goes on to its end.
    void printConfirmedWhilePrinting()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        const QFont font = ConsumptionPageDriver(w).patientSheet()->font();
        QStringList lines;
        for (int i = 1; i <= 100; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        bool ranDuringTheJob = false;
        // The timer fires only when events are processed, and PrintLines() is called before
        // control returns to the event loop. It therefore runs during the job only if PrintLines()
        // handles events while drawing; the flag records that it did.
        QTimer::singleShot(0, w, [&] {
            ranDuringTheJob = PrintJobInProgress();
            dialogScript().typed = {QStringLiteral("Y")};
            printScript().dialogAnswers = {true};
            w->ui()->Imprimer1->trigger();
        });
        PrintLines(lines, font);
        QVERIFY(ranDuringTheJob);
        // Exactly one error, from the second print; the first job reports none.
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Impression en cours.")});
        QVERIFY(!PrintJobInProgress());
        const PdfReadBack pdf = ReadPdf(pdfPath());
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        // All 100 lines and no more: the refused print neither cut the running job short nor added
        // to its file.
        QCOMPARE(pdf.lines().size(), 100);
        QCOMPARE(pdf.lines().last().text, QStringLiteral("Ligne 100"));
    }

    void lookAtTheSheet()
    {
        TfrmVolutrix *w = startWindow();
        printToPdf();
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        printScript().dialogAnswers = {true};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        // A picture of the page, next to the screenshots, for a person to look at.
        const QString png = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("screenshots/sheet"));
        // pdftoppm does not create folders, so the folder is made first.
        QDir().mkpath(QFileInfo(png).path());
        QProcess pdftoppm;
        // With -singlefile the tool adds no page number and appends ".png" itself, which is why
        // the name passed to it has no extension.
        pdftoppm.start(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                        QStringLiteral("-singlefile"), pdfPath(), png});
        QVERIFY(pdftoppm.waitForFinished(30000));
        QVERIFY(QFile::exists(png + QStringLiteral(".png")));
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included after
// it, below.
VOLUTRIX_GUI_TEST_MAIN(TestPrintingPdf)
#include "tst_printingpdf.moc"
