// The message dialogs on a real X server, under the platform theme of a desktop: the test
// starts its own Xvfb and runs on Qt's xcb platform with the desktop's settings
// (VOLUTRIX_TEST_DESKTOP = GNOME, KDE or none), so that Qt loads that desktop's theme and
// its button layout, as it would for a user of that desktop.
//   - the buttons stay in the order "&Oui", "&Non", "OK", "Annuler" on every desktop;
//   - the confirmation, information and error boxes and the About dialog are centred on the
//     screen, measured as the X server places them;
//   - every dialog belongs to the main window, without minimise or maximise of its own.
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "widgets/about/aboutbox.h"

#include "tests/support/fixture.h"
#include "tests/support/virtualdisplay.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>

#include <algorithm>

namespace {

const QSize ScreenSize(1280, 1024);

QString desktop()
{
    return QString::fromLocal8Bit(qgetenv("VOLUTRIX_TEST_DESKTOP"));
}

// The captions of a dialog's visible push buttons from left to right, as shown on screen.
QStringList buttonsLeftToRight(QWidget *dialog)
{
    QList<QPushButton *> buttons;
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->isVisible())
            buttons << b;
    std::sort(buttons.begin(), buttons.end(), [](QPushButton *a, QPushButton *b) {
        return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
    });
    QStringList captions;
    for (QPushButton *b : buttons)
        captions << b->text();
    return captions;
}

// How far the centre of a window, as the X server has it, lies from the centre of the
// screen.
QPoint offCentre(QWidget *window)
{
    const QRect real = VirtualDisplay::geometryOf(window->winId());
    const QRect screen(QPoint(0, 0), ScreenSize);
    qInfo("%s at %d,%d, %d x %d on a screen of %d x %d", qPrintable(window->windowTitle()), real.x(), real.y(),
          real.width(), real.height(), screen.width(), screen.height());
    // Twice the centres, to stay in whole pixels.
    return (real.topLeft() * 2 + QPoint(real.width(), real.height())) - QPoint(screen.width(), screen.height());
}

} // namespace

class TestDialogsDesktop : public GuiFixture
{
    Q_OBJECT

    // Shows a dialog of the program as it shows it, until the dialog is answered.
    void show(const QString &box)
    {
        if (box == QStringLiteral("confirmation"))
            Dialogs::message(DialogKind::Confirmation, QStringLiteral("Voulez-vous vraiment quitter le programme ?"),
                             {DialogButton::Oui, DialogButton::Non});
        else if (box == QStringLiteral("information"))
            Dialogs::message(DialogKind::Information, QStringLiteral("Effacer les conseils actuels ?"),
                             {DialogButton::OK, DialogButton::Annuler});
        else if (box == QStringLiteral("error"))
            Dialogs::errorBox(QStringLiteral("Impossible d'ouvrir le fichier Conseils.vlx"));
        else if (box == QStringLiteral("prompt"))
            Dialogs::inputQuery(QStringLiteral("Nom du patient"), QStringLiteral("Nom :"), 40);
        else
            window()->ui()->Aproposde1->trigger();
    }

private slots:
    void init()
    {
        startWindow();
        takeShown();
    }

    void cleanup()
    {
        dialogScript().errorBoxesAnswered = true;
        stopWindow();
    }

    // The test really runs under the desktop's theme: Qt's own button boxes follow its
    // layout (GNOME puts "No" before "Yes").
    void theDesktopsLayoutIsInForce()
    {
        const int layout = QApplication::style()->styleHint(QStyle::SH_DialogButtonLayout);
        qInfo("desktop %s: platform %s, icon theme \"%s\", dialog button layout %d", qPrintable(desktop()),
              qPrintable(QGuiApplication::platformName()), qPrintable(QIcon::themeName()), layout);
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        const QDialogButtonBox::ButtonLayout expected = desktop() == QStringLiteral("GNOME")
            ? QDialogButtonBox::GnomeLayout
            : desktop() == QStringLiteral("KDE") ? QDialogButtonBox::KdeLayout
                                                 : QDialogButtonBox::WinLayout;
        QCOMPARE(layout, int(expected));

        QDialog plain;
        auto *box = new QDialogButtonBox(
            QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &plain);
        box->button(QDialogButtonBox::Yes)->setText(QStringLiteral("&Oui"));
        box->button(QDialogButtonBox::No)->setText(QStringLiteral("&Non"));
        box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        const QStringList qtOrder = buttonsLeftToRight(&plain);
        qInfo("Qt's own order here: %s", qPrintable(qtOrder.join(QStringLiteral(", "))));
        if (expected == QDialogButtonBox::GnomeLayout)
            QCOMPARE(qtOrder, (QStringList {"Annuler", "OK", "&Non", "&Oui"}));
        else if (expected == QDialogButtonBox::WinLayout)
            QCOMPARE(qtOrder, (QStringList {"&Oui", "OK", "&Non", "Annuler"}));
        else
            QCOMPARE(qtOrder, (QStringList {"&Oui", "&Non", "OK", "Annuler"}));
    }

    void buttonOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<DialogButton>>("buttons");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("quit question") << int(DialogKind::Confirmation)
                                       << QList<DialogButton> {DialogButton::Non, DialogButton::Oui}
                                       << QStringList {"&Oui", "&Non"};
        QTest::newRow("Effacer les conseils actuels ?")
            << int(DialogKind::Information) << QList<DialogButton> {DialogButton::Annuler, DialogButton::OK}
            << QStringList {"OK", "Annuler"};
        QTest::newRow("all four") << int(DialogKind::Confirmation)
                                  << QList<DialogButton> {DialogButton::Annuler, DialogButton::OK, DialogButton::Non,
                                                          DialogButton::Oui}
                                  << QStringList {"&Oui", "&Non", "OK", "Annuler"};
        QTest::newRow("Oui, Non, Annuler")
            << int(DialogKind::Confirmation)
            << QList<DialogButton> {DialogButton::Annuler, DialogButton::Oui, DialogButton::Non}
            << QStringList {"&Oui", "&Non", "Annuler"};
    }

    void buttonOrder()
    {
        QFETCH(int, kind);
        QFETCH(QList<DialogButton>, buttons);
        QFETCH(QStringList, order);
        QStringList shown;
        QString path;
        whenDialogOpens([&](QWidget *dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            shown = buttonsLeftToRight(dialog);
            path = screenshot(dialog, QStringLiteral("message-%1-%2").arg(desktop(), QTest::currentDataTag()));
            // The last button on screen answers.
            for (QPushButton *b : dialog->findChildren<QPushButton *>())
                if (b->text() == order.last())
                    b->click();
        });
        const DialogButton answer = Dialogs::message(DialogKind(kind), QStringLiteral("Question ?"), buttons);
        QCOMPARE(shown, order);
        // What the button pressed does follows the button, not its place.
        const QStringList captions = {"&Oui", "&Non", "OK", "Annuler"};
        QCOMPARE(int(answer), int(captions.indexOf(order.last())));
    }

    // Every dialog belongs to the main window: the window manager keeps it above that window
    // and gives it no minimise or maximise box of its own (a dialog of the program's window
    // group is, for Openbox, a window of its own, which can be minimised apart and leave the
    // main window waiting for an answer nobody sees).
    void ownedByTheMainWindow_data()
    {
        QTest::addColumn<QString>("box");
        for (const char *box : {"confirmation", "information", "error", "about", "prompt"})
            QTest::newRow(box) << QString::fromLatin1(box);
    }

    void ownedByTheMainWindow()
    {
        QFETCH(QString, box);
        dialogScript().errorBoxesAnswered = false;
        QString owner, motif;
        bool tied = false;
        whenDialogOpens([&](QWidget *dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            tied = dialog->windowHandle()->transientParent() == window()->windowHandle();
            owner = VirtualDisplay::propertyOf(dialog->winId(), QStringLiteral("WM_TRANSIENT_FOR")).join(u',');
            motif = VirtualDisplay::propertyOf(dialog->winId(), QStringLiteral("_MOTIF_WM_HINTS")).join(u',');
            dialog->close();
        });
        show(box);
        QVERIFY(tied);
        QCOMPARE(owner, QStringLiteral("0x%1").arg(window()->winId(), 0, 16));
        // _MOTIF_WM_HINTS: flags, functions, decorations: no minimise (function 0x8,
        // decoration 0x20) nor maximise (function 0x10, decoration 0x40).
        const QStringList hints = motif.split(u',');
        QCOMPARE(hints.size(), 5);
        const uint functions = hints[1].toUInt(nullptr, 16);
        const uint decorations = hints[2].toUInt(nullptr, 16);
        QVERIFY2((functions & 0x1) == 0 && (functions & (0x8 | 0x10)) == 0, qPrintable(motif));
        QVERIFY2((decorations & 0x1) == 0 && (decorations & (0x20 | 0x40)) == 0, qPrintable(motif));
    }

    void centredOnTheScreen_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("confirmation") << QStringLiteral("confirmation");
        QTest::newRow("information") << QStringLiteral("information");
        QTest::newRow("error") << QStringLiteral("error");
        QTest::newRow("About") << QStringLiteral("about");
    }

    void centredOnTheScreen()
    {
        QFETCH(QString, box);
        dialogScript().errorBoxesAnswered = false;
        QPoint off(1000, 1000);
        whenDialogOpens([&](QWidget *dialog) {
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            // The server has the window where the program put it once it is shown.
            QTest::qWait(100);
            off = offCentre(dialog);
            if (auto *message = qobject_cast<QMessageBox *>(dialog))
                message->buttons().constFirst()->click();
            else
                dialog->close();
        });
        show(box);
        // Centred to the pixel (an odd difference of sizes leaves half a pixel).
        QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
                 qPrintable(QStringLiteral("the centre is %1, %2 half-pixels off").arg(off.x()).arg(off.y())));
    }
};

// The X server and the desktop's settings are in place before the application object
// chooses its platform and theme.
int main(int argc, char *argv[])
{
    VirtualDisplay display;
    const QString why = display.start(ScreenSize);
    if (!why.isEmpty())
        qFatal("the test's X server did not start: %s", qPrintable(why));
    qputenv("QT_QPA_PLATFORM", "xcb");
    for (const char *name :
         {"XDG_CURRENT_DESKTOP", "KDE_FULL_SESSION", "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID",
          "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "SESSION_MANAGER"})
        qunsetenv(name);
    // The desktop's settings as its session sets them; no configuration files of the user.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    if (desktop() == QStringLiteral("GNOME")) {
        qputenv("XDG_CURRENT_DESKTOP", "GNOME");
        qputenv("DESKTOP_SESSION", "gnome");
    } else if (desktop() == QStringLiteral("KDE")) {
        qputenv("XDG_CURRENT_DESKTOP", "KDE");
        qputenv("KDE_FULL_SESSION", "true");
        qputenv("KDE_SESSION_VERSION", "5");
        qputenv("DESKTOP_SESSION", "plasma");
    }
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDialogsDesktop test;
    const int failed = QTest::qExec(&test, argc, argv);
    return failed;
}
#include "tst_dialogsdesktop.moc"
