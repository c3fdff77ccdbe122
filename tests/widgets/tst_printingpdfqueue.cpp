// A PDF of the patient sheet and of the advice: the print dialog offers no printing to a
// file, so a PDF comes from the PDF printer of Debian's printer-driver-cups-pdf, which the
// package recommends. The test starts a CUPS scheduler of its own with an ordinary queue
// as the default printer and the PDF printer as a queue "PDF", as the package makes it;
// the user picks "PDF" in the real print dialog, and the file the PDF printer writes is
// read back. The scheduler and the PDF printer's backend need root: elsewhere the test
// says so and skips.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "core/consumption/patientsheet.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/cupspdfqueue.h"
#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/pdfreadback.h"

#include <QComboBox>
#include <QDialog>
#include <QPrinter>

namespace {

const QString DefaultQueue = QStringLiteral("Volutrix_A");
const QString PdfQueue = QStringLiteral("PDF");

CupsScheduler *scheduler = nullptr;
CupsPdfQueue *pdfPrinter = nullptr;

// The printed lines of a PDF, each as its words joined by one blank.
QStringList textsOf(const PdfReadBack &pdf)
{
    QStringList texts;
    for (const PrintedLine &line : pdf.lines())
        texts << QString(line.text).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    return texts;
}

// The lines a document holds that print some text, as pdftotext reads them back.
QStringList textLines(const QStringList &lines)
{
    QStringList texts;
    for (const QString &line : lines)
        if (!line.trimmed().isEmpty())
            texts << QString(line).replace(QChar(0x00A0), QLatin1Char(' ')).simplified();
    return texts;
}

} // namespace

class TestPrintingPdfQueue : public GuiFixture
{
    Q_OBJECT

    // Runs `print` with the real print dialog answered as a user would: the printer "PDF"
    // chosen in its list, then confirmed. Returns the id of the job that reached the PDF
    // printer, or an empty text.
    QString printToPdf(const std::function<void()> &print)
    {
        const QStringList before = scheduler->jobs(PdfQueue, false);
        bool chosen = false;
        whenDialogOpens([&](QWidget *dialog) {
            auto *printDialog = qobject_cast<QDialog *>(dialog);
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            if (printDialog && printers && printers->findText(PdfQueue) >= 0) {
                printers->setCurrentIndex(printers->findText(PdfQueue));
                chosen = true;
                screenshot(dialog, QStringLiteral("print-dialog-pdf-printer"));
                printDialog->accept();
            } else {
                qobject_cast<QDialog *>(dialog)->reject();
            }
        });
        print();
        if (!chosen) {
            qWarning("the print dialog offers no printer \"PDF\"");
            return QString();
        }
        for (const QString &id : scheduler->jobs(PdfQueue, false))
            if (!before.contains(id))
                return id;
        return QString();
    }

    // The one PDF file that the job `jobId` wrote, read back.
    static PdfReadBack readBackTheFileOf(const QString &jobId)
    {
        const QStringList files = pdfPrinter->waitForFiles(jobId);
        if (files.size() != 1) {
            PdfReadBack failed;
            failed.error = QStringLiteral("the PDF printer's folder holds %1 file(s): %2\n%3")
                               .arg(files.size())
                               .arg(files.join(QStringLiteral(", ")), pdfPrinter->log());
            return failed;
        }
        // Named after the job: "…-job_<its number>.pdf".
        const QString name = QFileInfo(files.first()).fileName();
        qInfo("the PDF printer wrote %s", qPrintable(name));
        if (!name.endsWith(QStringLiteral("-job_%1.pdf").arg(jobId.section(QLatin1Char('-'), -1)))) {
            PdfReadBack failed;
            failed.error = QStringLiteral("the PDF file of job %1 is named %2").arg(jobId, name);
            return failed;
        }
        return ReadPdf(files.first());
    }

private slots:
    void initTestCase()
    {
        if (!CupsScheduler::mayStart())
            QSKIP("the PDF printer's backend runs as root under a CUPS scheduler that only root may start, and "
                  "this test does not run as root: skipped");
        // As root the scheduler and the PDF printer must work: a failure here is a failure.
        const QString why = scheduler->start();
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
        QCOMPARE(scheduler->addQueue(DefaultQueue, true), QString());
        QCOMPARE(pdfPrinter->add(PdfQueue), QString());
    }

    void cleanupTestCase() { scheduler->stop(); }

    void init()
    {
        // Each test is a fresh run of the program: the current printer is the default.
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        QDir(pdfPrinter->outputFolder()).removeRecursively();
        startWindow();
        takeShown();
    }

    void cleanup() { stopWindow(); }

    void theSheetReachesAPdfFile()
    {
        // The backend makes its folder on its first job, as it makes ~/PDF.
        QVERIFY(!QFileInfo::exists(pdfPrinter->outputFolder()));
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        const QString job = printToPdf([this] { window()->ui()->Imprimer1->trigger(); });
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY2(!job.isEmpty(), "no job reached the PDF printer");
        QCOMPARE(CurrentPrinter().printerName(), PdfQueue);

        const PdfReadBack pdf = readBackTheFileOf(job);
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        const QStringList printed = textsOf(pdf);
        // The sheet's lines in order, the first one continuing on a second printed line.
        const QStringList sheet =
            ConsumptionPageDriver(window()).patientSheet()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(sheet.size(), PatientSheetLineCount);
        QVERIFY(printed.size() >= 2);
        QCOMPARE(printed.mid(2), textLines(sheet.mid(1)));
        QCOMPARE(printed[2], QStringLiteral("Fiche du patient : DUPONT Jean"));
        QVERIFY2((printed[0] + QLatin1Char(' ') + printed[1]).startsWith(textLines(sheet).first().left(60)),
                 qPrintable(printed[0]));
    }

    void theAdviceReachesAPdfFile()
    {
        window()->ui()->ConseilsSevrage1->trigger();
        const FollowUpPageDriver page(window());
        AdviceMemo *box = page.advice();
        const QStringList shown = box->shownLines(); // as the box wraps them, at start
        const QString job = printToPdf([&page] { page.click(page.ui().btnImprimer2); });
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY2(!job.isEmpty(), "no job reached the PDF printer");

        const PdfReadBack pdf = readBackTheFileOf(job);
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        // One printed line for each line of the box, in the box's narrow lines.
        QCOMPARE(textsOf(pdf), textLines(shown));
        // The congratulation keeps its "!" on paper too.
        QVERIFY(textsOf(pdf).contains(QStringLiteral("bravo !")));
    }
};

int main(int argc, char *argv[])
{
    return RunWithCupsPdfQueue<TestPrintingPdfQueue>(argc, argv, scheduler, pdfPrinter);
}

#include "tst_printingpdfqueue.moc"
