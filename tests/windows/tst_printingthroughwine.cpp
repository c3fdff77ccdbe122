// The Windows program's print against the Linux program's, end to end. This Linux program
// starts a CUPS scheduler of its own with two queues: "PDF", the default, the PDF printer
// of Debian's printer-driver-cups-pdf (as tst_printingpdfqueue.cpp sets it up), and
// "Accueil", refusing jobs. It runs the Windows side (tst_printingwindows.cpp) under Wine,
// where Wine hands the scheduler's queues to Windows programs as printers: that side
// prints the patient sheet and the advice through the system's print dialog, and checks
// the dialog, a cancel and the refusing queue. Then the Linux program prints the same
// consultation to the same queue, and both PDF files are read back: the same lines on the
// same pages and rows, each starting at the left edge of the printable area, the first
// one at its top, the rows as far apart within the rounding of each printer's dots.
//
// Run by the Windows build's CTest (wine_printing), through in-own-prefix.sh for a Wine
// prefix and a display; VOLUTRIX_WINDOWS_SIDE names the Windows side, VOLUTRIX_WINE_RUN
// the script that runs it. The scheduler and the PDF printer's backend need root.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/cupspdfqueue.h"
#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/pdfreadback.h"

#include "printedconsultation.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString PdfQueue = u"PDF"_s;
const QString RefusingQueue = u"Accueil"_s;

CupsScheduler *scheduler = nullptr;
CupsPdfQueue *pdfPrinter = nullptr;

// A printed line placed on its page: its row (0 for the first line of the page), its
// left edge and top in points from the top-left corner of the printable area.
struct PlacedLine
{
    int page = 0;
    int row = 0;
    QString text;
    double left = 0;
    double top = 0;
};

struct PlacedDocument
{
    QList<PlacedLine> lines;
    double rowSpacing = 0; // points
    int pages = 0;
};

// The lines of a PDF placed on the rows of their pages: a row is as high as the smallest
// step between two lines of a page (the documents have lines on consecutive rows).
PlacedDocument placed(const PdfReadBack &pdf, QPointF area)
{
    PlacedDocument document;
    document.pages = pdf.pageCount;
    const QList<PrintedLine> lines = pdf.lines();
    double spacing = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const double step = lines[i].top - lines[i - 1].top;
        if (lines[i].page == lines[i - 1].page && step > 0.5 && (spacing == 0 || step < spacing))
            spacing = step;
    }
    document.rowSpacing = spacing;
    double pageTop = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i].page != lines[i - 1].page)
            pageTop = lines[i].top;
        const int row = spacing > 0 ? qRound((lines[i].top - pageTop) / spacing) : 0;
        document.lines.append({lines[i].page, row, lines[i].text, lines[i].left - area.x(), lines[i].top - area.y()});
    }
    return document;
}

QString withoutBlanks(QString text)
{
    text.remove(u' ');
    text.remove(QChar(0x00A0));
    return text;
}

// Where each line of a document starts on paper: its page and row, and its text as printed
// (a line wider than the page continues on the next rows, cut where each printer's
// metrics cut it). "-" for a line that prints nothing. `lefts` gets the left edge of the
// first piece of each line that prints (a later piece may begin with a blank, which has
// no box of its own).
QStringList startsOfLines(const PlacedDocument &printed, const QStringList &document, QList<double> &lefts)
{
    QStringList starts;
    qsizetype next = 0;
    for (const QString &line : document) {
        const QString wanted = withoutBlanks(line);
        if (wanted.isEmpty() || next >= printed.lines.size()) {
            starts << u"-"_s;
            continue;
        }
        const PlacedLine &first = printed.lines[next];
        lefts << first.left;
        QString text;
        while (text.size() < wanted.size() && next < printed.lines.size())
            text += withoutBlanks(printed.lines[next++].text);
        starts << u"page %1 row %2: %3"_s.arg(first.page).arg(first.row).arg(text);
    }
    return starts;
}

} // namespace

class TestPrintingThroughWine : public GuiFixture
{
    Q_OBJECT

    QProcess m_windows;
    QList<QString> m_windowsJobs; // the jobs the Windows side sent to "PDF", in order
    QString m_windowsLog;
    int m_windowsDpi = 0; // the resolution of the Windows program's printer

    // The one PDF file the job wrote, read back.
    static PdfReadBack readBack(const QString &jobId)
    {
        const QString suffix = u"-job_%1.pdf"_s.arg(jobId.section(u'-', -1));
        for (const QString &file : pdfPrinter->waitForFiles(jobId))
            if (file.endsWith(suffix))
                return ReadPdf(file);
        PdfReadBack missing;
        missing.error = u"no PDF file of job %1: %2"_s.arg(jobId, pdfPrinter->log());
        return missing;
    }

    // The new job of "PDF" that `print` sent from the Linux program, with the print dialog
    // confirmed on the current printer (the default, "PDF").
    static QString printOnLinux(const std::function<void()> &print)
    {
        const QStringList before = scheduler->jobs(PdfQueue, false);
        printScript().dialogAnswers = {true};
        print();
        for (const QString &id : scheduler->jobs(PdfQueue, false))
            if (!before.contains(id))
                return id;
        return QString();
    }

    // The printable area's top-left corner on the sheet, points: for the Linux program
    // where its printer draws from, for the Windows program the queue's printable area
    // (that side checks that it draws from there).
    static QPointF linuxOrigin() { return CurrentPrinter().pageLayout().paintRectPoints().topLeft(); }
    static QPointF printableOrigin()
    {
        QPrinter printer(QPrinterInfo::printerInfo(PdfQueue), QPrinter::HighResolution);
        QPageLayout layout = printer.pageLayout();
        layout.setUnits(QPageLayout::Point);
        return QPointF(layout.minimumMargins().left(), layout.minimumMargins().top());
    }

    // Prints `document` (the lines the Linux program's print holds, once printed) from the
    // Linux program as `print` asks for it, and compares its PDF with the Windows job's.
    void compareWithLinux(const QString &windowsJob, const std::function<void()> &print,
                          const std::function<QStringList()> &document)
    {
        const QString linuxJob = printOnLinux(print);
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY2(!linuxJob.isEmpty(), "the Linux program's job did not reach the queue");
        const PdfReadBack linuxPdf = readBack(linuxJob);
        QVERIFY2(linuxPdf.ok, qPrintable(linuxPdf.error));
        const PdfReadBack windowsPdf = readBack(windowsJob);
        QVERIFY2(windowsPdf.ok, qPrintable(windowsPdf.error));
        const PlacedDocument onLinux = placed(linuxPdf, linuxOrigin());
        const PlacedDocument onWindows = placed(windowsPdf, printableOrigin());
        qInfo("rows %.3f pt apart on Linux (%d dpi), %.3f pt on Windows (%d dpi); first line at %.2f, %.2f pt on "
              "Linux, %.2f, %.2f pt on Windows, from the printable area",
              onLinux.rowSpacing, CurrentPrinter().resolution(), onWindows.rowSpacing, m_windowsDpi,
              onLinux.lines.value(0).left, onLinux.lines.value(0).top, onWindows.lines.value(0).left,
              onWindows.lines.value(0).top);

        // Each line of the document on the same page and row, its text whole, starting at
        // the left edge of the printable area; the first one's top on its top edge (the box
        // of its text begins one ascent of the font above the baseline, the same on both).
        const QStringList lines = document();
        QList<double> lefts;
        QCOMPARE(startsOfLines(onWindows, lines, lefts), startsOfLines(onLinux, lines, lefts));
        QCOMPARE(onWindows.pages, onLinux.pages);
        for (double left : lefts)
            QVERIFY2(qAbs(left) < 0.5, qPrintable(u"a line starts at %1 pt"_s.arg(left)));
        QVERIFY2(qAbs(onWindows.lines.value(0).top - onLinux.lines.value(0).top) < 1.0,
                 qPrintable(u"first line at %1 pt on Windows, %2 pt on Linux"_s.arg(onWindows.lines.value(0).top)
                                .arg(onLinux.lines.value(0).top)));
        // A row is the font's line and 2 dots of the printer: the font's lines agree within
        // a dot of the coarser printer.
        const auto fontLine = [](double rowSpacing, int dpi) { return rowSpacing - 2 * 72.0 / dpi; };
        const double oneDot = 72.0 / qMin(m_windowsDpi, CurrentPrinter().resolution());
        QVERIFY2(
            qAbs(fontLine(onWindows.rowSpacing, m_windowsDpi)
                 - fontLine(onLinux.rowSpacing, CurrentPrinter().resolution()))
                <= oneDot + 0.01,
            qPrintable(
                u"rows %1 pt apart on Windows, %2 pt on Linux"_s.arg(onWindows.rowSpacing).arg(onLinux.rowSpacing)));
    }

private slots:
    void initTestCase()
    {
        if (!CupsScheduler::mayStart())
            QSKIP("the test's CUPS scheduler and the PDF printer's backend need root: skipped");
        const QString windowsSide = qEnvironmentVariable("VOLUTRIX_WINDOWS_SIDE");
        const QString wineRun = qEnvironmentVariable("VOLUTRIX_WINE_RUN");
        QVERIFY2(!windowsSide.isEmpty() && !wineRun.isEmpty(),
                 "VOLUTRIX_WINDOWS_SIDE and VOLUTRIX_WINE_RUN are needed");
        const QString why = scheduler->start();
        QVERIFY2(why.isEmpty(), qPrintable(u"the test's CUPS scheduler did not start: "_s + why));
        QCOMPARE(pdfPrinter->add(PdfQueue), QString());
        CupsScheduler::run(u"lpadmin"_s, {u"-d"_s, PdfQueue});
        QCOMPARE(scheduler->addQueue(RefusingQueue, false), QString());
        scheduler->refuseJobs(RefusingQueue, true);

        // The Windows program prints, on Qt's windows platform, with the printers Wine
        // takes from this scheduler (CUPS_SERVER).
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QT_QPA_PLATFORM"_s, u"windows"_s);
        m_windows.setProcessEnvironment(environment);
        m_windows.setProcessChannelMode(QProcess::MergedChannels);
        m_windows.start(u"bash"_s, {wineRun, windowsSide});
        QVERIFY2(m_windows.waitForFinished(8 * 60 * 1000), "the Windows side did not end within 8 minutes");
        m_windowsLog = QString::fromUtf8(m_windows.readAll());
        static const QRegularExpression resolution(u"printer resolution (\\d+) dpi"_s);
        m_windowsDpi = resolution.match(m_windowsLog).captured(1).toInt();
        QStringList jobs = scheduler->jobs(PdfQueue, false);
        std::sort(jobs.begin(), jobs.end(), [](const QString &a, const QString &b) {
            return a.section(u'-', -1).toInt() < b.section(u'-', -1).toInt();
        });
        m_windowsJobs = jobs;
    }

    void cleanupTestCase() { scheduler->stop(); }

    // Each test is a fresh run of the program: the current printer is the default.
    void init() { startAsNewRun(); }

    void cleanup() { stopWindow(); }

    void theWindowsSidePasses()
    {
        QVERIFY2(m_windows.exitStatus() == QProcess::NormalExit && m_windows.exitCode() == 0,
                 qPrintable(u"the Windows side failed:\n"_s + m_windowsLog));
        static const QRegularExpression totals(u"^Totals:.*$"_s, QRegularExpression::MultilineOption);
        qInfo("the Windows side: %s", qPrintable(totals.match(m_windowsLog).captured(0)));
        // The sheet and the advice on "PDF"; the cancelled dialog printed nothing, and the
        // refusing queue took nothing.
        QCOMPARE(m_windowsJobs.size(), 2);
        QCOMPARE(scheduler->jobs(RefusingQueue, false), QStringList());
    }

    void theSheetAsTheLinuxProgramPrintsIt()
    {
        QVERIFY(!m_windowsJobs.isEmpty() && m_windowsDpi > 0);
        compareWithLinux(
            m_windowsJobs[0], [this] { PrintTheSheet(window()); },
            [this] { return ConsumptionPageDriver(window()).patientSheet()->toPlainText().split(u'\n'); });
    }

    void theAdviceAsTheLinuxProgramPrintsIt()
    {
        QVERIFY(m_windowsJobs.size() >= 2 && m_windowsDpi > 0);
        compareWithLinux(
            m_windowsJobs[1], [this] { PrintTheAdvice(window()); },
            [this] { return FollowUpPageDriver(window()).advice()->shownLines(); });
    }
};

int main(int argc, char *argv[])
{
    return RunWithCupsPdfQueue<TestPrintingThroughWine>(argc, argv, scheduler, pdfPrinter);
}

#include "tst_printingthroughwine.moc"
