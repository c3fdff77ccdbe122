// Without any printer: printing and the printer setup give "Aucune imprimante par défaut
// sélectionnée." and change nothing. The test starts a CUPS scheduler of its own without
// any printer (as root; otherwise those tests skip), so that the printers of the machine
// it runs on play no part. With no scheduler at all, one that never answers, or a server
// name that names no machine, the error box says which.
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "core/product/errors.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"
#include "tests/support/silentprintservice.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString NoPrinter = QStringLiteral("Aucune imprimante par défaut sélectionnée.");

CupsScheduler *scheduler = nullptr;
QString nowhere; // the socket of a scheduler that does not exist

// Points this process's printing system at the test's scheduler without printers, or at
// no scheduler at all. Returns false when the scheduler could not be had (not root).
bool askScheduler(bool running)
{
    ForgetCurrentPrinter();
    cupsSetServer(running ? QFile::encodeName(scheduler->socket()).constData()
                          : QFile::encodeName(nowhere).constData());
    return !running || scheduler->isRunning();
}

QStringList boxTexts(const ConsumptionPageDriver &page)
{
    QStringList texts;
    for (const QLineEdit *edit : page.ui().Panel2->findChildren<QLineEdit *>())
        texts << edit->objectName() + QLatin1Char('=') + edit->text();
    return texts;
}

} // namespace

class TestPrintingNoPrinter : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!CupsScheduler::mayStart())
            return; // the tests that need it skip
        const QString why = scheduler->start();
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
    }

    void cleanupTestCase() { scheduler->stop(); }

    void cleanup()
    {
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        stopWindow();
    }

    void commandsGiveTheError_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("asksName");
        QTest::newRow("&Imprimer on page 1") << QStringLiteral("button") << 0 << true;
        QTest::newRow("I&mprimer on page 1") << QStringLiteral("Imprimer1") << 0 << true;
        QTest::newRow("I&mprimer on page 4") << QStringLiteral("Imprimer1") << 3 << true;
        QTest::newRow("Configuration &Imprimante... on page 1") << QStringLiteral("Confi1") << 0 << false;
        QTest::newRow("Configuration &Imprimante... on page 3") << QStringLiteral("Confi1") << 2 << false;
    }

    void commandsGiveTheError()
    {
        QFETCH(QString, command);
        QFETCH(int, page);
        QFETCH(bool, asksName);
        if (!askScheduler(true))
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        TfrmVolutrix *w = startWindow();
        const ConsumptionPageDriver consumption(w);
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        w->ui()->PageControl1->setCurrentIndex(page);
        consumption.ui().btnImprimer->setEnabled(true);
        const QStringList before = boxTexts(consumption);
        takeShown();
        dialogScript().typed = {QStringLiteral("DUPONT")};

        if (command == QStringLiteral("button"))
            consumption.click(consumption.ui().btnImprimer);
        else if (command == QStringLiteral("Imprimer1"))
            w->ui()->Imprimer1->trigger();
        else
            w->ui()->Confi1->trigger();

        QCOMPARE(takeErrors(), QStringList {NoPrinter});
        // The name is asked before the print dialog, as always; the setup asks nothing.
        const QList<ShownDialog> rest = takeShown();
        QCOMPARE(rest.size(), asksName ? 1 : 0);
        QCOMPARE(boxTexts(consumption), before);
        QCOMPARE(w->ui()->PageControl1->currentIndex(), page);
        QVERIFY(!PrintJobInProgress());
        QVERIFY(QDir(workingFolder()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.ps")}).isEmpty());

        // The error comes again each time: nothing was left half set up.
        dialogScript().typed = {QStringLiteral("DUPONT")};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(takeErrors(), QStringList {NoPrinter});
    }

    void printLinesGivesTheError()
    {
        if (!askScheduler(true))
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        ForgetCurrentPrinter();
        try {
            PrintLines({QStringLiteral("x")}, QFont());
            QFAIL("no error");
        } catch (const VolutrixError &error) {
            QCOMPARE(error.message(), QStringLiteral("Aucune imprimante par défaut sélectionnée"));
        }
    }

    // The print service cannot be used: stopped (nothing listens where it would), or silent
    // (it takes the connection and never answers). The error box says so in French, never
    // with a stale system text ("Mauvais descripteur de fichier.", "Succès.").
    void serviceProblemIsNamed_data()
    {
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString stopped = QStringLiteral("Le service d'impression n'est pas en marche.");
        const QString silent = QStringLiteral("Le service d'impression ne répond pas.");
        QTest::newRow("stopped, I&mprimer") << QStringLiteral("stopped") << QStringLiteral("Imprimer1") << stopped;
        QTest::newRow("stopped, Configuration &Imprimante...")
            << QStringLiteral("stopped") << QStringLiteral("Confi1") << stopped;
        QTest::newRow("silent, I&mprimer") << QStringLiteral("silent") << QStringLiteral("Imprimer1") << silent;
        QTest::newRow("silent, Configuration &Imprimante...")
            << QStringLiteral("silent") << QStringLiteral("Confi1") << silent;
        QTest::newRow("a server name that names no machine, I&mprimer")
            << QStringLiteral("volutrix-nowhere.invalid") << QStringLiteral("Imprimer1")
            << QStringLiteral("Le serveur d'impression « volutrix-nowhere.invalid » est introuvable.");
    }

    void serviceProblemIsNamed()
    {
        QFETCH(QString, service);
        QFETCH(QString, command);
        QFETCH(QString, message);
        SilentPrintService silentService;
        QVERIFY(silentService.isListening());
        TfrmVolutrix *w = startWindow();
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        if (service == QStringLiteral("silent"))
            cupsSetServer(silentService.address().constData());
        else if (service == QStringLiteral("stopped"))
            askScheduler(false);
        else
            cupsSetServer(service.toUtf8().constData());
        takeShown();

        dialogScript().typed = {QStringLiteral("DUPONT")};
        if (command == QStringLiteral("Imprimer1"))
            w->ui()->Imprimer1->trigger();
        else
            w->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList {message});
        QVERIFY(!PrintJobInProgress());
        QVERIFY(!PrintServiceAwaited());
    }
};

// The printing system is asked for the test's scheduler, or for one in an empty folder.
int main(int argc, char *argv[])
{
    QTemporaryDir empty;
    nowhere = empty.path() + QStringLiteral("/no-scheduler.sock");
    CupsScheduler cups;
    cups.setUpEnvironment();
    scheduler = &cups;
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPrintingNoPrinter test;
    const int failed = QTest::qExec(&test, argc, argv);
    cups.stop();
    return failed;
}
#include "tst_printingnoprinter.moc"
