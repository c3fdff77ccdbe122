// The title bar's menu on a real X server (the test's own Xvfb, Qt's xcb platform), with and
// without a window manager. "&Déplacer" hands the move to the window manager: it is offered
// where a window manager runs that moves windows by the keyboard (Openbox lists
// _NET_WM_MOVERESIZE), and greyed, as "&Taille" is, where none runs, where one has ended,
// and where the one that runs lacks that move.
#include "widgets/frame/captionstrip.h"

#include "tests/support/fixture.h"
#include "tests/support/virtualdisplay.h"

#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/prctl.h>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

const QSize ScreenSize(1024, 768);

xcb_connection_t *connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root()
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

xcb_atom_t atom(const char *name)
{
    xcb_intern_atom_reply_t *reply =
        xcb_intern_atom_reply(connection(), xcb_intern_atom(connection(), 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return value;
}

// Whether the root window names a window manager, as one does once it has started.
bool managerNamed()
{
    QProcess xprop;
    xprop.start(u"xprop"_s, {u"-root"_s, u"_NET_SUPPORTING_WM_CHECK"_s});
    xprop.waitForFinished(10000);
    return xprop.readAllStandardOutput().contains("window id #");
}

// A window manager of the test's own.
class Manager
{
public:
    ~Manager() { stop(); }

    // Openbox, with no settings of the user's and no session.
    bool startOpenbox()
    {
        m_process.setProgram(u"openbox"_s);
        m_process.setArguments({u"--sm-disable"_s});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"XDG_CONFIG_HOME"_s, m_config.path());
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start();
        return m_process.waitForStarted(10000) && QTest::qWaitFor([] { return managerNamed(); }, 20000);
    }

    // A manager that names itself on the root window and lists what it supports, without
    // the move by the keyboard: the properties a window manager sets, set by the test.
    void pretendWithoutKeyboardMove()
    {
        m_pretended = xcb_generate_id(connection());
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, m_pretended, root(), -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        const xcb_atom_t check = atom("_NET_SUPPORTING_WM_CHECK");
        for (xcb_window_t on : {root(), m_pretended})
            xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, on, check, XCB_ATOM_WINDOW, 32, 1, &m_pretended);
        const xcb_atom_t supported[] = {check, atom("_NET_WM_NAME"), atom("_NET_ACTIVE_WINDOW")};
        xcb_change_property(connection(), XCB_PROP_MODE_REPLACE, root(), atom("_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 3,
                            supported);
        xcb_flush(connection());
    }

    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
        if (m_pretended) {
            xcb_delete_property(connection(), root(), atom("_NET_SUPPORTING_WM_CHECK"));
            xcb_delete_property(connection(), root(), atom("_NET_SUPPORTED"));
            xcb_destroy_window(connection(), m_pretended);
            xcb_flush(connection());
            m_pretended = 0;
        }
    }

private:
    QProcess m_process;
    QTemporaryDir m_config;
    xcb_window_t m_pretended = 0;
};

} // namespace

class TestSystemMenuDesktop : public GuiFixture
{
    Q_OBJECT

    Manager m_manager;

    // The menu as the user opens it, from the title bar's icon.
    QMenu *openMenu()
    {
        auto *caption = find<CaptionStrip>(u"RxGradientCaption1"_s);
        QTest::mouseClick(caption, Qt::LeftButton, {}, QPoint(9, 9));
        if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return nullptr;
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }

private slots:
    void cleanup()
    {
        stopWindow();
        m_manager.stop();
    }

    void deplacerOnlyWhereTheManagerMovesByKeyboard_data()
    {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<bool>("offered");
        QTest::newRow("no window manager") << u"none"_s << false;
        QTest::newRow("Openbox") << u"openbox"_s << true;
        QTest::newRow("Openbox ended") << u"openbox-ended"_s << false;
        QTest::newRow("a window manager without the move by the keyboard") << u"without-move"_s << false;
    }

    void deplacerOnlyWhereTheManagerMovesByKeyboard()
    {
        QFETCH(QString, manager);
        QFETCH(bool, offered);
        if (manager.startsWith(u"openbox"_s))
            QVERIFY2(m_manager.startOpenbox(), "Openbox did not start");
        if (manager == u"openbox-ended"_s)
            m_manager.stop();
        if (manager == u"without-move"_s)
            m_manager.pretendWithoutKeyboardMove();
        startWindow();
        QTest::qWait(200); // the window manager has mapped the window
        QMenu *menu = openMenu();
        QVERIFY(menu);
        QStringList greyed;
        for (QAction *item : menu->actions()) {
            if (!item->isSeparator() && !item->isEnabled())
                greyed << item->text();
        }
        const QStringList alwaysGreyed = {u"&Restaurer"_s, u"&Taille"_s, u"Agran&dir"_s};
        QCOMPARE(greyed,
                 offered ? alwaysGreyed : QStringList({u"&Restaurer"_s, u"&Déplacer"_s, u"&Taille"_s, u"Agran&dir"_s}));
        screenshot(menu, u"system-menu-"_s + manager);
        // A greyed "&Déplacer" gives up its letter: D chooses nothing, and the menu stays.
        if (!offered) {
            QTest::keyClick(menu, Qt::Key_D);
            QVERIFY(menu->isVisible());
        }
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }
};

// The X server is in place before the application object chooses its platform.
int main(int argc, char *argv[])
{
    VirtualDisplay display;
    const QString why = display.start(ScreenSize);
    if (!why.isEmpty())
        qFatal("the test's X server did not start: %s", qPrintable(why));
    qputenv("QT_QPA_PLATFORM", "xcb");
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME", "SESSION_MANAGER"})
        qunsetenv(name);
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSystemMenuDesktop test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_systemmenudesktop.moc"
