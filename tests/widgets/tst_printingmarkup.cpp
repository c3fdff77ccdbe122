// What the print server or a printer's description says of a printer is shown as it is
// written, in every printing dialog: markup in a queue's location, its description, its
// model (the NickName of its printer description) and the name of one of its options stays
// angle brackets and letters, and a picture it names is never opened (a named pipe would
// hold the window until something wrote to it, /dev/zero would fill the memory). The test
// starts a CUPS scheduler of its own with such a queue (as root; otherwise it skips) and
// reads every label of the print dialog, the printer setup and their properties.
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"
#include "tests/support/pipewatch.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace {

const QString Queue = QStringLiteral("Volutrix_Markup");

CupsScheduler *scheduler = nullptr;

// What a label showed, and how it read it.
struct Shown
{
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

QList<Shown> labelsOf(QWidget *dialog)
{
    QList<Shown> labels;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        labels << Shown {label->text(), label->textFormat()};
    return labels;
}

} // namespace

class TestPrintingMarkup : public GuiFixture
{
    Q_OBJECT

    QTemporaryDir m_folder {QStringLiteral("/tmp/volutrix-markup-XXXXXX")};
    std::unique_ptr<PipeWatch> m_pipe;

    // The texts the queue carries, each naming the pipe as a picture.
    QString pipe() const { return m_folder.filePath(QStringLiteral("tube")); }
    QString location() const { return QStringLiteral("<h1 style=\"color:red\">LOC</h1><img src=\"%1\">").arg(pipe()); }
    QString description() const { return QStringLiteral("<b>Cabinet</b> <img src=\"%1\">").arg(pipe()); }
    // The printer description's strings take no quotes: the picture's name goes bare.
    QString model() const { return QStringLiteral("<i>Modele</i> <img src=%1>").arg(pipe()); }
    QString optionName() const { return QStringLiteral("<img src=%1>Bac").arg(pipe()); }

private slots:
    void initTestCase()
    {
        if (!CupsScheduler::mayStart())
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        m_pipe = std::make_unique<PipeWatch>(pipe());
        QVERIFY(m_pipe->made());
        const QString why = scheduler->start();
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
        const QByteArray model = this->model().toUtf8();
        const QByteArray option = optionName().toUtf8();
        QCOMPARE(scheduler->addQueue(Queue, true, QString(),
                                     [&](QByteArray &ppd) {
                                         const qsizetype at = ppd.indexOf("*NickName:");
                                         const qsizetype end = ppd.indexOf('\n', at);
                                         ppd.replace(at, end - at, "*NickName: \"" + model + '"');
                                         ppd += "*OpenUI *VolutrixTray/" + option
                                             + ": PickOne\n"
                                               "*OrderDependency: 50 AnySetup *VolutrixTray\n"
                                               "*DefaultVolutrixTray: Un\n"
                                               "*VolutrixTray Un/Un: \"\"\n"
                                               "*VolutrixTray Deux/Deux: \"\"\n"
                                               "*CloseUI: *VolutrixTray\n";
                                     }),
                 QString());
        scheduler->describeQueue(Queue, location(), description());
    }

    void cleanupTestCase() { scheduler->stop(); }

    void init()
    {
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        startWindow();
        takeShown();
    }

    void cleanup() { stopWindow(); }

    void printersTextsArePlain_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("properties");
        QTest::newRow("print dialog") << QStringLiteral("print") << false;
        QTest::newRow("its properties") << QStringLiteral("print") << true;
        QTest::newRow("printer setup") << QStringLiteral("setup") << false;
        QTest::newRow("its properties (the printer's options)") << QStringLiteral("setup") << true;
    }

    void printersTextsArePlain()
    {
        QFETCH(QString, dialog);
        QFETCH(bool, properties);
        m_pipe->forget();
        QList<Shown> labels;
        bool opened = false;
        whenDialogOpens([&](QWidget *shown) {
            if (!properties) {
                labels = labelsOf(shown);
                opened = true;
                screenshot(shown, QStringLiteral("markup-%1").arg(dialog));
            } else if (auto *button = shown->findChild<QAbstractButton *>(QStringLiteral("properties"))) {
                whenDialogOpens([&](QWidget *options) {
                    labels = labelsOf(options);
                    opened = true;
                    screenshot(options, QStringLiteral("markup-%1-properties").arg(dialog));
                    qobject_cast<QDialog *>(options)->reject();
                });
                button->click();
            }
            qobject_cast<QDialog *>(shown)->reject();
        });
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        if (dialog == QStringLiteral("print"))
            window()->ui()->Imprimer1->trigger();
        else
            window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        QVERIFY(opened);

        QVERIFY2(!m_pipe->opened(), "the named pipe of a picture was opened");
        const QStringList expected = properties ? QStringList {optionName() + QStringLiteral(" :")}
                                                : QStringList {location(), description(), model()};
        for (const QString &text : expected) {
            bool found = false;
            for (const Shown &label : std::as_const(labels))
                found = found || label.text == text;
            QVERIFY2(found, qPrintable(QStringLiteral("no label shows %1").arg(text)));
        }
        for (const Shown &label : std::as_const(labels))
            if (label.text.contains(QLatin1Char('<')))
                QVERIFY2(label.format == Qt::PlainText, qPrintable(label.text));
    }
};

VOLUTRIX_CUPS_GUI_TEST_MAIN(TestPrintingMarkup, scheduler)
#include "tst_printingmarkup.moc"
