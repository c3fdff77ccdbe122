// A log-off through a real session manager: the test starts its own X server and xsm, the
// X session manager, and the program joins xsm's session as a desktop program does. The
// test then asks xsm for a shutdown with checkpoint (its "Shutdown" menu, "With
// Checkpoint", a session name, "Shutdown"), as a user would, and answers the program's
// question:
//   - "&Non": the question is asked once, the window stays, and the log-off is cancelled
//     (xsm reports the program's refusal and goes on with the session);
//   - "&Oui": the question is asked once, and the program's window closes when xsm ends
//     the session, without a second question.
#include "tests/support/fixture.h"
#include "tests/support/virtualdisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <functional>
#include <optional>
#include <sys/prctl.h>

namespace {

QProcess *sessionManager = nullptr;
QTemporaryDir *sessionHome = nullptr;

// The top-level windows of the X server with their children, as `xwininfo -tree` lists
// them: the name of a window (empty when it has none) and the absolute rectangles of
// its grandchildren (the widgets of an Xt window).
struct XWindow
{
    QString name;
    QRect rect;
    QList<QRect> widgets;
};

QList<XWindow> topLevelWindows()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    xwininfo.waitForFinished(10000);
    const QStringList lines = QString::fromLocal8Bit(xwininfo.readAllStandardOutput()).split(QLatin1Char('\n'));
    // "     0x200061 "Shutdown": ("savePopup" "XSm")  300x154+26+101  +26+101"
    const QRegularExpression entry(
        QStringLiteral("^(\\s*)0x[0-9a-f]+ (?:\"([^\"]*)\"|\\(has no name\\)).*?(\\d+)x(\\d+)[+-]-?\\d+[+-]-?\\d+\\s+"
                       "\\+?(-?\\d+)\\+?(-?\\d+)\\s*$"));
    QList<XWindow> windows;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            continue;
        const int depth = int(m.captured(1).size());
        const QRect rect(m.captured(5).toInt(), m.captured(6).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
        if (depth == 5)
            windows.append({m.captured(2), rect, {}});
        else if (depth == 11 && !windows.isEmpty())
            windows.last().widgets.append(rect);
    }
    return windows;
}

void xdotool(const QStringList &arguments)
{
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

void clickAt(const QPoint &p)
{
    xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()), QStringLiteral("mousedown"),
             QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"),
             QStringLiteral("1")});
}

// Waits, serving the program's events, until `found` gives a window.
std::optional<XWindow> waitForWindow(const std::function<bool(const XWindow &)> &found, int timeoutMs = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
        for (const XWindow &w : topLevelWindows())
            if (found(w))
                return w;
        QTest::qWait(100);
    }
    return std::nullopt;
}

// The widget of a window at its bottom left (its first button).
QRect bottomLeft(const XWindow &window)
{
    QRect found = window.widgets.first();
    for (const QRect &r : window.widgets)
        if (r.y() > found.y() || (r.y() == found.y() && r.x() < found.x()))
            found = r;
    return found;
}

// Asks xsm for a shutdown with checkpoint, as its user does with the mouse.
bool askForShutdown()
{
    const std::optional<XWindow> main =
        waitForWindow([](const XWindow &w) { return w.name.startsWith(QStringLiteral("xsm:")); });
    if (!main || main->widgets.size() != 4)
        return false;
    // The "Shutdown" menu button is the lower right of the four.
    const QRect shutdown = *std::max_element(main->widgets.begin(), main->widgets.end(),
                                             [](QRect a, QRect b) { return a.x() + a.y() < b.x() + b.y(); });
    xdotool({QStringLiteral("mousemove"), QString::number(shutdown.center().x()),
             QString::number(shutdown.center().y()), QStringLiteral("mousedown"), QStringLiteral("1")});
    // Its menu: "With Checkpoint" above "Immediately".
    const std::optional<XWindow> menu =
        waitForWindow([](const XWindow &w) { return w.name.isEmpty() && w.widgets.isEmpty() && w.rect.height() > 20; });
    if (!menu)
        return false;
    const QPoint withCheckpoint(menu->rect.center().x(), menu->rect.top() + menu->rect.height() / 4);
    xdotool({QStringLiteral("mousemove"), QString::number(withCheckpoint.x()), QString::number(withCheckpoint.y()),
             QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mouseup"), QStringLiteral("1")});
    QTest::qWait(500);
    // The save window: the session name first (top right field), then its "Shutdown" button
    // (bottom left). Save type "Both" and interaction "Any" are its defaults.
    const std::optional<XWindow> save =
        waitForWindow([](const XWindow &w) { return w.name == QStringLiteral("Shutdown") && w.widgets.size() > 4; });
    if (!save)
        return false;
    QRect field = save->widgets.first();
    for (const QRect &r : save->widgets)
        if (r.y() < field.y() || (r.y() == field.y() && r.x() > field.x()))
            field = r;
    // The keyboard goes to the save window (the program's window had it), then the name is
    // typed into the field under the pointer.
    xdotool({QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("^Shutdown$"),
             QStringLiteral("windowfocus"), QStringLiteral("--sync")});
    clickAt(field.center());
    xdotool({QStringLiteral("type"), QStringLiteral("essai")});
    clickAt(bottomLeft(*save).center());
    return true;
}

bool sessionManagerRunning()
{
    return sessionManager->state() == QProcess::Running;
}

} // namespace

class TestSessionLogOff : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("SESSION_MANAGER"), "xsm gave no session address");
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // The program joined the session.
        QVERIFY2(!qApp->sessionId().isEmpty(), "the program is not in xsm's session");
    }

    void init()
    {
        startWindow();
        takeShown();
    }

    void cleanup() { stopWindow(); }

    // First, while the session lasts: "&Non" refuses the log-off.
    void answeredNonRefusesTheLogOff()
    {
        // A second answer, should the question come twice.
        dialogScript().answers = {DialogButton::Non, DialogButton::Non};
        QVERIFY(askForShutdown());
        // xsm tells its user that the program refused, and goes on with the session: the
        // shutdown is cancelled.
        const std::optional<XWindow> failure =
            waitForWindow([](const XWindow &w) { return w.name == QStringLiteral("Save Failure"); }, 20000);
        QVERIFY2(failure, "xsm did not report the refusal");
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Confirmation"));
        QCOMPARE(shown[0].text, QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
        QVERIFY(window()->isVisible());
        QVERIFY2(sessionManagerRunning(), "xsm ended the session");
        // Its "OK" closes the report.
        clickAt(bottomLeft(*failure).center());
        QTest::qWait(500);
    }

    // Then: "&Oui" lets the session end; the program asks nothing more.
    void answeredOuiEndsWithoutAskingAgain()
    {
        dialogScript().answers = {DialogButton::Oui, DialogButton::Oui};
        QVERIFY(askForShutdown());

        QElapsedTimer waited;
        waited.start();
        while (window()->isVisible() && waited.elapsed() < 20000)
            QTest::qWait(100);
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(!window()->isVisible(), "the window stayed open");
        QCOMPARE(shown[0].text, QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
    }
};

// The X server, xsm and the session address are in place before the application object
// joins the session.
int main(int argc, char *argv[])
{
    VirtualDisplay display;
    const QString why = display.start(QSize(1280, 1024));
    if (!why.isEmpty())
        qFatal("the test's X server did not start: %s", qPrintable(why));
    QTemporaryDir home;
    sessionHome = &home;
    // xsm keeps its sessions and its authority file in HOME; it runs ~/.xsmstartup in the
    // new session, which here tells the test the session's address.
    const QString addressFile = home.filePath(QStringLiteral("session-address"));
    QFile startup(home.filePath(QStringLiteral(".xsmstartup")));
    if (!startup.open(QIODevice::WriteOnly))
        qFatal("cannot write .xsmstartup");
    startup.write(QStringLiteral("#!/bin/sh\necho \"$SESSION_MANAGER\" > '%1'\n").arg(addressFile).toUtf8());
    startup.close();
    startup.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("ICEAUTHORITY", QFile::encodeName(home.filePath(QStringLiteral(".ICEauthority"))));
    qunsetenv("SESSION_MANAGER");

    QProcess xsm;
    sessionManager = &xsm;
    xsm.setProcessChannelMode(QProcess::ForwardedChannels);
    // xsm ends with the test, also when the test is killed or aborts.
    xsm.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    xsm.start(QStringLiteral("xsm"), {});
    if (!xsm.waitForStarted(10000))
        qFatal("xsm did not start");
    QElapsedTimer waited;
    waited.start();
    QByteArray address;
    while (address.isEmpty() && waited.elapsed() < 20000) {
        QFile f(addressFile);
        if (f.open(QIODevice::ReadOnly))
            address = f.readAll().trimmed();
        QThread::msleep(100);
    }
    if (address.isEmpty())
        qFatal("xsm did not start its session");
    // Only the local addresses of the session: the program talks to xsm on this machine.
    QByteArrayList local;
    for (const QByteArray &a : address.split(','))
        if (a.startsWith("local/") || a.startsWith("unix/"))
            local << a;
    qputenv("SESSION_MANAGER", local.join(','));
    qputenv("QT_QPA_PLATFORM", "xcb");

    int failed = 0;
    {
        VolutrixApplication app(argc, argv);
        app.setAttribute(Qt::AA_Use96Dpi, true);
        TestSessionLogOff test;
        failed = QTest::qExec(&test, argc, argv);
    }
    if (xsm.state() != QProcess::NotRunning) {
        xsm.terminate();
        if (!xsm.waitForFinished(5000))
            xsm.kill();
        xsm.waitForFinished(5000);
    }
    return failed;
}
#include "tst_sessionlogoff.moc"
