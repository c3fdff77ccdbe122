// Printing to a real CUPS queue: the test starts a scheduler of its own, with two queues
// that write to files, and the program prints through its own code and real dialogs.
// Where the scheduler cannot be started (not root), the test says so and skips.
#include "cupsscheduler.h"
#include "fixture.h"
#include "jobmeasures.h"
#include "pdfreadback.h"
#include "ui_frmVolutrix.h"

#include "app/numbers/arithmetic.h"
#include "app/printing/printing.h"
#include "consumption/patientsheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cfenv>

namespace {

// QueueA is added as the default queue, so it is the printer a test gets once init() has forgotten
// the current one. QueueB is reached only by choosing it in the setup dialog.
const QString QueueA = QStringLiteral("Volutrix_A");
const QString QueueB = QStringLiteral("Volutrix_B");

// Borrowed, not owned: it points at the local object in main(), which sets it before the tests run
// and keeps it alive until they are over.
CupsScheduler *scheduler = nullptr;

// The caption must equal the button's text exactly, and hidden buttons are passed over. When
// nothing matches there is only a warning and no click, so the dialog is left unanswered.
void clickButton(QWidget *dialog, const QString &caption)
{
    for (auto *button : dialog->findChildren<QAbstractButton *>())
        if (button->text() == caption && button->isVisible()) {
            button->click();
            return;
        }
    qWarning("no button %s", qPrintable(caption));
}

} // namespace

// init() and cleanup() give each test a new window and the default printer, but the scheduler and
// its queues live for the whole run. Jobs of earlier tests therefore stay in the lists, and a test
// finds its own job by comparing the list before and after printing.
class TestPrintingCups : public GuiFixture
{
    Q_OBJECT

    // Prints the patient sheet from the menu, the real print dialog answered by `answer`.
    // Returns the id of the new job, or an empty text when no job was sent.
    QString printSheet(const QString &queue, const std::function<void(QPrintDialog *)> &answer)
    {
        const QStringList before = scheduler->jobs(queue, false);
        // The program asks for the patient's name before it opens the print dialog. This scripted
        // answer ends up in the printed sheet, as "Fiche du patient : DUPONT Jean".
        Dialogs::script().typed = {QStringLiteral("DUPONT Jean")};
        // Must be set before the trigger below, because the dialog is answered while trigger() is
        // still running. If the dialog that opens is not a QPrintDialog, the cast hands a null
        // pointer to `answer`.
        whenDialogOpens([&](QWidget *dialog) { answer(qobject_cast<QPrintDialog *>(dialog)); });
        window()->ui()->Imprimer1->trigger();
        const QStringList after = scheduler->jobs(queue, false);
        for (const QString &id : after)
            if (!before.contains(id))
                return id;
        return QString();
    }

private slots:
    void initTestCase()
    {
        // A skip here makes Qt Test skip the test functions of the class as well, so none of them
        // runs without its queues.
        if (!CupsScheduler::mayStart())
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        // As root the scheduler must start: a failure here is a failure of the test.
        const QString why = scheduler->start();
        // start() and addQueue() report failure as a text, and an empty text means success. That
        // is why the two queues below are compared with an empty QString.
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
        QCOMPARE(scheduler->addQueue(QueueA, true), QString());
        QCOMPARE(scheduler->addQueue(QueueB, false), QString());
    }

    // main() calls stop() once more after the run, so stop() has to accept a second call.
    void cleanupTestCase() { scheduler->stop(); }

    void init()
    {
        // Each test is a fresh run of the program: the current printer is the default.
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        startWindow();
        // Throws away whatever was shown while the window started, so that a test looks only at
        // what it caused itself.
        takeShown();
    }

    void cleanup() { stopWindow(); }

    void theSheetReachesTheQueue()
    {
        // Starts at the bad value on purpose: if the dialog never opens, the lambda never runs and
        // the check after printing fails instead of passing unnoticed.
        bool printToFileOffered = true;
        QString dialogName;
        const QString job = printSheet(QueueA, [&](QPrintDialog *dialog) {
            // QVERIFY leaves only the lambda, not the test. With a null dialog the name stays
            // empty, and the comparison with "PrintDialog1" below fails too.
            QVERIFY(dialog);
            dialogName = dialog->objectName();
            printToFileOffered = dialog->testOption(QAbstractPrintDialog::PrintToFile);
            // The option alone does not prove that the choice is gone, so the entries of the combo
            // boxes are searched too. Looking for "ichier" without its first letter finds both
            // "Fichier" and "fichier".
            for (auto *combo : dialog->findChildren<QComboBox *>())
                for (int i = 0; i < combo->count(); ++i)
                    if (combo->itemText(i).contains(QStringLiteral("PDF"), Qt::CaseSensitive)
                        && combo->itemText(i).contains(QStringLiteral("ichier")))
                        printToFileOffered = true;
            screenshot(dialog, QStringLiteral("print-dialog"));
            dialog->accept();
        });
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(dialogName, QStringLiteral("PrintDialog1"));
        QVERIFY(!printToFileOffered);
        QVERIFY2(!job.isEmpty(), "no job reached the queue");

        const JobMeasures m = measuresFor(CurrentPrinter(), window()->ui()->Memo1->font());
        // 54 lines, the first continuing on a second printed line.
        const int expectedPages = m.pagesFor(55);
        qInfo("queue printer at %d dpi: line spacing %d dots, %d lines a page, %d page(s) expected", m.dpi, m.lineDots,
              m.linesPerPage, expectedPages);
        // This wait has to come before the PDF is read: the output file is opened only once the
        // queue has accounted for the pages of the job.
        QCOMPARE(scheduler->waitForPages(job), expectedPages);

        // What the queue wrote: the sheet's lines, in order, at the left edge.
        const PdfReadBack pdf = ReadPdf(scheduler->outputFile(QueueA));
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount, expectedPages);
        QStringList expected;
        const QStringList sheet = window()->ui()->Memo1->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(sheet.size(), PatientSheetLineCount);
        // The sheet's first line is left out because it is cut over two printed lines, neither of
        // which equals it. Lines made of a single space are left out because they print no word to
        // read back.
        for (const QString &line : sheet.mid(1))
            if (line != QStringLiteral(" "))
                expected << line;
        const QList<PrintedLine> printed = pdf.lines();
        QStringList texts;
        for (const PrintedLine &line : printed.mid(2)) // the first line of the sheet takes two
            texts << line.text;
        QCOMPARE(texts, expected);
        QCOMPARE(texts[0], QStringLiteral("Fiche du patient : DUPONT Jean"));
        // The positions read back are floating-point numbers, so the left edges are compared with
        // a small tolerance instead of for equality.
        for (const PrintedLine &line : printed)
            QVERIFY(qAbs(line.left - printed[0].left) < 0.01);
    }

    void manyLinesMakeManyPages()
    {
        CurrentPrinter(); // the default printer
        const QFont font = window()->ui()->Memo1->font();
        const JobMeasures m = measuresFor(CurrentPrinter(), font);
        // Two full pages and three lines more, which must give three pages whatever the font and
        // resolution. With 60 lines a page, for example, 123 lines fill pages of 60, 60 and 3.
        const int count = 2 * m.linesPerPage + 3;
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        const QStringList before = scheduler->jobs(QueueA, false);
        PrintLines(lines, font);
        QStringList after = scheduler->jobs(QueueA, false);
        // What remains after removing the earlier ids is what this call sent. Checking the size of
        // the list also catches a print split into several jobs, which printSheet() would not show
        // because it returns the first new id.
        for (const QString &id : before)
            after.removeAll(id);
        QCOMPARE(after.size(), 1);
        QCOMPARE(scheduler->waitForPages(after[0]), 3);
    }

    void cancellingPrintsNothing()
    {
        const int copies = CurrentPrinter().copyCount();
        const QString job = printSheet(QueueA, [](QPrintDialog *dialog) {
            // The number is changed before the dialog is rejected, so the test shows that a
            // cancelled dialog drops an edit, and not merely that an untouched dialog changes
            // nothing.
            if (auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
                spin->setValue(4);
            dialog->reject();
        });
        QCOMPARE(job, QString());
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().copyCount(), copies);
        QCOMPARE(CurrentPrinter().printerName(), QueueA);
    }

    // The copies chosen in the print dialog stay in the current printer for this job and
    // the next ones; a cancelled dialog does not change them.
    void copiesStayInTheCurrentPrinter()
    {
        bool found = false;
        const QString job = printSheet(QueueA, [&](QPrintDialog *dialog) {
            auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            found = spin != nullptr;
            // Without a copies box the dialog is still accepted, so that the trigger can return
            // and the QVERIFY2 below reports the cause.
            if (spin)
                spin->setValue(2);
            dialog->accept();
        });
        QVERIFY2(found, "the print dialog has no copies box");
        QVERIFY(!job.isEmpty());
        QCOMPARE(CurrentPrinter().copyCount(), 2);
        QCOMPARE(scheduler->waitForPages(job), 2); // one page, two copies

        printSheet(QueueA, [](QPrintDialog *dialog) {
            // The pointer is used without a check, since the first dialog of this test has already
            // proved that the box exists.
            dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(3);
            dialog->reject();
        });
        QCOMPARE(CurrentPrinter().copyCount(), 2);

        // This dialog is accepted untouched, so the two pages counted below can come only from the
        // 2 copies kept since the first job, not from the rejected 3.
        const QString next = printSheet(QueueA, [](QPrintDialog *dialog) { dialog->accept(); });
        QCOMPARE(scheduler->waitForPages(next), 2);
    }

    void setupChoosesThePrinter()
    {
        QString dialogName;
        whenDialogOpens([&](QWidget *dialog) {
            dialogName = dialog->objectName();
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            // If QueueB is not in the list, findText() gives -1 and the combo box ends with no
            // selection. The comparison of the printer name below then fails.
            printers->setCurrentIndex(printers->findText(QueueB));
            clickButton(dialog, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(dialogName, QStringLiteral("PrinterSetupDialog1"));
        QCOMPARE(CurrentPrinter().printerName(), QueueB);

        // The next print dialog and job use it.
        QString shownInTheDialog;
        // The job has to be looked for in QueueB from now on: printSheet() compares the lists of
        // the queue it is given and would find nothing new in QueueA.
        const QString job = printSheet(QueueB, [&](QPrintDialog *dialog) {
            shownInTheDialog = dialog->printer()->printerName();
            dialog->accept();
        });
        QCOMPARE(shownInTheDialog, QueueB);
        QVERIFY(!job.isEmpty());
        QCOMPARE(scheduler->waitForPages(job), 1);

        // After a restart, the system's default printer again.
        ForgetCurrentPrinter();
        QCOMPARE(CurrentPrinter().printerName(), QueueA);
    }

    void setupCancelledChangesNothing()
    {
        // A copy of the layout, taken before the dialog opens, so that a change to the current
        // printer cannot reach the value compared at the end.
        const QPageLayout before = CurrentPrinter().pageLayout();
        whenDialogOpens([&](QWidget *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(QueueB));
            dialog->findChild<QRadioButton *>(QStringLiteral("landscape"))->setChecked(true);
            clickButton(dialog, QStringLiteral("Annuler"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().printerName(), QueueA);
        QVERIFY(CurrentPrinter().pageLayout().isEquivalentTo(before));
    }

    void setupChoosesPaperAndOrientation()
    {
        whenDialogOpens([&](QWidget *dialog) {
            auto *paper = dialog->findChild<QComboBox *>(QStringLiteral("paper"));
            // The paper is chosen by the page size stored with each entry, so the test does not
            // depend on how the sizes are named. If there is no A5 entry the selection stays, and
            // the size check below fails.
            for (int i = 0; i < paper->count(); ++i)
                if (paper->itemData(i).value<QPageSize>().id() == QPageSize::A5)
                    paper->setCurrentIndex(i);
            dialog->findChild<QRadioButton *>(QStringLiteral("landscape"))->setChecked(true);
            clickButton(dialog, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().pageLayout().pageSize().id(), QPageSize::A5);
        QCOMPARE(CurrentPrinter().pageLayout().orientation(), QPageLayout::Landscape);
        screenshot(window(), QStringLiteral("printing-after-setup"));
    }

    void lookAtTheSetupDialog()
    {
        QString path;
        whenDialogOpens([&](QWidget *dialog) {
            path = screenshot(dialog, QStringLiteral("printer-setup-dialog"));
            clickButton(dialog, QStringLiteral("Annuler"));
        });
        window()->ui()->Confi1->trigger();
        QVERIFY(QFile::exists(path));
    }

    // A dialog may change the floating-point settings; they are set again after it.
    void arithmeticEnvironmentRestored_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("print dialog confirmed") << QStringLiteral("print-ok");
        QTest::newRow("print dialog cancelled") << QStringLiteral("print-cancel");
        QTest::newRow("printer setup confirmed") << QStringLiteral("setup-ok");
        QTest::newRow("printer setup cancelled") << QStringLiteral("setup-cancel");
    }

    void arithmeticEnvironmentRestored()
    {
        QFETCH(QString, dialog);
        const bool confirm = dialog.endsWith(QStringLiteral("-ok"));
        whenDialogOpens([&](QWidget *shown) {
            // Plays the part of a dialog that changes the rounding mode. The lambda does not set
            // it back, so finding FE_TONEAREST afterwards means that the program did.
            std::fesetround(FE_UPWARD);
            if (dialog.startsWith(QStringLiteral("print")))
                confirm ? qobject_cast<QDialog *>(shown)->accept() : qobject_cast<QDialog *>(shown)->reject();
            else
                clickButton(shown, confirm ? QStringLiteral("OK") : QStringLiteral("Annuler"));
        });
        // The print dialog is run directly inside RunHandler(), without the question for the name
        // that the menu command asks first. The setup goes through its menu entry.
        if (dialog.startsWith(QStringLiteral("print")))
            RunHandler([&] { PrintDialog1Execute(window()); });
        else
            window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(std::fegetround(), FE_TONEAREST);
        QVERIFY(ArithmeticEnvironmentIsSet());
    }

    // A print dialog confirmed while a job is printing is refused; the job goes on, and
    // the current printer is as it was.
    void dialogConfirmedWhilePrinting()
    {
        const QFont font = window()->ui()->Memo1->font();
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        const QStringList before = scheduler->jobs(QueueA, false);
        bool shownDuringTheJob = false;
        // The timer can fire only when events are processed, which first happens inside
        // PrintLines() below. That is how the second command arrives in the middle of the job; if
        // no event were processed there, shownDuringTheJob would stay false.
        QTimer::singleShot(0, window(), [&] {
            Dialogs::script().typed = {QStringLiteral("Y")};
            whenDialogOpens([&](QWidget *dialog) {
                shownDuringTheJob = PrintJobInProgress();
                auto *print = qobject_cast<QPrintDialog *>(dialog);
                if (auto *spin = print->findChild<QSpinBox *>(QStringLiteral("copies")))
                    spin->setValue(5);
                print->accept();
            });
            window()->ui()->Imprimer1->trigger();
        });
        PrintLines(lines, font);
        QVERIFY(shownDuringTheJob);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Impression en cours.")});
        // The refused dialog had 5 copies in its box. Still finding 1 shows that its settings did
        // not reach the current printer.
        QCOMPARE(CurrentPrinter().copyCount(), 1);
        QStringList after = scheduler->jobs(QueueA, false);
        for (const QString &id : before)
            after.removeAll(id);
        QCOMPARE(after.size(), 1);
        const JobMeasures m = measuresFor(CurrentPrinter(), font);
        QCOMPARE(scheduler->waitForPages(after[0]), m.pagesFor(120));
    }
};

// The scheduler's socket is known before the application object exists, so the printing
// system of this process asks it and no other; cupsd itself starts in initTestCase.
int main(int argc, char *argv[])
{
    // Declared before the application object, so it is destroyed after it and outlives the tests
    // that use it through `scheduler`.
    CupsScheduler cups;
    cups.setUpEnvironment();
    scheduler = &cups;
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPrintingCups test;
    const int failed = QTest::qExec(&test, argc, argv);
    cups.stop();
    return failed;
}
#include "tst_printingcups.moc"
