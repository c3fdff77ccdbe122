// Printing to a real CUPS queue: the test starts a scheduler of its own, with two queues
// that write to files, and the program prints through its own code and real dialogs.
// Where the scheduler cannot be started (not root), the test says so and skips.
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "core/consumption/patientsheet.h"
#include "core/numbers/arithmetic.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/jobmeasures.h"
#include "tests/support/pdfreadback.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include <cfenv>

namespace {

const QString QueueA = QStringLiteral("Volutrix_A");
const QString QueueB = QStringLiteral("Volutrix_B");
// A queue that a test removes.
const QString QueueGone = QStringLiteral("Volutrix_C");

CupsScheduler *scheduler = nullptr;

// The print dialogs shown while it lives, each closed as it shows.
class PrintDialogWatch : public QObject
{
public:
    QStringList shown;

    PrintDialogWatch() { qApp->installEventFilter(this); }
    ~PrintDialogWatch() override { qApp->removeEventFilter(this); }
    PrintDialogWatch(const PrintDialogWatch &) = delete;
    PrintDialogWatch &operator=(const PrintDialogWatch &) = delete;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QStringLiteral("PrintDialog1"))
            if (auto *dialog = qobject_cast<QDialog *>(watched)) {
                shown << dialog->objectName();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        return false;
    }
};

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

class TestPrintingCups : public GuiFixture
{
    Q_OBJECT

    // Prints the patient sheet from the menu, the real print dialog answered by `answer`.
    // Returns the id of the new job, or an empty text when no job was sent.
    QString printSheet(const QString &queue, const std::function<void(QDialog *)> &answer)
    {
        const QStringList before = scheduler->jobs(queue, false);
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        whenDialogOpens([&](QWidget *dialog) { answer(qobject_cast<QDialog *>(dialog)); });
        window()->ui()->Imprimer1->trigger();
        const QStringList after = scheduler->jobs(queue, false);
        for (const QString &id : after)
            if (!before.contains(id))
                return id;
        return QString();
    }

    // Shows the real print dialog, answered by `answer`, and when it is confirmed prints a
    // job of three pages (each line after the first starts a page with a form feed), as the
    // program's two print commands do. Returns the id of the new job on `queue`.
    QString printThreePages(const QString &queue, const std::function<void(QDialog *)> &answer)
    {
        const QStringList before = scheduler->jobs(queue, false);
        whenDialogOpens([&](QWidget *dialog) { answer(qobject_cast<QDialog *>(dialog)); });
        RunHandler([&] {
            if (PrintDialog1Execute(window()))
                PrintLines({QStringLiteral("Page un"), QStringLiteral("\fPage deux"), QStringLiteral("\fPage trois")},
                           ConsumptionPageDriver(window()).patientSheet()->font());
        });
        for (const QString &id : scheduler->jobs(queue, false))
            if (!before.contains(id))
                return id;
        return QString();
    }

    // The pages the queue wrote, each as the text printed on it.
    static QStringList pagesWritten(const QString &queue)
    {
        const PdfReadBack pdf = ReadPdf(scheduler->outputFile(queue));
        if (!pdf.ok)
            return {pdf.error};
        QStringList pages(pdf.pageCount);
        for (const PrintedLine &line : pdf.lines())
            pages[line.page - 1] += (pages[line.page - 1].isEmpty() ? QString() : QStringLiteral(" ")) + line.text;
        return pages;
    }

private slots:
    void initTestCase()
    {
        if (!CupsScheduler::mayStart())
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        // As root the scheduler must start: a failure here is a failure of the test.
        const QString why = scheduler->start();
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
        QCOMPARE(scheduler->addQueue(QueueA, true), QString());
        QCOMPARE(scheduler->addQueue(QueueB, false), QString());
        QCOMPARE(scheduler->addQueue(QueueGone, false), QString());
    }

    void cleanupTestCase() { scheduler->stop(); }

    void init()
    {
        // Each test is a fresh run of the program: the current printer is the default.
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        startWindow();
        takeShown();
    }

    void cleanup() { stopWindow(); }

    void theSheetReachesTheQueue()
    {
        bool printToFileOffered = true;
        QString dialogName;
        const QString job = printSheet(QueueA, [&](QDialog *dialog) {
            QVERIFY(dialog);
            dialogName = dialog->objectName();
            // Qt's own print dialog offered it as a printer of its list.
            printToFileOffered = false;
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

        const JobMeasures m = measuresFor(CurrentPrinter(), ConsumptionPageDriver(window()).patientSheet()->font());
        // 54 lines, the first continuing on a second printed line.
        const int expectedPages = m.pagesFor(55);
        qInfo("queue printer at %d dpi: line spacing %d dots, %d lines a page, %d page(s) expected", m.dpi, m.lineDots,
              m.linesPerPage, expectedPages);
        QCOMPARE(scheduler->waitForPages(job), expectedPages);

        // What the queue wrote: the sheet's lines, in order, at the left edge.
        const PdfReadBack pdf = ReadPdf(scheduler->outputFile(QueueA));
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        QCOMPARE(pdf.pageCount, expectedPages);
        QStringList expected;
        const QStringList sheet =
            ConsumptionPageDriver(window()).patientSheet()->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(sheet.size(), PatientSheetLineCount);
        for (const QString &line : sheet.mid(1))
            if (line != QStringLiteral(" "))
                expected << line;
        const QList<PrintedLine> printed = pdf.lines();
        QStringList texts;
        for (const PrintedLine &line : printed.mid(2)) // the first line of the sheet takes two
            texts << line.text;
        QCOMPARE(texts, expected);
        QCOMPARE(texts[0], QStringLiteral("Fiche du patient : DUPONT Jean"));
        // Every line of the sheet starts at the left edge (the piece that continues the
        // first line may begin with the blank it was cut at).
        for (const PrintedLine &line : printed.mid(2))
            QVERIFY(qAbs(line.left - printed[0].left) < 0.01);
    }

    void manyLinesMakeManyPages()
    {
        CurrentPrinter(); // the default printer
        const QFont font = ConsumptionPageDriver(window()).patientSheet()->font();
        const JobMeasures m = measuresFor(CurrentPrinter(), font);
        const int count = 2 * m.linesPerPage + 3;
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        const QStringList added = scheduler->jobsAddedBy(QueueA, [&] { PrintLines(lines, font); });
        QCOMPARE(added.size(), 1);
        QCOMPARE(scheduler->waitForPages(added[0]), 3);
    }

    // The queue's printer description says the whole A4 sheet is printable: the job has
    // no margin of its own, its first line starts at the sheet's top-left corner, and a
    // page holds the lines that the sheet's height gives by the layout rules.
    void theJobStartsAtTheCornerOfThePrintableArea()
    {
        const QFont font = ConsumptionPageDriver(window()).patientSheet()->font();
        QPrinter &printer = CurrentPrinter();
        const JobMeasures m = measuresFor(printer, font);
        const int sheetDots = printer.pageLayout().fullRectPixels(m.dpi).height();
        const int expected = LinesPerPage(m.lineDots, sheetDots);
        qInfo("A4 sheet %d dots high at %d dpi: %d lines a page", sheetDots, m.dpi, expected);
        QStringList lines;
        for (int i = 1; i <= expected + 5; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        const QStringList added = scheduler->jobsAddedBy(QueueA, [&] { PrintLines(lines, font); });
        QCOMPARE(added.size(), 1);
        QCOMPARE(scheduler->waitForPages(added[0]), 2);

        const PdfReadBack pdf = ReadPdf(scheduler->outputFile(QueueA));
        QVERIFY2(pdf.ok, qPrintable(pdf.error));
        const QList<PrintedLine> printed = pdf.lines();
        QCOMPARE(printed.size(), lines.size());
        qInfo("line 1 at %.2f, %.2f pt from the sheet's corner", printed[0].left, printed[0].top);
        QVERIFY2(printed[0].left < 0.5, qPrintable(QString::number(printed[0].left)));
        // pdftotext puts a word's top at the font's ascent above its baseline, a little above
        // the ascent the layout draws with.
        QVERIFY2(qAbs(printed[0].top) < 1.0, qPrintable(QString::number(printed[0].top)));
        int onFirstPage = 0;
        for (const PrintedLine &line : printed)
            onFirstPage += line.page == 1 ? 1 : 0;
        QCOMPARE(onFirstPage, expected);
        QCOMPARE(printed[expected].text, QStringLiteral("Ligne %1").arg(expected + 1));
        QCOMPARE(printed[expected].page, 2);
    }

    void cancellingPrintsNothing()
    {
        const int copies = CurrentPrinter().copyCount();
        const QString job = printSheet(QueueA, [](QDialog *dialog) {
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
        const QString job = printSheet(QueueA, [&](QDialog *dialog) {
            auto *spin = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            found = spin != nullptr;
            if (spin)
                spin->setValue(2);
            dialog->accept();
        });
        QVERIFY2(found, "the print dialog has no copies box");
        QVERIFY(!job.isEmpty());
        QCOMPARE(CurrentPrinter().copyCount(), 2);
        QCOMPARE(scheduler->waitForPages(job), 2); // one page, two copies

        printSheet(QueueA, [](QDialog *dialog) {
            dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(3);
            dialog->reject();
        });
        QCOMPARE(CurrentPrinter().copyCount(), 2);

        const QString next = printSheet(QueueA, [](QDialog *dialog) { dialog->accept(); });
        QCOMPARE(scheduler->waitForPages(next), 2);
    }

    void setupChoosesThePrinter()
    {
        QString dialogName;
        whenDialogOpens([&](QWidget *dialog) {
            dialogName = dialog->objectName();
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(QueueB));
            clickButton(dialog, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(dialogName, QStringLiteral("PrinterSetupDialog1"));
        QCOMPARE(CurrentPrinter().printerName(), QueueB);

        // The next print dialog and job use it.
        QString shownInTheDialog;
        const QString job = printSheet(QueueB, [&](QDialog *dialog) {
            shownInTheDialog = dialog->findChild<QComboBox *>(QStringLiteral("printers"))->currentText();
            dialog->accept();
        });
        QCOMPARE(shownInTheDialog, QueueB);
        QVERIFY(!job.isEmpty());
        QCOMPARE(scheduler->waitForPages(job), 1);

        // After a restart, the system's default printer again.
        ForgetCurrentPrinter();
        QCOMPARE(CurrentPrinter().printerName(), QueueA);
    }

    // The copies belong to the printer they were confirmed for: another printer chosen in
    // the printer setup or the print dialog brings its own settings; the same printer kept
    // keeps them.
    void copiesStayWithTheirPrinter()
    {
        const auto setCopies = [](int copies) {
            return [copies](QDialog *dialog) {
                dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(copies);
                dialog->accept();
            };
        };
        const auto chooseInSetup = [](const QString &queue) {
            whenDialogOpens([queue](QWidget *dialog) {
                auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                printers->setCurrentIndex(printers->findText(queue));
                clickButton(dialog, QStringLiteral("OK"));
            });
        };
        const QString onA = printSheet(QueueA, setCopies(2));
        QCOMPARE(scheduler->waitForPages(onA), 2);

        chooseInSetup(QueueB);
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().printerName(), QueueB);
        QCOMPARE(CurrentPrinter().copyCount(), 1);
        int shown = 0;
        const QString onB = printSheet(QueueB, [&](QDialog *dialog) {
            shown = dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->value();
            dialog->accept();
        });
        QCOMPARE(shown, 1);
        QCOMPARE(scheduler->waitForPages(onB), 1);

        // 3 copies on B; B kept in the setup (another printer looked at on the way).
        QCOMPARE(scheduler->waitForPages(printSheet(QueueB, setCopies(3))), 3);
        whenDialogOpens([](QWidget *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(QueueA));
            printers->setCurrentIndex(printers->findText(QueueB));
            clickButton(dialog, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(CurrentPrinter().copyCount(), 3);
        QCOMPARE(scheduler->waitForPages(printSheet(QueueB, [](QDialog *dialog) { dialog->accept(); })), 3);

        // The same in the print dialog: A picked in its list shows A's own copies, one;
        // B picked again shows B's 3.
        int shownForA = 0;
        int shownForBAgain = 0;
        const QString onAAgain = printSheet(QueueA, [&](QDialog *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
            printers->setCurrentIndex(printers->findText(QueueA));
            shownForA = copies->value();
            printers->setCurrentIndex(printers->findText(QueueB));
            shownForBAgain = copies->value();
            printers->setCurrentIndex(printers->findText(QueueA));
            dialog->accept();
        });
        QCOMPARE(shownForA, 1);
        QCOMPARE(shownForBAgain, 3);
        QCOMPARE(scheduler->waitForPages(onAAgain), 1);
        QCOMPARE(CurrentPrinter().copyCount(), 1);
    }

    void setupCancelledChangesNothing()
    {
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

    // Another printer picked in the print dialog's list, the copies changed, then the
    // dialog cancelled or closed: the current printer and its copies are as they were, and
    // the next job goes to the printer that was current.
    void cancelledPrintDialogChangesNothing_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("Annuler") << false;
        QTest::newRow("closed") << true;
    }

    void cancelledPrintDialogChangesNothing()
    {
        QFETCH(bool, closed);
        bool picked = false;
        const QString none = printSheet(QueueB, [&](QDialog *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            picked = printers && printers->findText(QueueB) >= 0;
            if (picked)
                printers->setCurrentIndex(printers->findText(QueueB));
            if (auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies")))
                copies->setValue(3);
            closed ? (void)dialog->close() : dialog->reject();
        });
        QVERIFY2(picked, "the print dialog lists no printer B");
        QCOMPARE(none, QString());
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().printerName(), QueueA);
        QCOMPARE(CurrentPrinter().copyCount(), 1);

        const QStringList onB = scheduler->jobs(QueueB, false);
        const QString job = printSheet(QueueA, [](QDialog *dialog) { dialog->accept(); });
        QVERIFY2(!job.isEmpty(), "the job did not reach A");
        QCOMPARE(scheduler->jobs(QueueB, false), onB);
        QCOMPARE(scheduler->waitForPages(job), 1);
    }

    // Whatever is tried in the print dialog, a job of three pages reaches the queue whole,
    // first page first, and the dialog offers no page range, page set or reversed order.
    void wholeDocumentWhateverTheDialog_data()
    {
        QTest::addColumn<QString>("tried");
        QTest::newRow("nothing") << QString();
        QTest::newRow("pages from 2 to 2") << QStringLiteral("range");
        QTest::newRow("odd pages") << QStringLiteral("odd");
        QTest::newRow("even pages") << QStringLiteral("even");
        QTest::newRow("last page first") << QStringLiteral("reverse");
        QTest::newRow("all of them") << QStringLiteral("range odd reverse");
    }

    void wholeDocumentWhateverTheDialog()
    {
        QFETCH(QString, tried);
        QStringList offered;
        const QString job = printThreePages(QueueA, [&](QDialog *dialog) {
            for (const char *name :
                 {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "pageSetCombo", "reverse"})
                if (auto *control = dialog->findChild<QWidget *>(QString::fromLatin1(name)))
                    if (control->isVisibleTo(dialog) && control->isEnabled())
                        offered << QString::fromLatin1(name);
            // The copies, collation and page options are behind "Options >>".
            for (auto *button : dialog->findChildren<QAbstractButton *>())
                if (button->text().contains(QStringLiteral("Options")) && button->text().contains(QLatin1Char('>')))
                    button->click();
            screenshot(dialog, QStringLiteral("print-dialog-whole-document"));
            // What a user could have set, set even where the dialog does not show it.
            if (tried.contains(QStringLiteral("range"))) {
                if (auto *range = dialog->findChild<QAbstractButton *>(QStringLiteral("printRange")))
                    range->setChecked(true);
                if (auto *from = dialog->findChild<QSpinBox *>(QStringLiteral("from")))
                    from->setValue(2);
                if (auto *to = dialog->findChild<QSpinBox *>(QStringLiteral("to")))
                    to->setValue(2);
            }
            if (auto *set = dialog->findChild<QComboBox *>(QStringLiteral("pageSetCombo"))) {
                if (tried.contains(QStringLiteral("odd")))
                    set->setCurrentIndex(1);
                if (tried.contains(QStringLiteral("even")))
                    set->setCurrentIndex(2);
            }
            if (tried.contains(QStringLiteral("reverse")))
                if (auto *reverse = dialog->findChild<QAbstractButton *>(QStringLiteral("reverse")))
                    reverse->setChecked(true);
            dialog->accept();
        });
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(offered, QStringList());
        QVERIFY2(!job.isEmpty(), "no job reached the queue");
        QCOMPARE(scheduler->waitForPages(job), 3);
        QCOMPARE(pagesWritten(QueueA),
                 (QStringList {QStringLiteral("Page un"), QStringLiteral("Page deux"), QStringLiteral("Page trois")}));
        QCOMPARE(CurrentPrinter().printRange(), QPrinter::AllPages);
        QCOMPARE(CurrentPrinter().pageOrder(), QPrinter::FirstPageFirst);
        const QMap<QString, QString> attributes = CupsScheduler::jobAttributes(job);
        for (const char *cutting : {"page-ranges", "page-set", "outputorder"})
            QVERIFY2(!attributes.contains(QString::fromLatin1(cutting)), cutting);

        // The next job too, with the dialog confirmed as it opens.
        const QString next = printThreePages(QueueA, [](QDialog *dialog) { dialog->accept(); });
        QCOMPARE(scheduler->waitForPages(next), 3);
        QCOMPARE(pagesWritten(QueueA),
                 (QStringList {QStringLiteral("Page un"), QStringLiteral("Page deux"), QStringLiteral("Page trois")}));
    }

    // "Propriétés..." of the printer setup dialog offers the queue's own options; the
    // choices confirmed there are the current printer's and reach the next job.
    void setupPropertiesReachTheJob()
    {
        QStringList offered;
        QString chosen;
        QString screenshotPath;
        whenDialogOpens([&](QWidget *setup) {
            auto *properties = setup->findChild<QAbstractButton *>(QStringLiteral("properties"));
            QVERIFY(properties && properties->isVisible());
            whenDialogOpens([&](QWidget *dialog) {
                for (auto *list : dialog->findChildren<QComboBox *>())
                    offered << list->objectName();
                screenshotPath = screenshot(dialog, QStringLiteral("printer-properties-dialog"));
                if (auto *resolution = dialog->findChild<QComboBox *>(QStringLiteral("Resolution"))) {
                    resolution->setCurrentIndex(resolution->findText(QStringLiteral("600 DPI")));
                    chosen = resolution->currentText();
                }
                clickButton(dialog, QStringLiteral("OK"));
            });
            properties->click();
            clickButton(setup, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY2(offered.contains(QStringLiteral("Resolution")), qPrintable(offered.join(QLatin1Char(' '))));
        QCOMPARE(chosen, QStringLiteral("600 DPI"));

        // Through the print dialog, as every print goes, to the queue.
        const QString job = printThreePages(QueueA, [](QDialog *dialog) { dialog->accept(); });
        QVERIFY(!job.isEmpty());
        QCOMPARE(scheduler->waitForPages(job), 3);
        const QMap<QString, QString> attributes = CupsScheduler::jobAttributes(job);
        QCOMPARE(attributes.value(QStringLiteral("Resolution")), QStringLiteral("600dpi"));

        // A setup dialog cancelled after another choice keeps the one confirmed.
        whenDialogOpens([&](QWidget *setup) {
            whenDialogOpens([&](QWidget *dialog) {
                auto *resolution = dialog->findChild<QComboBox *>(QStringLiteral("Resolution"));
                QCOMPARE(resolution->currentText(), QStringLiteral("600 DPI"));
                resolution->setCurrentIndex(resolution->findText(QStringLiteral("150 DPI")));
                clickButton(dialog, QStringLiteral("OK"));
            });
            setup->findChild<QAbstractButton *>(QStringLiteral("properties"))->click();
            clickButton(setup, QStringLiteral("Annuler"));
        });
        window()->ui()->Confi1->trigger();
        const QString next = printThreePages(QueueA, [](QDialog *dialog) { dialog->accept(); });
        QCOMPARE(scheduler->waitForPages(next), 3);
        QCOMPARE(CupsScheduler::jobAttributes(next).value(QStringLiteral("Resolution")), QStringLiteral("600dpi"));
    }

    // A printer chosen in the printer setup, then removed from the print system: a print
    // says that it no longer exists, and shows no print dialog on another printer; nothing
    // is printed anywhere and the printer chosen stays chosen. The printer setup shows it as
    // gone, and another printer chosen there is the one used next.
    void removedPrinterIsNotReplaced_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("I&mprimer (the patient sheet)") << QStringLiteral("sheet");
        QTest::newRow("&Imprimer of the advice") << QStringLiteral("advice");
    }

    void removedPrinterIsNotReplaced()
    {
        QFETCH(QString, command);
        const QString removed = QStringLiteral("Volutrix_D");
        QCOMPARE(scheduler->addQueue(removed, false), QString());
        whenDialogOpens([&](QWidget *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            printers->setCurrentIndex(printers->findText(removed));
            clickButton(dialog, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().printerName(), removed);
        scheduler->removeQueue(removed);

        const QStringList jobsOnA = scheduler->jobs(QueueA, false);
        QStringList dialogsShown;
        {
            PrintDialogWatch watch;
            dialogScript().typed = {QStringLiteral("DUPONT Jean")};
            if (command == QStringLiteral("sheet"))
                window()->ui()->Imprimer1->trigger();
            else
                RunHandler([this] { FollowUpPageDriver(window()).page()->btnImprimer2Click(); });
            dialogsShown = watch.shown;
        }
        QCOMPARE(dialogsShown, QStringList());
        QCOMPARE(takeErrors(),
                 QStringList {QStringLiteral(
                     "L'impression n'a pas été transmise : l'imprimante « Volutrix_D » n'existe plus.")});
        QCOMPARE(scheduler->jobs(QueueA, false), jobsOnA);
        QCOMPARE(CurrentPrinter().printerName(), removed);

        // The printer setup shows it as gone; A chosen there is used by the next print.
        QString statusShown;
        whenDialogOpens([&](QWidget *dialog) {
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            if (printers->currentText() == removed)
                statusShown = dialog->findChild<QLabel *>(QStringLiteral("status"))->text();
            printers->setCurrentIndex(printers->findText(QueueA));
            clickButton(dialog, QStringLiteral("OK"));
        });
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(statusShown, QStringLiteral("Cette imprimante n'existe plus"));
        const QString job = printSheet(QueueA, [](QDialog *dialog) { dialog->accept(); });
        QVERIFY2(!job.isEmpty(), "the job did not reach A");
        QCOMPARE(scheduler->waitForPages(job), 1);
    }

    // A job the system does not take is an error the user sees, and nothing is printed.
    void jobNotTakenIsAnError_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("message");
        QTest::newRow("queue refusing jobs")
            << QStringLiteral("refusing")
            << QStringLiteral("L'impression n'a pas été transmise : l'imprimante « Volutrix_A » refuse les impressions "
                              "pour le moment.");
        QTest::newRow("printer removed between the dialog and the job")
            << QStringLiteral("removed")
            << QStringLiteral("L'impression n'a pas été transmise : l'imprimante « Volutrix_C » n'existe plus.");
    }

    void jobNotTakenIsAnError()
    {
        QFETCH(QString, failure);
        QFETCH(QString, message);
        const QString queue = failure == QStringLiteral("removed") ? QueueGone : QueueA;
        if (failure == QStringLiteral("refusing"))
            scheduler->refuseJobs(QueueA, true);
        const QStringList before = scheduler->jobs(queue, false);
        const QString job = printThreePages(queue, [&](QDialog *dialog) {
            if (failure == QStringLiteral("removed")) {
                auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
                printers->setCurrentIndex(printers->findText(QueueGone));
                scheduler->removeQueue(QueueGone);
            }
            dialog->accept();
        });
        scheduler->refuseJobs(QueueA, false);
        QCOMPARE(takeErrors(), QStringList {message});
        QCOMPARE(job, QString());
        QVERIFY(!PrintJobInProgress());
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
            std::fesetround(FE_UPWARD);
            if (dialog.startsWith(QStringLiteral("print")))
                confirm ? qobject_cast<QDialog *>(shown)->accept() : qobject_cast<QDialog *>(shown)->reject();
            else
                clickButton(shown, confirm ? QStringLiteral("OK") : QStringLiteral("Annuler"));
        });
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
        // The current printer is made before the job, as the print dialog before every job
        // makes it.
        CurrentPrinter();
        const QFont font = ConsumptionPageDriver(window()).patientSheet()->font();
        QStringList lines;
        for (int i = 1; i <= 120; ++i)
            lines << QStringLiteral("Ligne %1").arg(i);
        const QStringList before = scheduler->jobs(QueueA, false);
        bool shownDuringTheJob = false;
        QTimer::singleShot(0, window(), [&] {
            dialogScript().typed = {QStringLiteral("Y")};
            whenDialogOpens([&](QWidget *dialog) {
                shownDuringTheJob = PrintJobInProgress();
                auto *print = qobject_cast<QDialog *>(dialog);
                if (auto *spin = print->findChild<QSpinBox *>(QStringLiteral("copies")))
                    spin->setValue(5);
                print->accept();
            });
            window()->ui()->Imprimer1->trigger();
        });
        PrintLines(lines, font);
        QVERIFY(shownDuringTheJob);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Impression en cours.")});
        QCOMPARE(CurrentPrinter().copyCount(), 1);
        QStringList after = scheduler->jobs(QueueA, false);
        for (const QString &id : before)
            after.removeAll(id);
        QCOMPARE(after.size(), 1);
        const JobMeasures m = measuresFor(CurrentPrinter(), font);
        QCOMPARE(scheduler->waitForPages(after[0]), m.pagesFor(120));
    }

    // The scheduler stops between the dialog and the job: the error box says that the
    // printing service is not running. (Last: the scheduler is started again after it.)
    void schedulerStoppedIsAnError()
    {
        const QString job = printThreePages(QueueA, [&](QDialog *dialog) {
            scheduler->stop();
            dialog->accept();
        });
        const QStringList errors = takeErrors();
        const QString restarted = scheduler->start();
        QCOMPARE(job, QString());
        QCOMPARE(errors,
                 QStringList {QStringLiteral(
                     "L'impression n'a pas été transmise : le service d'impression n'est pas en marche.")});
        QVERIFY(!PrintJobInProgress());
        QCOMPARE(restarted, QString());
    }
};

VOLUTRIX_CUPS_GUI_TEST_MAIN(TestPrintingCups, scheduler)
#include "tst_printingcups.moc"
