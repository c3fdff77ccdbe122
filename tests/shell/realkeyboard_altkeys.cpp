// Alt and AltGr as a real keyboard gives them, through the system's own keyboard map, on
// every box a user types into: the five inputs of page 1, the eight answer boxes of page 2,
// the advice box and the name prompt of the print. An Alt+letter that presses nothing
// types nothing and beeps; "€" and "@", AltGr+E and AltGr+à on the French keyboard, type.
// The buttons' letters are pressed by the same keys.
//
// The keys are real key presses of an X server with the French layout, sent with xdotool:
//   - on Linux the test starts its own Xvfb and runs on Qt's xcb platform;
//   - the Windows build runs under Wine on Qt's windows platform, which reads the keys of
//     the X server that Wine draws on; a Linux script (tests/windows/keys-from-x.sh) sends
//     them when the test asks, in the folder VOLUTRIX_KEY_REQUESTS.
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fagerstrompagedriver.h"
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QProcess>
#include <QWindow>

#ifndef Q_OS_WIN
#include "tests/support/virtualdisplay.h"
#endif

using namespace Qt::StringLiterals;

namespace {

// Counts the keys other than modifiers that the program's windows have received, each once,
// when it is released.
class ReleasedKeys : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyRelease && qobject_cast<QWindow *>(watched)) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
                || key == Qt::Key_AltGr || key == Qt::Key_Meta || key == Qt::Key_Super_L || key == Qt::Key_Super_R;
            if (!modifier)
                ++count;
        }
        return false;
    }
};

// Sends the keys (in xdotool's names: "alt+o", "ISO_Level3_Shift+e") to the window, which is
// given the keyboard first, and waits until the program has received them all.
bool sendKeys(QWidget *window, const QStringList &keys)
{
    ReleasedKeys released;
    qApp->installEventFilter(&released);
#ifdef Q_OS_WIN
    // The Linux side sends them: it is asked in a file, and answers by renaming it.
    const QDir requests(QString::fromLocal8Bit(qgetenv("VOLUTRIX_KEY_REQUESTS")));
    QFile request(requests.filePath(u"request.tmp"_s));
    if (!request.open(QIODevice::WriteOnly))
        return false;
    request.write((window->windowTitle() + u'\n' + keys.join(u' ') + u'\n').toUtf8());
    request.close();
    QFile::rename(requests.filePath(u"request.tmp"_s), requests.filePath(u"request.txt"_s));
    const QString done = requests.filePath(u"done.txt"_s);
    if (!QTest::qWaitFor([&] { return QFile::exists(done); }, 30000))
        return false;
    QFile::remove(done);
#else
    QProcess xdotool;
    xdotool.start(
        u"xdotool"_s,
        QStringList {u"windowfocus"_s, u"--sync"_s, QString::number(window->winId()), u"key"_s, u"--delay"_s, u"40"_s}
            + keys);
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000) || xdotool.exitCode() != 0) {
        qWarning("xdotool: %s", xdotool.readAllStandardError().constData());
        return false;
    }
#endif
    const bool received = QTest::qWaitFor([&] { return released.count >= keys.size(); }, 30000);
    QTest::qWait(50);
    return received;
}

// Letters that no button of any page bears, nor a menu; with Shift too.
const QStringList AltLettersOfNothing = {u"alt+o"_s, u"alt+x"_s, u"alt+z"_s, u"alt+shift+o"_s};
// AltGr+E and AltGr+à on the French keyboard: "€" and "@".
const QStringList AltGrCharacters = {u"ISO_Level3_Shift+e"_s, u"ISO_Level3_Shift+agrave"_s};

} // namespace

class TestRealKeyboardAltKeys : public GuiFixture
{
    Q_OBJECT

    Ui::frmVolutrix *ui() const { return window()->ui(); }

    void showPage(int page)
    {
        QAction *items[] = {ui()->Votreconsommation1, ui()->TestdeFagerstrm1, ui()->TestdeMotivation1,
                            ui()->ConseilsSevrage1};
        items[page]->trigger();
        QCOMPARE(ui()->PageControl1->currentIndex(), page);
    }

    static QString textOf(QWidget *box)
    {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            return line->text();
        if (auto *combo = qobject_cast<QComboBox *>(box))
            return combo->currentText();
        if (auto *advice = qobject_cast<AdviceMemo *>(box))
            return advice->adviceText();
        return QString();
    }

private slots:
    void cleanup()
    {
        stopWindow();
        printScript() = PrintScript();
    }

    void keysInABox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("beeps");
        const QList<QPair<const char *, int>> boxes = {
            {"edNicotinePC", 0}, {"edGoudronsPC", 0}, {"edNbreCigarPP", 0}, {"edPrixCigarPP", 0}, {"edNbrCigarPJ", 0},
            {"ComboBox1", 1},    {"ComboBox2", 1},    {"ComboBox3", 1},     {"ComboBox4", 1},     {"ComboBox5", 1},
            {"ComboBox6", 1},    {"ComboBox7", 1},    {"ComboBox8", 1},     {"Memo2", 3},
        };
        for (const auto &[name, page] : boxes) {
            QTest::addRow("%s, Alt with letters of nothing", name)
                << QString::fromLatin1(name) << page << AltLettersOfNothing << QString() << 4;
            // The inputs of page 1 take digits, "," and "." alone.
            if (page != 0)
                QTest::addRow("%s, AltGr", name)
                    << QString::fromLatin1(name) << page << AltGrCharacters << u"€@"_s << 0;
        }
        // "&Initialiser le Test" greyed: its letter presses nothing.
        QTest::newRow("ComboBox3, Alt+I with its button greyed")
            << u"ComboBox3"_s << 1 << QStringList {u"alt+i"_s} << QString() << 1;
    }

    void keysInABox()
    {
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QFETCH(int, beeps);
        startWindow();
        showPage(page);
        QWidget *control = find<QWidget>(box);
        if (box == u"Memo2"_s) {
            dialogScript().answers = {DialogButton::OK};
            FollowUpPageDriver(window()).click(FollowUpPageDriver(window()).ui().btnModifier);
            QTest::keyClicks(control, u"Boire"_s);
            takeShown();
        }
        control->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(control, Qt::Key_End);
        const QString before = textOf(control);
        const QString total = FagerstromPageDriver(window()).total()->text();
        dialogScript().beeps = 0;
        QVERIFY(sendKeys(window(), keys));
        QCOMPARE(textOf(control), before + typed);
        QCOMPARE(FagerstromPageDriver(window()).total()->text(), total);
        QCOMPARE(dialogScript().beeps, beeps);
        QVERIFY(takeShown().isEmpty());
        QVERIFY(!QApplication::activePopupWidget());
    }

    void namePrompt()
    {
        startWindow();
        printScript().dialogAnswers = {false};
        bool sent = false;
        QString afterAlt;
        QString afterAltGr;
        int beeps = -1;
        whenDialogOpens([&](QWidget *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            QTest::keyClicks(field, u"Dupont"_s);
            dialogScript().beeps = 0;
            sent = sendKeys(dialog, AltLettersOfNothing);
            beeps = dialogScript().beeps;
            afterAlt = field->text();
            sent = sent && sendKeys(dialog, AltGrCharacters);
            afterAltGr = field->text();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        ui()->Imprimer1->trigger();
        QVERIFY(sent);
        QCOMPARE(afterAlt, u"Dupont"_s);
        QCOMPARE(beeps, 4);
        QCOMPARE(afterAltGr, u"Dupont€@"_s);
    }

    // The letters the captions of page 4 show, each pressed at once by its first button:
    // "&Afficher valeurs" before the menu "&Aide", "&Initialiser échelles" before the
    // advice's "&Imprimer".
    void sharedLettersOfPage4()
    {
        const FollowUpPageDriver page(startWindow());
        showPage(3);
        printScript().dialogAnswers = {false}; // the print dialog, were it asked
        page.ui().RxSlider1->setFocus(Qt::TabFocusReason);
        QVERIFY(sendKeys(window(), {u"Right"_s, u"alt+a"_s}));
        QCOMPARE(page.valueTexts(), QStringList({u"1"_s, u"0"_s, u"0"_s, u"0"_s}));
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(sendKeys(window(), {u"Right"_s, u"alt+i"_s}));
        QCOMPARE(page.sliderValues(), QList<int>({0, 0, 0, 0}));
        QCOMPARE(page.valueTexts(), QStringList({QString(), QString(), QString(), QString()}));
        QCOMPARE(printScript().dialogAnswers.size(), 1); // the advice's "&Imprimer" was not pressed
        QCOMPARE(QApplication::focusWidget(), page.ui().RxSlider1);
    }
};

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    // An X server of the test's own, before the application object chooses its platform.
    VirtualDisplay display;
    const QString why = display.start(QSize(1024, 768));
    if (!why.isEmpty())
        qFatal("the test's X server did not start: %s", qPrintable(why));
    qputenv("QT_QPA_PLATFORM", "xcb");
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "SESSION_MANAGER",
                             "QT_IM_MODULE", "XMODIFIERS"})
        qunsetenv(name);
#endif
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
#ifndef Q_OS_WIN
    // The French keyboard, once the program holds its connection: a server that its last
    // client leaves starts again with its default keyboard.
    if (QProcess::execute(u"setxkbmap"_s, {u"-layout"_s, u"fr"_s}) != 0)
        qFatal("the French keyboard could not be set on the test's X server");
    QTest::qWait(200); // the program reads the new keyboard map
#endif
    TestRealKeyboardAltKeys test;
    return QTest::qExec(&test, argc, argv);
}
#include "realkeyboard_altkeys.moc"
