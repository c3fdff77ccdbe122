// Without any printer: printing and the printer setup give "Aucune imprimante par défaut
// sélectionnée." and change nothing. The test points the printing system at a scheduler
// that does not exist, so that the printers of the machine it runs on play no part.
#include "fixture.h"
#include "ui_frmVolutrix.h"

#include "app/shell/errors.h"
#include "app/printing/printing.h"

#include <QLineEdit>
#include <QTemporaryDir>

namespace {

const QString NoPrinter = QStringLiteral("Aucune imprimante par défaut sélectionnée.");

QStringList boxTexts(const TfrmVolutrix *w)
{
    QStringList texts;
    for (const QLineEdit *edit : w->ui()->Panel2->findChildren<QLineEdit *>())
        texts << edit->objectName() + QLatin1Char('=') + edit->text();
    return texts;
}

} // namespace

class TestPrintingNoPrinter : public GuiFixture
{
    Q_OBJECT

private slots:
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
        TfrmVolutrix *w = startWindow();
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        w->ui()->PageControl1->setCurrentIndex(page);
        w->ui()->btnImprimer->setEnabled(true);
        const QStringList before = boxTexts(w);
        takeShown();
        Dialogs::script().typed = {QStringLiteral("DUPONT")};

        if (command == QStringLiteral("button"))
            QTest::mouseClick(w->ui()->btnImprimer, Qt::LeftButton);
        else if (command == QStringLiteral("Imprimer1"))
            w->ui()->Imprimer1->trigger();
        else
            w->ui()->Confi1->trigger();

        QCOMPARE(takeErrors(), QStringList {NoPrinter});
        // The name is asked before the print dialog, as always; the setup asks nothing.
        const QList<Dialogs::Shown> rest = takeShown();
        QCOMPARE(rest.size(), asksName ? 1 : 0);
        QCOMPARE(boxTexts(w), before);
        QCOMPARE(w->ui()->PageControl1->currentIndex(), page);
        QVERIFY(!PrintJobInProgress());
        QVERIFY(QDir(workingFolder()).entryList({QStringLiteral("*.pdf"), QStringLiteral("*.ps")}).isEmpty());

        // The error comes again each time: nothing was left half set up.
        Dialogs::script().typed = {QStringLiteral("DUPONT")};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(takeErrors(), QStringList {NoPrinter});
    }

    void printLinesGivesTheError()
    {
        ForgetCurrentPrinter();
        try {
            PrintLines({QStringLiteral("x")}, QFont());
            QFAIL("no error");
        } catch (const VolutrixError &error) {
            QCOMPARE(error.message(), QStringLiteral("Aucune imprimante par défaut sélectionnée"));
        }
    }
};

// The printing system is asked for a scheduler in an empty folder: no printer at all.
int main(int argc, char *argv[])
{
    QTemporaryDir nowhere;
    qputenv("CUPS_SERVER", QFile::encodeName(nowhere.path() + QStringLiteral("/no-scheduler.sock")));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestPrintingNoPrinter test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printingnoprinter.moc"
