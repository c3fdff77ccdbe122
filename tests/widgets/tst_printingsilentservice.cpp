// A print service that takes connections and never answers (an office print server out of
// reach), or one that answers some requests and not others (a proxy in front of a real
// scheduler that drops chosen operations): a print or the printer setup waits for it with
// the window live (a menu opens, the pages switch), and within a bound the error box says
// that the print service does not answer. The same when another printer is picked in an
// open printing dialog. A second print asked for meanwhile is refused; quitting meanwhile
// quits. A job handed to a service that stopped answering after the dialog goes the same way.
// The half-answering services and the jobs need a CUPS scheduler of the test's own (as root;
// otherwise those tests skip).
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/halfansweringprintservice.h"
#include "tests/support/silentprintservice.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPrinter>
#include <QTabBar>
#include <QTimer>

#include <memory>

namespace {

const QString NoAnswer = QStringLiteral("Le service d'impression ne répond pas.");
// Far above the program's own bound (a few seconds), far below the minutes a blocking call
// into the print system waits.
constexpr int GenerousBoundMs = 30000;

CupsScheduler *scheduler = nullptr;

const QString QueueA = QStringLiteral("Volutrix_A");
const QString QueueB = QStringLiteral("Volutrix_B");

// The IPP operations a half-answering service answers or drops.
constexpr int GetPrinterAttributes = 0x000B;
constexpr int CupsGetDefault = 0x4001;
constexpr int CupsGetPrinters = 0x4002;

// A print service in front of the test's scheduler that answers the requests `answered`
// lets through; none for the service that never answers.
std::unique_ptr<HalfAnsweringPrintService> serviceAnswering(const QString &which)
{
    using Service = HalfAnsweringPrintService;
    const QString socket = scheduler->socket();
    if (which == QStringLiteral("only CUPS-Get-Default"))
        return std::make_unique<Service>(socket, Service::only({CupsGetDefault}));
    if (which == QStringLiteral("all but Get-Printer-Attributes"))
        return std::make_unique<Service>(socket, Service::allBut({GetPrinterAttributes}));
    if (which == QStringLiteral("all but CUPS-Get-Printers"))
        return std::make_unique<Service>(socket, Service::allBut({CupsGetPrinters}));
    if (which == QStringLiteral("all but the printer description"))
        return std::make_unique<Service>(socket, Service::allBut({Service::GetRequest}));
    return nullptr;
}

// What the user saw while the command waited.
struct DuringTheWait
{
    bool waiting = false; // the command was waiting for the print service
    bool menuOpened = false; // "&Fichier" opened
    int page = -1; // the page shown after a click on the third tab
    bool stillWaiting = false;
};

} // namespace

class TestPrintingSilentService : public GuiFixture
{
    Q_OBJECT

    SilentPrintService m_silent;

    // While the next command waits, the user opens the "&Fichier" menu with Alt+F, closes
    // it, and clicks the tab of page 3.
    std::shared_ptr<DuringTheWait> actWhileTheCommandWaits()
    {
        auto seen = std::make_shared<DuringTheWait>();
        TfrmVolutrix *w = window();
        QTimer::singleShot(300, w, [w, seen] {
            seen->waiting = PrintServiceAwaited();
            QTest::keyClick(w, Qt::Key_F, Qt::AltModifier);
            if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 5000))
                return;
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            seen->menuOpened = menu == w->ui()->Fichier1 && menu->isVisible();
            if (menu)
                menu->close();
            QTabBar *tabs = w->ui()->PageControl1->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
            seen->page = w->ui()->PageControl1->currentIndex();
            seen->stillWaiting = PrintServiceAwaited();
        });
        return seen;
    }

    void askTheSilentService() { cupsSetServer(m_silent.address().constData()); }

    // The print service of the row: the silent one, or a half-answering one (then kept in
    // `proxy`). False when the row needs the test's scheduler and there is none.
    bool askTheServiceOfTheRow(const QString &service, std::unique_ptr<HalfAnsweringPrintService> &proxy)
    {
        if (service == QStringLiteral("silent")) {
            askTheSilentService();
            return true;
        }
        if (!scheduler->isRunning())
            return false;
        proxy = serviceAnswering(service);
        if (!proxy || !proxy->isListening())
            return false;
        cupsSetServer(proxy->address().constData());
        return true;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_silent.isListening());
        if (!CupsScheduler::mayStart())
            return; // the tests that need it skip
        const QString why = scheduler->start();
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
        QCOMPARE(scheduler->addQueue(QueueA, true), QString());
        QCOMPARE(scheduler->addQueue(QueueB, false), QString());
    }

    void cleanupTestCase() { scheduler->stop(); }

    void init()
    {
        cupsSetServer(QFile::encodeName(scheduler->socket()).constData());
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        startWindow();
        takeShown();
    }

    void cleanup()
    {
        stopWindow();
        cupsSetServer(QFile::encodeName(scheduler->socket()).constData());
    }

    void windowAnswersWhileTheCommandWaits_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("command");
        QTest::newRow("silent, I&mprimer (the patient sheet)") << QStringLiteral("silent") << QStringLiteral("sheet");
        QTest::newRow("silent, &Imprimer of the advice") << QStringLiteral("silent") << QStringLiteral("advice");
        QTest::newRow("silent, Configuration &Imprimante...") << QStringLiteral("silent") << QStringLiteral("setup");
        for (const char *service : {"only CUPS-Get-Default", "all but Get-Printer-Attributes",
                                    "all but CUPS-Get-Printers", "all but the printer description"}) {
            QTest::addRow("%s, I&mprimer (the patient sheet)", service)
                << QString::fromLatin1(service) << QStringLiteral("sheet");
            QTest::addRow("%s, Configuration &Imprimante...", service)
                << QString::fromLatin1(service) << QStringLiteral("setup");
        }
    }

    void windowAnswersWhileTheCommandWaits()
    {
        QFETCH(QString, service);
        QFETCH(QString, command);
        std::unique_ptr<HalfAnsweringPrintService> proxy;
        if (!askTheServiceOfTheRow(service, proxy))
            QSKIP("a half-answering service stands in front of the test's CUPS scheduler, which needs root: skipped");
        TfrmVolutrix *w = window();
        const FollowUpPageDriver page(w);
        if (command == QStringLiteral("advice"))
            w->ui()->PageControl1->setCurrentIndex(3);
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        const std::shared_ptr<DuringTheWait> seen = actWhileTheCommandWaits();
        // No dialog may open: the service did not give what it would show.
        QString dialogShown;
        whenDialogOpens([&dialogShown](QWidget *dialog) {
            dialogShown = dialog->objectName();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        QElapsedTimer waited;
        waited.start();
        if (command == QStringLiteral("sheet"))
            w->ui()->Imprimer1->trigger();
        else if (command == QStringLiteral("advice"))
            QTest::mouseClick(page.ui().btnImprimer2, Qt::LeftButton, {}, QPoint(6, 6));
        else
            w->ui()->Confi1->trigger();
        const qint64 ms = waited.elapsed();
        qInfo("the error came after %lld ms", ms);
        if (proxy)
            qInfo("the service was asked: %s", qPrintable(proxy->asked().join(QStringLiteral(", "))));

        QVERIFY2(seen->waiting, "the window did not answer while the command waited");
        QVERIFY(seen->menuOpened);
        QCOMPARE(seen->page, 2);
        QVERIFY(seen->stillWaiting);
        QCOMPARE(takeErrors(), QStringList {NoAnswer});
        QVERIFY2(ms < GenerousBoundMs, qPrintable(QString::number(ms)));
        QVERIFY(!PrintServiceAwaited());
        QVERIFY(!PrintJobInProgress());
        // A dialog opened later would find the answer still waiting: one is opened here so
        // that it does not outlive the test.
        if (dialogShown.isEmpty()) {
            QDialog scratch(w);
            scratch.setObjectName(QStringLiteral("scratch"));
            QTimer::singleShot(2000, &scratch, &QDialog::reject);
            scratch.exec();
        }
        QCOMPARE(dialogShown, QStringLiteral("scratch"));
    }

    // A printing dialog is open, the service answering; then it answers only some requests,
    // and another printer is picked in the dialog's list: the dialog and the window stay
    // live while it is asked, the error box says that the service does not answer, and the
    // dialog shows the printer it showed before.
    void pickingAPrinterFromAHalfAnsweringService_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("print dialog") << QStringLiteral("sheet");
        QTest::newRow("printer setup") << QStringLiteral("setup");
    }

    void pickingAPrinterFromAHalfAnsweringService()
    {
        QFETCH(QString, command);
        if (!scheduler->isRunning())
            QSKIP("a half-answering service stands in front of the test's CUPS scheduler, which needs root: skipped");
        TfrmVolutrix *w = window();
        std::unique_ptr<HalfAnsweringPrintService> proxy =
            serviceAnswering(QStringLiteral("all but Get-Printer-Attributes"));
        QVERIFY(proxy->isListening());
        bool liveWhileAsking = false;
        QString shownAfter;
        QStringList errorsAfter;
        whenDialogOpens([&](QWidget *dialog) {
            cupsSetServer(proxy->address().constData());
            auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
            QTimer::singleShot(300, dialog, [&liveWhileAsking, dialog] {
                liveWhileAsking = PrintServiceAwaited() && !dialog->isEnabled();
            });
            printers->setCurrentIndex(printers->findText(QueueB));
            shownAfter = printers->currentText();
            errorsAfter = takeErrors();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        if (command == QStringLiteral("sheet"))
            w->ui()->Imprimer1->trigger();
        else
            w->ui()->Confi1->trigger();
        QVERIFY2(liveWhileAsking, "the dialog did not answer while it waited");
        QCOMPARE(errorsAfter, QStringList {NoAnswer});
        QCOMPARE(shownAfter, QueueA);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(CurrentPrinter().printerName(), QueueA);
    }

    // A second print, or the printer setup, asked for while a print waits is refused at
    // once: no second name prompt, the sheet being prepared left alone.
    void secondCommandWhileWaitingIsRefused_data()
    {
        QTest::addColumn<QString>("second");
        QTest::newRow("I&mprimer again") << QStringLiteral("sheet");
        QTest::newRow("&Imprimer of the advice") << QStringLiteral("advice");
        QTest::newRow("Configuration &Imprimante...") << QStringLiteral("setup");
    }

    void secondCommandWhileWaitingIsRefused()
    {
        QFETCH(QString, second);
        askTheSilentService();
        TfrmVolutrix *w = window();
        dialogScript().typed = {QStringLiteral("DUPONT Jean"), QStringLiteral("MARTIN Paul")};
        QStringList errorsMeanwhile;
        QString sheetLine3Meanwhile;
        QTimer::singleShot(300, w, [&] {
            if (second == QStringLiteral("sheet"))
                w->ui()->Imprimer1->trigger();
            else if (second == QStringLiteral("advice"))
                RunHandler([w] { FollowUpPageDriver(w).page()->btnImprimer2Click(); });
            else
                w->ui()->Confi1->trigger();
            errorsMeanwhile = takeErrors();
            sheetLine3Meanwhile =
                ConsumptionPageDriver(w).patientSheet()->toPlainText().section(QLatin1Char('\n'), 2, 2);
        });
        w->ui()->Imprimer1->trigger();
        QCOMPARE(errorsMeanwhile, QStringList {QStringLiteral("Impression en cours.")});
        QCOMPARE(sheetLine3Meanwhile, QStringLiteral("Fiche du patient : DUPONT Jean"));
        QCOMPARE(takeErrors(), QStringList {NoAnswer});
        // One name asked, the first.
        QCOMPARE(dialogScript().typed, QStringList {QStringLiteral("MARTIN Paul")});
    }

    // Quitting while a print waits ends the program at once: the close question, then no
    // print dialog and no error box.
    void quittingWhileWaiting()
    {
        askTheSilentService();
        TfrmVolutrix *w = window();
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        bool waiting = false;
        QTimer::singleShot(0, w, [w] { w->ui()->Imprimer1->trigger(); });
        QTimer::singleShot(300, w, [w, &waiting] {
            waiting = PrintServiceAwaited();
            dialogScript().answers = {DialogButton::Oui};
            w->close();
        });
        // Far past the bound: the test fails rather than hangs.
        QTimer::singleShot(GenerousBoundMs, qApp, [] { QCoreApplication::exit(1); });
        QElapsedTimer ran;
        ran.start();
        const int status = QCoreApplication::exec();
        const qint64 ms = ran.elapsed();
        qInfo("the program ended %lld ms after the print began to wait", ms - 300);
        QCOMPARE(status, 0);
        QVERIFY(waiting);
        QVERIFY(!w->isVisible());
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(printScript().printed.size(), 0);
    }

    // The print dialog confirmed while the service answered, then the service falls
    // silent: the job waits for it with the window live, and the error box says so.
    void jobForASilentService()
    {
        if (!scheduler->isRunning())
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        CurrentPrinter(); // the default printer, while the service answers
        askTheSilentService();
        const std::shared_ptr<DuringTheWait> seen = actWhileTheCommandWaits();
        QElapsedTimer waited;
        waited.start();
        RunHandler([this] { PrintLines({QStringLiteral("Ligne 1"), QStringLiteral("Ligne 2")}, QFont()); });
        const qint64 ms = waited.elapsed();
        qInfo("the error came after %lld ms", ms);
        QVERIFY2(seen->waiting, "the window did not answer while the job waited");
        QVERIFY(seen->menuOpened);
        QCOMPARE(takeErrors(),
                 QStringList {
                     QStringLiteral("L'impression n'a pas été transmise : le service d'impression ne répond pas.")});
        QVERIFY2(ms < GenerousBoundMs, qPrintable(QString::number(ms)));
        QVERIFY(!PrintJobInProgress());
    }
};

VOLUTRIX_CUPS_GUI_TEST_MAIN(TestPrintingSilentService, scheduler)
#include "tst_printingsilentservice.moc"
